#include "ui/app/translator.h"
#include "ui/dialogs/about_form.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace ghs;

class AboutFormTest : public QObject {
    Q_OBJECT
private slots:
    void layout()
    {
        TAboutForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("About"));
        QCOMPARE(form.size(), QSize(320, 240));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.PageControl->count(), 2);
        QCOMPARE(form.PageControl->tabText(0), QStringLiteral("About"));
        QCOMPARE(form.PageControl->tabText(1), QStringLiteral("Credits"));
        QVERIFY(form.CreditsMemo->isReadOnly());
        QVERIFY(!form.CreditsMemo->toPlainText().isEmpty());
        QVERIFY(!form.AuthorLabel->text().isEmpty());
        QCOMPARE(form.BitBtn1->text(), QStringLiteral("Close"));
        QCOMPARE(form.AppImage->size(), QSize(128, 128));
        for (QLabel* label : {form.TitleLabel, form.VersionLabel, form.AuthorLabel})
            QCOMPARE(label->font().pixelSize(), 19);
    }

    void showingFillsTitleVersionAndIcon()
    {
        QPixmap icon(256, 256);
        icon.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(icon));
        TAboutForm form;
        form.show();
        QCOMPARE(form.TitleLabel->text(), QStringLiteral("Grimhollow String Editor"));
        QCOMPARE(form.VersionLabel->text(), QStringLiteral("Version 1.3.0.0"));
        QCOMPARE(form.AppImage->pixmap().size(), QSize(128, 128));
        QCOMPARE(form.AppImage->pixmap().toImage().pixelColor(64, 64), QColor(Qt::red));
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }

    void versionLineFollowsTheLanguage()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("ja.po")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("msgctxt \"TAboutForm\"\nmsgid \"Version\"\nmsgstr \"\xE3\x83\x90\xE3\x83\xBC\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3\"\n");
        file.close();
        PoTranslator translator;
        QVERIFY(translator.loadCatalogue(file.fileName()));
        TAboutForm form;
        form.show();
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // At once, while the box is open, and again at the next showing.
        QCOMPARE(form.VersionLabel->text(), QStringLiteral("バージョン 1.3.0.0"));
        form.hide();
        form.show();
        QCOMPARE(form.VersionLabel->text(), QStringLiteral("バージョン 1.3.0.0"));
        QCOMPARE(TAboutForm::versionLine(), QStringLiteral("バージョン 1.3.0.0"));
        QCoreApplication::removeTranslator(&translator);
        form.hide();
        form.show();
        QCOMPARE(form.VersionLabel->text(), QStringLiteral("Version 1.3.0.0"));
    }
};

QTEST_MAIN(AboutFormTest)
#include "tst_about_form.moc"
