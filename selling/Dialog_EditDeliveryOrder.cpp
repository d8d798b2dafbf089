/*
 * Adapts the shared order-document dialog to delivery orders: the money and currency controls are
 * hidden, a warehouse pick is added, and lines are chosen by stock row. In add mode the header
 * waits, locked, for a sales order id. Leaving the reference edit copies that order's header, and
 * for a return also its lines, through CopyFromSalesOrder and ShowHeader. The base hooks for
 * reading, storing, completing, showing and locking are overridden so loads and saves go through
 * the delivery order manager. The warehouse and the last saved id are kept across new orders and
 * for printing.
 */
#include "selling/Dialog_EditDeliveryOrder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/Utils.h"
#include "inventory/InterfaceStock.h"
#include "reference/InterfaceWarehouse.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/PrintOut_DeliveryOrder.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlValue.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Field names of the line table, the same strings the base dialog uses for its columns;
// ValidateItems and the column overrides find grid columns and table fields by them.
const QString kStockId = QStringLiteral("intStockId");
const QString kProductId = QStringLiteral("szProductId");
const QString kLotId = QStringLiteral("szLotId");
const QString kQty = QStringLiteral("decQty");
}  // namespace

TDialogEditDeliveryOrder::TDialogEditDeliveryOrder(const QString& entryKey, const QString& title, int mode)
    : TDialogEditOrderDocument(QStringLiteral("DialogEditDeliveryOrder"), entryKey, title, mode)
{
    // The base builds the print button hidden; it is shown here, so CreateForm also shows the
    // spacer beside it.
    bPrint->show();
    lblWarehouse = NewNamed<QLabel>(this, "lblWarehouse");
    edWarehouse_DropdownList = NewNamed<TPickEdit>(this, "edWarehouse_DropdownList");
    edWarehouse_DropdownList->SetDropDownList(true);
    auto* warehouse = new QFormLayout;
    warehouse->addRow(lblWarehouse, edWarehouse_DropdownList);
    // The warehouse row goes in at index 1 of the body layout, after its first item.
    BodyLayout()->insertLayout(1, warehouse);
    // With UsesCurrency false, a customer brings no currency, and the base's currency step leaves
    // the grid enabled whatever the currency pick holds.
    UsesCurrency = false;
    HideMoney();
    BindColumn(kLotId, &TEntryDocumentItem::szLotId);
    if (IFactoryObject* factory = Factory()) {
        DeliveryOrderManager = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
        SalesOrderManager = factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        WarehouseManager = factory->Get<IWarehouse>(TWarehouseConstants::ManagerClassName());
    }
    // The settings and the warehouse list need both the manager and a signed-in user; a failure
    // inside is handled by Attempt.
    if (DeliveryOrderManager && CurrentUser())
        Attempt([this] {
            LoadSettings();
            THelper::FillPickEdit(edWarehouse_DropdownList, WarehouseManager->GetEntryPairData(UserWorkplace()).get(),
                                  false);
            // No warehouse is preselected, so Validate refuses the order until one is picked.
            edWarehouse_DropdownList->ClearText();
        });
    // The lines carry no money: the grid opens without a currency.
    dbgItems->setEnabled(true);
    InitializeForm();
}

// Every money control is hidden and disabled, and so is its caption: the label's name is "lbl"
// plus the control's name after its two-letter prefix, so edExchangeRate pairs with a label
// lblExchangeRate if one exists.
void TDialogEditDeliveryOrder::HideMoney()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             edPaymentTermId_DropDownList, edCurrencyId_DropdownList, checkUseBaseCurrency, edExchangeRate,
             edOriginalExchangeRate, edTaxationExchangeRate, edOriginalTaxationExchangeRate, edAmount_Resume,
             edDiscount_Resume, edTaxBases_Resume, edTax_Resume, edTotalAmount_Resume, edBaseTotalAmount_Resume}) {
        w->hide();
        w->setEnabled(false);
        // The caption beside it goes with it.
        if (auto* caption = findChild<QLabel*>(QStringLiteral("lbl") + w->objectName().mid(2)))
            caption->hide();
    }
    // The order term stays in view but cannot be edited.
    edOrderTermId->setEnabled(false);
    // Currency, unit price and amount stay in the table and are only hidden in the grid.
    for (const char* column : {"szCurrencyId", "decUnitPrice", "decAmount"})
        dbgItems->SetColumnVisible(QString::fromLatin1(column), false);
}

