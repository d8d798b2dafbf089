#pragma once

#include "admin/InterfaceDataRetrieverQuery.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits a WHERE variant of the template selected on the DRQ Editor page; it stays on
// that template for further additions.
class TDialogEditDataRetrieverQueryWhere : public TDialogEditEntry<TEntryDataRetrieverQueryWhere>
{
    Q_OBJECT
public:
    TDialogEditDataRetrieverQueryWhere(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edFormId;
    QLineEdit* edRetrieverId;
    QLineEdit* edTemplateId;
    QPlainTextEdit* memoTables;
    QLineEdit* edWhereId;
    QPlainTextEdit* memoWhere;
    QPlainTextEdit* memoAdditional;
    QPlainTextEdit* memoOrderBy;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryDataRetrieverQueryWhere> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryDataRetrieverQueryWhere& entry) override;
    void EntryLoaded(const TEntryDataRetrieverQueryWhere& entry) override;
    void showEvent(QShowEvent* event) override;

private:
    // The template the variants belong to, put back after the base clears an addition.
    void ShowTemplate();
    QString fFormId, fRetrieverId, fTemplateId, fTables;
};
