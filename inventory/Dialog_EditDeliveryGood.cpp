/*
 * Edits a delivery of goods on top of the inventory-document dialog. It adds a shipping-list
 * number, a warehouse pick and a read-only sample-kind column, and it can fill the lines from a
 * delivery order named as reference. It reads and writes the record through the delivery manager.
 * LookupAdditional carries the picked warehouse id to stock lookups and LookupAdditionalEx2 the
 * sample flag, while AcceptsStockRow keeps chosen stock rows to that warehouse. Printing the
 * shipping list saves a new delivery first and learns its number through fLastAddedId, which
 * SaveDocument fills.
 */
#include "inventory/Dialog_EditDeliveryGood.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/Utils.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/InterfaceStock.h"
#include "reference/InterfaceWarehouse.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/PrintOutRegistry.h"

namespace {
const QString kStockId = QStringLiteral("intStockId");
// The delivery's own item field, added in the constructor and filled from StockSampleKindId.
const QString kSampleKind = QStringLiteral("szStockSampleKindId");

// A field of the grid's current row, as trimmed text.
QString Field(TMemTable& table, const char* name)
{
    return table.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
}

// A line id as the grid holds it: "0" and blank are none.
QString IdOrEmpty(const QString& id)
{
    // Surrounding blanks are ignored: " 0 " and "" both give empty, and "17" stays.
    const QString text = id.trimmed();
    return text == QLatin1String("0") ? QString() : text;
}
}  // namespace

