/*
 * Translates the interface from gettext PO catalogues through Qt's translator mechanism. A request
 * for a language is resolved to a list of codes, each code to candidate paths, and the first
 * catalogue that loads is installed on the application object together with Qt's own texts for
 * that code. From then on Qt calls translate, which looks the source text up under progressively
 * wider contexts. The installed translators and the applied code are shared by the whole program,
 * so a new language replaces the previous one, while a request that finds nothing leaves it in
 * place.
 */
#include "ui/app/translator.h"

#include "base/errors.h"
#include "formats/po_catalogue.h"
#include "ui/document/path_names.h"
#include "ui/app/command_line.h"
#include "ui/app/program_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

namespace ghs {

namespace {

const QChar kContextSeparator(0x04);  // gettext's own separator of msgctxt and msgid

// Builds the one key form that both loading and lookup use; if they differed, no message would be
// found. An empty context gives the bare id, so entries without msgctxt serve as the widest
// fallback.
QString keyOf(const QString& context, const QString& id)
{
    return context.isEmpty() ? id : context + kContextSeparator + id;
}

// The catalogue reader gives line breaks as CR LF, the string table's form;
// Qt's source texts carry plain LF.
QString interfaceText(const std::string& utf8)
{
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The value of one "Name: value" line of the catalogue's header.
QString headerField(const PoCatalogue& catalogue, const QString& name)
{
    if (!catalogue.hasHeader)
        return {};
    const QStringList lines = interfaceText(catalogue.header.translation()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(name + QLatin1Char(':'), Qt::CaseInsensitive))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

}  // namespace

PoTranslator::PoTranslator(QObject* parent) : QTranslator(parent) {}

bool PoTranslator::loadCatalogue(const QString& path)
{
    // Cleared before the read, so a failed load leaves an empty translator, not the former
    // catalogue's messages.
    messages_.clear();
    PoCatalogue catalogue;
    try {
        catalogue = ReadPoCatalogue(PathBytes(path));
    } catch (const Error&) {
        return false;
    }
    for (const PoMessage& message : catalogue.messages) {
        // Skipped entries are simply absent from the table, so a lookup moves on to a wider
        // context and in the end to the source text.
        if (message.hasFlag("fuzzy") || message.translation().empty())
            continue;
        QStringList forms;
        for (const std::string& form : message.strs)
            forms << interfaceText(form);
        messages_.insert(keyOf(interfaceText(message.context), interfaceText(message.id)), forms);
    }
    language_ = headerField(catalogue, QStringLiteral("Language"));
    // Only the rules the interface's languages need: Japanese has one form,
    // French takes the singular for 0 and 1, English for 1 alone.
    QString plural = headerField(catalogue, QStringLiteral("Plural-Forms")).remove(QLatin1Char(' '));
    // Spaces are gone by now, so "nplurals=2; plural=(n > 1);" matches the second test as
    // "plural=(n>1)". A catalogue without a header or with another formula gets the English rule.
    if (plural.contains(QStringLiteral("nplurals=1")))
        pluralRule_ = PluralRule::Single;
    else if (plural.contains(QStringLiteral("plural=(n>1)")) || plural.contains(QStringLiteral("plural=n>1")))
        pluralRule_ = PluralRule::MoreThanOne;
    else
        pluralRule_ = PluralRule::NotOne;
    return true;
}

// Zero is where the two-form rules part: MoreThanOne gives form 0 for it, NotOne gives form 1.
// Both give form 0 for 1 and form 1 for 2.
int PoTranslator::pluralIndex(int n) const
{
    switch (pluralRule_) {
    case PluralRule::Single:
        return 0;
    case PluralRule::MoreThanOne:
        return n > 1 ? 1 : 0;
    case PluralRule::NotOne:
        break;
    }
    return n != 1 ? 1 : 0;
}

QString PoTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                int n) const
{
    // A null string tells Qt that this translator has no answer, so it asks the next one and
    // finally shows the source text.
    if (!sourceText || messages_.isEmpty())
        return {};
    const QString id = QString::fromUtf8(sourceText);
    const QString fullContext = QString::fromUtf8(context ? context : "");
    QStringList contexts;
    // Contexts go from narrow to wide. For "ghs::TStringsForm" with disambiguation "title" they
    // are "ghs::TStringsForm|title", "ghs::TStringsForm", "TStringsForm" and the empty context.
    if (disambiguation && *disambiguation)
        contexts << fullContext + QLatin1Char('|') + QString::fromUtf8(disambiguation);
    contexts << fullContext;
    const qsizetype scope = fullContext.lastIndexOf(QStringLiteral("::"));
    if (scope >= 0)
        contexts << fullContext.mid(scope + 2);
    contexts << QString();
    for (const QString& candidate : contexts) {
        const auto found = messages_.constFind(keyOf(candidate, id));
        if (found == messages_.constEnd())
            continue;
        const QStringList& forms = found.value();
        // A negative n means the text has no count. A count whose form the entry lacks falls back
        // to the first: with one form and n = 5 under NotOne, index 1 becomes 0.
        const int index = n >= 0 ? pluralIndex(n) : 0;
        const QString& text = forms.value(index < forms.size() ? index : 0);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// The messages live in this class, not in QTranslator's own data, so the inherited answer would be
// "empty" and Qt would announce no language change on installation.
bool PoTranslator::isEmpty() const
{
    return messages_.isEmpty();
}

namespace {

QStringList CandidatesIn(const QString& directory, const QString& catalogueName, const QString& code)
{
    const QDir dir(directory);
    const QString plain = catalogueName + QStringLiteral(".po");
    const QString coded = catalogueName + QLatin1Char('.') + code + QStringLiteral(".po");
    // The order is the priority, as findCatalogue stops at the first file that loads. For
    // "ghstrings" and "fr" it runs from "fr/ghstrings.po" to "ghstrings.fr.po".
    return {
        dir.filePath(code + QLatin1Char('/') + plain),
        dir.filePath(code + QLatin1Char('/') + coded),
        dir.filePath(QStringLiteral("languages/") + coded),
        dir.filePath(QStringLiteral("locale/") + coded),
        dir.filePath(QStringLiteral("locale/") + code + QStringLiteral("/LC_MESSAGES/") + plain),
        dir.filePath(QStringLiteral("languages/") + code + QLatin1Char('/') + plain),
        dir.filePath(coded),
    };
}

}  // namespace

QStringList CatalogueCandidates(const LanguageSearch& where, const QString& code)
{
    QStringList candidates = CandidatesIn(where.directory, where.catalogueName, code);
    // An empty folder must be skipped, because QDir takes an empty path as the current directory.
    if (!where.dataDirectory.isEmpty())
        candidates += CandidatesIn(where.dataDirectory, where.catalogueName, code);
    return candidates;
}

QString LanguageFromCommandLine(const QStringList& arguments)
{
    return ParseCommandLine(arguments).language;
}

// Accepts "fr" and "pt_BR", but not "C" or "fr-FR". The code becomes part of file paths, and the
// pattern admits no slash or dot.
bool IsLanguageCode(const QString& code)
{
    static const QRegularExpression kCode(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2})?$"));
    return kCode.match(code).hasMatch();
}

namespace {

// The translators applyLanguage installed last; they belong to the
// application object and go with it.
QPointer<QTranslator> installedCatalogue;
QPointer<QTranslator> installedQtTranslation;
// The code of the language last applied; the program's own English until
// one is.
QString appliedLanguage = QStringLiteral("en");

void removeInstalled(QPointer<QTranslator>& translator)
{
    // The QPointer turns null if the application object has already deleted the translator, which
    // prevents a second delete.
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// Takes ownership of `catalogue`; null means the program's built-in English, with no translator
// installed.
void installLanguage(PoTranslator* catalogue, const QString& code, const LanguageSearch& where)
{
    removeInstalled(installedCatalogue);
    removeInstalled(installedQtTranslation);
    // The translator installed last is asked first: Qt's own texts go in
    // before the catalogue, so the catalogue can override them.
    if (catalogue) {
        auto* qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(QStringLiteral("qtbase_") + code, where.qtTranslationsDirectory) &&
            QCoreApplication::installTranslator(qt))
            installedQtTranslation = qt;
        else
            delete qt;
        catalogue->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(catalogue);
        installedCatalogue = catalogue;
    }
    // Qt sends no notice for an empty catalogue, nor for a return to English
    // with nothing installed before; every window is told here once more so
    // each shows the texts of the language now applied.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
}

// The codes to try for a request, most specific first.
QStringList codesToTry(const QString& requested)
{
    if (!IsLanguageCode(requested))
        return {};
    // "fr_CA" gives "fr_CA", then "fr".
    QStringList codes{requested};
    const qsizetype region = requested.indexOf(QLatin1Char('_'));
    if (region > 0)
        codes << requested.left(region);
    return codes;
}

// The caller owns the result, which has no parent yet; null when no candidate loads.
PoTranslator* findCatalogue(const LanguageSearch& where, const QString& code)
{
    for (const QString& path : CatalogueCandidates(where, code)) {
        if (!QFileInfo(path).isFile())
            continue;
        auto* translator = new PoTranslator;
        if (translator->loadCatalogue(path))
            return translator;
        delete translator;  // an unreadable catalogue counts as none
    }
    return nullptr;
}

}  // namespace

// An explicit code beats the command line, which beats the system locale; a request that fails
// does not fall through to the next source. Returns the code applied, which may be shorter than
// the one requested, or an empty string.
QString applyLanguage(const QString& code, const QStringList& arguments, const LanguageSearch& where)
{
    QString requested = code.isEmpty() ? LanguageFromCommandLine(arguments) : code;
    if (requested.isEmpty())
        requested = QLocale::system().name();
    const QStringList codes = codesToTry(requested);
    for (const QString& candidate : codes) {
        if (PoTranslator* catalogue = findCatalogue(where, candidate)) {
            installLanguage(catalogue, candidate, where);
            appliedLanguage = candidate;
            return candidate;
        }
    }
    // English needs no catalogue, but one that exists has already won above. With none, "en_GB"
    // ends here as "en".
    for (const QString& candidate : codes) {
        if (candidate.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) {
            installLanguage(nullptr, candidate, where);
            appliedLanguage = candidate;
            return candidate;
        }
    }
    return {};
}

QString InterfaceLanguage()
{
    return appliedLanguage;
}

LanguageSearch DefaultLanguageSearch()
{
    LanguageSearch where;
    where.directory = QCoreApplication::applicationDirPath();
    where.catalogueName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    where.qtTranslationsDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    where.dataDirectory = InstalledDataDirectory(where.directory);
    return where;
}

QString applyLanguage(const QString& code, const QStringList& arguments)
{
    return applyLanguage(code, arguments, DefaultLanguageSearch());
}

}  // namespace ghs
