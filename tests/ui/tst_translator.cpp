/*
 * Checks translation lookup end to end: gettext PO catalogues are written into a temporary folder,
 * applyLanguage or PoTranslator loads one, and the text that QCoreApplication::translate then
 * returns is compared. The installed language belongs to the whole application, so tests share it,
 * and cleanup() switches back to English and empties the folder between them. Other tests check
 * pure helpers for language codes, command lines and folder paths without a catalogue. main() has
 * to set the locale environment before the application object exists, because one test depends on
 * the system language.
 */
#include "ui/app/program_environment.h"
#include "ui/app/translator.h"
#include "ui/dialogs/goto_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace ghs;

namespace {

// The entries work as a set, and the rows of lookupRules_data depend on them: "Version" appears
// with and without a context, "Open" has a context alone, "Insert" is fuzzy and "Delete" is empty.
// The plural rule n > 1 gives form 0 for counts 0 and 1 and form 1 for 5. In this raw string the
// \n inside "Two\nlines" stays a backslash and an n, so the loader must unescape it before it can
// match a real line break.
const char* const kFrenchCatalogue = R"po(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: fr\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\n"

msgctxt "TGoToForm"
msgid "String:"
msgstr "Chaîne :"

msgctxt "ghs::TAboutForm"
msgid "Version"
msgstr "Version fr"

msgid "Version"
msgstr "Version sans contexte"

msgctxt "TStringsForm"
msgid "Open"
msgstr "Ouvrir"

msgid "Close"
msgstr "Fermer"

#, fuzzy
msgid "Insert"
msgstr "Insérer (à revoir)"

msgid "Delete"
msgstr ""

msgid "Two\nlines"
msgstr "Deux\nlignes"

msgctxt "TStringsForm|menu"
msgid "File"
msgstr "Fichier (menu)"

msgctxt "TStringsForm"
msgid "File"
msgstr "Fichier"

msgid "%n string(s)"
msgid_plural "%n strings"
msgstr[0] "%n chaîne"
msgstr[1] "%n chaînes"
)po";

// Holds a single text besides the header, so any other text looked up under Japanese must come
// back as its English source.
const char* const kJapaneseCatalogue = R"po(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: ja\n"

msgctxt "TGoToForm"
msgid "String:"
msgstr "文字列:"
)po";

// QVERIFY returns from this helper alone, so after a failed open the calling test is marked as
// failed but still runs on. The file is closed when the function returns, which puts the bytes on
// disk before a catalogue is loaded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// When no installed translator has an answer, Qt returns the source text itself. The tests use
// this to recognise a text that was not translated.
QString translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

}  // namespace