TDialogEditDeliveryGood::TDialogEditDeliveryGood(const QString& entryKey, const QString& title, int mode)
    : TDialogEditInventoryDocument(QStringLiteral("DialogEditDeliveryGood"), entryKey, title, mode)
{
    edShippingListId = NewNamed<QLineEdit>(this, "edShippingListId");
    edShippingListId->setReadOnly(true);
    lblWarehouse = NewNamed<QLabel>(this, "lblWarehouse");
    edWarehouse_DropdownList = NewNamed<TPickEdit>(this, "edWarehouse_DropdownList");
    edWarehouse_DropdownList->SetDropDownList(true);
    bPrintShippingList = NewNamed<QPushButton>(pnlAction, "bPrintShippingList");
    bPrintShippingList->setAutoDefault(false);
    auto* form = new QFormLayout;
    AddCaptionedRow(form, edShippingListId);
    form->addRow(lblWarehouse, edWarehouse_DropdownList);
    // The shipping-list and warehouse rows go in at index 2 of the body layout.
    BodyLayout()->insertLayout(2, form);
    // The button is placed after the print button only when the action panel lays its widgets out
    // in a row.
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        actions->insertWidget(actions->indexOf(bPrint) + 1, bPrintShippingList);
    // The document base's print button is shown but never used: the shipping list has its own.
    bPrint->show();
    bPrint->setEnabled(false);

    tbmItems.AddField(kSampleKind, TFieldType::String);
    tbmItems.Open();  // again, with the delivery's own field
    auto* sampleKind =
        dbgItems->AddColumn(QStringLiteral("dbgItemsszStockSampleKindId"), kSampleKind, TLineColumnKind::Text);
    sampleKind->ReadOnly = true;
    sampleKind->ReadOnlyLook = true;
    // The remaining quantity is hidden, though ShowItems still fills it.
    dbgItems->SetColumnVisible(QStringLiteral("dbgItemsdecQtyRemain_Float"), false);
    resize(960, 640);

    // Without a factory the managers stay unset, and the handlers below test the customer, order
    // and warehouse managers before use.
    if (IFactoryObject* factory = Factory()) {
        CustomerManager = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());
        DeliveryGoodManager = factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
        DeliveryOrderManager = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
        WarehouseManager = factory->Get<IWarehouse>(TWarehouseConstants::ManagerClassName());
    }
    // Settings are read before the steps below that use the default warehouse, the unit type and
    // the lot setting.
    Attempt([this] { ReadSettings(); });

    // After the base's handlers, which these boxes ran first.
    connect(checkUseReference, &QCheckBox::toggled, this, [this](bool use) {
        // Ticking does nothing here. Unticking restores the configured unit type, converts the
        // lines to it, and relocks the lot column when lots are off.
        if (use)
            return;
        SetDocumentUomTypeId(ItemsUomTypeId);
        Attempt([this] { ReapplyUnits(); });
        ApplyLotRule();
    });
    connect(checkIsReturn, &QCheckBox::toggled, this, [this](bool returned) {
        // A return has no shipping list to print.
        bPrintShippingList->setEnabled(!returned);
        ApplyLotRule();
    });
    connect(checkIsSample, &QCheckBox::toggled, this, [this](bool sample) {
        // Stock lookups get the sample flag as an SQL boolean. Ticking it in add mode also
        // restores the configured unit type.
        LookupAdditionalEx2 = TSql::Bool(sample);
        if (IsAddMode() && sample)
            SetDocumentUomTypeId(ItemsUomTypeId);
    });
    // The customer name follows each change of the id, not only when focus leaves the field.
    connect(edSecondPartyId, &QLineEdit::textChanged, this, [this] { Attempt([this] { edSecondPartyIdExit(); }); });
    connect(edWarehouse_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { edWarehouse_DropdownListChange(); });
    connect(bPrintShippingList, &QPushButton::clicked, this, [this] {
        Guard(bPrintShippingList, [this] { bPrintShippingListClick(); });
        // Resetting the result after the print means the save inside it leaves the dialog with no
        // result set.
        setResult(TModalResult::mrNone);
    });

    SetDocumentUomTypeId(ItemsUomTypeId);
    // In add mode the reference box starts ticked, which fires the toggled handlers; the one above
    // returns at once on a tick.
    if (IsAddMode())
        checkUseReference->setChecked(true);
    if (WarehouseManager && CurrentUser())
        Attempt([this] {
            THelper::FillPickEdit(edWarehouse_DropdownList,
                                  WarehouseManager->GetEntryPairData(CurrentUser()->szWorkplaceId).get(), false);
        });
    // Set once here too, because toggled fires only on a change and the box may start unticked.
    LookupAdditionalEx2 = TSql::Bool(checkIsSample->isChecked());
    // The configured warehouse is preselected, with its name looked up in the user's workplace.
    if (!DefaultWarehouseId.isEmpty() && WarehouseManager)
        Attempt([this] {
            QString name;
            WarehouseManager->GetWarehouseName(UserWorkplace(), DefaultWarehouseId, name);
            edWarehouse_DropdownList->SetText(THelper::PickText(DefaultWarehouseId, name));
        });
    ApplyLotRule();
    InitializeForm();
    edShippingListId->setText(NewDocumentIdText);
}

void TDialogEditDeliveryGood::ReadSettings()
{
    // Without the configuration manager or a user every setting stays empty: no warehouse is
    // preselected, no unit type is set, and lots count as off.
    if (!InventoryConfigurationManager || !CurrentUser())
        return;
    const QString workplace = CurrentUser()->szWorkplaceId;
    const QString owner = TDeliveryGoodConstants::ManagerClassName();
    // The lot setting is read from the stock manager's settings, and the other two from the
    // delivery's.
    ActivateLotNumber = InventoryConfigurationManager->GetConfig(TStockConstants::ManagerClassName(), workplace,
                                                                 TStockConstants::ActivateLotNumberKey());
    DefaultWarehouseId =
        InventoryConfigurationManager->GetConfig(owner, workplace, TDeliveryGoodConstants::DefaultWarehouseIdKey())
            .trimmed();
    ItemsUomTypeId =
        InventoryConfigurationManager->GetConfig(owner, workplace, TDeliveryGoodConstants::ProductUomTypeKey())
            .trimmed();
}

QString TDialogEditDeliveryGood::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TDialogEditDeliveryGood::WarehouseId() const
{
    return THelper::GetPickKey(edWarehouse_DropdownList).trimmed();
}

