#pragma once

#include <memory>

#include "admin/InterfaceDataRetrieverQuery.h"
#include "ui/Dialog_Edit.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TPickEdit;

// Switches a lookup to another template and WHERE variant of its stored queries. The choice is
// stored for the lookup, so it holds for every user. Always in edit mode; the entry key is the
// lookup control's name.
class TDialogEditDataRetrieverShiftQuery : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditDataRetrieverShiftQuery(const QString& formId, const QString& title, const QString& retrieverId);

    const QString FormId;
    std::unique_ptr<TDataRetrieverQueryTemplateList> Templates;
    const TEntryDataRetrieverQueryTemplate* CurrentTemplate = nullptr;
    std::unique_ptr<TEntryDataRetrieverQueryLastUsed> LastUsed;
    IDataRetrieverQuery* QueryManager = nullptr;
    QString TemplateIdUndefinedText;
    QString WhereIdUndefinedText;

    QLabel* lblTemplateId;
    TPickEdit* cbTemplateId;
    QLabel* lblWhereId;
    TPickEdit* cbWhereId;
    QLabel* lblFields;
    QPlainTextEdit* memoFields;
    QLabel* lblTables;
    QPlainTextEdit* memoTables;
    QLabel* lblKeyField;
    QLineEdit* edKeyField;
    QLabel* lblWhere;
    QPlainTextEdit* memoWhere;
    QLabel* lblAdditional;
    QPlainTextEdit* memoAdditional;
    QLabel* lblOrderBy;
    QPlainTextEdit* memoOrderBy;

public slots:
    void cbTemplateIdSelectionChange();
    void cbWhereIdSelectionChange();

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void UpdateEntry() override;
    void AddEntry() override {}
    void LoadTexts() override;
};
