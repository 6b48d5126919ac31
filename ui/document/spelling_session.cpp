/*
 * Loads the chosen dictionary on a worker thread and takes the finished checker back on the
 * session's own thread. A new choice drops the old checker at once, so checker() is null until a
 * load succeeds. Each choice also raises loading_, and a result counts only while its number is
 * still the latest. Holding delays the start of a load but does not stop one already running.
 */
#include "ui/document/spelling_session.h"

#include "encoding/codepage.h"
#include "encoding/shown_text.h"
#include "spelling/personal_words.h"
#include "spelling/spell_checker.h"
#include "ui/document/core_messages.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace ghs {
namespace {

struct Loaded {
    std::shared_ptr<SpellChecker> checker;
    QString error;
};

}  // namespace

SpellingSession::SpellingSession(std::vector<std::string> dictionaryFolders, std::string configFolder, QObject* parent)
    : QObject(parent), dictionaryFolders_(std::move(dictionaryFolders)), configFolder_(std::move(configFolder))
{
}

SpellingSession::~SpellingSession() = default;

QStringList SpellingSession::dictionariesFound() const
{
    QStringList names;
    for (const std::string& name : FindDictionaryNames(dictionaryFolders_))
        names << QString::fromStdString(name);
    return names;
}

void SpellingSession::useDictionary(const QString& dictionary)
{
    if (dictionary == dictionary_)
        return;
    dictionary_ = dictionary;
    checker_.reset();
    // Outdates a load still running: if A loads as number 1 and B is then chosen, the number is 2
    // and A's result is dropped when it arrives.
    ++loading_;
    emit checkerChanged();
    // A later choice while held replaces the earlier one, and choosing none cancels it, so the
    // release loads at most the last dictionary chosen.
    loadWhenReleased_ = held_ && !dictionary.isEmpty();
    if (!dictionary.isEmpty() && !held_)
        load();
}

void SpellingSession::setCodePage(int codePage)
{
    if (codePage_ == codePage)
        return;
    codePage_ = codePage;
    try {
        shown_ = std::make_shared<const ShownText>(codePage);
    } catch (const UnsupportedCodePage&) {
        // Without this the previous code page's conversion would stay in use.
        shown_.reset();
    }
    emit checkerChanged();
}

void SpellingSession::setHeld(bool held)
{
    held_ = held;
    // The exchange clears the request, so releasing twice starts one load.
    if (!held_ && std::exchange(loadWhenReleased_, false))
        load();
}

void SpellingSession::load()
{
    const int number = loading_;
    const QString dictionary = dictionary_;
    const std::string name = dictionary.toStdString();
    const std::string personal = configFolder_.empty() ? std::string() : PersonalWordListPath(configFolder_, name);
    auto* watcher = new QFutureWatcher<Loaded>(this);
    connect(watcher, &QFutureWatcher<Loaded>::finished, this, [this, watcher, number, dictionary] {
        const Loaded loaded = watcher->result();
        watcher->deleteLater();
        if (number != loading_)
            return;
        if (!loaded.checker) {
            // Later failures of the same dictionary are silent; the checker just stays null.
            if (!reported_.contains(dictionary)) {
                reported_ << dictionary;
                emit unavailable(loaded.error);
            }
            return;
        }
        checker_ = loaded.checker;
        emit checkerChanged();
    });
    // The worker gets copies and touches no member, as the session may change meanwhile. Failures
    // come back as a null checker with a message.
    watcher->setFuture(QtConcurrent::run([name, personal, folders = dictionaryFolders_] {
        try {
            return Loaded{std::make_shared<SpellChecker>(name, folders, personal), {}};
        } catch (const Error& e) {
            return Loaded{nullptr, TranslatedError(e)};
        } catch (const std::exception& e) {
            return Loaded{nullptr, QString::fromUtf8(e.what())};
        }
    }));
}

void SpellingSession::addToPersonalWords(const QString& word)
{
    if (!checker_)
        return;
    try {
        checker_->addToPersonalWords(word.toStdString());
    } catch (const Error& e) {
        emit unavailable(TranslatedError(e));
        // Nothing is signalled as changed after a failure, so the marks are not made again.
        return;
    } catch (const std::exception& e) {
        emit unavailable(QString::fromUtf8(e.what()));
        return;
    }
    // The checker is the same object with new content, so only this signal tells listeners to
    // check again.
    emit checkerChanged();
}

void SpellingSession::ignore(const QString& word)
{
    if (!checker_)
        return;
    checker_->ignore(word.toStdString());
    emit checkerChanged();
}

}  // namespace ghs