void TDialogEditDeliveryGood::ApplyLotRule()
{
    // Lots are typed only where the company works with lot numbers; else they come with the row.
    if (TUtils::TryParseBoolean(ActivateLotNumber.trimmed()).value_or(false))
        return;
    // This only ever locks. With lots on, the column keeps whatever state the base gave it, and an
    // empty or unreadable setting counts as off.
    TLineGridColumn* lot = ItemColumn(QStringLiteral("szLotId"));
    lot->ReadOnly = true;
    lot->ReadOnlyLook = true;
    lot->ButtonVisible = false;
    dbgItems->ColumnsChanged();
}

// ---- handlers

void TDialogEditDeliveryGood::edSecondPartyIdExit()
{
    const QString id = edSecondPartyId->text().trimmed();
    // An empty id, or a missing customer manager, clears the name instead of looking it up.
    edSecondPartyName->setText(id.isEmpty() || !CustomerManager ? QString() : CustomerManager->GetCustomerName(id));
}

void TDialogEditDeliveryGood::edWarehouse_DropdownListChange()
{
    LookupAdditional = WarehouseId();
}

void TDialogEditDeliveryGood::tbmItemsintStockIdChange()
{
    TDialogEditInventoryDocument::tbmItemsintStockIdChange();
    // After the base's handler, the row's sample kind is copied from StockSampleKindId.
    tbmItems.FieldByName(kSampleKind).SetAsString(StockSampleKindId);
    // The next stock-row lookup lists the warehouse again, not the row just chosen.
    LookupAdditional = WarehouseId();
}

void TDialogEditDeliveryGood::tbmItemsAfterScroll()
{
    TDialogEditInventoryDocument::tbmItemsAfterScroll();
    // In a return the lookup filter stays as the base left it.
    if (!checkIsReturn->isChecked())
        LookupAdditional = WarehouseId();
}

bool TDialogEditDeliveryGood::AcceptsStockRow(const TEntryStock& row) const
{
    // A stock row must also lie in the picked warehouse, compared without regard to letter case.
    return TDialogEditInventoryDocument::AcceptsStockRow(row) &&
           row.szWarehouseId.compare(WarehouseId(), Qt::CaseInsensitive) == 0;
}

bool TDialogEditDeliveryGood::eventFilter(QObject* watched, QEvent* event)
{
    // The base runs first, and its answer is returned unchanged.
    const bool handled = TDialogEditInventoryDocument::eventFilter(watched, event);
    // The base has loaded the order: its unit type is the document's now.
    if (watched == edReferenceId && event->type() == QEvent::FocusOut)
        Attempt([this] { TakeReferenceUnitType(); });
    return handled;
}

void TDialogEditDeliveryGood::TakeReferenceUnitType()
{
    const QString reference = edReferenceId->text().trimmed();
    // With no reference or no order manager, the unit type stays as it is.
    if (reference.isEmpty() || !DeliveryOrderManager)
        return;
    QString uomTypeId;
    DeliveryOrderManager->GetUomTypeId(UserWorkplace(), reference, uomTypeId);
    SetDocumentUomTypeId(uomTypeId);
}

// ---- the delivery order as reference

