#include "ui/dialogs/about_form.h"

#include "ui/app/application.h"
#include "ui/dialogs/named_label.h"

#include "version.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ghs {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kLabelPixelSize = 19;
constexpr int kImageSize = 128;
// The box is small for a 128-pixel picture beside 19-pixel text: narrow
// margins leave the text column room for the version line on one line.
constexpr int kMargin = 6;

// Japanese and Chinese text has no spaces, so a wrapping label may break
// it between any two characters, also inside a word. Word joiners between
// two such characters leave the spaces as the only places to break.
bool IsUnspacedScript(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

QString KeepWordsWhole(const QString& text)
{
    QString kept;
    kept.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && IsUnspacedScript(text[i - 1]) && IsUnspacedScript(text[i]))
            kept += QChar(0x2060);
        kept += text[i];
    }
    return kept;
}

QLabel* makeLabel(QWidget* parent, const char* objectName)
{
    QLabel* label = MakeNamedLabel(parent, objectName, kLabelPixelSize);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setModal(true);
    setFixedSize(kWidth, kHeight);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    AboutPage = new QWidget;
    AboutPage->setObjectName(QStringLiteral("AboutPage"));
    AppImage = new QLabel(AboutPage);
    AppImage->setObjectName(QStringLiteral("AppImage"));
    AppImage->setFixedSize(kImageSize, kImageSize);
    AppImage->setAlignment(Qt::AlignCenter);
    TitleLabel = makeLabel(AboutPage, "TitleLabel");
    VersionLabel = makeLabel(AboutPage, "VersionLabel");
    AuthorLabel = makeLabel(AboutPage, "AuthorLabel");
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(TitleLabel);
    texts->addWidget(VersionLabel);
    texts->addWidget(AuthorLabel);
    texts->addStretch(1);
    auto* aboutLayout = new QHBoxLayout(AboutPage);
    aboutLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    aboutLayout->setSpacing(kMargin);
    aboutLayout->addWidget(AppImage, 0, Qt::AlignTop);
    aboutLayout->addLayout(texts, 1);

    CreditsPage = new QWidget;
    CreditsPage->setObjectName(QStringLiteral("CreditsPage"));
    CreditsMemo = new QPlainTextEdit(CreditsPage);
    CreditsMemo->setObjectName(QStringLiteral("CreditsMemo"));
    CreditsMemo->setReadOnly(true);
    CreditsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CreditsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* creditsLayout = new QVBoxLayout(CreditsPage);
    creditsLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    creditsLayout->addWidget(CreditsMemo);

    PageControl->addTab(AboutPage, QString());
    PageControl->addTab(CreditsPage, QString());

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttonRow);
    retranslateUi();
}

QString TAboutForm::versionLine()
{
    //: First word of the version line; the version number follows after a space.
    // A no-break space: the number never goes to a line of its own.
    return KeepWordsWhole(tr("Version")) + QChar(0x00A0) + QStringLiteral(GHS_VERSION);
}

void TAboutForm::FormActivate()
{
    TitleLabel->setText(KeepWordsWhole(ApplicationTitle()));
    VersionLabel->setText(versionLine());
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        AppImage->setPixmap(icon.pixmap(kImageSize, kImageSize));
}

void TAboutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TAboutForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TAboutForm::retranslateUi()
{
    setWindowTitle(tr("About"));
    PageControl->setTabText(PageControl->indexOf(AboutPage), tr("About"));
    PageControl->setTabText(PageControl->indexOf(CreditsPage), tr("Credits"));
    AuthorLabel->setText(KeepWordsWhole(tr("Made by Grimhollow fans")));
    CreditsMemo->setPlainText(
        tr("Grimhollow String Editor views and edits the string tables of the game Grimhollow.\n\n"
           "Built with Qt and ICU.\n\n"
           "Thanks to everyone who translates Grimhollow and to the authors of its levels."));
    BitBtn1->setText(tr("Close"));
    // The version line follows the language at once, not only at the next
    // showing.
    VersionLabel->setText(versionLine());
}

}  // namespace ghs
