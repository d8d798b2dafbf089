#pragma once

#include <QString>

#include "inventory/Dialog_EditInventoryDocument.h"

class QPlainTextEdit;
class IStockMutation;
class IWarehouse;

// Enters a stock mutation of the user's workplace: the source and destination warehouses, remarks,
// a free reference text, and lines picked by stock row of the source warehouse (quantity 1
// proposed; product, lot and unit follow from the row). The grid opens once a source warehouse is
// chosen; add mode keeps both warehouses for the next mutation. The manager checks availability.
class TDialogEditStockMutation : public TDialogEditInventoryDocument
{
    Q_OBJECT
public:
    TDialogEditStockMutation(const QString& entryKey, const QString& title, int mode);

    QLabel* lblFromWarehouse;
    TPickEdit* edFromWarehouse_DropdownList;
    QLabel* lblToWarehouse;
    TPickEdit* edToWarehouse_DropdownList;
    QLabel* lblRemarks;
    QPlainTextEdit* memoRemarks;

    IStockMutation* StockMutationManager = nullptr;
    IWarehouse* WarehouseManager = nullptr;
    QString SavedFromWarehouseText;
    QString SavedToWarehouseText;

    void ReadHeader(TEntryCustomDocument& document) override;
    void ShowHeader(const TEntryCustomDocument& document) override;
    void SaveHeaderState() override;
    void RestoreHeaderState() override;
    void LockReferencedFields() override;
    void PrepareControls(QObject* root, bool clear) override;

public slots:
    void edFromWarehouse_DropdownListChange();
    void tbmItemsintStockIdChange() override;
    void tbmItemsAfterScroll() override;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryCustomDocument> NewDocument() override;
    std::unique_ptr<TEntryCustomDocument> ReadDocument(const QString& key) override;
    void SaveDocument(const TEntryCustomDocument& document) override;
    void ReadItems(TEntryCustomDocument& document) override;
    void ShowItems(const TEntryCustomDocument& document) override;
    bool AcceptsStockRow(const TEntryStock& row) const override;

private:
    QString SourceWarehouseId() const;
    void HideUnused();
};