void TDialogEditDeliveryGood::LoadReference(const QString& referenceId)
{
    if (!DeliveryOrderManager)
        return;
    const auto order = DeliveryOrderManager->GetEntry(UserWorkplace(), referenceId);
    // Without an order manager, or for an unknown order, the screen stays unchanged.
    if (!order)
        return;  // the check at save time names it
    // The date on screen survives: the delivery built here carries it, and it is set again after
    // the lines are shown.
    const QDate keptDate = dateDate->Date();
    TEntryDeliveryGood delivery;
    delivery.szWorkplaceId = order->szWorkplaceId;
    delivery.isReturn = order->isReturn;
    delivery.szEmployeeId = order->szEmployeeId;
    delivery.szEmployeeName = order->szEmployeeName;
    delivery.szCustomerId = order->szCustomerId;
    delivery.szCustomerName = order->szCustomerName;
    delivery.szShippingMethodId = order->szShippingMethodId;
    delivery.szWarehouseId = order->szWarehouseId;
    delivery.szWarehouseName = order->szWarehouseName;
    delivery.szReferenceId = order->Key;
    delivery.szUomTypeId = order->szUomTypeId;
    // The id, courier and status come from the screen, not the order, so what was typed there
    // before choosing the order is kept.
    delivery.Key = edDocumentId->text();
    delivery.szCourierName = edCourierName->text();
    delivery.szStatusId = edDocumentStatus->text();
    delivery.dtmDate = keptDate.startOfDay();
    for (const auto& item : order->Items) {
        auto line = std::make_unique<TEntryDeliveryGoodItem>();
        const auto* orderLine = dynamic_cast<const TEntryOrderDocumentItem*>(item.get());
        line->szWorkplaceId = item->szWorkplaceId;
        // Only order-document lines give a stock id; "0" and blank become empty, and lines of
        // other kinds get none.
        line->intStockId = orderLine ? IdOrEmpty(orderLine->intStockId) : QString();
        line->szProductId = item->szProductId;
        line->szProductName = item->szProductName;
        line->szLotId = item->szLotId;
        line->szUomClassId = item->szUomClassId;
        line->szUomId = item->szUomId;
        line->szCategoryItemIdList = item->szCategoryItemIdList;
        line->decQty = item->decQty;
        // The ordered quantity starts as both the delivered and the reference quantity. For
        // example, 10 ordered gives 10 and 10, so nothing shows as remaining.
        line->decQtyReference = item->decQty;
        line->intItemReferenceId = item->Key;
        line->szDocumentId = delivery.Key;
        delivery.Items.push_back(std::move(line));
    }
    // Grid painting is off while the header and lines are replaced.
    dbgItems->setUpdatesEnabled(false);
    ShowHeader(delivery);
    ShowItems(delivery);
    dbgItems->setUpdatesEnabled(true);
    dateDate->SetDate(keptDate);
}

void TDialogEditDeliveryGood::LockReferencedFields()
{
    // Besides the base's fields, the warehouse cannot change once a reference fills the delivery.
    // PrepareControls then refreshes the look.
    TDialogEditInventoryDocument::LockReferencedFields();
    THelper::SetReadOnly(edWarehouse_DropdownList, true);
    PrepareControls(this, false);
}

void TDialogEditDeliveryGood::UnlockReferencedFields()
{
    TDialogEditInventoryDocument::UnlockReferencedFields();
    THelper::SetReadOnly(edWarehouse_DropdownList, false);
    PrepareControls(this, false);
    // Outside a return both come from the chosen stock row.
    for (const QString& field : {QStringLiteral("szProductId"), QStringLiteral("szLotId")}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = true;
        column->ButtonVisible = false;
        column->ReadOnlyLook = true;
    }
    dbgItems->ColumnsChanged();
}

// ---- header and lines

void TDialogEditDeliveryGood::ReadHeader(TEntryCustomDocument& document)
{
    // Captured before the base reads the header, which may set the workplace again.
    const QString loadedWorkplace = document.szWorkplaceId;
    TDialogEditInventoryDocument::ReadHeader(document);
    auto& delivery = static_cast<TEntryDeliveryGood&>(document);
    if (!IsAddMode()) {
        // Only an edited delivery takes its id and shipping-list number from the screen.
        delivery.Key = edDocumentId->text().trimmed();
        delivery.szShippingListId = edShippingListId->text().trimmed();
        // A stored delivery stays in its own workplace.
        if (!loadedWorkplace.isEmpty())
            delivery.szWorkplaceId = loadedWorkplace;
    }
    // The customer and warehouse are read from the screen in every mode.
    delivery.szCustomerId = edSecondPartyId->text().trimmed();
    delivery.szWarehouseId = WarehouseId();
}

