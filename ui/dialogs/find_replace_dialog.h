#pragma once

#include <QDialog>
#include <QFlags>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ghs {

// The find and replace dialog: a window that stays open beside the main
// window. It only asks; the main window does the searching and replacing
// when it hears find(), replace() or replaceAll(), reading the texts and
// options at that moment. Whole word, scope and a prompt on replace are not
// offered.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum Option {
        frDown = 0x1,        // search towards higher rows
        frMatchCase = 0x2,   // compare letters exactly
        frReplace = 0x4,     // the last request was Replace
        frReplaceAll = 0x8,  // the last request was Replace all
    };
    Q_DECLARE_FLAGS(Options, Option)
    // Which column Find reads: the strings, the source beside them, or both.
    enum class SearchIn { Text, Source, Both };

    explicit FindReplaceDialog(QWidget* parent = nullptr);

    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const;
    void setReplaceText(const QString& text);

    Options options() const;
    // Sets the direction and match case; frReplace and frReplaceAll follow
    // the buttons alone.
    void setOptions(Options options);
    SearchIn searchIn() const;
    void setSearchIn(SearchIn searchIn);

    QLabel* FindLabel = nullptr;
    QLineEdit* FindEdit = nullptr;
    QLabel* ReplaceLabel = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QCheckBox* MatchCaseCheckBox = nullptr;
    QLabel* SearchInLabel = nullptr;
    QComboBox* SearchInComboBox = nullptr;
    QGroupBox* DirectionGroupBox = nullptr;
    QRadioButton* UpRadioButton = nullptr;
    QRadioButton* DownRadioButton = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QPushButton* CloseButton = nullptr;

signals:
    void find();
    void replace();
    void replaceAll();
    // The user chose another column to search in.
    void searchInChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void request(Options replaceFlags, void (FindReplaceDialog::*signal)());

    Options lastRequest_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FindReplaceDialog::Options)

}  // namespace ghs
