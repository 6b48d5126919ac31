#pragma once

#include "ui/grid/spelling_marks.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace ghs {

class SpellingSession;

// The grid's cell editor: a line edit that underlines misspelt words with
// the usual wavy red line as the user types, and offers, on a right click
// on one, up to 8 suggestions (a choice replaces the word as one undo
// step), "Add to Dictionary" and "Ignore" above the usual edit commands.
class SpellingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    SpellingLineEdit(SpellingSession* session, QWidget* parent);

    // The misspelt words as they are marked now.
    const QList<SpellingMark>& marks() const { return marks_; }
    // Whether its context menu is open (and has the focus).
    bool isMenuOpen() const { return menuOpen_; }
    // The source of the row edited: a text that says the same words (a
    // name left as it is) is not marked, as the grid and F7 leave it.
    void setSource(const QString& source);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void markMisspellings();
    void showMarks();
    const SpellingMark* markAt(int position) const;
    void replaceWord(const SpellingMark& mark, const QString& word);
    QList<QAction*> spellingActions(const SpellingMark& mark, QObject* menu);

    QPointer<SpellingSession> session_;
    QList<SpellingMark> marks_;
    QString source_;
    bool menuOpen_ = false;
};

// The text column's delegate: its cells are edited in a SpellingLineEdit,
// and painted with the marks `marks` finds in the background.
class SpellingCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SpellingCellDelegate(SpellingSession* session, SpellingMarks* marks, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPointer<SpellingSession> session_;
    SpellingMarks* marks_;
};

}  // namespace ghs
