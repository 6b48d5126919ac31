// The shipped interface catalogues cover every text the program translates.
//
// The texts are taken from the sources themselves: every tr(), QT_TR_NOOP,
// QT_TRANSLATE_NOOP and QCoreApplication::translate call (and any one-line
// wrapper around translate) in ui/ and app/, with the context Qt passes for
// it. A text added later without a Japanese and a French translation fails
// here.

#include "ui/translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTest>

#include <vector>

using ghs::PoTranslator;

namespace {

const QString kSourceRoot = QStringLiteral(GHS_TEST_DATA "/../..");
const QStringList kLanguages{QStringLiteral("ja"), QStringLiteral("fr")};

struct Token {
    enum Kind { Identifier, String, Punctuation } kind;
    QString text;  // a string literal's value, escapes resolved
};

QChar Unescaped(QChar c)
{
    switch (c.unicode()) {
    case 'n': return QLatin1Char('\n');
    case 't': return QLatin1Char('\t');
    case 'r': return QLatin1Char('\r');
    case '0': return QChar(0);
    default: return c;
    }
}

// C++ source as identifiers, string literals and punctuation; comments,
// numbers, character literals and preprocessor lines are dropped.
std::vector<Token> Tokens(const QString& source)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = source.size();
    auto at = [&](qsizetype k) { return k < n ? source[k] : QChar(); };
    while (i < n) {
        const QChar c = source[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
            while (i < n && source[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('#') && (tokens.empty() || i == 0 || source[i - 1] == QLatin1Char('\n'))) {
            while (i < n && source[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('"')) {
            QString value;
            for (++i; i < n && source[i] != QLatin1Char('"'); ++i)
                value += source[i] == QLatin1Char('\\') ? Unescaped(source[++i]) : source[i];
            ++i;
            tokens.push_back({Token::String, value});
        } else if (c == QLatin1Char('\'')) {
            for (++i; i < n && source[i] != QLatin1Char('\''); ++i)
                if (source[i] == QLatin1Char('\\'))
                    ++i;
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < n && (source[i].isLetterOrNumber() || source[i] == QLatin1Char('_')))
                ++i;
            tokens.push_back({Token::Identifier, source.mid(start, i - start)});
        } else if (c.isDigit()) {
            while (i < n && (source[i].isLetterOrNumber() || source[i] == QLatin1Char('.') ||
                             source[i] == QLatin1Char('\'')))
                ++i;
        } else if (c == QLatin1Char(':') && at(i + 1) == QLatin1Char(':')) {
            tokens.push_back({Token::Punctuation, QStringLiteral("::")});
            i += 2;
        } else {
            tokens.push_back({Token::Punctuation, QString(c)});
            ++i;
        }
    }
    return tokens;
}

struct SourceText {
    QStringList contexts;  // the lookups that count, any one suffices
    QString text;
    QString where;

    bool operator==(const SourceText&) const = default;
};

class Extractor {
public:
    Extractor(const QString& fileName, const QString& source)
        : fileName_(fileName),
          tokens_(Tokens(source)),
          namespacePrefix_(source.contains(QStringLiteral("namespace ghs")) ? QStringLiteral("ghs::") : QString())
    {
    }

    std::vector<SourceText> texts()
    {
        findWrappers();
        std::vector<SourceText> found;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            noteClass(i);
            if (tokens_[i].kind != Token::Identifier || !isPunctuation(i + 1, "("))
                continue;
            const QString& name = tokens_[i].text;
            if (name == QLatin1String("tr") || name == QLatin1String("QT_TR_NOOP")) {
                if (auto text = strings(i + 2))
                    found.push_back({{namespacePrefix_ + class_}, *text, location(name)});
            } else if (name == QLatin1String("QT_TRANSLATE_NOOP") || name == QLatin1String("translate")) {
                // A translation marked for later is translated where the
                // class's own tr() takes it up, inside the namespace.
                if (isString(i + 2) && isPunctuation(i + 3, ","))
                    if (auto text = strings(i + 4))
                        found.push_back({{tokens_[i + 2].text, namespacePrefix_ + tokens_[i + 2].text}, *text,
                                         location(name)});
            } else if (wrappers_.contains(name)) {
                if (auto text = strings(i + 2))
                    found.push_back({{wrappers_.value(name)}, *text, location(name)});
            }
        }
        return found;
    }

private:
    bool isPunctuation(size_t i, const char* text) const
    {
        return i < tokens_.size() && tokens_[i].kind == Token::Punctuation &&
               tokens_[i].text == QLatin1String(text);
    }
    bool isString(size_t i) const { return i < tokens_.size() && tokens_[i].kind == Token::String; }
    bool isIdentifier(size_t i) const { return i < tokens_.size() && tokens_[i].kind == Token::Identifier; }

    // Adjacent string literals from `i` up to a closing parenthesis or a
    // comma, joined as the compiler joins them.
    std::optional<QString> strings(size_t i) const
    {
        if (!isString(i))
            return std::nullopt;
        QString text;
        for (; isString(i); ++i)
            text += tokens_[i].text;
        if (!isPunctuation(i, ")") && !isPunctuation(i, ","))
            return std::nullopt;
        return text;
    }

    size_t closingParenthesis(size_t open) const
    {
        int depth = 0;
        for (size_t i = open; i < tokens_.size(); ++i) {
            if (isPunctuation(i, "("))
                ++depth;
            else if (isPunctuation(i, ")") && --depth == 0)
                return i;
        }
        return tokens_.size();
    }

    // "Class::member(...) {" or "Class::member(...) :" defines a member, and
    // "class Class ... {" declares one: tr() inside takes that class.
    void noteClass(size_t i)
    {
        const bool enumClass = i > 0 && tokens_[i - 1].text == QLatin1String("enum");
        if (isIdentifier(i) && tokens_[i].text == QLatin1String("class") && !enumClass && isIdentifier(i + 1)) {
            for (size_t k = i + 2; k < tokens_.size(); ++k) {
                if (isPunctuation(k, ";"))
                    return;
                if (isPunctuation(k, "{")) {
                    class_ = tokens_[i + 1].text;
                    return;
                }
            }
        }
        if (!isIdentifier(i) || !isPunctuation(i + 1, "::"))
            return;
        size_t member = i + 2;
        if (isPunctuation(member, "~"))
            ++member;
        if (!isIdentifier(member) || !isPunctuation(member + 1, "("))
            return;
        size_t after = closingParenthesis(member + 1) + 1;
        while (isIdentifier(after) && (tokens_[after].text == QLatin1String("const") ||
                                       tokens_[after].text == QLatin1String("override") ||
                                       tokens_[after].text == QLatin1String("noexcept")))
            ++after;
        if (isPunctuation(after, "{") || isPunctuation(after, ":"))
            class_ = tokens_[i].text;
    }

    // Name(const char* p) { return QCoreApplication::translate("Context", p); }
    void findWrappers()
    {
        for (size_t i = 0; i + 14 < tokens_.size(); ++i) {
            if (!isIdentifier(i) || !isPunctuation(i + 1, "(") || tokens_[i + 2].text != QLatin1String("const") ||
                tokens_[i + 3].text != QLatin1String("char") || !isPunctuation(i + 4, "*") || !isIdentifier(i + 5) ||
                !isPunctuation(i + 6, ")") || !isPunctuation(i + 7, "{") ||
                tokens_[i + 8].text != QLatin1String("return"))
                continue;
            for (size_t k = i + 9; k + 4 < tokens_.size() && !isPunctuation(k, "}"); ++k)
                if (tokens_[k].text == QLatin1String("translate") && isPunctuation(k + 1, "(") && isString(k + 2) &&
                    isPunctuation(k + 3, ",") && tokens_[k + 4].text == tokens_[i + 5].text)
                    wrappers_.insert(tokens_[i].text, tokens_[k + 2].text);
        }
    }

    QString location(const QString& call) const { return fileName_ + QStringLiteral(": ") + call; }

    QString fileName_;
    std::vector<Token> tokens_;
    QString namespacePrefix_;
    QString class_;
    QHash<QString, QString> wrappers_;
};

std::vector<SourceText> InterfaceTexts()
{
    std::vector<SourceText> all;
    for (const QString& folder : {QStringLiteral("ui"), QStringLiteral("app")}) {
        QDirIterator files(kSourceRoot + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files);
        while (files.hasNext()) {
            const QString path = files.next();
            // The translation service itself translates nothing of its own.
            if (path.endsWith(QStringLiteral("/translator.cpp")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Extractor extractor(folder + QLatin1Char('/') + QFileInfo(path).fileName(),
                                QString::fromUtf8(file.readAll()));
            for (SourceText& text : extractor.texts())
                if (std::find(all.begin(), all.end(), text) == all.end())
                    all.push_back(std::move(text));
        }
    }
    return all;
}

QString CataloguePath(const QString& code)
{
    return kSourceRoot + QStringLiteral("/translations/ghstrings.") + code + QStringLiteral(".po");
}

QString Translation(const PoTranslator& catalogue, const SourceText& source)
{
    for (const QString& context : source.contexts) {
        const QString translated = catalogue.translate(context.toUtf8().constData(), source.text.toUtf8().constData());
        if (!translated.isEmpty())
            return translated;
    }
    return {};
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
    void extractionFindsTheKnownTexts();
    void everyTextTranslated_data();
    void everyTextTranslated();
    void headersNameLanguageAndPlurals_data();
    void headersNameLanguageAndPlurals();
    void buildPutsCataloguesWhereTheProgramLooks_data();
    void buildPutsCataloguesWhereTheProgramLooks();
};

void CataloguesTest::extractionFindsTheKnownTexts()
{
    const std::vector<SourceText> texts = InterfaceTexts();
    auto has = [&](const QString& context, const QString& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const SourceText& source) {
            return source.contexts.contains(context) && source.text == text;
        });
    };
    QVERIFY(texts.size() > 60);
    QVERIFY(has(QStringLiteral("ghs::TStringsForm"), QStringLiteral("Number of strings:")));
    QVERIFY(has(QStringLiteral("ghs::TStringsForm"), QStringLiteral("Russian")));
    QVERIFY(has(QStringLiteral("ghs::TStringsForm"),
                QStringLiteral("GH strings file|*.dat|Text file|*.txt|POT Translation Template|*.pot|CSV file|*.csv")));
    QVERIFY(has(QStringLiteral("ghs::TAboutForm"), QStringLiteral("Version")));
    QVERIFY(has(QStringLiteral("ghs::TGoToForm"), QStringLiteral("String:")));
    QVERIFY(has(QStringLiteral("ghs::FindReplaceDialog"), QStringLiteral("Replace &all")));
    QVERIFY(has(QStringLiteral("ghs::ApplyFontDialog"), QStringLiteral("&Colour...")));
    QVERIFY(has(QStringLiteral("QtDialogs"), QStringLiteral("%1 is read-only. Choose another file.")));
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
    QStringList missing;
    QStringList damaged;
    for (const SourceText& source : InterfaceTexts()) {
        const QString translated = Translation(catalogue, source);
        const QString entry = QStringLiteral("%1 [%2] \"%3\"").arg(source.where, source.contexts.first(), source.text);
        if (translated.isEmpty()) {
            missing << entry;
            continue;
        }
        if (Placeholders(translated) != Placeholders(source.text) ||
            HasAccelerator(translated) != HasAccelerator(source.text) ||
            (source.text.contains(QLatin1Char('|')) && FilterPatterns(translated) != FilterPatterns(source.text)))
            damaged << entry + QStringLiteral(" -> \"") + translated + QLatin1Char('"');
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated:\n") + missing.join(QLatin1Char('\n'))));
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