// Both settings are read per workplace under the delivery order manager's owner: the free
// demurrage text that PrepareHeader puts into a new order, and the unit type used by orders
// without a reference.
void TDialogEditDeliveryOrder::LoadSettings()
{
    const QString owner = TDeliveryOrderConstants::ManagerClassName();
    DefaultFreeDemurrage =
        ConfigurationManager->GetConfig(owner, UserWorkplace(), TDeliveryOrderConstants::FreeDemurrageKey());
    DocumentUomTypeId =
        ConfigurationManager->GetConfig(owner, UserWorkplace(), TDeliveryOrderConstants::ProductUomTypeKey()).trimmed();
}

// Runs from FormCreated and again from RestoreHeaderState, so each new order starts in the same
// state.
void TDialogEditDeliveryOrder::PrepareHeader()
{
    if (IsAddMode()) {
        // A new delivery order comes from a sales order: the header waits for it, locked.
        checkUseReference->setChecked(true);
        edFreeDemurrage->setText(DefaultFreeDemurrage);
    }
    // The stock row lookup reads the unit type even before a sales order gives one.
    LookupAdditionalEx = TSql::Text(UomTypeId);
    // The lot column gets its lookup button here; AfterReferenceExit narrows it to returns once a
    // sales order is read.
    ItemColumn(kLotId)->ButtonVisible = true;
    dbgItems->ColumnsChanged();
}

// ---- the reference

void TDialogEditDeliveryOrder::edReferenceIdExit()
{
    TDialogEditOrderDocument::edReferenceIdExit();
    AfterReferenceExit();
}

// Runs after the base's exit step has had LoadReference copy the sales order, and acts only for a
// new order typed with the reference box checked.
void TDialogEditDeliveryOrder::AfterReferenceExit()
{
    const QString reference = edReferenceId->text().trimmed();
    if (reference.isEmpty() || !IsAddMode() || !checkUseReference->isChecked())
        return;
    QString uomType;
    // The sales order's unit type replaces the one from settings and limits the line lookups.
    SalesOrderManager->GetUomTypeId(UserWorkplace(), reference, uomType);
    UomTypeId = uomType;
    LookupAdditionalEx = TSql::Text(UomTypeId);
    // Ordinary lines take their lot from the chosen stock row, so only a return needs the lot
    // button.
    ItemColumn(kLotId)->ButtonVisible = checkIsReturn->isChecked();
    dbgItems->ColumnsChanged();
}

void TDialogEditDeliveryOrder::checkUseReferenceChange()
{
    TDialogEditOrderDocument::checkUseReferenceChange();
    AfterUseReferenceChange();
}

// Only unchecking acts: the unit type falls back to the workplace setting, and ApplyUomType works
// out every line's unit again.
void TDialogEditDeliveryOrder::AfterUseReferenceChange()
{
    if (checkUseReference->isChecked())
        return;
    UomTypeId = DocumentUomTypeId;
    LookupAdditionalEx = TSql::Text(UomTypeId);
    ApplyUomType();
}

void TDialogEditDeliveryOrder::LockReferencedFields()
{
    TDialogEditOrderDocument::LockReferencedFields();
    // The base lock makes the unit price read-only; here it is opened again after the base has
    // run.
    TLineGridColumn* price = ItemColumn(QStringLiteral("decUnitPrice"));
    price->ReadOnly = false;
    price->ReadOnlyLook = false;
    if (!checkIsReturn->isChecked()) {
        // The sales order fixes the header, not the lines: the stock rows are chosen here.
        dbgItems->SetLocked(false);
        navItems->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                     TLineNavigator::nbLast, TLineNavigator::nbDelete});
    }
    dbgItems->ColumnsChanged();
}

void TDialogEditDeliveryOrder::UnlockReferencedFields()
{
    TDialogEditOrderDocument::UnlockReferencedFields();
    // Without a reference, lines are chosen by stock row.
    for (const QString& field : {kProductId, kLotId}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = true;
        column->ButtonVisible = false;
        column->ReadOnlyLook = true;
    }
    dbgItems->ColumnsChanged();
}

