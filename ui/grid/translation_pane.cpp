/*
 * Shows one row's source and translation side by side, with line breaks turned to LF on the way in
 * and to CR LF on the way out. The editor document's modified flag is the only record of an edit:
 * loading a row and taking the text both clear it, typing sets it. Ctrl+Return only emits a
 * signal; the text leaves the pane when the receiver calls takeEditedText().
 */
#include "ui/grid/translation_pane.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace ghs {

QString LinesFromString(const QString& text)
{
    // CR LF comes first so that the pair matches as one break: tried after a lone CR, "a\r\nb"
    // would become three lines.
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    QString lines = text;
    return lines.replace(kBreak, QStringLiteral("\n"));
}

QString StringFromLines(const QString& lines)
{
    // Expects bare LF, as toPlainText() gives it; a CR LF passed in would come out as CR CR LF.
    QString text = lines;
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

TranslationPane::TranslationPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TranslationPane"));
    sourceTitle_ = new QLabel(this);
    textTitle_ = new QLabel(this);
    source_ = new QPlainTextEdit(this);
    source_->setObjectName(QStringLiteral("PaneSource"));
    source_->setReadOnly(true);
    // Has to follow setReadOnly(), which sets the interaction flags itself and would drop
    // selection by keyboard.
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("PaneText"));
    editor_->setTabChangesFocus(true);
    // Lets eventFilter() see key presses before the editor acts on them.
    editor_->installEventFilter(this);
    sourceTitle_->setBuddy(source_);
    textTitle_->setBuddy(editor_);
    messages_ = new QLabel(this);
    messages_->setObjectName(QStringLiteral("PaneMessages"));
    messages_->setWordWrap(true);
    messages_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messages_->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(sourceTitle_, 0, 0);
    layout->addWidget(textTitle_, 0, 1);
    layout->addWidget(source_, 1, 0);
    layout->addWidget(editor_, 1, 1);
    layout->addWidget(messages_, 2, 0, 1, 2);
    retranslate();
}

void TranslationPane::showRow(int row, const QString& source, const QString& text, bool hasSource)
{
    row_ = row;
    source_->setPlainText(LinesFromString(source));
    source_->setEnabled(hasSource);
    // Loading a row is no edit: neither the document's modified flag nor
    // the editor's own undo keep it.
    editor_->setPlainText(LinesFromString(text));
    editor_->document()->setModified(false);
}

bool TranslationPane::isModified() const
{
    // Row 0 means nothing is shown, so text typed then does not count as an edit.
    return row_ >= 1 && editor_->document()->isModified();
}

QString TranslationPane::takeEditedText()
{
    // The text stays in the editor, but isModified() is false from here until the next change.
    editor_->document()->setModified(false);
    return StringFromLines(editor_->toPlainText());
}

void TranslationPane::setRowMessages(const QStringList& messages)
{
    messages_->setText(messages.join(QLatin1Char('\n')));
    messages_->setVisible(!messages.isEmpty());
}

void TranslationPane::focusEditor()
{
    editor_->setFocus(Qt::OtherFocusReason);
}

void TranslationPane::retranslate()
{
    //: Title above the translation pane's read-only source text.
    sourceTitle_->setText(tr("Source:"));
    //: Title above the translation pane's editor; Ctrl+Return commits.
    textTitle_->setText(tr("Translation (Ctrl+Return: commit and go on):"));
}

QSize TranslationPane::sizeHint() const
{
    constexpr int kEditorLines = 5;
    // With a line spacing of 16 and a frame of 1 this gives 16 * 5 + 2 + 8 = 90 pixels.
    const int editor = editor_->fontMetrics().lineSpacing() * kEditorLines + 2 * editor_->frameWidth() + 8;
    const int messages = messages_->isVisible() ? messages_->sizeHint().height() : 0;
    return QSize(QWidget::sizeHint().width(), sourceTitle_->sizeHint().height() + editor + messages + 16);
}

bool TranslationPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifier is tested as a bit, because Enter on the keypad also carries the keypad
        // modifier. Returning true keeps the key from the editor.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            emit commitAndAdvanceRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ghs
