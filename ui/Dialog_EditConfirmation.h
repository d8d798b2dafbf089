#pragma once

#include "ui/Dialog_Edit.h"

class QCheckBox;

// A Yes/Cancel question with "Show this message in the future"; the caller stores the answer.
class TDialogEditConfirmation : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditConfirmation();

    // Runs the dialog modally; gives mrYes (Save) or mrCancel, after OnResult heard it with the
    // check box state.
    int Execute(const QString& message);

    QString TitleText;
    std::function<void(int modalResult, bool showInFuture)> OnResult;

    QLabel* Image1;
    QLabel* lblConfirmation;
    QCheckBox* checkFutureShow;

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override {}
    void UpdateEntry() override {}
    void AddEntry() override {}
    void LoadTexts() override;
};
