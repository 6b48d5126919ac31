#pragma once

// Scripted stand-ins for the main window's dialogs: each dialog takes the next
// answer from its queue (an empty queue answers Cancel) and records what it
// was asked.

#include "ui/dialogs/dialogs.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>

class FakeDialogs : public ghs::Dialogs {
public:
    struct FileQueue {
        QStringList answers;
        QList<ghs::FileDialogRequest> requests;

        QString next(const ghs::FileDialogRequest& request)
        {
            requests << request;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        }
    };

    FileQueue open, save, import, directory;

    // New's input box: answers in order; nullopt is Cancel.
    QList<std::optional<QString>> inputAnswers;
    QStringList inputTitles, inputPrompts, inputTextsShown;

    // The font chooser: runs the script with the font and the Apply callback.
    std::function<bool(ghs::GridFont&, const std::function<void()>&)> fontScript;

    QStringList messageTitles, messages, errors, warnings;
    // For each error box: whether its window was on the screen by then.
    QList<bool> errorsOverShownWindow;

    // The question before unsaved changes would be lost: answers in order;
    // an empty queue answers Cancel.
    QList<Dialogs::SaveChanges> saveChangesAnswers;
    QStringList saveChangesQuestions;

    // The warning before a save that would lose characters: answers in
    // order (true: Save anyway); an empty queue answers Cancel.
    QList<bool> unfaithfulSaveAnswers;
    QStringList unfaithfulSaveWarnings;

    // Yes/No questions: answers in order; an empty queue answers No.
    QList<bool> yesNoAnswers;
    QStringList questions;

    // The question about a file changed on disk: answers in order; an empty
    // queue answers Cancel. Each text is recorded with whether Overwrite
    // was offered.
    QList<Dialogs::DiskChange> diskChangeAnswers;
    QStringList diskChangeTexts;
    QList<bool> diskChangeOfferedOverwrite;

    QString OpenDialog(QWidget*, const ghs::FileDialogRequest& request) override { return open.next(request); }
    QString SaveDialog(QWidget*, const ghs::FileDialogRequest& request) override { return save.next(request); }
    QString ImportOpenDialog(QWidget*, const ghs::FileDialogRequest& request) override
    {
        return import.next(request);
    }
    QString SelectDirectoryDialog(QWidget*, const ghs::FileDialogRequest& request) override
    {
        return directory.next(request);
    }

    std::optional<QString> InputQuery(QWidget*, const QString& title, const QString& prompt,
                                      const QString& text) override
    {
        inputTitles << title;
        inputPrompts << prompt;
        inputTextsShown << text;
        return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.takeFirst();
    }

    bool FontDialog(QWidget*, ghs::GridFont& font, const std::function<void()>& applyClicked) override
    {
        return fontScript ? fontScript(font, applyClicked) : false;
    }

    void ShowMessage(QWidget*, const QString& title, const QString& text) override
    {
        messageTitles << title;
        messages << text;
    }

    void ShowError(QWidget* parent, const QString& text) override
    {
        errors << text;
        const QWindow* shown = parent ? parent->window()->windowHandle() : nullptr;
        errorsOverShownWindow << (shown && shown->isVisible());
    }

    void ShowWarning(QWidget*, const QString& text) override { warnings << text; }

    SaveChanges AskSaveChanges(QWidget*, const QString& question) override
    {
        saveChangesQuestions << question;
        return saveChangesAnswers.isEmpty() ? SaveChanges::Cancel : saveChangesAnswers.takeFirst();
    }

    bool ConfirmUnfaithfulSave(QWidget*, const QString& text) override
    {
        unfaithfulSaveWarnings << text;
        return !unfaithfulSaveAnswers.isEmpty() && unfaithfulSaveAnswers.takeFirst();
    }

    bool AskYesNo(QWidget*, const QString&, const QString& question) override
    {
        questions << question;
        return !yesNoAnswers.isEmpty() && yesNoAnswers.takeFirst();
    }

    DiskChange AskAboutDiskChange(QWidget*, const QString& text, bool offerOverwrite) override
    {
        diskChangeTexts << text;
        diskChangeOfferedOverwrite << offerOverwrite;
        return diskChangeAnswers.isEmpty() ? DiskChange::Cancel : diskChangeAnswers.takeFirst();
    }

    // OK/Cancel questions with "Don't ask again": answers in order, each
    // OK (true) or Cancel and the box's state; an empty queue answers
    // Cancel.
    struct ConfirmAnswer {
        bool ok = false;
        bool dontAskAgain = false;
    };
    QList<ConfirmAnswer> confirmAnswers;
    QStringList confirmQuestions;

    bool ConfirmWithDontAskAgain(QWidget*, const QString&, const QString& question, bool& dontAskAgain) override
    {
        confirmQuestions << question;
        const ConfirmAnswer answer = confirmAnswers.isEmpty() ? ConfirmAnswer() : confirmAnswers.takeFirst();
        dontAskAgain = answer.dontAskAgain;
        return answer.ok;
    }
};