void TDialogEditDeliveryGood::ShowHeader(const TEntryCustomDocument& document)
{
    TDialogEditInventoryDocument::ShowHeader(document);
    const auto& delivery = static_cast<const TEntryDeliveryGood&>(document);
    edDocumentId->setText(delivery.Key);
    // A delivery not saved yet (an order just loaded) keeps the new-document caption.
    if (IsAddMode() && delivery.szShippingListId.isEmpty() && !delivery.isReturn)
        edShippingListId->setText(NewDocumentIdText);
    else
        edShippingListId->setText(delivery.isReturn ? QString() : delivery.szShippingListId);
    {
        // Blocking the signal keeps textChanged from looking the name up again; the record's own
        // name is shown just below.
        const QSignalBlocker quiet(edSecondPartyId);
        edSecondPartyId->setText(delivery.szCustomerId);
    }
    edSecondPartyName->setText(delivery.szCustomerName);
    edVehicleId->setText(delivery.szVehicleId);
    edWarehouse_DropdownList->SetText(THelper::PickText(delivery.szWarehouseId, delivery.szWarehouseName));
    // Stock lookups follow the warehouse just shown.
    LookupAdditional = delivery.szWarehouseId;
    bPrintShippingList->setEnabled(!delivery.isReturn);
}

void TDialogEditDeliveryGood::ShowItems(const TEntryCustomDocument& document)
{
    // After the base, one grid row is appended per delivery line; lines of other kinds are
    // skipped.
    TDialogEditInventoryDocument::ShowItems(document);
    for (const auto& item : document.Items) {
        const auto* line = dynamic_cast<const TEntryDeliveryGoodItem*>(item.get());
        if (!line)
            continue;
        tbmItems.Append();
        // Writes one text field of the row just appended.
        const auto set = [this](const char* field, const QString& value) {
            tbmItems.FieldByName(QString::fromLatin1(field)).SetAsString(value);
        };
        set("intOrderId", QString::number(line->Key.trimmed().toLongLong()));
        set("szWorkplaceId", line->szWorkplaceId);
        set("intStockId", line->intStockId);
        set("szProductId", line->szProductId);
        set("szProductName", line->szProductName);
        set("szLotId", line->szLotId);
        tbmItems.FieldByName(QStringLiteral("decQty")).SetAsFloat(line->decQty);
        tbmItems.FieldByName(QStringLiteral("decQtyReference")).SetAsFloat(line->decQtyReference);
        // The remaining quantity is reference minus delivered: 10 ordered and 4 delivered gives 6.
        tbmItems.FieldByName(QStringLiteral("decQtyRemain")).SetAsFloat(line->decQtyReference - line->decQty);
        set("szUomClassId", line->szUomClassId);
        set("szUomId", line->szUomId);
        set("intItemReferenceId", line->intItemReferenceId);
        set("intStockReferenceId", line->intStockReferenceId);
        set("szStockSampleKindId", line->szSampleKindId);
        // The stored line carries no category list: the dialog rebuilds it from the product.
        QString categories = line->szCategoryItemIdList;
        if (ProductManager && !line->szProductId.isEmpty())
            if (auto product = ProductManager->GetProduct(line->szProductId))
                categories = JoinCategoryItems(*product);
        set("szCategoryItemIdList", categories);
    }
    // Called once, after every row has been appended.
    EndShowItems();
}

