// The window's real Save As dialog and the boxes that follow it, answered
// from inside their own event loops: a name no writer takes is refused
// before anything is asked; a name that is written is asked about before a
// file is created or replaced.

#include "window_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using ghs::TStringsForm;

namespace {

// Answers the modal windows the next command opens, in order: each new one
// goes to the next answer. What each one was is recorded.
class ModalScript : public QObject {
public:
    using Answer = std::function<void(QWidget&)>;

    explicit ModalScript(QList<Answer> answers) : answers_(std::move(answers))
    {
        connect(&timer_, &QTimer::timeout, this, &ModalScript::answerNext);
        timer_.start(10);
    }

    // "FileDialog", or a message box's text.
    QStringList seen;

private:
    void answerNext()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered_)
            return;
        answered_ = modal;
        if (qobject_cast<QFileDialog*>(modal))
            seen << QStringLiteral("FileDialog");
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen << box->text();
        else
            seen << modal->metaObject()->className();
        if (answers_.isEmpty()) {
            modal->close();
            return;
        }
        answers_.takeFirst()(*modal);
    }

    QList<Answer> answers_;
    QPointer<QWidget> answered_;
    QTimer timer_;
};

ModalScript::Answer TypeFileName(const QString& path)
{
    return [path](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog.close();
            return;
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

ModalScript::Answer Press(QMessageBox::StandardButton button)
{
    return [button](QWidget& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box); message && message->button(button))
            message->button(button)->click();
        else
            box.close();
    };
}

}  // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void questionsBeforeSaving_data();
    void questionsBeforeSaving();
};

void SaveDialogTest::questionsBeforeSaving_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    // What follows the file dialog, each box by words of its text.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("written");

    QTest::newRow("unknown extension, new file") << "strings.xyz" << false
                                                 << QStringList{"strings.xyz", ".dat"} << false;
    QTest::newRow("unknown extension, existing file") << "strings.xyz" << true
                                                      << QStringList{"strings.xyz", ".dat"} << false;
    QTest::newRow("new game strings file") << "text_eng.dat" << false
                                           << QStringList{"does not exist. Create it?"} << true;
    QTest::newRow("existing game strings file") << "text_eng.dat" << true
                                                << QStringList{"already exists. Replace it?"} << true;
}

void SaveDialogTest::questionsBeforeSaving()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QStringList, boxes);
    QFETCH(bool, written);

    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const QByteArray before("kept as it was");
    if (exists)
        WriteFile(path, before);
    IsolatedProgram isolated;
    ghs::StringDocument document;
    FillStrings(document, 2);
    TStringsForm window(document, nullptr);  // the real dialogs
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ModalScript script({TypeFileName(path), Press(QMessageBox::Yes), Press(QMessageBox::Ok)});
    Trigger(window, "SaveAsMenuItem");

    // The file dialog, then one box: the question, or the error alone.
    QCOMPARE(script.seen.size(), 2);
    QCOMPARE(script.seen[0], QStringLiteral("FileDialog"));
    for (const QString& words : boxes)
        QVERIFY2(script.seen[1].contains(words), qPrintable(script.seen[1]));
    if (written) {
        QCOMPARE(ReadFile(path), QByteArray("s0\0s1\0\0", 7));
        QCOMPARE(document.fileName(), path);
    } else {
        QCOMPARE(QFile::exists(path), exists);
        if (exists)
            QCOMPARE(ReadFile(path), before);
        QCOMPARE(document.fileName(), QString());
    }
}

QTEST_MAIN(SaveDialogTest)
#include "tst_save_dialog.moc"