// The copy takes the sales order's parties, shipping data and unit type, but its key from the id
// edit and its date from the date edit, so a new order keeps its placeholder id and typed date;
// szReferenceId links it back to the sales order, and no warehouse is copied.
std::unique_ptr<TEntryDeliveryOrder> TDialogEditDeliveryOrder::CopyFromSalesOrder(const TEntryOrderDocument& so)
{
    auto order = std::make_unique<TEntryDeliveryOrder>();
    order->szWorkplaceId = so.szWorkplaceId;
    order->Key = edDocumentId->text().trimmed();
    order->isReturn = so.isReturn;
    order->dtmDate = dateDate->Date().startOfDay();
    order->dtmDeliveryDate = so.dtmDeliveryDate;
    order->szEmployeeId = so.szEmployeeId;
    order->szEmployeeName = so.szEmployeeName;
    order->szCustomerId = so.szCustomerId;
    order->szCustomerName = so.szCustomerName;
    order->szDeliverTo = so.szDeliverTo;
    order->szDeliveryAddress = so.szDeliveryAddress;
    order->szNotifyParty = so.szNotifyParty;
    order->szNotifyPartyAddress = so.szNotifyPartyAddress;
    order->szShippingMethodId = so.szShippingMethodId;
    order->szConditionId = so.szConditionId;
    order->intFreeDemurrage = so.intFreeDemurrage;
    order->szPortId = so.szPortId;
    order->szShippingMarks = so.szShippingMarks;
    order->szRemarks = so.szRemarks;
    order->szUomTypeId = so.szUomTypeId;
    order->szReferenceId = so.Key;
    // A return order's lines come back as they were ordered; an ordinary order's lines are chosen
    // by stock row here.
    if (so.isReturn)
        for (const auto& item : so.Items) {
            // Each copied line keeps the sales line's key in intItemReferenceId and takes the new
            // order's workplace and id.
            auto line = std::make_unique<TEntryDeliveryOrderItem>();
            line->szWorkplaceId = order->szWorkplaceId;
            line->szDocumentId = order->Key;
            line->szProductId = item->szProductId;
            line->szProductName = item->szProductName;
            line->decQty = item->decQty;
            line->szUomClassId = item->szUomClassId;
            line->szUomId = item->szUomId;
            line->szCategoryItemIdList = item->szCategoryItemIdList;
            line->intItemReferenceId = item->Key;
            order->Items.push_back(std::move(line));
        }
    return order;
}

void TDialogEditDeliveryOrder::LoadReference(const QString& referenceId)
{
    // An id that finds no sales order leaves the dialog as it was.
    auto so = SalesOrderManager->GetEntry(UserWorkplace(), referenceId);
    if (!so)
        return;
    // The typed date is kept and put back after ShowHeader has written the copy's date.
    const QDate date = dateDate->Date();
    auto order = CopyFromSalesOrder(*so);
    // The copy carries the status now shown, so ShowHeader does not blank it.
    order->szStatusId = edDocumentStatus->text();
    ShowHeader(*order);
    dateDate->SetDate(date);
    // In add mode the id edit shows the placeholder text again instead of the copy's key.
    edDocumentId->setText(IsAddMode() ? NewDocumentIdText : order->Key);
}

// ---- checks

TRefusal TDialogEditDeliveryOrder::ValidateItems()
{
    // An order with no lines is refused first, with the focus on the grid.
    if (tbmItems.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__ProductItemMustBeDefined"), dbgItems->View());
    bool lotActive = false;
    // Lot numbers are checked only when the stock manager's workplace setting parses as true; an
    // empty or unreadable setting counts as false.
    const QString lotSetting = ConfigurationManager->GetConfig(TStockConstants::ManagerClassName(), UserWorkplace(),
                                                               TStockConstants::ActivateLotNumberKey());
    lotActive = TUtils::TryParseBoolean(lotSetting.trimmed()).value_or(false);
    // Rows are checked from the top, and the first failing row refuses the whole order; the
    // table's record numbers start at 1, so row 0 is record 1.
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row + 1);
        const QString productId = tbmItems.FieldByName(kProductId).AsString().trimmed();
        const QString lotId = tbmItems.FieldByName(kLotId).AsString().trimmed();
        QString key, column = kStockId;
        // The checks run in this order: stock id (only while its column is visible, that is on an
        // ordinary order), product id, product name (empty when the product was not found), lot
        // required, lot known to the stock (ordinary orders only), then quantity, where 0 passes.
        if (dbgItems->IsColumnVisible(kStockId) && tbmItems.FieldByName(kStockId).AsString().trimmed().isEmpty())
            key = QStringLiteral("MsgErr__StockIdMustBeDefined");
        else if (productId.isEmpty())
            key = QStringLiteral("MsgErr__StockDoestNotExist");
        else if (tbmItems.FieldByName(QStringLiteral("szProductName")).AsString().trimmed().isEmpty())
            key = QStringLiteral("MsgErr__ProductIdDoesNotExist");
        else if (lotActive && lotId.isEmpty())
            key = QStringLiteral("MsgErr__LotNumberMustBeDefined");
        else if (lotActive && !checkIsReturn->isChecked() && StockManager &&
                 !StockManager->IsLotExist(productId, lotId))
            key = QStringLiteral("MsgErr__LotNumberDoesnotExist");
        else if (tbmItems.FieldByName(kQty).AsFloat() < 0) {
            key = QStringLiteral("MsgErr__QtyMustBePositive");
            column = kQty;
        }
        // Both lot messages point at the lot column.
        if (key.startsWith(QLatin1String("MsgErr__Lot")))
            column = kLotId;
        if (!key.isEmpty()) {
            // A message aimed at a hidden column lands on the product column; for example, a
            // return line with no product gives MsgErr__StockDoestNotExist aimed at the hidden
            // stock id column, so the product cell takes the focus.
            if (!dbgItems->IsColumnVisible(column))
                column = kProductId;
            dbgItems->SetCurrentCell(row, column);
            // The table is moved back to the failing row after the grid has taken the current
            // cell.
            tbmItems.MoveTo(row + 1);
            return Refuse(key, dbgItems->View());
        }
    }
    return Accepted();
}

