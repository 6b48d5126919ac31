#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ghs {

class ShownText;
class SpellChecker;

// The spell checker of the open file: the dictionary of its language (from
// its name's code or its content), else the one the user chose for files
// without one, loaded on a worker thread so that opening never waits for
// it.
class SpellingSession : public QObject {
    Q_OBJECT
public:
    // `dictionaryFolders` and `configFolder` as the core's SpellingPlaces.
    SpellingSession(std::vector<std::string> dictionaryFolders, std::string configFolder, QObject* parent = nullptr);
    ~SpellingSession() override;

    // The checker in use, or null (none chosen, none installed, or still
    // loading).
    std::shared_ptr<SpellChecker> checker() const { return checker_; }
    QString dictionary() const { return dictionary_; }
    // The dictionaries found, for the Spelling menu.
    QStringList dictionariesFound() const;
    // What the game shows under the file's code page (null where it cannot
    // be converted): a text that says the same words as its source, as the
    // game shows them, is not checked.
    std::shared_ptr<const ShownText> shown() const { return shown_; }
    // Follows the file's code page: every mark is made again.
    void setCodePage(int codePage);

    // Switches to `dictionary` ("" for none).
    void useDictionary(const QString& dictionary);
    // While held, a dictionary asked for is loaded only once released: the
    // window holds it while every string is checked on the worker, which
    // needs both cores.
    void setHeld(bool held);

signals:
    // The checker changed (loaded, switched off, or a word was added or
    // ignored): every mark is to be made again.
    void checkerChanged();
    // A dictionary that is not installed (said once a session), or a
    // personal word list that cannot be written.
    void unavailable(const QString& message);

public:
    // The word counts as correct from now on: added to the personal word
    // list of the dictionary, or ignored until the program ends.
    void addToPersonalWords(const QString& word);
    void ignore(const QString& word);

private:
    void load();

    std::vector<std::string> dictionaryFolders_;
    std::string configFolder_;
    QString dictionary_;
    std::shared_ptr<SpellChecker> checker_;
    std::optional<int> codePage_;
    std::shared_ptr<const ShownText> shown_;
    QStringList reported_;
    int loading_ = 0;  // the number of the latest load, so a late one is dropped
    bool held_ = false;
    bool loadWhenReleased_ = false;
};

}  // namespace ghs
