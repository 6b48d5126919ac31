#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QPainter;
class QRect;
class QFontMetrics;

namespace ghs {

class SpellingSession;

// A misspelt word of a text: start and length in its UTF-16 units.
struct SpellingMark {
    int start = 0;
    int length = 0;
};

// The marks of texts of any length, found by the core on one thread.
QList<SpellingMark> FindSpellingMarks(const class SpellChecker& checker, const QString& text);

// The marks the grid's cells show, found on a worker thread: a cell asks
// for its text's marks while it is painted, gets what is known (nothing at
// first), and the texts asked about are checked in the background in one
// batch; `marksFound` then has the grid painted again. Marks are kept by
// text, so they follow every edit, and dropped when the checker changes.
class SpellingMarks : public QObject {
    Q_OBJECT
public:
    SpellingMarks(SpellingSession* session, QObject* parent);

    // The marks known for `text`; asks for them when none are known.
    QList<SpellingMark> marksOf(const QString& text);

signals:
    void marksFound();

private:
    void checkAskedTexts();

    SpellingSession* session_;
    QHash<QString, QList<SpellingMark>> known_;
    QSet<QString> asked_;
    bool batchPending_ = false;
    bool checking_ = false;
    int generation_ = 0;  // bumped when the checker changes: late results are dropped
};

// Draws the usual wavy red line under `length` characters from `start` of
// `text`, drawn left-aligned from `textLeft` on a line whose baseline is at
// `baseline`.
void PaintSpellingMark(QPainter& painter, const QFontMetrics& metrics, const QString& text, int textLeft,
                       int baseline, const SpellingMark& mark);

}  // namespace ghs
