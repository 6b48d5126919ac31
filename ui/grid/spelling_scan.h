#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

template <typename T>
class QFutureWatcher;

namespace ghs {

class ShownText;
class SpellChecker;
class SpellingSession;
class StringDocument;

// Which strings of the document hold a misspelt word, for the tooltips, the
// Problems panel and F7. The whole table is checked on a worker thread a
// slice at a time: the window copies one slice's texts and their sources
// (paired by string number) at a time, so opening, painting and typing never
// wait for the dictionary, and results come in as the slices are done. An
// edited string is checked again on the spot; a change of rows, source or
// dictionary starts the scan over.
class SpellingScan : public QObject {
    Q_OBJECT
public:
    SpellingScan(StringDocument& document, SpellingSession* session, QObject* parent = nullptr);
    ~SpellingScan() override;

    // Whether table row `tableRow` (1 is the first string) is known to hold
    // a misspelt word; false for a row not checked yet.
    bool isMisspelt(int tableRow) const;
    // Whether every string has been checked since the last change.
    bool isDone() const;
    // The misspelt words of a row, found on the spot; none without a
    // dictionary.
    QStringList misspeltWords(int tableRow) const;
    // The nearest row after `tableRow`, going on from the first string past
    // the last (`wrapped` then says so), that holds a misspelt word and that
    // `shown` accepts. Rows the scan has not reached yet are checked on the
    // spot.
    std::optional<int> findNext(int tableRow, const std::function<bool(int)>& shown, bool& wrapped);

    // Strings sent to the worker at a time.
    static int rowsPerSlice;

    // While held, no new slice goes to the worker (the one out comes back);
    // released, the scan goes on where it was.
    void setHeld(bool held);

signals:
    // Rows became known to be misspelt or not.
    void changed();

private:
    enum State : uint8_t { kUnknown, kClean, kMisspelt };
    struct Slice;

    void connectModel();
    void restart();
    void sendSlice();
    void sliceDone();
    void recheckRows(int firstTableRow, int lastTableRow);
    bool checkOnTheSpot(int tableRow);
    std::string_view sourceOf(int tableRow) const;

    StringDocument& document_;
    SpellingSession* session_;
    std::shared_ptr<SpellChecker> checker_;  // the one the scan runs with
    std::shared_ptr<const ShownText> shown_; // and what the game shows under the file's code page
    std::vector<uint8_t> states_;            // a State per string
    int nextRow_ = 0;                        // the first string not sent to the worker yet
    QFutureWatcher<std::shared_ptr<Slice>>* worker_;
    int generation_ = 0;  // bumped at every restart: a slice of an older scan is dropped
    bool inFlight_ = false;
    bool held_ = false;
    std::vector<int> editedInFlight_;  // table rows edited while a slice was out
};

}  // namespace ghs
