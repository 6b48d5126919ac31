#pragma once

// The real main window with scripted dialogs, run as if its executable lay in
// a temporary folder: the settings file, the interface catalogues and the
// working directory all live there, and the command line is the test's own.
// Nothing is written beside the test binary, and nothing leaks from one test
// to the next.

#include "window_fixture.h"

#include "ui/app/program_environment.h"
#include "ui/app/translator.h"
#include "ui/document/string_document.h"
#include "ui/main_window/strings_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Where the build puts the shipped catalogues: beside the executables.
inline QString ShippedCatalogue(const QString& code)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/languages/ghstrings.") + code +
           QStringLiteral(".po");
}

// The key lines of the section "GHStrings" of a settings file, in file order.
inline QStringList SectionLines(const QByteArray& content)
{
    QStringList lines;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(content).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line.compare(QStringLiteral("[GHStrings]"), Qt::CaseInsensitive) == 0;
        else if (inSection && !line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

// The language menu items that show a check mark.
inline QStringList LanguageChecks(const ghs::TStringsForm& form)
{
    QStringList checked;
    for (const char* name : {"EnglishMenuItem", "JapaneseMenuItem", "FrenchMenuItem"})
        if (Control(form, name)->isChecked())
            checked << QString::fromLatin1(name);
    return checked;
}

class ShellFixture {
public:
    static constexpr const char* kProgramName = "ghstrings";

    explicit ShellFixture(const QStringList& arguments = {}) : previousDirectory_(QDir::currentPath())
    {
        setCommandLine(arguments);
        QDir::setCurrent(folder_.path());
    }

    // The arguments after the program's name.
    void setCommandLine(const QStringList& arguments)
    {
        environment_.reset();
        environment_ = std::make_unique<ghs::ProgramEnvironmentOverride>(
            ghs::ProgramEnvironment{folder_.path(), QString::fromLatin1(kProgramName),
                                    QStringList{QString::fromLatin1(kProgramName)} + arguments});
    }

    ~ShellFixture()
    {
        form.reset();
        document.reset();
        // Back to the language the program is written in, for the next test.
        ghs::applyLanguage(QStringLiteral("en"), {}, languageSearch());
        QDir::setCurrent(previousDirectory_);
        environment_.reset();
    }

    // The window on a document of its own, made on first use with the
    // fake dialogs.
    ghs::TStringsForm& window()
    {
        if (!form) {
            auto fake = std::make_unique<FakeDialogs>();
            dialogs = fake.get();
            document = std::make_unique<ghs::StringDocument>();
            form = std::make_unique<ghs::TStringsForm>(*document, std::move(fake));
        }
        return *form;
    }

    // A second start of the program in the same folder.
    void restart()
    {
        form.reset();
        document.reset();
        dialogs = nullptr;
    }

    QString path(const QString& relative) const { return folder_.filePath(relative); }
    QString folder() const { return folder_.path(); }
    QString settingsPath() const { return path(QStringLiteral("GHStrings.ini")); }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(full));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeSettings(const QByteArray& content) const { write(QStringLiteral("GHStrings.ini"), content); }
    QByteArray settings() const { return read(QStringLiteral("GHStrings.ini")); }

    // Puts the shipped catalogue of `code` where the program looks for it.
    void installCatalogue(const QString& code) const
    {
        const QString target = path(QStringLiteral("languages/ghstrings.") + code + QStringLiteral(".po"));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QVERIFY2(QFile::copy(ShippedCatalogue(code), target), qPrintable(ShippedCatalogue(code)));
    }

    ghs::LanguageSearch languageSearch() const
    {
        return {folder_.path(), QString::fromLatin1(kProgramName), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    }

    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<ghs::StringDocument> document;
    std::unique_ptr<ghs::TStringsForm> form;

private:
    QTemporaryDir folder_;
    QString previousDirectory_;
    std::unique_ptr<ghs::ProgramEnvironmentOverride> environment_;
};
