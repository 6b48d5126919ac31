#include "ui/grid/spelling_line_edit.h"

#include "spelling/spell_checker.h"
#include "spelling/spelling_words.h"
#include "ui/document/string_table_model.h"
#include "ui/document/spelling_session.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QTextCharFormat>

#include <memory>

namespace ghs {

SpellingLineEdit::SpellingLineEdit(SpellingSession* session, QWidget* parent) : QLineEdit(parent), session_(session)
{
    connect(this, &QLineEdit::textChanged, this, &SpellingLineEdit::markMisspellings);
    if (session_)
        connect(session_, &SpellingSession::checkerChanged, this, &SpellingLineEdit::markMisspellings);
}

// The one string being typed is checked on the spot: the checker keeps
// each word's verdict, so typing does not wait on the dictionary.
void SpellingLineEdit::markMisspellings()
{
    const std::shared_ptr<SpellChecker> checker = session_ ? session_->checker() : nullptr;
    const bool sourceWords = !source_.isEmpty() && SameWordsAsSource(text().toStdString(), source_.toStdString(),
                                                                     session_ ? session_->shown().get() : nullptr);
    marks_ = checker && !sourceWords ? FindSpellingMarks(*checker, text()) : QList<SpellingMark>();
    showMarks();
}

void SpellingLineEdit::setSource(const QString& source)
{
    source_ = source;
    markMisspellings();
}

// A line edit draws the formats of an input method's text being composed;
// with none being composed they fall on the committed text, which is how
// the marks get under the words. Their positions count from the cursor.
void SpellingLineEdit::showMarks()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    QList<QInputMethodEvent::Attribute> attributes;
    for (const SpellingMark& mark : marks_)
        attributes.append({QInputMethodEvent::TextFormat, mark.start - cursorPosition(), mark.length, format});
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(this, &event);
}

const SpellingMark* SpellingLineEdit::markAt(int position) const
{
    for (const SpellingMark& mark : marks_) {
        if (position >= mark.start && position <= mark.start + mark.length)
            return &mark;
    }
    return nullptr;
}

// Moving the cursor closes the line edit's undo step of what was typed
// before, so undo takes back the replacement alone.
void SpellingLineEdit::replaceWord(const SpellingMark& mark, const QString& word)
{
    setCursorPosition(mark.start + mark.length);
    setCursorPosition(mark.start);
    setSelection(mark.start, mark.length);
    insert(word);

}

QList<QAction*> SpellingLineEdit::spellingActions(const SpellingMark& mark, QObject* menu)
{
    const QString misspelt = text().mid(mark.start, mark.length);
    QList<QAction*> actions;
    for (const std::string& suggestion : session_->checker()->suggestions(misspelt.toStdString())) {
        auto* action = new QAction(QString::fromStdString(suggestion), menu);
        action->setObjectName(QStringLiteral("SpellingSuggestion"));
        connect(action, &QAction::triggered, this, [this, mark, action] { replaceWord(mark, action->text()); });
        actions << action;
    }
    auto* add = new QAction(tr("Add to Dictionary"), menu);
    add->setObjectName(QStringLiteral("SpellingAddToDictionary"));
    connect(add, &QAction::triggered, this, [this, misspelt] { session_->addToPersonalWords(misspelt); });
    auto* ignore = new QAction(tr("Ignore"), menu);
    ignore->setObjectName(QStringLiteral("SpellingIgnore"));
    connect(ignore, &QAction::triggered, this, [this, misspelt] { session_->ignore(misspelt); });
    return actions << add << ignore;
}

void SpellingLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const SpellingMark* mark = markAt(cursorPositionAt(event->pos()));
    if (mark && session_ && session_->checker()) {
        QAction* first = menu->actions().value(0);
        menu->insertActions(first, spellingActions(*mark, menu.get()));
        menu->insertSeparator(first);
    }
    menuOpen_ = true;
    menu->exec(event->globalPos());
    menuOpen_ = false;
}

SpellingCellDelegate::SpellingCellDelegate(SpellingSession* session, SpellingMarks* marks, QObject* parent)
    : QStyledItemDelegate(parent), session_(session), marks_(marks)
{
}

QWidget* SpellingCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    auto* editor = new SpellingLineEdit(session_, parent);
    editor->setFrame(false);
    editor->setSource(index.siblingAtColumn(StringTableModel::kSourceColumn).data(Qt::DisplayRole).toString());
    return editor;
}

// The context menu takes the focus while it is open: the edit goes on
// under it (a suggestion chosen there is one more step of the editor's own
// undo) and is committed when the cell is left, as one step of the
// document's.
bool SpellingCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    const auto* editor = qobject_cast<const SpellingLineEdit*>(object);
    if (editor && editor->isMenuOpen() && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

// The view writes the cell back into its open editor whenever the cell
// changes, also when the editor's own text was just committed; setting the
// same text again would wipe the editor's undo steps.
void SpellingCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const auto* lineEdit = qobject_cast<const QLineEdit*>(editor);
    if (lineEdit && lineEdit->text() == index.data(Qt::EditRole).toString())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void SpellingCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QList<SpellingMark> marks = marks_->marksOf(item.text);
    if (marks.isEmpty())
        return;
    // A text that says the same words as its source (a name left as it is)
    // is not checked, as the checks and F7 leave it. Asked only of a text
    // with a misspelt word: splitting both into words on every paint of
    // every cell would cost more than the rest of the painting.
    const QString source = index.siblingAtColumn(StringTableModel::kSourceColumn).data(Qt::DisplayRole).toString();
    if (!source.isEmpty() && SameWordsAsSource(item.text.toStdString(), source.toStdString(),
                                               session_ ? session_->shown().get() : nullptr))
        return;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetrics metrics(item.font);
    const int baseline = textRect.center().y() - metrics.height() / 2 + metrics.ascent();
    painter->save();
    painter->setClipRect(textRect);
    for (const SpellingMark& mark : marks)
        PaintSpellingMark(*painter, metrics, item.text, textRect.left() + margin, baseline, mark);
    painter->restore();
}

}  // namespace ghs
