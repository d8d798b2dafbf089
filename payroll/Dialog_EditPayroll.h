#pragma once

#include "ui/Dialog_Edit.h"

class QLineEdit;
class QPlainTextEdit;
class TDateEdit;

// Adds payrolls (numbered when saved) or edits the date and note of the payroll list's current one.
class TDialogEditPayroll : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditPayroll(const QString& entryKey, const QString& title, int mode);

    TDateEdit* dateDate;
    QLineEdit* edPayrollId;
    QPlainTextEdit* memoNote;

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override;
    void AddEntry() override;
    void UpdateEntry() override;
    void LoadTexts() override;
    void Save() override;

private:
    QString Workplace() const;
    QString fInsertionSucceeded;
    QString fDocumentIdNew;
};
