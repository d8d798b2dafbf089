#pragma once

#include <QString>

#include "selling/Dialog_EditOrderDocument.h"
#include "selling/InterfaceSalesOrder.h"

class ISalesOrder;

// Enters a sales order of the user's workplace: lines by product with the last price given to the
// customer in the order's currency; the reference is the customer's own order number (free text).
// The number is drawn when a new order is saved; add mode keeps the header for the next order.
// Print saves a new order first and prints the saved order.
class TDialogEditSalesOrder : public TDialogEditOrderDocument
{
    Q_OBJECT
public:
    TDialogEditSalesOrder(const QString& entryKey, const QString& title, int mode);

    ISalesOrder* SalesOrderManager = nullptr;
    QString DefaultFreeDemurrage;
    QString DocumentUomTypeId;
    // The order last saved or loaded: what Print prints.
    QString SavedDocumentId;

    void ReadHeader(TEntryOrderDocument& entry) override;
    void ShowHeader(const TEntryOrderDocument& entry) override;
    void ShowItems(const TEntryOrderDocument& entry) override;
    void ReturnUnchecked() override;
    void RestoreHeaderState() override;
    void PrintDocument() override;
    void FormCreated() override;
    void tbmItemsszProductIdChange() override;
    void checkIsReturnChange() override;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryOrderDocument> NewRecord() override { return std::make_unique<TEntrySalesOrder>(); }
    std::unique_ptr<TEntryOrderDocument> ReadDocument(const QString& key) override;
    void StoreDocument(TEntryOrderDocument& document) override;
    void PrepareControls(QObject* root, bool clear) override;

private:
    void LoadSettings();
    void PrepareHeader();
    TRefusal ValidateItems();
    void ShowDocument(const QString& id);
    void PrintSalesOrder(const QString& id);
};
