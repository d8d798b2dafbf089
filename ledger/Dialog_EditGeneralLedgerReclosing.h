#pragma once

#include "ui/Dialog_Edit.h"

class QLabel;
class QLineEdit;

// Asks the first year of a reclosing: a year before the current fiscal year of the user's
// workplace. The year stays in the edit after the dialog closed, for the list to read.
class TDialogEditGeneralLedgerReclosing : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditGeneralLedgerReclosing(const QString& entryKey, const QString& title, int mode);

    QLabel* lblRequestedFiscalYear;
    QLineEdit* edRequestedFiscalYear;
    // The current fiscal year; read at creation.
    int FiscalYear = 0;

protected:
    TRefusal Validate() override;
    void LoadEntry() override {}
    void UpdateEntry() override {}
    void AddEntry() override;

private:
    void RestoreYear(TDialogEdit*);
    QString fSavedYear;
};
