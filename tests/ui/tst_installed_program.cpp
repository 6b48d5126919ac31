// The editor as an installed program. Where the settings file lives: beside
// the executable, as the program was designed, or in the user's configuration
// folder when an installed program cannot write its own folder; the real main
// window reading and writing the one place chosen; and the window finding its
// catalogues in the installation's data folder.

#include "window_fixture.h"

#include "ui/app/program_environment.h"
#include "ui/app/translator.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ghs::ProgramEnvironment;
using ghs::SettingsPlaces;

namespace {

const QString kExecutableFolder = QStringLiteral("/opt/ghstrings/bin");
const QString kConfigFolder = QStringLiteral("/home/user/.config/GHStrings");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window with scripted dialogs, started once, as the program the
// test put in place.
struct StartedWindow : Window {
    StartedWindow() : Window(kAsRunning) { form->FormShow(); }
};

}  // namespace

class InstalledProgramTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void writableFolderKeepsSettingsBesideExecutable();
    void unwritableFolderTakesConfigFolder();
    void windowReadsAndWritesConfigFolder();
    void windowFindsCatalogueInDataFolder();
};

void InstalledProgramTest::choice_data()
{
    QTest::addColumn<bool>("fileBeside");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("configFolder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expectedFolder");

    QTest::newRow("writable folder") << false << true << kConfigFolder << false << kExecutableFolder;
    QTest::newRow("writable folder with a file") << true << true << kConfigFolder << false << kExecutableFolder;
    QTest::newRow("unwritable folder") << false << false << kConfigFolder << false << kConfigFolder;
    // A file beside the executable is always the one used, even read-only.
    QTest::newRow("unwritable folder with a file") << true << false << kConfigFolder << false << kExecutableFolder;
    // With no configuration folder known, the write fails with an error
    // naming the file beside the executable.
    QTest::newRow("no config folder") << false << false << QString() << false << kExecutableFolder;
    // Put there by the installer (Windows: its folder holds the
    // uninstaller): every user keeps settings of his own, even where the
    // folder can be written or a file is there.
    QTest::newRow("installed, writable folder") << false << true << kConfigFolder << true << kConfigFolder;
    QTest::newRow("installed, with a file") << true << true << kConfigFolder << true << kConfigFolder;
    QTest::newRow("installed, no config folder") << false << true << QString() << true << kExecutableFolder;
}

void InstalledProgramTest::choice()
{
    QFETCH(bool, fileBeside);
    QFETCH(bool, writable);
    QFETCH(QString, configFolder);
    QFETCH(bool, installed);
    QFETCH(QString, expectedFolder);
    const SettingsPlaces places{kExecutableFolder, fileBeside, writable, configFolder, installed};
    QCOMPARE(ghs::SettingsFilePath(places), expectedFolder + QStringLiteral("/GHStrings.ini"));
}

void InstalledProgramTest::writableFolderKeepsSettingsBesideExecutable()
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("config/GHStrings"));
    const ProgramEnvironment program{folder.filePath(QStringLiteral("bin")), QStringLiteral("ghstrings"), {}, config};
    QVERIFY(QDir().mkpath(program.directory));
    QCOMPARE(ghs::SettingsFilePath(program), program.directory + QStringLiteral("/GHStrings.ini"));
    QVERIFY(!QFileInfo::exists(config));
}

// A folder that does not exist stands for one that cannot be written: the
// tests may run as root, who can write every folder that exists.
void InstalledProgramTest::unwritableFolderTakesConfigFolder()
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("config/GHStrings"));
    const ProgramEnvironment program{folder.filePath(QStringLiteral("missing/bin")), QStringLiteral("ghstrings"), {},
                                     config};
    QCOMPARE(ghs::SettingsFilePath(program), config + QStringLiteral("/GHStrings.ini"));
    QVERIFY(QFileInfo(config).isDir());
}

void InstalledProgramTest::windowReadsAndWritesConfigFolder()
{
    QTemporaryDir folder;
    const QString game = folder.filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(game));
    const QString executableFolder = folder.filePath(QStringLiteral("missing/bin"));
    const QString config = folder.filePath(QStringLiteral("config/GHStrings"));
    const ghs::ProgramEnvironmentOverride program(
        ProgramEnvironment{executableFolder, QStringLiteral("ghstrings"), {QStringLiteral("ghstrings")}, config});

    {
        StartedWindow first;
        first.dialogs->directory.answers << game;
        Trigger(*first.form, "GameDirectoryMenuItem");
        QVERIFY(first.dialogs->errors.isEmpty());
    }
    QVERIFY(ReadAll(config + QStringLiteral("/GHStrings.ini")).contains("Directory=" + game.toUtf8()));
    QVERIFY(!QFileInfo::exists(executableFolder + QStringLiteral("/GHStrings.ini")));

    // The next start reads the game directory back from the same file.
    StartedWindow second;
    QCOMPARE(second.form->openDialogDirectory(), game);
}

void InstalledProgramTest::windowFindsCatalogueInDataFolder()
{
    QTemporaryDir folder;
    const QString executableFolder = folder.filePath(QStringLiteral("bin"));
    const QString data = folder.filePath(QStringLiteral("share/ghstrings"));
    QVERIFY(QDir().mkpath(executableFolder));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/languages")));
    // The catalogue the build put beside the test programs.
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/languages/ghstrings.fr.po");
    QVERIFY(QFile::copy(shipped, data + QStringLiteral("/languages/ghstrings.fr.po")));
    const ghs::ProgramEnvironmentOverride program(ProgramEnvironment{
        executableFolder, QStringLiteral("ghstrings"), {QStringLiteral("ghstrings")}, QString(), data});

    {
        StartedWindow window;
        Trigger(*window.form, "FrenchMenuItem");
        QVERIFY(Control(*window.form, "FrenchMenuItem")->isChecked());
        QVERIFY(window.dialogs->errors.isEmpty());
    }
    // Back to the language the program is written in.
    ghs::applyLanguage(QStringLiteral("en"), {}, ghs::LanguageSearch{executableFolder, QStringLiteral("ghstrings"), {}});
}

QTEST_MAIN(InstalledProgramTest)
#include "tst_installed_program.moc"

