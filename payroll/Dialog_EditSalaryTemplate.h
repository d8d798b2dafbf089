#pragma once

#include "framework/Query.h"
#include "payroll/InterfaceSalaryTemplate.h"
#include "ui/Dialog_EditDocument.h"

class QLineEdit;
class QPlainTextEdit;
class TLineGrid;

// Adds or edits one salary template of the user's workplace with its lines. The name cannot be
// changed once the template exists: the employee dialog finds templates by it.
class TDialogEditSalaryTemplate : public TDialogEditDocument<TEntrySalaryTemplate, TEntrySalaryTemplateItem>
{
    Q_OBJECT
public:
    TDialogEditSalaryTemplate(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditSalaryTemplate() override;

    QLineEdit* edTemplateName;
    QPlainTextEdit* memoDescription;
    TLineGrid* dbgItems;
    TMemTable tbmItems;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntrySalaryTemplate> ReadDocument(const QString& key) override;
    void SaveDocument(TEntrySalaryTemplate& document) override;
    void CompleteDocument(TEntrySalaryTemplate& document) override;
    void CompleteLine(TEntrySalaryTemplateItem& line, const TEntrySalaryTemplate& document) override;

private:
    ISalaryTemplate* Templates() const;
    void FillPickColumns();
};