// Qt Test runs each private slot as a test, calls a slot with the same name plus _data first to
// get its rows, and calls cleanup() after each row. A new slot therefore needs no registration.
class TranslatorTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    LanguageSearch where() const
    {
        // The last value is the folder of Qt's own translation files, which
        // qtOwnTextsFollowTheLanguage also inspects for the French file.
        return LanguageSearch{dir_.path(), QStringLiteral("ghstrings"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    }
    // An installed program: DIR/bin holds the executable, DIR/share/ghstrings
    // its data.
    LanguageSearch installed() const
    {
        // With the executable folder DIR/bin, InstalledDataDirectory gives DIR/share/ghstrings.
        // The bin folder need not exist; one test creates files under share alone.
        LanguageSearch search = where();
        search.directory = dir_.filePath(QStringLiteral("bin"));
        search.dataDirectory = InstalledDataDirectory(search.directory);
        return search;
    }
    // The content is independent of the file name, so a test can put Japanese text under a French
    // name to see which file was read.
    QString place(const QString& relative, const char* catalogue = kFrenchCatalogue)
    {
        const QString path = dir_.filePath(relative);
        writeFile(path, catalogue);
        return path;
    }

private slots:
    void cleanup()
    {
        // Without this switch, the language applied by one test row would still be installed when
        // the next one starts.
        applyLanguage(QStringLiteral("en"), {}, where());
        // removeRecursively deletes the folder itself as well as its contents, so it is created
        // again at the same path for the next test.
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    void findsTheCatalogueInEachPlace_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("code");
        QTest::newRow("code folder") << "fr/ghstrings.po" << "fr";
        QTest::newRow("code folder, coded name") << "fr/ghstrings.fr.po" << "fr";
        QTest::newRow("languages") << "languages/ghstrings.fr.po" << "fr";
        QTest::newRow("locale") << "locale/ghstrings.fr.po" << "fr";
        QTest::newRow("LC_MESSAGES") << "locale/fr/LC_MESSAGES/ghstrings.po" << "fr";
        QTest::newRow("languages code folder") << "languages/fr/ghstrings.po" << "fr";
        QTest::newRow("beside the executable") << "ghstrings.fr.po" << "fr";
        QTest::newRow("region falls back to language") << "languages/ghstrings.fr.po" << "fr_CA";
        QTest::newRow("region of its own") << "languages/ghstrings.fr_CA.po" << "fr_CA";
    }
    void findsTheCatalogueInEachPlace()
    {
        QFETCH(QString, relative);
        QFETCH(QString, code);
        place(relative);
        // applyLanguage reports the language of the catalogue it found, not the code it was asked
        // for. Asking for fr_CA gives "fr" when just ghstrings.fr.po exists, and "fr_CA" when the
        // file carries the region.
        const QString expected = relative.contains(QLatin1String("fr_CA")) ? code : QStringLiteral("fr");
        QCOMPARE(applyLanguage(code, {}, where()), expected);
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("Chaîne :"));
    }

    void lookupRules_data()
    {
        // A count of -1 is Qt's value for "no number", so %n is left alone in those rows. Expected
        // texts equal to the source mean that the lookup must fail.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("disambiguation");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("context and id") << "TGoToForm" << "String:" << "" << -1 << "Chaîne :";
        // The catalogue has no entry under this full name, so the match comes from dropping the
        // namespace. The next row has both a full-context entry and one without context, and the
        // full context must win.
        QTest::newRow("namespaced context") << "ghs::TGoToForm" << "String:" << "" << -1 << "Chaîne :";
        QTest::newRow("full context first") << "ghs::TAboutForm" << "Version" << "" << -1 << "Version fr";
        QTest::newRow("msgid alone") << "TGoToForm" << "Version" << "" << -1 << "Version sans contexte";
        QTest::newRow("msgid alone for any class") << "QDialog" << "Close" << "" << -1 << "Fermer";
        QTest::newRow("other context is not taken") << "TGoToForm" << "Open" << "" << -1 << "Open";
        QTest::newRow("fuzzy is not taken") << "TStringsForm" << "Insert" << "" << -1 << "Insert";
        QTest::newRow("empty translation is not taken") << "TStringsForm" << "Delete" << "" << -1 << "Delete";
        QTest::newRow("line breaks") << "X" << "Two\nlines" << "" << -1 << "Deux\nlignes";
        QTest::newRow("disambiguation") << "TStringsForm" << "File" << "menu" << -1 << "Fichier (menu)";
        // There is no entry for "TStringsForm|other", so the lookup falls back to the entry with
        // the plain context instead of giving up.
        QTest::newRow("unknown disambiguation") << "TStringsForm" << "File" << "other" << -1 << "Fichier";
        QTest::newRow("plural one") << "X" << "%n string(s)" << "" << 1 << "1 chaîne";
        // French counts zero as singular: 0 > 1 is false, so form 0 is taken, whereas English
        // would use the plural.
        QTest::newRow("plural zero in French") << "X" << "%n string(s)" << "" << 0 << "0 chaîne";
        QTest::newRow("plural many") << "X" << "%n string(s)" << "" << 5 << "5 chaînes";
        QTest::newRow("unknown text") << "TGoToForm" << "Nothing" << "" << -1 << "Nothing";
    }
    void lookupRules()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, disambiguation);
        QFETCH(int, n);
        QFETCH(QString, expected);
        PoTranslator translator;
        // The file name any.po says nothing about the language, so the "fr" checked next has to
        // come from the Language header.
        QVERIFY(translator.loadCatalogue(place(QStringLiteral("any.po"))));
        QCOMPARE(translator.catalogueLanguage(), QStringLiteral("fr"));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // These arrays must stay alive through the translate call, which receives bare pointers
        // into them.
        const QByteArray c = context.toUtf8();
        const QByteArray s = source.toUtf8();
        const QByteArray d = disambiguation.toUtf8();
        const QString result = QCoreApplication::translate(c.constData(), s.constData(),
                                                           d.isEmpty() ? nullptr : d.constData(), n);
        // Removed before the comparison, because a failing QCOMPARE leaves the function at once
        // and would skip whatever follows it.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(result, expected);
    }

    void brokenOrMissingCatalogueChangesNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("frenchContent");
        // Empty content means that no French file is written. The last three rows do get a valid
        // French catalogue, so there the code itself must cause the refusal.
        QTest::newRow("no catalogue") << "fr" << QByteArray();
        QTest::newRow("broken catalogue") << "fr" << QByteArray("msgid \"unterminated\nmsgstr \"x\"\n");
        QTest::newRow("not a code: path") << "../fr" << QByteArray(kFrenchCatalogue);
        QTest::newRow("not a code: dots") << "fr.po" << QByteArray(kFrenchCatalogue);
        QTest::newRow("not a code: empty region") << "fr_" << QByteArray(kFrenchCatalogue);
    }
    void brokenOrMissingCatalogueChangesNothing()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, frenchContent);
        // Starting from Japanese separates "nothing changed" from "fell back to English": after
        // the refused call the Japanese text must still appear.
        place(QStringLiteral("languages/ghstrings.ja.po"), kJapaneseCatalogue);
        QCOMPARE(applyLanguage(QStringLiteral("ja"), {}, where()), QStringLiteral("ja"));
        if (!frenchContent.isEmpty())
            place(QStringLiteral("languages/ghstrings.fr.po"), frenchContent.constData());
        // An empty result is how applyLanguage reports that the request was not carried out.
        QCOMPARE(applyLanguage(code, {}, where()), QString());
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("文字列:"));
    }

    void englishAlwaysReturns()
    {
        place(QStringLiteral("languages/ghstrings.ja.po"), kJapaneseCatalogue);
        QCOMPARE(applyLanguage(QStringLiteral("ja"), {}, where()), QStringLiteral("ja"));
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("文字列:"));
        QCOMPARE(applyLanguage(QStringLiteral("en"), {}, where()), QStringLiteral("en"));
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("String:"));
        // English succeeds without any catalogue, since the source texts are English already. The
        // region is dropped, so en_GB reports "en".
        QCOMPARE(applyLanguage(QStringLiteral("en_GB"), {}, where()), QStringLiteral("en"));
    }

    void englishCatalogueIsUsedWhenPresent()
    {
        // This catalogue has no header entry, and it must still load.
        const char* english = "msgctxt \"TGoToForm\"\nmsgid \"String:\"\nmsgstr \"String number:\"\n";
        place(QStringLiteral("languages/ghstrings.en.po"), english);
        QCOMPARE(applyLanguage(QStringLiteral("en"), {}, where()), QStringLiteral("en"));
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("String number:"));
    }

    void switchingReplacesThePreviousCatalogue()
    {
        place(QStringLiteral("languages/ghstrings.fr.po"));
        place(QStringLiteral("languages/ghstrings.ja.po"), kJapaneseCatalogue);
        QCOMPARE(applyLanguage(QStringLiteral("fr"), {}, where()), QStringLiteral("fr"));
        QCOMPARE(applyLanguage(QStringLiteral("ja"), {}, where()), QStringLiteral("ja"));
        // The Japanese catalogue has no "Close". If the French translator were still installed
        // behind it, Qt would ask that one next and return "Fermer".
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("文字列:"));
        // The French catalogue is gone, not merely shadowed.
        QCOMPARE(translated("QDialog", "Close"), QStringLiteral("Close"));
    }

    void qtOwnTextsFollowTheLanguage()
    {
        const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(qtDir + QStringLiteral("/qtbase_fr.qm")))
            QSKIP("Qt's French translations are not installed");
        place(QStringLiteral("languages/ghstrings.fr.po"));
        // Taken before the switch as the reference for the last check. The French test catalogue
        // has no "Cancel", so "Annuler" must come from Qt's own file.
        const QString english = translated("QPlatformTheme", "Cancel");
        QCOMPARE(applyLanguage(QStringLiteral("fr"), {}, where()), QStringLiteral("fr"));
        QCOMPARE(translated("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        applyLanguage(QStringLiteral("en"), {}, where());
        QCOMPARE(translated("QPlatformTheme", "Cancel"), english);
    }

    void emptyCodeTakesTheCommandLine_data()
    {
        // An empty expected text stands for "no language given". The first element is the program
        // name and is skipped, even when it looks like an option.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("-l") << QStringList{"ghstrings", "-l", "ja"} << "ja";
        QTest::newRow("--lang") << QStringList{"ghstrings", "file.dat", "--lang", "ja"} << "ja";
        QTest::newRow("-lang") << QStringList{"ghstrings", "-lang", "ja"} << "ja";
        QTest::newRow("--lang=") << QStringList{"ghstrings", "--lang=ja", "file.dat"} << "ja";
        QTest::newRow("option without code") << QStringList{"ghstrings", "--lang"} << "";
        QTest::newRow("first option wins") << QStringList{"ghstrings", "--lang=ja", "-l", "fr"} << "ja";
        QTest::newRow("program name is no option") << QStringList{"--lang=ja"} << "";
        QTest::newRow("letter case counts") << QStringList{"ghstrings", "--LANG=ja"} << "";
    }
    void emptyCodeTakesTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(LanguageFromCommandLine(arguments), expected);
    }

    void emptyCodeAppliesCommandLineThenSystem()
    {
        place(QStringLiteral("languages/ghstrings.ja.po"), kJapaneseCatalogue);
        place(QStringLiteral("languages/ghstrings.fr.po"));
        QCOMPARE(applyLanguage(QString(), {"ghstrings", "--lang=ja"}, where()), QStringLiteral("ja"));
        // main() below sets the system language to fr_FR.
        QCOMPARE(QLocale::system().name(), QStringLiteral("fr_FR"));
        // No fr_FR catalogue exists here, so the system language fr_FR falls back to "fr", just as
        // fr_CA does above.
        QCOMPARE(applyLanguage(QString(), {"ghstrings"}, where()), QStringLiteral("fr"));
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("Chaîne :"));
    }

    void languageCodes_data()
    {
        // A code becomes part of file and folder names such as languages/ghstrings.fr.po, so
        // separators and dots must be refused. A locale name with an encoding, like the one main()
        // sets, is not a code either.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::newRow("fr") << "fr" << true;
        QTest::newRow("ja") << "ja" << true;
        QTest::newRow("pt_BR") << "pt_BR" << true;
        QTest::newRow("three letters") << "ast" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one letter") << "f" << false;
        QTest::newRow("digits") << "12" << false;
        QTest::newRow("slash") << "fr/x" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("encoding suffix") << "fr_FR.UTF-8" << false;
        QTest::newRow("C locale") << "C" << false;
    }
    void languageCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(IsLanguageCode(code), valid);
    }

    void openWindowsRetranslateAtOnce()
    {
        place(QStringLiteral("languages/ghstrings.fr.po"));
        TGoToForm form;
        form.show();
        QCOMPARE(form.StringLabel->text(), QStringLiteral("String:"));
        QCOMPARE(applyLanguage(QStringLiteral("fr"), {}, where()), QStringLiteral("fr"));
        // Qt posts the language change to open windows, and no event loop runs here. Delivering
        // the posted events by hand lets the form update its label before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form.StringLabel->text(), QStringLiteral("Chaîne :"));
        QCOMPARE(applyLanguage(QStringLiteral("en"), {}, where()), QStringLiteral("en"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form.StringLabel->text(), QStringLiteral("String:"));
    }

    void defaultSearchIsBesideTheExecutable()
    {
        const LanguageSearch search = DefaultLanguageSearch();
        QCOMPARE(search.directory, QCoreApplication::applicationDirPath());
        QCOMPARE(search.catalogueName, QStringLiteral("tst_translator"));
        QCOMPARE(search.dataDirectory, InstalledDataDirectory(search.directory));
        const QStringList candidates = CatalogueCandidates(search, QStringLiteral("ja"));
        // Seven places are tried in each of two folders, the executable's first. Index 2 is the
        // languages place beside the executable, and 9 = 7 + 2 is the same place in the data
        // folder.
        QCOMPARE(candidates.size(), 14);
        QCOMPARE(candidates.at(2), search.directory + QStringLiteral("/languages/tst_translator.ja.po"));
        QCOMPARE(candidates.at(9), search.dataDirectory + QStringLiteral("/languages/tst_translator.ja.po"));
    }

    void installedDataFolderFollowsTheExecutable_data()
    {
        QTest::addColumn<QString>("executableFolder");
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("system") << "/usr/bin" << "/usr/share/ghstrings";
        QTest::newRow("moved prefix") << "/home/user/apps/ghs/bin" << "/home/user/apps/ghs/share/ghstrings";
        // The closing slash must not count as an empty last folder, or the result would land under
        // /opt/ghs/bin instead of beside it.
        QTest::newRow("trailing separator") << "/opt/ghs/bin/" << "/opt/ghs/share/ghstrings";
    }
    void installedDataFolderFollowsTheExecutable()
    {
        QFETCH(QString, executableFolder);
        QFETCH(QString, dataFolder);
        QCOMPARE(InstalledDataDirectory(executableFolder), dataFolder);
    }

    void findsTheCatalogueInTheDataFolder()
    {
        place(QStringLiteral("share/ghstrings/languages/ghstrings.fr.po"));
        QCOMPARE(applyLanguage(QStringLiteral("fr"), {}, installed()), QStringLiteral("fr"));
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("Chaîne :"));
    }

    // The last place beside the executable against the first place of the
    // data folder: the catalogue beside the executable is read.
    void catalogueBesideTheExecutableWins()
    {
        // Japanese text under the French name serves as a marker: if this file were read, the
        // label would be Japanese.
        place(QStringLiteral("share/ghstrings/fr/ghstrings.po"), kJapaneseCatalogue);
        place(QStringLiteral("bin/ghstrings.fr.po"));
        QCOMPARE(applyLanguage(QStringLiteral("fr"), {}, installed()), QStringLiteral("fr"));
        QCOMPARE(translated("TGoToForm", "String:"), QStringLiteral("Chaîne :"));
    }
};

int main(int argc, char** argv)
{
    // The system language that the empty code falls back to.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    // LC_ALL takes precedence over LANG, and both are set before QApplication is built so that Qt
    // starts with French as the system language.
    qputenv("LANG", "fr_FR.UTF-8");
    QApplication app(argc, argv);
    TranslatorTest test;
    // qExec returns the number of failed tests, so the exit code is zero when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translator.moc"
