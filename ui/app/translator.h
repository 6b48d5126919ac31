#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace ghs {

// A QTranslator that answers from a gettext catalogue (.po) instead of a
// compiled .qm file, so translators edit the interface texts with their
// usual tools.
//
// A text is looked up by msgctxt = the Qt context (the class name, as tr()
// gives it: "ghs::TAboutForm"), then by the class name without its
// namespace ("TAboutForm"), then by its msgid alone (an entry without
// msgctxt). With a disambiguation, msgctxt "context|disambiguation" is
// tried first, as Qt's own converter writes it. Fuzzy entries and empty
// translations do not count, so Qt shows the English text for them.
class PoTranslator : public QTranslator {
    Q_OBJECT
public:
    explicit PoTranslator(QObject* parent = nullptr);

    // Reads the catalogue at `path`; false when it cannot be read or parsed,
    // with the translator left empty.
    bool loadCatalogue(const QString& path);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;
    // The header's "Language" value and the file read.
    QString catalogueLanguage() const { return language_; }

private:
    // Which plural form a count takes; from the header's Plural-Forms.
    int pluralIndex(int n) const;

    QHash<QString, QStringList> messages_;
    QString language_;
    enum class PluralRule { NotOne, MoreThanOne, Single } pluralRule_ = PluralRule::NotOne;
};

// Where applyLanguage looks for catalogues and Qt's own translations.
struct LanguageSearch {
    QString directory;         // the folder that holds the executable
    QString catalogueName;     // the executable's name without extension
    QString qtTranslationsDirectory;
    QString dataDirectory = {};  // the installed program's data folder, or empty
};

// The places beside the executable, in the order they are tried:
//   DIR/CODE/NAME.po, DIR/CODE/NAME.CODE.po, DIR/languages/NAME.CODE.po,
//   DIR/locale/NAME.CODE.po, DIR/locale/CODE/LC_MESSAGES/NAME.po,
//   DIR/languages/CODE/NAME.po, DIR/NAME.CODE.po
// then the same places in the data folder, when there is one, so catalogues
// beside the executable always win over the installed ones.
QStringList CatalogueCandidates(const LanguageSearch& where, const QString& code);

// The language named on the command line ("-l CODE", "-lang CODE",
// "--lang CODE", "--lang=CODE"), or empty. `arguments` is in the form of
// QCoreApplication::arguments(): the program first.
QString LanguageFromCommandLine(const QStringList& arguments);

// Whether a code can name a catalogue: two or three letters, with an
// optional region ("pt_BR"). Anything else names no catalogue.
bool IsLanguageCode(const QString& code);

// Applies an interface language and returns the code applied, or "" when
// nothing was applied (and nothing changed).
//
// An empty `code` takes the language from the command line, else from the
// system ("fr_FR", then "fr"). A code with a region falls back to its
// language. When a catalogue is found it replaces the one installed before,
// Qt's own translations for the language (qtbase_CODE) come with it, and
// every window receives QEvent::LanguageChange.
//
// English is the language the program is written in: "en" (or "en_XX")
// with no English catalogue still applies, by removing every installed
// translation, so the user can always return to English.
QString applyLanguage(const QString& code, const QStringList& arguments);
QString applyLanguage(const QString& code, const QStringList& arguments, const LanguageSearch& where);

// The code of the language the interface shows: the one applyLanguage last
// applied, or "en", the program's own texts, before any (or when nothing
// could be applied).
QString InterfaceLanguage();

// The search that applyLanguage uses: beside the running executable, then in
// the data folder of its installation, named after it, and Qt's translations
// where the Qt installation keeps them.
LanguageSearch DefaultLanguageSearch();

}  // namespace ghs