void TDialogEditDeliveryGood::ReadItems(TEntryCustomDocument& document)
{
    auto& delivery = static_cast<TEntryDeliveryGood&>(document);
    // The lines are rebuilt from scratch out of the grid rows.
    delivery.ClearItems();
    for (tbmItems.First(); !tbmItems.Eof(); tbmItems.Next()) {
        auto line = std::make_unique<TEntryDeliveryGoodItem>();
        // A row key of "0" or blank becomes empty.
        line->Key = IdOrEmpty(Field(tbmItems, "intOrderId"));
        line->szWorkplaceId = delivery.szWorkplaceId;
        line->szDocumentId = delivery.Key;
        line->intStockId = IdOrEmpty(Field(tbmItems, "intStockId"));
        line->szProductId = Field(tbmItems, "szProductId");
        line->szLotId = Field(tbmItems, "szLotId");
        line->decQty = tbmItems.FieldByName(QStringLiteral("decQty")).AsFloat();
        line->szUomClassId = Field(tbmItems, "szUomClassId");
        line->szUomId = Field(tbmItems, "szUomId");
        line->szSampleKindId = Field(tbmItems, "szStockSampleKindId");
        // The order-line link is kept only while the reference box is ticked.
        if (checkUseReference->isChecked())
            line->intItemReferenceId = IdOrEmpty(Field(tbmItems, "intItemReferenceId"));
        line->intStockReferenceId = IdOrEmpty(Field(tbmItems, "intStockReferenceId"));
        line->szCategoryItemIdList = tbmItems.FieldByName(QStringLiteral("szCategoryItemIdList")).AsString();
        delivery.Items.push_back(std::move(line));
    }
    // Leaves the cursor back on the first row after the walk.
    tbmItems.First();
}

void TDialogEditDeliveryGood::RestoreHeaderState()
{
    TDialogEditInventoryDocument::RestoreHeaderState();
    edShippingListId->setText(NewDocumentIdText);
    // The screen holds a new delivery now: a print saves and prints that one.
    CurrentDeliveryId.clear();
}

// ---- validation, loading and saving

