#pragma once

#include <QString>

#include "selling/Dialog_EditOrderDocument.h"
#include "selling/InterfaceDeliveryOrder.h"

class IDeliveryOrder;
class ISalesOrder;
class IWarehouse;

// Enters a delivery order of the user's workplace, normally from a sales order: the order's id is
// typed or looked up, its customer, parties and shipping data come in locked (a return order's lines
// with them), and each line is given the stock row its goods leave from. Without a reference the
// header is free and lines are chosen by stock row. No prices, no currency. The manager checks the
// stock; Print saves a new order first and prints the saved order.
class TDialogEditDeliveryOrder : public TDialogEditOrderDocument
{
    Q_OBJECT
public:
    TDialogEditDeliveryOrder(const QString& entryKey, const QString& title, int mode);

    QLabel* lblWarehouse;
    TPickEdit* edWarehouse_DropdownList;

    IDeliveryOrder* DeliveryOrderManager = nullptr;
    ISalesOrder* SalesOrderManager = nullptr;
    IWarehouse* WarehouseManager = nullptr;
    QString DefaultFreeDemurrage;
    QString DocumentUomTypeId;
    QString SavedDocumentId;
    QString KeptWarehouse;

    void ReadHeader(TEntryOrderDocument& entry) override;
    void ShowHeader(const TEntryOrderDocument& entry) override;
    void ShowItems(const TEntryOrderDocument& entry) override;
    void LockReferencedFields() override;
    void UnlockReferencedFields() override;
    void LoadReference(const QString& referenceId) override;
    void SaveHeaderState() override;
    void RestoreHeaderState() override;
    void PrintDocument() override;
    void FormCreated() override;
    void edReferenceIdExit() override;
    void checkUseReferenceChange() override;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryOrderDocument> NewRecord() override { return std::make_unique<TEntryDeliveryOrder>(); }
    std::unique_ptr<TEntryOrderDocument> ReadDocument(const QString& key) override;
    void StoreDocument(TEntryOrderDocument& document) override;
    void CompleteLine(TEntryOrderDocumentItem& item, const TEntryOrderDocument& document) override;

private:
    void LoadSettings();
    void PrepareHeader();
    void AfterReferenceExit();
    void AfterUseReferenceChange();
    TRefusal ValidateItems();
    std::unique_ptr<TEntryDeliveryOrder> CopyFromSalesOrder(const TEntryOrderDocument& salesOrder);
    void ShowDocument(const QString& id);
    void PrintDeliveryOrder(const QString& id);
    void HideMoney();
};