// The header checks come in screen order and each refusal focuses its control; the lines are
// checked last.
TRefusal TDialogEditDeliveryOrder::Validate()
{
    const QString id = edDocumentId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__DOIdMustBeDefined"), edDocumentId);
    // A duplicate id is looked for only on a new order whose id was typed over the placeholder.
    if (IsAddMode() && id != NewDocumentIdText && DeliveryOrderManager->IsEntryExist(UserWorkplace(), id))
        return Refuse(QStringLiteral("MsgErr__EntryAlreadyExist"), edDocumentId);
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeMustBeFilled"), edEmployeeId);
    // An employee id with no name was not found, so the id edit takes the focus.
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdDoesNotExist"), edEmployeeId);
    // Delivering against a closed sales order is refused.
    if (SalesOrderManager->IsClosed(UserWorkplace(), edReferenceId->text().trimmed()))
        return Refuse(QStringLiteral("MsgErr__SalesOrderWasClosed"), edReferenceId);
    if (edSecondPartyId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerMustBeFilled"), edSecondPartyId);
    if (edSecondPartyName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerIdDoesNotExist"), edSecondPartyId);
    if (edDeliverTo->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliverToIdMustBeFilled"), edDeliverTo);
    if (memoDeliveryAddress->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliveryAddressMustBeFilled"), memoDeliveryAddress);
    if (THelper::GetPickKey(edWarehouse_DropdownList).trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__WarehouseMustBeDefined"), edWarehouse_DropdownList);
    return ValidateItems();
}

// ---- loading and saving

void TDialogEditDeliveryOrder::LoadEntry()
{
    // A stored order keeps the reference state it was saved with, and its key becomes
    // SavedDocumentId so Print prints it.
    TDialogEditOrderDocument::LoadEntry();
    checkUseReference->setEnabled(false);
    SavedDocumentId = EntryKey;
}

std::unique_ptr<TEntryOrderDocument> TDialogEditDeliveryOrder::ReadDocument(const QString& key)
{
    return DeliveryOrderManager->GetEntry(UserWorkplace(), key);
}

void TDialogEditDeliveryOrder::ReadHeader(TEntryOrderDocument& entry)
{
    TDialogEditOrderDocument::ReadHeader(entry);
    // A new order is read with an empty key; StoreDocument takes the key the order holds after
    // AddEntry.
    entry.Key = IsAddMode() ? QString() : edDocumentId->text().trimmed();
    entry.szCustomerId = edSecondPartyId->text().trimmed();
    // Only a delivery order carries a warehouse; other entries skip it.
    if (auto* order = dynamic_cast<TEntryDeliveryOrder*>(&entry))
        order->szWarehouseId = THelper::GetPickKey(edWarehouse_DropdownList).trimmed();
}

void TDialogEditDeliveryOrder::CompleteLine(TEntryOrderDocumentItem& item, const TEntryOrderDocument& document)
{
    TDialogEditOrderDocument::CompleteLine(item, document);
    // The stock id is trimmed after the base has completed the line.
    item.intStockId = item.intStockId.trimmed();
}

void TDialogEditDeliveryOrder::StoreDocument(TEntryOrderDocument& document)
{
    // NewRecord makes delivery orders and ReadDocument reads them from the delivery order manager,
    // so the cast holds for the documents this dialog stores.
    auto& order = static_cast<TEntryDeliveryOrder&>(document);
    if (IsAddMode()) {
        DeliveryOrderManager->AddEntry(order);
        // The new key is kept for PrintDocument.
        SavedDocumentId = order.Key;
    } else {
        DeliveryOrderManager->UpdateEntry(order);
    }
}

// The base shows the shared header, which runs the currency step that empties the lines, so the
// lines are shown last, after the delivery fields and the lock.
void TDialogEditDeliveryOrder::ShowHeader(const TEntryOrderDocument& entry)
{
    TDialogEditOrderDocument::ShowHeader(entry);
    edDocumentId->setText(entry.Key);
    edEmployeeId->setText(entry.szEmployeeId);
    edEmployeeName->setText(entry.szEmployeeName);
    edSecondPartyId->setText(entry.szCustomerId);
    edSecondPartyName->setText(entry.szCustomerName);
    edDeliverTo->setText(entry.szDeliverTo);
    memoDeliveryAddress->setPlainText(entry.szDeliveryAddress);
    edNotifyPartyId->setText(entry.szNotifyParty);
    memoNotifyPartyAddress->setPlainText(entry.szNotifyPartyAddress);
    // A stored warehouse replaces the pick; an order without one leaves the pick as it is.
    if (const auto* order = dynamic_cast<const TEntryDeliveryOrder*>(&entry); order && !order->szWarehouseId.isEmpty())
        edWarehouse_DropdownList->SetText(THelper::PickText(order->szWarehouseId, order->szWarehouseName));
    if (checkUseReference->isChecked())
        LockReferencedFields();
    dbgItems->setEnabled(true);
    ShowItems(entry);
}

// Unlike the base, every line is shown, discount lines too, with the line handlers off while the
// table is filled; the totals are counted again afterwards.
void TDialogEditDeliveryOrder::ShowItems(const TEntryOrderDocument& entry)
{
    SetItemHandlersOn(false);
    tbmItems.EmptyTable();
    for (const auto& item : entry.Items)
        if (const auto* line = dynamic_cast<const TEntryOrderDocumentItem*>(item.get()))
            AppendItem(*line);
    tbmItems.First();
    dbgItems->Reload();
    tbmItemsAfterPost();
    SetItemHandlersOn(true);
}

void TDialogEditDeliveryOrder::SaveHeaderState()
{
    TDialogEditOrderDocument::SaveHeaderState();
    // The warehouse picked for the order just saved is offered again on the next new one.
    KeptWarehouse = edWarehouse_DropdownList->Text().trimmed();
}

void TDialogEditDeliveryOrder::RestoreHeaderState()
{
    TDialogEditOrderDocument::RestoreHeaderState();
    edWarehouse_DropdownList->SetText(KeptWarehouse);
    dbgItems->setEnabled(true);
    // The next order waits for its sales order again.
    PrepareHeader();
}

// ---- printing

void TDialogEditDeliveryOrder::ShowDocument(const QString& id)
{
    // An empty id does nothing; otherwise the stored order is read again from the manager, so the
    // dialog shows what was saved.
    if (id.isEmpty())
        return;
    if (auto order = DeliveryOrderManager->GetEntry(UserWorkplace(), id)) {
        if (!order->szReferenceId.isEmpty())
            LockReferencedFields();
        ShowHeader(*order);
        // The warehouse is set even when the stored id is empty, unlike in ShowHeader.
        edWarehouse_DropdownList->SetText(THelper::PickText(order->szWarehouseId, order->szWarehouseName));
    }
}

void TDialogEditDeliveryOrder::PrintDeliveryOrder(const QString& id)
{
    if (id.isEmpty())
        return;
    if (auto order = DeliveryOrderManager->GetEntry(UserWorkplace(), id)) {
        // The printout is built from the order read from the manager, not from the edits.
        auto printOut = TPrintOutAncestor::New<TPrintOutDeliveryOrder>(order.get());
        printOut->Print();
    }
}

void TDialogEditDeliveryOrder::PrintDocument()
{
    if (IsAddMode()) {
        // A new order typed since the last save is saved first, and that one is printed.
        if (SavedDocumentId.isEmpty() || IsChanged()) {
            // Cleared first, so if the save sets no id, nothing is printed.
            SavedDocumentId.clear();
            bAdd->click();
        }
        PrintDeliveryOrder(SavedDocumentId);
        return;
    }
    // An existing order is shown again as stored before it prints, so unsaved edits are replaced
    // on screen.
    ShowDocument(SavedDocumentId);
    PrintDeliveryOrder(SavedDocumentId);
}

// Called by the base at the end of CreateForm, once the inputs hold the mode's defaults.
void TDialogEditDeliveryOrder::FormCreated()
{
    PrepareHeader();
}
