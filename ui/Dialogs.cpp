/*
 * Routes the three message-box kinds through one Show, which either hands the kind and message to
 * a process-wide answer hook or runs a modal QMessageBox over the active window and maps the
 * pressed button to a modal result.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// A function-local static, built on first use, holds the hook for the whole process.
TDialogs::TAnswerHook& AnswerHook()
{
    static TDialogs::TAnswerHook hook;
    return hook;
}
}  // namespace

void TDialogs::SetAnswerHook(TAnswerHook hook)
{
    AnswerHook() = std::move(hook);
}

int TDialogs::Confirm(const QString& message)
{
    return Show(TDialogKind::Confirmation, message);
}

int TDialogs::Error(const QString& message)
{
    return Show(TDialogKind::Error, message);
}

int TDialogs::Information(const QString& message)
{
    return Show(TDialogKind::Information, message);
}

int TDialogs::Show(TDialogKind kind, const QString& message)
{
    if (AnswerHook())
        return AnswerHook()(kind, message);
    QMessageBox box(QApplication::activeWindow());
    box.setText(message);
    switch (kind) {
        case TDialogKind::Confirmation:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            // Only a confirmation returns here; any answer but Yes gives mrNo.
            return box.exec() == QMessageBox::Yes ? TModalResult::mrYes : TModalResult::mrNo;
        case TDialogKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case TDialogKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    // Error and Information share the single OK button and always give mrOk.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return TModalResult::mrOk;
}
