#pragma once

#include "framework/Query.h"
#include "payroll/InterfacePayrollTemplate.h"
#include "ui/Dialog_EditDocument.h"

class QLineEdit;
class TLineGrid;

// Adds or edits one payroll template of the user's workplace: its id and the workplace's active
// employees, ticked when they belong to it. The rows are the employees: none is added or deleted
// by hand.
class TDialogEditPayrollTemplate : public TDialogEditDocument<TEntryPayrollTemplate>
{
    Q_OBJECT
public:
    TDialogEditPayrollTemplate(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditPayrollTemplate() override;

    QLineEdit* edPayrollTemplateId;
    TLineGrid* dbgEmployees;
    TMemTable tbmEmployees;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryPayrollTemplate> ReadDocument(const QString& key) override;
    void SaveDocument(TEntryPayrollTemplate& document) override;
    void CompleteDocument(TEntryPayrollTemplate& document) override;
    void DocumentLoaded(const TEntryPayrollTemplate& document) override;
    void PrepareNext(const TEntryPayrollTemplate& document) override;

private:
    IPayrollTemplate* Templates() const;
    QString WorkplaceId() const;
    // One row per active employee of the workplace, ticked when the template holds it.
    void FillEmployees(const TEntryPayrollTemplate* document);
};
