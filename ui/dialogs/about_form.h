#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ghs {

// The About box: the program's title, version line, author line and icon on
// one page, the credits on another.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // "Version 1.3.0.0" in the interface language of the moment.
    static QString versionLine();

    QTabWidget* PageControl = nullptr;
    QWidget* AboutPage = nullptr;
    QWidget* CreditsPage = nullptr;
    QLabel* TitleLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* AuthorLabel = nullptr;
    QLabel* AppImage = nullptr;
    QPlainTextEdit* CreditsMemo = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    // Takes the title, the version line and the icon anew; runs each time
    // the box is shown.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

}  // namespace ghs
