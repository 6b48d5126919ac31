// The shipped interface catalogues cover every text the program translates.
//
// The texts come from Qt's own extraction: translations/refresh runs lupdate
// over ui/ and app/ and writes the gettext template that the catalogues are
// merged from, with the context Qt passes for each text. A text added later
// without a Japanese and a French translation fails here.

#include "base/errors.h"
#include "formats/po_catalogue.h"
#include "ui/app/translator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using ghs::PoTranslator;

namespace {

const QString kSourceRoot = QStringLiteral(GHS_TEST_DATA "/../..");
const QStringList kLanguages{QStringLiteral("ja"), QStringLiteral("fr")};

struct SourceText {
    QString context;  // as tr() and QCoreApplication::translate pass it
    QString text;
};

// The catalogue reader gives line breaks as CR LF, the string table's form;
// the sources carry plain LF.
QString InterfaceText(const std::string& utf8)
{
    return QString::fromStdString(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Every text of the interface, as the refresh script extracts it. Empty,
// with the reason in `failure`, when the extraction cannot run.
std::vector<SourceText> InterfaceTexts(QString& failure)
{
    QTemporaryDir folder;
    const QString pot = folder.filePath(QStringLiteral("ghstrings.pot"));
    QProcess refresh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The Qt tools of the Qt this test is built with.
    environment.insert(QStringLiteral("GHS_QT_BINS"), QLibraryInfo::path(QLibraryInfo::BinariesPath));
    refresh.setProcessEnvironment(environment);
    refresh.start(QStringLiteral("bash"), {kSourceRoot + QStringLiteral("/translations/refresh"),
                                           QStringLiteral("--template"), pot});
    if (!refresh.waitForFinished(60000) || refresh.exitStatus() != QProcess::NormalExit || refresh.exitCode() != 0) {
        failure = QStringLiteral("translations/refresh failed (is qt6-l10n-tools installed?): ") +
                  QString::fromLocal8Bit(refresh.readAllStandardError());
        return {};
    }
    std::vector<SourceText> texts;
    try {
        for (const ghs::PoMessage& message : ghs::ReadPoCatalogue(pot.toStdString()).messages)
            texts.push_back({InterfaceText(message.context), InterfaceText(message.id)});
    } catch (const ghs::Error& error) {
        failure = QString::fromUtf8(error.what());
    }
    return texts;
}

QString CataloguePath(const QString& code)
{
    return kSourceRoot + QStringLiteral("/translations/ghstrings.") + code + QStringLiteral(".po");
}

// "%1", "%2", ... in order of appearance.
QStringList Placeholders(const QString& text)
{
    QStringList found;
    static const QRegularExpression kPlaceholder(QStringLiteral("%\\d"));
    for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// An accelerator: a single '&' before a character ("&&" is a plain ampersand).
bool HasAccelerator(const QString& text)
{
    return QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

// The patterns of a filter written "Caption|pattern|Caption|pattern".
QStringList FilterPatterns(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts[i];
    return patterns;
}

}  // namespace

class CataloguesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void extractionFindsTheKnownTexts();
    void everyTextTranslated_data();
    void everyTextTranslated();
    void headersNameLanguageAndPlurals_data();
    void headersNameLanguageAndPlurals();
    void buildPutsCataloguesWhereTheProgramLooks_data();
    void buildPutsCataloguesWhereTheProgramLooks();

private:
    std::vector<SourceText> texts_;
};

void CataloguesTest::initTestCase()
{
    QString failure;
    texts_ = InterfaceTexts(failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void CataloguesTest::extractionFindsTheKnownTexts()
{
    auto has = [&](const QString& context, const QString& text) {
        return std::any_of(texts_.begin(), texts_.end(),
                           [&](const SourceText& source) { return source.context == context && source.text == text; });
    };
    QVERIFY(texts_.size() > 60);
    QVERIFY(has(QStringLiteral("ghs::TStringsForm"), QStringLiteral("Number of strings:")));
    QVERIFY(has(QStringLiteral("ghs::TStringsForm"), QStringLiteral("Russian")));
    QVERIFY(has(QStringLiteral("ghs::TStringsForm"),
                QStringLiteral("GH strings file|*.dat|Text file|*.txt|POT Translation Template|*.pot|CSV file|*.csv")));
    QVERIFY(has(QStringLiteral("ghs::TAboutForm"), QStringLiteral("Version")));
    QVERIFY(has(QStringLiteral("ghs::TGoToForm"), QStringLiteral("String:")));
    QVERIFY(has(QStringLiteral("ghs::FindReplaceDialog"), QStringLiteral("Replace &all")));
    QVERIFY(has(QStringLiteral("ghs::ApplyFontDialog"), QStringLiteral("&Colour...")));
    QVERIFY(has(QStringLiteral("QtDialogs"), QStringLiteral("%1 is read-only. Choose another file.")));
    // The core's messages, marked where the core words them.
    QVERIFY(has(QStringLiteral("Core"), QStringLiteral("Unable to open file \"%1\": %2")));
    QVERIFY(has(QStringLiteral("Core"), QStringLiteral("%1 line breaks, the source has %2")));
    // A text with a line break keeps it.
    QVERIFY(std::any_of(texts_.begin(), texts_.end(), [](const SourceText& source) {
        return source.text.startsWith(QStringLiteral("Internal error: %1\nThis is a fault"));
    }));
}

void CataloguesTest::everyTextTranslated_data()
{
    QTest::addColumn<QString>("code");
    for (const QString& code : kLanguages)
        QTest::newRow(qPrintable(code)) << code;
}

void CataloguesTest::everyTextTranslated()
{
    QFETCH(QString, code);
    PoTranslator catalogue;
    QVERIFY2(catalogue.loadCatalogue(CataloguePath(code)), qPrintable(CataloguePath(code)));
    QVERIFY(!texts_.empty());
    QStringList missing;
    QStringList damaged;
    for (const SourceText& source : texts_) {
        const QString translated =
            catalogue.translate(source.context.toUtf8().constData(), source.text.toUtf8().constData());
        const QString entry = QStringLiteral("[%1] \"%2\"").arg(source.context, source.text);
        if (translated.isEmpty()) {
            missing << entry;
            continue;
        }
        if (Placeholders(translated) != Placeholders(source.text) ||
            HasAccelerator(translated) != HasAccelerator(source.text) ||
            (source.text.contains(QLatin1Char('|')) && FilterPatterns(translated) != FilterPatterns(source.text)))
            damaged << entry + QStringLiteral(" -> \"") + translated + QLatin1Char('"');
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated (run translations/refresh):\n") +
                                           missing.join(QLatin1Char('\n'))));
    QVERIFY2(damaged.isEmpty(), qPrintable(QStringLiteral("placeholders, accelerators or filter patterns differ:\n") +
                                           damaged.join(QLatin1Char('\n'))));
}

void CataloguesTest::headersNameLanguageAndPlurals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("plurals");
    QTest::newRow("ja") << "ja" << "nplurals=1; plural=0;";
    QTest::newRow("fr") << "fr" << "nplurals=2; plural=(n > 1);";
}

void CataloguesTest::headersNameLanguageAndPlurals()
{
    QFETCH(QString, code);
    QFETCH(QString, plurals);
    QFile file(CataloguePath(code));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    QVERIFY(content.contains(QStringLiteral("\"Language: ") + code + QStringLiteral("\\n\"")));
    QVERIFY(content.contains(QStringLiteral("\"Plural-Forms: ") + plurals + QStringLiteral("\\n\"")));
    QVERIFY(content.contains(QStringLiteral("\"Content-Type: text/plain; charset=UTF-8\\n\"")));
    PoTranslator catalogue;
    QVERIFY(catalogue.loadCatalogue(CataloguePath(code)));
    QCOMPARE(catalogue.catalogueLanguage(), code);
}

void CataloguesTest::buildPutsCataloguesWhereTheProgramLooks_data()
{
    everyTextTranslated_data();
}

void CataloguesTest::buildPutsCataloguesWhereTheProgramLooks()
{
    // The tests are built beside the editor, so the editor's folder is this
    // program's; the editor's catalogues carry its name.
    QFETCH(QString, code);
    const ghs::LanguageSearch editor{QCoreApplication::applicationDirPath(), QStringLiteral("ghstrings"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    QCOMPARE(ghs::applyLanguage(code, {}, editor), code);
    QCOMPARE(QCoreApplication::translate("ghs::TGoToForm", "String:").isEmpty(), false);
    QVERIFY(QCoreApplication::translate("ghs::TGoToForm", "String:") != QStringLiteral("String:"));
    QCOMPARE(ghs::applyLanguage(QStringLiteral("en"), {}, editor), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("ghs::TGoToForm", "String:"), QStringLiteral("String:"));
}

QTEST_MAIN(CataloguesTest)
#include "tst_catalogues.moc"