TRefusal TDialogEditDeliveryGood::Validate()
{
    // A new delivery shows the new-document caption: the manager gives it its number.
    if (!IsAddMode()) {
        // The first check that fails is refused, with the control to focus where one is given.
        if (edDocumentId->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MsgErr__DeliveryIdMustBeDefined"), edDocumentId);
    }
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdMustBeDefined"), edEmployeeId);
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeDoesNotExist"), edEmployeeId);
    const QString reference = edReferenceId->text().trimmed();
    // The order is checked only for a new delivery, and only when the order manager is present.
    if (IsAddMode() && !reference.isEmpty() && DeliveryOrderManager &&
        !DeliveryOrderManager->IsEntryExist(UserWorkplace(), reference))
        return Refuse(QStringLiteral("MsgErr__DOIdCannotBeFound"), edReferenceId);
    // A customer id whose name lookup gave nothing counts as unknown.
    if (!edSecondPartyId->text().trimmed().isEmpty() && edSecondPartyName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerIdDoesnotExist"), edSecondPartyId);
    if (WarehouseId().isEmpty())
        return Refuse(QStringLiteral("MsgErr__WarehouseMustBeDefined"), edWarehouse_DropdownList);
    if (tbmItems.RowCount() == 0)
        return Refuse(QStringLiteral("MsgErr__DeliveryGoodHaveNoItem"));
    for (int row = 0; row < tbmItems.RowCount(); ++row) {
        // MoveTo counts rows from 1 here, so row 0 is record 1.
        tbmItems.MoveTo(row + 1);
        QString key;
        // A return line needs no stock row; every other line does. Each line's message names its
        // stock id.
        if (!checkIsReturn->isChecked() && IdOrEmpty(Field(tbmItems, "intStockId")).isEmpty())
            key = QStringLiteral("MsgErr__StockIdMustBeDefined");
        else if (Field(tbmItems, "szProductId").isEmpty())
            key = QStringLiteral("MsgErr__StockDoestnotExist");
        else if (Field(tbmItems, "szProductName").isEmpty())
            key = QStringLiteral("MsgErr__ProductDoesnotExist");
        else if (!Documents::IsStorableQuantity(tbmItems.FieldByName(QStringLiteral("decQty")).AsFloat()))
            key = QStringLiteral("MsgErr__QtyMustBePositive");
        if (!key.isEmpty())
            return Refuse(key, nullptr, {Field(tbmItems, "intStockId")});
    }
    tbmItems.First();
    return Accepted();
}

void TDialogEditDeliveryGood::LoadEntry()
{
    TDialogEditInventoryDocument::LoadEntry();
    // After the base has loaded, the shipping-list number stays read-only and the lot rule is
    // applied again.
    edShippingListId->setReadOnly(true);
    PrepareControls(this, false);
    ApplyLotRule();
}

void TDialogEditDeliveryGood::DocumentLoaded(const TEntryCustomDocument& document)
{
    // Remembered so that printing prints this stored delivery without saving it.
    CurrentDeliveryId = document.Key;
    // A delivery from an order keeps the order's lines: locked before they are shown.
    if (!document.szReferenceId.isEmpty())
        LockReferencedFields();
    TDialogEditInventoryDocument::DocumentLoaded(document);
}

void TDialogEditDeliveryGood::ShowDelivery(const QString& deliveryId)
{
    if (!DeliveryGoodManager || deliveryId.isEmpty())
        return;
    // Looked up in the user's workplace; an unknown id leaves the screen unchanged.
    const auto delivery = DeliveryGoodManager->GetEntry(UserWorkplace(), deliveryId);
    if (!delivery)
        return;
    if (!delivery->szReferenceId.isEmpty())
        LockReferencedFields();
    ShowHeader(*delivery);
    ShowItems(*delivery);
}

std::unique_ptr<TEntryCustomDocument> TDialogEditDeliveryGood::NewDocument()
{
    return std::make_unique<TEntryDeliveryGood>();
}

std::unique_ptr<TEntryCustomDocument> TDialogEditDeliveryGood::ReadDocument(const QString& key)
{
    // The list's row names the workplace: a delivery of another workplace opens as its own.
    QString workplaceId = UserWorkplace();
    // A browser frame of another type, or a row without a workplace, leaves the user's workplace.
    if (auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame); list && !list->Value("szWorkplaceId").isEmpty())
        workplaceId = list->Value(QStringLiteral("szWorkplaceId"));
    return DeliveryGoodManager->GetEntry(workplaceId, key);
}

void TDialogEditDeliveryGood::SaveDocument(const TEntryCustomDocument& document)
{
    // The record is this dialog's own (NewDocument or the loaded one): the manager writes its
    // numbers and line ids in.
    auto& delivery = const_cast<TEntryDeliveryGood&>(static_cast<const TEntryDeliveryGood&>(document));
    if (IsAddMode()) {
        DeliveryGoodManager->AddEntry(delivery);
        // The key the manager wrote in is kept, so bPrintShippingListClick learns the new number
        // from it.
        fLastAddedId = delivery.Key;
    } else {
        DeliveryGoodManager->UpdateEntry(delivery);
    }
}

// ---- printing

void TDialogEditDeliveryGood::PrintDocument()
{
    // The base's print path prints the shipping list.
    bPrintShippingListClick();
}

void TDialogEditDeliveryGood::bPrintShippingListClick()
{
    // The printout is found by class name, and an empty runner means none is registered.
    const TPrintOutRunner print = TPrintOutRegistry::Find(PrintOutClassName());
    if (!print) {
        // Nothing is saved for a printout that cannot run.
        TDialogs::Error(FormTexts().Value(QStringLiteral("MsgErr__ShippingListNotAvailableYet")));
        return;
    }
    QString deliveryId = CurrentDeliveryId;
    if (IsAddMode() && deliveryId.isEmpty()) {
        // The delivery on the screen is saved first; a refused save prints nothing.
        fLastAddedId.clear();
        bAdd->click();
        deliveryId = fLastAddedId;
        if (deliveryId.isEmpty())
            return;
    } else {
        // A stored delivery is shown again from the manager before it is printed.
        ShowDelivery(deliveryId);
    }
    // The print uses a fresh read, so the printout carries what the manager stored, numbers
    // included.
    const auto delivery = DeliveryGoodManager->GetEntry(UserWorkplace(), deliveryId);
    if (delivery)
        print(*delivery);
}
