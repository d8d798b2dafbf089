#pragma once

#include <QString>

#include "inventory/Dialog_EditInventoryDocument.h"

class QPushButton;
class ICustomer;
class IDeliveryGood;
class IDeliveryOrder;
class IWarehouse;

// Enters a goods delivery of the user's workplace: normally from a delivery order (the reference
// box starts ticked; leaving the order's id loads its header and lines, locked), or free, as a
// return or as samples, with lines picked by stock row of the chosen warehouse. The manager numbers
// the delivery and its shipping list and checks availability. The shipping list of the delivery on
// the screen is printed through the printout registered under "TPrintOutShippingList".
class TDialogEditDeliveryGood : public TDialogEditInventoryDocument
{
    Q_OBJECT
public:
    TDialogEditDeliveryGood(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edShippingListId;
    QLabel* lblWarehouse;
    TPickEdit* edWarehouse_DropdownList;
    QPushButton* bPrintShippingList;

    ICustomer* CustomerManager = nullptr;
    IDeliveryGood* DeliveryGoodManager = nullptr;
    IDeliveryOrder* DeliveryOrderManager = nullptr;
    IWarehouse* WarehouseManager = nullptr;
    // The delivery being edited, or in add mode the one saved by a print; empty for a new one.
    QString CurrentDeliveryId;
    QString ActivateLotNumber;
    QString DefaultWarehouseId;

    static QString PrintOutClassName() { return QStringLiteral("TPrintOutShippingList"); }

    void ReadHeader(TEntryCustomDocument& document) override;
    void ShowHeader(const TEntryCustomDocument& document) override;
    void RestoreHeaderState() override;
    void LoadReference(const QString& referenceId) override;
    void LockReferencedFields() override;
    void UnlockReferencedFields() override;
    void PrintDocument() override;

public slots:
    void edSecondPartyIdExit();
    void edWarehouse_DropdownListChange();
    void bPrintShippingListClick();
    void tbmItemsintStockIdChange() override;
    void tbmItemsAfterScroll() override;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void DocumentLoaded(const TEntryCustomDocument& document) override;
    std::unique_ptr<TEntryCustomDocument> NewDocument() override;
    std::unique_ptr<TEntryCustomDocument> ReadDocument(const QString& key) override;
    void SaveDocument(const TEntryCustomDocument& document) override;
    void ReadItems(TEntryCustomDocument& document) override;
    void ShowItems(const TEntryCustomDocument& document) override;
    bool AcceptsStockRow(const TEntryStock& row) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString UserWorkplace() const;
    QString WarehouseId() const;
    void ReadSettings();
    void ApplyLotRule();
    // The reference's unit type becomes the document's (leaving the reference field).
    void TakeReferenceUnitType();
    // The delivery shown again (edit mode, and before printing); nothing when there is none.
    void ShowDelivery(const QString& deliveryId);

    // The number the last add of this dialog received; a print reads it after its own add.
    QString fLastAddedId;
};
