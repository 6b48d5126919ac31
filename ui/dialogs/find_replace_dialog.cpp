/*
 * Builds the widgets of a modeless search window and turns button clicks into signals. Find,
 * Replace and Replace all go through request(), which stores that button's flag in lastRequest_
 * before it emits, so a slot calling options() gets direction, case setting and button in one
 * value. The texts, the options and the column live in the widgets themselves, which the getters
 * and setters read and write directly. The constructor leaves captions empty; retranslateUi()
 * fills them in at its end and again on a language change.
 */
#include "ui/dialogs/find_replace_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ghs {

namespace {

// Returns the widget under its own type, so creating, naming and storing it fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

}  // namespace

FindReplaceDialog::FindReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog"));
    setModal(false);

    FindLabel = named(new QLabel(this), "FindLabel");
    FindEdit = named(new QLineEdit(this), "FindEdit");
    // The buddy gives the label's mnemonic a target: Alt+N from "Fi&nd what:" moves the focus to
    // FindEdit.
    FindLabel->setBuddy(FindEdit);
    ReplaceLabel = named(new QLabel(this), "ReplaceLabel");
    ReplaceEdit = named(new QLineEdit(this), "ReplaceEdit");
    ReplaceLabel->setBuddy(ReplaceEdit);
    MatchCaseCheckBox = named(new QCheckBox(this), "MatchCaseCheckBox");

    SearchInLabel = named(new QLabel(this), "SearchInLabel");
    SearchInComboBox = named(new QComboBox(this), "SearchInComboBox");
    // Three empty entries must exist before retranslateUi() runs, because setItemText() ignores an
    // index that is not there. Their positions are the SearchIn values: 0 Text, 1 Source, 2 Both.
    SearchInComboBox->addItems({QString(), QString(), QString()});
    SearchInLabel->setBuddy(SearchInComboBox);
    DirectionGroupBox = named(new QGroupBox(this), "DirectionGroupBox");
    // Sharing the group box as parent makes the two radio buttons exclude each other.
    UpRadioButton = named(new QRadioButton(DirectionGroupBox), "UpRadioButton");
    DownRadioButton = named(new QRadioButton(DirectionGroupBox), "DownRadioButton");
    DownRadioButton->setChecked(true);
    auto* directionLayout = new QHBoxLayout(DirectionGroupBox);
    directionLayout->addWidget(UpRadioButton);
    directionLayout->addWidget(DownRadioButton);

    FindButton = named(new QPushButton(this), "FindButton");
    FindButton->setDefault(true);
    ReplaceButton = named(new QPushButton(this), "ReplaceButton");
    ReplaceAllButton = named(new QPushButton(this), "ReplaceAllButton");
    CloseButton = named(new QPushButton(this), "CloseButton");

    auto* fields = new QGridLayout;
    fields->addWidget(FindLabel, 0, 0);
    fields->addWidget(FindEdit, 0, 1);
    fields->addWidget(ReplaceLabel, 1, 0);
    fields->addWidget(ReplaceEdit, 1, 1);
    fields->addWidget(MatchCaseCheckBox, 2, 0, 1, 2);
    fields->addWidget(SearchInLabel, 3, 0);
    fields->addWidget(SearchInComboBox, 3, 1);
    fields->addWidget(DirectionGroupBox, 4, 0, 1, 2);
    // Row 5 holds no widget; it takes the spare height, so the fields stay together at the top.
    fields->setRowStretch(5, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindButton);
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(ReplaceAllButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    // Empty flags wipe the frReplace or frReplaceAll left by an earlier request.
    connect(FindButton, &QPushButton::clicked, this, [this] { request({}, &FindReplaceDialog::find); });
    connect(ReplaceButton, &QPushButton::clicked, this,
            [this] { request(frReplace, &FindReplaceDialog::replace); });
    connect(ReplaceAllButton, &QPushButton::clicked, this,
            [this] { request(frReplaceAll, &FindReplaceDialog::replaceAll); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    // activated reports a choice made by the user, so setSearchIn() does not set off
    // searchInChanged().
    connect(SearchInComboBox, &QComboBox::activated, this, &FindReplaceDialog::searchInChanged);
    retranslateUi();
}

QString FindReplaceDialog::findText() const
{
    return FindEdit->text();
}

void FindReplaceDialog::setFindText(const QString& text)
{
    FindEdit->setText(text);
}

QString FindReplaceDialog::replaceText() const
{
    return ReplaceEdit->text();
}

void FindReplaceDialog::setReplaceText(const QString& text)
{
    ReplaceEdit->setText(text);
}

FindReplaceDialog::Options FindReplaceDialog::options() const
{
    // Starts from the flag of the last request, which stays until the next one. After Replace with
    // Down chosen and match case off, the result is 0x4 | 0x1 = 0x5.
    Options options = lastRequest_;
    options.setFlag(frDown, DownRadioButton->isChecked());
    options.setFlag(frMatchCase, MatchCaseCheckBox->isChecked());
    return options;
}

void FindReplaceDialog::setOptions(Options options)
{
    DownRadioButton->setChecked(options.testFlag(frDown));
    // Qt ignores unchecking the checked button of an exclusive pair, so with frDown clear it is
    // this line that switches: checking Up unchecks Down.
    UpRadioButton->setChecked(!options.testFlag(frDown));
    MatchCaseCheckBox->setChecked(options.testFlag(frMatchCase));
}

FindReplaceDialog::SearchIn FindReplaceDialog::searchIn() const
{
    return static_cast<SearchIn>(SearchInComboBox->currentIndex());
}

void FindReplaceDialog::setSearchIn(SearchIn searchIn)
{
    SearchInComboBox->setCurrentIndex(static_cast<int>(searchIn));
}

void FindReplaceDialog::request(Options replaceFlags, void (FindReplaceDialog::*signal)())
{
    // The flags tell one handler of replace() and replaceAll() which of the
    // two was asked for, as it reads them during the signal.
    lastRequest_ = replaceFlags;
    (this->*signal)();
}

void FindReplaceDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Changes captions in place, so the chosen column and the typed texts survive a language change.
// Every widget must exist before the first call.
void FindReplaceDialog::retranslateUi()
{
    setWindowTitle(tr("Find/Replace"));
    FindLabel->setText(tr("Fi&nd what:"));
    ReplaceLabel->setText(tr("Re&place with:"));
    MatchCaseCheckBox->setText(tr("Match &case"));
    SearchInLabel->setText(tr("&Search in:"));
    //: Find searches the strings.
    SearchInComboBox->setItemText(static_cast<int>(SearchIn::Text), tr("Text"));
    //: Find searches the source strings.
    SearchInComboBox->setItemText(static_cast<int>(SearchIn::Source), tr("Source"));
    SearchInComboBox->setItemText(static_cast<int>(SearchIn::Both), tr("Text and source"));
    DirectionGroupBox->setTitle(tr("Direction"));
    UpRadioButton->setText(tr("&Up"));
    DownRadioButton->setText(tr("&Down"));
    FindButton->setText(tr("&Find next"));
    ReplaceButton->setText(tr("&Replace"));
    ReplaceAllButton->setText(tr("Replace &all"));
    CloseButton->setText(tr("Close"));
}

}  // namespace ghs
