/*
 * Turns a text's misspelt words into underline positions and draws them, with a cache between
 * painting and the dictionary. A text missing from the cache joins a set of asked texts, which a
 * zero-delay timer hands to a worker as one batch; the finished batch fills the cache and signals
 * a repaint. The cache, the set and the flags stay on the object's own thread, while the worker
 * gets copies.
 */
#include "ui/grid/spelling_marks.h"

#include "spelling/misspellings.h"
#include "spelling/spell_checker.h"
#include "ui/document/spelling_session.h"

#include <QFontMetrics>
#include <QFutureWatcher>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace ghs {
namespace {

// Beyond this many texts the kept marks start over, so a long session over
// a large file holds a bounded amount.
constexpr int kMostTextsKept = 20000;

// Converts a byte offset in UTF-8 to UTF-16 units by decoding the text before it: in "é wrod" the
// second word starts at byte 3 but at unit 2.
int utf16Length(const std::string& utf8, size_t bytes)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(bytes)).size();
}

using FoundMarks = QHash<QString, QList<SpellingMark>>;

}  // namespace

QList<SpellingMark> FindSpellingMarks(const SpellChecker& checker, const QString& text)
{
    QList<SpellingMark> marks;
    const std::string utf8 = text.toStdString();
    for (const Misspelling& found : FindMisspellings(checker, utf8, {}, nullptr)) {
        const int start = utf16Length(utf8, found.span.offset);
        marks.append({start, utf16Length(utf8, found.span.offset + found.span.length) - start});
    }
    return marks;
}

SpellingMarks::SpellingMarks(SpellingSession* session, QObject* parent) : QObject(parent), session_(session)
{
    connect(session_, &SpellingSession::checkerChanged, this, [this] {
        known_.clear();
        asked_.clear();
        // A batch still out was checked with the old checker; the new number makes its handler
        // drop the result.
        ++generation_;
        emit marksFound();
    });
}

QList<SpellingMark> SpellingMarks::marksOf(const QString& text)
{
    if (const auto found = known_.constFind(text); found != known_.constEnd())
        return *found;
    if (session_->checker() && !text.isEmpty()) {
        asked_.insert(text);
        // One timer serves all the texts asked about before control returns to the event loop.
        if (!batchPending_) {
            batchPending_ = true;
            QTimer::singleShot(0, this, &SpellingMarks::checkAskedTexts);
        }
    }
    return {};
}

void SpellingMarks::checkAskedTexts()
{
    batchPending_ = false;
    const std::shared_ptr<SpellChecker> checker = session_->checker();
    // While a batch is out, the asked texts stay in the set, and its finished handler calls here
    // again.
    if (checking_ || asked_.isEmpty() || !checker)
        return;
    checking_ = true;
    const QList<QString> texts(asked_.begin(), asked_.end());
    asked_.clear();
    const int generation = generation_;
    auto* watcher = new QFutureWatcher<FoundMarks>(this);
    connect(watcher, &QFutureWatcher<FoundMarks>::finished, this, [this, watcher, generation] {
        const FoundMarks found = watcher->result();
        watcher->deleteLater();
        checking_ = false;
        if (generation == generation_) {
            // Tested before the batch is added, so the cache can pass the limit by one batch.
            // Texts dropped here are asked about again when next painted.
            if (known_.size() > kMostTextsKept)
                known_.clear();
            known_.insert(found);
            emit marksFound();
        }
        if (!asked_.isEmpty())
            checkAskedTexts();
    });
    watcher->setFuture(QtConcurrent::run([checker, texts] {
        FoundMarks found;
        for (const QString& text : texts)
            found.insert(text, FindSpellingMarks(*checker, text));
        return found;
    }));
}

void PaintSpellingMark(QPainter& painter, const QFontMetrics& metrics, const QString& text, int textLeft,
                       int baseline, const SpellingMark& mark)
{
    const int left = textLeft + metrics.horizontalAdvance(text.left(mark.start));
    const int right = textLeft + metrics.horizontalAdvance(text.left(mark.start + mark.length));
    const int y = baseline + 2;
    constexpr int kWave = 2;
    QPainterPath wave(QPointF(left, y));
    // Steps alternate between low and high: from left 10 to right 15 the line goes down to x 12,
    // up to 14 and down to 16, one pixel past the word.
    for (int x = left; x < right; x += kWave)
        wave.lineTo(x + kWave, (x - left) / kWave % 2 ? y : y + kWave);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawPath(wave);
    painter.restore();
}

}  // namespace ghs
