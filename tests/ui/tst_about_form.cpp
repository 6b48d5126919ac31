/*
 * Checks the About box as a reader sees it: its fixed layout, what showing it fills in, and how
 * its title and version follow the interface language. The language tests write a small catalogue
 * to a temporary folder, load it into a translator and install that for the whole application,
 * then read the labels back. One helper hides the invisible characters in label texts, and the
 * other lays a text out again to find its line breaks.
 */
#include "ui/app/translator.h"
#include "ui/dialogs/about_form.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextLayout>
#include <QtTest>

using namespace ghs;

namespace {

// A label's text as the reader sees it: without the word joiners that keep
// words whole, and a no-break space as a space.
QString Shown(const QLabel* label)
{
    QString text = label->text();
    return text.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
}

// Where the label's wrapping starts each line after the first.
QList<int> LineStarts(const QLabel* label)
{
    // The layout gets the raw text, so the returned positions count word joiners too.
    QTextLayout layout(label->text(), label->font());
    layout.beginLayout();
    QList<int> starts;
    // Each line needs its width before the next is created, because the width decides how much
    // text it takes. An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        if (line.textStart() > 0)
            starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

}  // namespace

// The slots run in one process and share the application's translators and icon, so each language
// test removes its translator at the end.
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
        // pixelSize() gives -1 for a font sized in points, so this also requires a size set in
        // pixels.
        for (QLabel* label : {form.TitleLabel, form.VersionLabel, form.AuthorLabel})
            QCOMPARE(label->font().pixelSize(), 19);
    }

    void showingFillsTitleVersionAndIcon()
    {
        // Twice the label's size, so the 128 by 128 result below shows that the icon is fitted to
        // the label.
        QPixmap icon(256, 256);
        icon.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(icon));
        TAboutForm form;
        form.show();
        QCOMPARE(Shown(form.TitleLabel), QStringLiteral("Grimhollow String Editor"));
        QCOMPARE(Shown(form.VersionLabel), QStringLiteral("Version 1.3.0.0"));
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
        // The context has no namespace here, while the later test writes "ghs::TAboutForm"; the
        // version line must be translated with either.
        file.write("msgctxt \"TAboutForm\"\nmsgid \"Version\"\nmsgstr \"\xE3\x83\x90\xE3\x83\xBC\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3\"\n");
        file.close();
        PoTranslator translator;
        QVERIFY(translator.loadCatalogue(file.fileName()));
        TAboutForm form;
        form.show();
        QCoreApplication::installTranslator(&translator);
        // Windows get the language change as a posted event, and no event loop runs here to
        // deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // At once, while the box is open, and again at the next showing.
        QCOMPARE(Shown(form.VersionLabel), QStringLiteral("バージョン 1.3.0.0"));
        form.hide();
        form.show();
        QCOMPARE(Shown(form.VersionLabel), QStringLiteral("バージョン 1.3.0.0"));
        // Only the joiners are removed, so the no-break space itself is compared.
        QCOMPARE(TAboutForm::versionLine().remove(QChar(0x2060)), QStringLiteral("バージョン\u00A01.3.0.0"));
        QCoreApplication::removeTranslator(&translator);
        form.hide();
        form.show();
        QCOMPARE(Shown(form.VersionLabel), QStringLiteral("Version 1.3.0.0"));
    }

    // Japanese has no spaces between words: the box breaks its lines only
    // at the spaces there are, and never between "バージョン" and its number.
    void japaneseLinesBreakOnlyAtSpaces()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("ja.po")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("msgctxt \"ghs::TAboutForm\"\nmsgid \"Version\"\nmsgstr \"バージョン\"\n\n"
                   "msgctxt \"ghs::TStringsForm\"\nmsgid \"Grimhollow String Editor\"\n"
                   "msgstr \"Grimhollow 文字列エディター\"\n");
        file.close();
        PoTranslator translator;
        QVERIFY(translator.loadCatalogue(file.fileName()));
        QCoreApplication::installTranslator(&translator);
        TAboutForm form;
        form.show();
        // The wrapping is measured from the labels' real widths, so the window must be laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(Shown(form.TitleLabel), QStringLiteral("Grimhollow 文字列エディター"));
        // "Grimhollow" and its space take positions 0 to 10, so the second line starts at 11, and
        // no third line follows.
        QCOMPARE(LineStarts(form.TitleLabel), QList<int>{11});
        QCOMPARE(LineStarts(form.VersionLabel), QList<int>{});
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(AboutFormTest)
#include "tst_about_form.moc"
