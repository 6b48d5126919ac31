#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace ghs {

// The pane below the grid for the current row: its source (read-only,
// selectable) and its translation in a multi-line editor, where each line
// break of the string is a line of its own. The game's files break lines
// with CR LF; the pane shows each CR LF (and a lone CR or LF) as a line and
// hands back every line break as CR LF. Below them, the messages the
// translation checks have for the row.
//
// The pane holds no table: the window loads a row into it and takes the
// edited text back when the user leaves the row or presses Ctrl+Return.
class TranslationPane : public QWidget {
    Q_OBJECT
public:
    explicit TranslationPane(QWidget* parent = nullptr);

    // Shows table row `row` (1 is the first string): its source text (none
    // without a source) and its translation, both as the table holds them.
    // The edit starts unmodified.
    void showRow(int row, const QString& source, const QString& text, bool hasSource);
    // 0 when no row is shown.
    int row() const { return row_; }
    // Whether the user changed the translation since it was shown.
    bool isModified() const;
    // The translation as edited, each line break as CR LF. Marks it
    // unmodified: the caller commits it.
    QString takeEditedText();

    // The check messages for the shown row, one a line; none hides the
    // place.
    void setRowMessages(const QStringList& messages);

    void focusEditor();
    void retranslate();

    // A few lines high: the grid keeps most of a small window.
    QSize sizeHint() const override;

    QPlainTextEdit* editor() const { return editor_; }

signals:
    // Ctrl+Return (or Ctrl+Enter) in the editor.
    void commitAndAdvanceRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* sourceTitle_ = nullptr;
    QLabel* textTitle_ = nullptr;
    QPlainTextEdit* source_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    QLabel* messages_ = nullptr;
    int row_ = 0;
};

// The string's text as lines for the pane (CR LF, CR or LF each become a
// line break), and the pane's lines as the string (each break as CR LF).
QString LinesFromString(const QString& text);
QString StringFromLines(const QString& lines);

}  // namespace ghs
