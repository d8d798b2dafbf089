/*
 * Builds the shared screen of the inventory documents: the second party, courier, vehicle and
 * shipping-method header, the reference and sample boxes, and the line grid over tbmItems. A
 * single-cell edit in the grid goes through ItemCellChanged to the handler of its field, and those
 * handlers fill a line from a stock row or a product, chaining through SetItemField. The
 * reference, return and sample boxes switch the grid between locked reference lines and free
 * lines; sample excludes reference and return. The constructor must build the controls before the
 * items, and must open tbmItems before it applies the reference rule. Derived ShowItems overrides
 * are expected to end with EndShowItems so that the line handlers run again.
 */
#include "inventory/Dialog_EditInventoryDocument.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <initializer_list>
#include <utility>

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/InterfaceStock.h"
#include "reference/InterfaceShippingMethod.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlValue.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// These names are the memtable fields; prefixed with "dbgItems" they are also the grid column
// names, except the quantity column, whose name ends in "_Float".
const QString kStockId = QStringLiteral("intStockId");
const QString kProductId = QStringLiteral("szProductId");
const QString kProductName = QStringLiteral("szProductName");
const QString kLotId = QStringLiteral("szLotId");
const QString kQty = QStringLiteral("decQty");
const QString kQtyReference = QStringLiteral("decQtyReference");
const QString kQtyRemain = QStringLiteral("decQtyRemain");
const QString kUomClassId = QStringLiteral("szUomClassId");
const QString kUomId = QStringLiteral("szUomId");
const QString kCategoryItems = QStringLiteral("szCategoryItemIdList");

// The left operand runs first, so ok is set before it is read; "12" gives true, while "-3", "1.5",
// "abc" and "" give false.
bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    return text.toLongLong(&ok) >= 0 && ok;
}
}  // namespace

TDialogEditInventoryDocument::TDialogEditInventoryDocument(const QString& name, const QString& entryKey,
                                                           const QString& title, int mode)
    : TDialogEditCustomDocument(name, entryKey, title, mode), tbmItems(tbmLines)
{
    // BuildItems looks up dbgItems in the body layout and inserts around it, and BuildControls has
    // already inserted the header row at index 1, so the two calls keep this order.
    AddBaseTexts(QStringLiteral("DialogEditInventoryDocument"));
    BuildControls();
    BuildItems();
    // Any manager can stay null when there is no factory or no entry; the code below checks each
    // one before it uses it.
    if (IFactoryObject* factory = Factory()) {
        ProductManager = factory->Get<IProduct>(TProductConstants::ManagerClassName());
        ShippingMethodManager = factory->Get<IShippingMethod>(TShippingMethodConstants::ManagerClassName());
        InventoryConfigurationManager = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        StockManager = factory->Get<IStock>(TStockConstants::ManagerClassName());
    }
    // The shipping methods offered are those of the current user's workplace; without a user or a
    // manager the list stays empty.
    if (ShippingMethodManager && CurrentUser())
        Attempt([this] {
            THelper::FillPickEdit(edShippingMethodId_DropDownList,
                                  ShippingMethodManager->GetPairEntries(CurrentUser()->szWorkplaceId).get(), false);
        });
    // The table is opened before checkUseReferenceChange, which empties or rewrites its lines.
    tbmItems.Open();
    // Applies the starting state of the reference box, and through checkIsReturnChange the return
    // and sample rules as well.
    checkUseReferenceChange();
}

TDialogEditInventoryDocument::~TDialogEditInventoryDocument() = default;

void TDialogEditInventoryDocument::BuildControls()
{
    lblCustomer = NewNamed<QLabel>(this, "lblCustomer");
    edSecondPartyId = NewNamed<TButtonEdit>(this, "edSecondPartyId");
    edSecondPartyName = NewNamed<QLineEdit>(this, "edSecondPartyName");
    edSecondPartyName->setReadOnly(true);
    lblCourierName = NewNamed<QLabel>(this, "lblCourierName");
    edCourierName = NewNamed<QLineEdit>(this, "edCourierName");
    lblVehicleId = NewNamed<QLabel>(this, "lblVehicleId");
    edVehicleId = NewNamed<QLineEdit>(this, "edVehicleId");
    lblShippingMethod = NewNamed<QLabel>(this, "lblShippingMethod");
    edShippingMethodId_DropDownList = NewNamed<TPickEdit>(this, "edShippingMethodId_DropDownList");
    edShippingMethodId_DropDownList->SetDropDownList(true);
    checkUseReference = NewNamed<QCheckBox>(this, "checkUseReference");
    checkIsSample = NewNamed<QCheckBox>(this, "checkIsSample");

    auto* left = new QFormLayout;
    auto* party = new QHBoxLayout;
    party->addWidget(edSecondPartyId, 1);
    party->addWidget(edSecondPartyName, 2);
    left->addRow(lblCustomer, party);
    left->addRow(lblCourierName, edCourierName);
    left->addRow(lblVehicleId, edVehicleId);
    auto* right = new QFormLayout;
    right->addRow(lblShippingMethod, edShippingMethodId_DropDownList);
    right->addRow(QString(), checkUseReference);
    right->addRow(QString(), checkIsSample);
    auto* extra = new QHBoxLayout;
    extra->addLayout(left, 1);
    extra->addLayout(right, 1);
    BodyLayout()->insertLayout(1, extra);

    // The connection is kept so that DisconnectUseReference can cut this handler alone.
    fUseReferenceConnection = connect(checkUseReference, &QCheckBox::toggled, this,
                                      [this] { Attempt([this] { checkUseReferenceChange(); }); });
    connect(checkIsSample, &QCheckBox::toggled, this, [this] { Attempt([this] { checkIsSampleChange(); }); });
    // The custom document runs ReturnChecked / ReturnUnchecked on the toggle; the sample rule follows.
    connect(checkIsReturn, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            checkIsSample->setChecked(false);
        // Sample can be ticked only in add mode and only while return is unticked.
        checkIsSample->setEnabled(IsAddMode() && !checkIsReturn->isChecked());
    });
    // The filter lets leaving the reference field load the reference (see eventFilter).
    edReferenceId->installEventFilter(this);
}

void TDialogEditInventoryDocument::BuildItems()
{
    // The grid is the one the custom document already places in the body layout; the items table
    // and grid only rename it.
    dbgItems = grdLines;
    dbgItems->setObjectName(QStringLiteral("dbgItems"));
    // Only some fields get columns; the order id, workplace, reference quantity, unit class,
    // category items and reference ids ride along hidden in each line.
    for (const auto& [field, type] : std::initializer_list<std::pair<QString, TFieldType>>{
             {QStringLiteral("intOrderId"), TFieldType::Integer},
             {QStringLiteral("szWorkplaceId"), TFieldType::String},
             {kStockId, TFieldType::Integer},
             {kProductId, TFieldType::String},
             {kProductName, TFieldType::String},
             {kLotId, TFieldType::String},
             {kQty, TFieldType::Float},
             {kQtyReference, TFieldType::Float},
             {kQtyRemain, TFieldType::Float},
             {kUomClassId, TFieldType::String},
             {kUomId, TFieldType::String},
             {QStringLiteral("intItemReferenceId"), TFieldType::Integer},
             {kCategoryItems, TFieldType::String},
             {QStringLiteral("intStockReferenceId"), TFieldType::Integer}})
        tbmItems.AddField(field, type);

    dbgItems->AddColumn(QStringLiteral("dbgItemsintStockId"), kStockId, TLineColumnKind::Button);
    dbgItems->AddColumn(QStringLiteral("dbgItemsszProductId"), kProductId, TLineColumnKind::Button);
    auto* name = dbgItems->AddColumn(QStringLiteral("dbgItemsszProductName"), kProductName, TLineColumnKind::Text);
    name->ReadOnly = true;
    name->ReadOnlyLook = true;
    dbgItems->AddColumn(QStringLiteral("dbgItemsszLotId"), kLotId, TLineColumnKind::Button);
    dbgItems->AddColumn(QStringLiteral("dbgItemsdecQty_Float"), kQty, TLineColumnKind::Float)->Decimals = 4;
    auto* remain =
        dbgItems->AddColumn(QStringLiteral("dbgItemsdecQtyRemain_Float"), kQtyRemain, TLineColumnKind::Float);
    remain->ReadOnly = true;
    remain->Decimals = 4;
    auto* unit = dbgItems->AddColumn(QStringLiteral("dbgItemsszUomId"), kUomId, TLineColumnKind::Text);
    unit->ReadOnly = true;
    unit->ReadOnlyLook = true;
    // The grid keeps an empty row for a new line at its end, and deleting a line asks for
    // confirmation first.
    dbgItems->SetNewItemRow(true);
    dbgItems->ConfirmDelete = true;

    lblItems = NewNamed<QLabel>(this, "lblItems");
    navItems = NewNamed<TLineNavigator>(this, "navItems");
    navItems->SetGrid(dbgItems);
    const int at = BodyLayout()->indexOf(dbgItems);
    BodyLayout()->insertWidget(at, lblItems);
    BodyLayout()->insertWidget(at + 2, navItems);

    // Only a change to one cell outside loading reaches the line handlers; a range covering
    // several rows or columns is ignored.
    connect(dbgItems->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (IsLoading() || from.row() != to.row() || from.column() != to.column())
                    return;
                ItemCellChanged(from.row(), dbgItems->Columns()[from.column()]->FieldName());
            });
    dbgItems->AfterScroll = [this](TMemTable&) { tbmItemsAfterScroll(); };
}

// Example: kStockId gives "dbgItemsintStockId"; the quantity column cannot be found this way
// because of its "_Float" suffix.
TLineGridColumn* TDialogEditInventoryDocument::ItemColumn(const QString& field) const
{
    return dbgItems->Column(QStringLiteral("dbgItems") + field);
}

// Nothing happens while handlers are off or for a row outside the table; for the rest, the grid
// row counts from 0 and the record number from 1, so row 2 becomes record 3.
void TDialogEditInventoryDocument::ItemCellChanged(int row, const QString& field)
{
    if (!fItemHandlersOn || row < 0 || row >= tbmItems.RowCount())
        return;
    tbmItems.MoveTo(row + 1);
    Attempt([&] {
        if (field == kStockId)
            tbmItemsintStockIdChange();
        else if (field == kProductId)
            tbmItemsszProductIdChange();
        else if (field == kQty)
            tbmItemsdecQtyChange();
    });
    // A handler may leave another record current, so the edited line is selected again before the
    // grid is repainted.
    tbmItems.MoveTo(row + 1);
    dbgItems->View()->viewport()->update();
}

// Writes the field and then runs that field's handler, so the handlers chain: a stock id sets the
// product, the product sets the quantity, and the quantity recomputes the remainder. The current
// record is restored afterwards.
void TDialogEditInventoryDocument::SetItemField(const QString& field, const QString& value)
{
    const int row = tbmItems.RecNo();
    tbmItems.FieldByName(field).SetAsString(value);
    if (!fItemHandlersOn)
        return;
    if (field == kStockId)
        tbmItemsintStockIdChange();
    else if (field == kProductId)
        tbmItemsszProductIdChange();
    else if (field == kQty)
        tbmItemsdecQtyChange();
    tbmItems.MoveTo(row);
}

void TDialogEditInventoryDocument::SetDocumentUomTypeId(const QString& uomTypeId)
{
    UomTypeId = uomTypeId;
    // The unit type also goes into the lookup filter, quoted as SQL text.
    LookupAdditionalEx = TSql::Text(uomTypeId);
}

QString TDialogEditInventoryDocument::LineUnitOf(const TEntryProduct& product) const
{
    // The comparison ignores case; the smallest type picks the product's smallest unit, and any
    // other type picks its default unit.
    return UomTypeId.compare(TUomTypeConstants::Smallest(), Qt::CaseInsensitive) == 0 ? product.szUomIdSmallest
                                                                                      : product.szUomId;
}

QString TDialogEditInventoryDocument::JoinCategoryItems(const TEntryProduct& product)
{
    // The ids follow the order of kProductCategoryItemIds and are joined by commas; empty ids
    // leave empty slots, as in "A,,C".
    QStringList items;
    for (auto member : kProductCategoryItemIds)
        items << product.*member;
    return items.join(QLatin1Char(','));
}

bool TDialogEditInventoryDocument::AcceptsStockRow(const TEntryStock& row) const
{
    const TEntryUser* user = CurrentUser();
    // A stock row is accepted only if none of it has gone out; when there is a user, it must also
    // belong to that user's workplace, ignoring case.
    return row.decQtyOut == 0 && (!user || row.szWorkplaceId.compare(user->szWorkplaceId, Qt::CaseInsensitive) == 0);
}

// ---- lines

void TDialogEditInventoryDocument::tbmItemsintStockIdChange()
{
    // The lookup filter takes the typed id even when no stock row matches it.
    const QString stockId = tbmItems.FieldByName(kStockId).AsString().trimmed();
    LookupAdditional = stockId;
    std::unique_ptr<TEntryStock> row;
    // The stock manager is asked only for a non-empty, non-negative whole number, so text such as
    // "abc" is treated as an unknown row.
    if (StockManager && !stockId.isEmpty() && IsWholeNumber(stockId))
        row = StockManager->GetStock(stockId);
    if (!row || !AcceptsStockRow(*row)) {
        // Lot, quantity and unit stay: only the product says the row is unknown.
        tbmItems.FieldByName(kProductId).SetAsString(QString());
        tbmItems.FieldByName(kProductName).SetAsString(QString());
        StockSampleKindId.clear();
        return;
    }
    // The product goes first so that its handler fills the name, quantity and unit; the stock
    // row's name and lot then override those.
    SetItemField(kProductId, row->szProductId);
    tbmItems.FieldByName(kProductName).SetAsString(row->szProductName);
    tbmItems.FieldByName(kLotId).SetAsString(row->szLotId);
    // Going through SetItemField also runs the quantity handler, so in reference mode the
    // remainder follows the quantity of 1.
    SetItemField(kQty, QStringLiteral("1"));
    tbmItems.FieldByName(kUomClassId).SetAsString(row->szUomClassId);
    // The unit and categories are refreshed only when the product is found; otherwise the product
    // handler's values stay.
    if (auto product = ProductManager ? ProductManager->GetProduct(row->szProductId) : nullptr) {
        tbmItems.FieldByName(kUomId).SetAsString(LineUnitOf(*product));
        tbmItems.FieldByName(kCategoryItems).SetAsString(JoinCategoryItems(*product));
    }
    StockSampleKindId = row->szSampleKindId;
}

void TDialogEditInventoryDocument::tbmItemsszProductIdChange()
{
    const QString productId = tbmItems.FieldByName(kProductId).AsString().trimmed();
    auto product = ProductManager && !productId.isEmpty() ? ProductManager->GetProduct(productId) : nullptr;
    // An unknown or empty product leaves the line as the user typed it.
    if (!product)
        return;
    tbmItems.FieldByName(kProductName).SetAsString(product->szProductName);
    SetItemField(kQty, QStringLiteral("1"));
    LookupAdditional = product->szProductId;
    tbmItems.FieldByName(kUomClassId).SetAsString(product->szUomClassId);
    tbmItems.FieldByName(kUomId).SetAsString(LineUnitOf(*product));
    tbmItems.FieldByName(kCategoryItems).SetAsString(JoinCategoryItems(*product));
}

void TDialogEditInventoryDocument::tbmItemsdecQtyChange()
{
    // The remainder is kept only in reference mode; for example, a reference quantity of 10 and a
    // quantity of 4 give 6.
    if (!checkUseReference->isChecked())
        return;
    const double remain = tbmItems.FieldByName(kQtyReference).AsFloat() - tbmItems.FieldByName(kQty).AsFloat();
    tbmItems.FieldByName(kQtyRemain).SetAsFloat(remain);
}

void TDialogEditInventoryDocument::tbmItemsAfterScroll()
{
    // Past the last line there is no record, so the lookup filter keeps its old value.
    if (!tbmItems.Eof())
        LookupAdditional = tbmItems.FieldByName(kProductId).AsString();
}

void TDialogEditInventoryDocument::ShowItems(const TEntryCustomDocument&)
{
    // Line handlers stay off from here until EndShowItems, so filling the lines cannot trigger
    // their lookups.
    fItemHandlersOn = false;
    EmptyItems();
}

void TDialogEditInventoryDocument::EndShowItems()
{
    // The first line is made current before the grid reloads and the handlers are switched back
    // on.
    tbmItems.First();
    dbgItems->Reload();
    fItemHandlersOn = true;
}

void TDialogEditInventoryDocument::EmptyItems()
{
    tbmItems.EmptyTable();
    dbgItems->Reload();
}

void TDialogEditInventoryDocument::ClearQuantities()
{
    // Keeps every line but sets its quantity to 0; the reference box does this when it is
    // unticked.
    for (tbmItems.First(); !tbmItems.Eof(); tbmItems.Next())
        tbmItems.FieldByName(kQty).SetAsFloat(0);
    tbmItems.First();
    dbgItems->Reload();
}

void TDialogEditInventoryDocument::ReapplyUnits()
{
    for (tbmItems.First(); !tbmItems.Eof(); tbmItems.Next()) {
        const QString productId = tbmItems.FieldByName(kProductId).AsString().trimmed();
        // The record number is taken before the product lookup and selected again before and after
        // the write, so Next continues from this line.
        const int row = tbmItems.RecNo();
        if (auto product = ProductManager && !productId.isEmpty() ? ProductManager->GetProduct(productId) : nullptr) {
            tbmItems.MoveTo(row);
            tbmItems.FieldByName(kUomId).SetAsString(LineUnitOf(*product));
        }
        tbmItems.MoveTo(row);
    }
    tbmItems.First();
    dbgItems->Reload();
}

// ---- the ways of working

void TDialogEditInventoryDocument::SetKeyColumns(bool editable)
{
    // Stock, product and lot become editable or fixed together, and each one's lookup button shows
    // only while it is editable.
    for (const QString& field : {kStockId, kProductId, kLotId}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = !editable;
        column->ButtonVisible = editable;
        column->ReadOnlyLook = !editable;
    }
    // The quantity column is addressed by its full name because of the "_Float" suffix.
    TLineGridColumn* qty = dbgItems->Column(QStringLiteral("dbgItemsdecQty_Float"));
    qty->ReadOnly = !editable;
    qty->ReadOnlyLook = !editable;
    // The column flags take effect in the grid only after this notification.
    dbgItems->ColumnsChanged();
}

void TDialogEditInventoryDocument::SetRowsLocked(bool locked)
{
    dbgItems->SetLocked(locked);
    // Locked lines keep the moving buttons but lose delete.
    if (locked)
        navItems->SetVisibleButtons(
            {TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext, TLineNavigator::nbLast});
    else
        navItems->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                     TLineNavigator::nbLast, TLineNavigator::nbDelete});
}

void TDialogEditInventoryDocument::LockReferencedFields()
{
    // A referenced document cannot be switched to a return, and its employee, party, shipping
    // method, key columns and rows are all fixed.
    checkIsReturn->setEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(edEmployeeId), static_cast<QWidget*>(edSecondPartyId),
                             static_cast<QWidget*>(edShippingMethodId_DropDownList)})
        THelper::SetReadOnly(control, true);
    SetKeyColumns(false);
    SetRowsLocked(true);
    PrepareControls(this, true);
}

void TDialogEditInventoryDocument::UnlockReferencedFields()
{
    // Unlocking gives the return box back only in add mode.
    checkIsReturn->setEnabled(IsAddMode());
    for (QWidget* control : {static_cast<QWidget*>(edEmployeeId), static_cast<QWidget*>(edSecondPartyId),
                             static_cast<QWidget*>(edShippingMethodId_DropDownList)})
        THelper::SetReadOnly(control, false);
    SetKeyColumns(true);
    SetRowsLocked(false);
    PrepareControls(this, false);
}

void TDialogEditInventoryDocument::SetProductAndLotFromStock(bool editable, bool lotLookup)
{
    for (const QString& field : {kProductId, kLotId}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = !editable;
        column->ReadOnlyLook = !editable;
        // The product button shows whenever the column is editable; the lot button shows only when
        // lotLookup is set.
        column->ButtonVisible = editable && (field == kProductId || lotLookup);
    }
    dbgItems->ColumnsChanged();
}

void TDialogEditInventoryDocument::ReturnChecked()
{
    // A return does not pick stock rows, so the stock id column is hidden; with a reference its
    // lines are also locked.
    dbgItems->SetColumnVisible(QStringLiteral("dbgItemsintStockId"), false);
    if (checkUseReference->isChecked()) {
        SetProductAndLotFromStock(false, false);
        SetRowsLocked(true);
    } else {
        // A free return takes product and lot as typed.
        SetProductAndLotFromStock(true, false);
    }
}

void TDialogEditInventoryDocument::ReturnUnchecked()
{
    dbgItems->SetColumnVisible(QStringLiteral("dbgItemsintStockId"), true);
    // Both come from the chosen stock row.
    SetProductAndLotFromStock(false, false);
}

// The reference id is cleared on every toggle, so a reference is loaded only after it is entered
// again.
void TDialogEditInventoryDocument::checkUseReferenceChange()
{
    const bool use = checkUseReference->isChecked();
    edReferenceId->setEnabled(use);
    edReferenceId->clear();
    if (use) {
        // The re-preparation empties the edits: the number and the status stay.
        const QString number = edDocumentId->text();
        const QString status = edDocumentStatus->text();
        LockReferencedFields();
        edDocumentId->setText(number);
        edDocumentStatus->setText(status);
        // Reference mode excludes samples, and its lines are emptied until a reference loads them.
        checkIsSample->setChecked(false);
        EmptyItems();
    } else {
        UnlockReferencedFields();
        // Leaving reference mode keeps the lines but zeroes their quantities.
        ClearQuantities();
    }
    // The return rules are applied again for the new mode.
    checkIsReturnChange();
}

void TDialogEditInventoryDocument::checkIsReturnChange()
{
    if (checkIsReturn->isChecked())
        ReturnChecked();
    else
        ReturnUnchecked();
    if (checkIsReturn->isChecked())
        checkIsSample->setChecked(false);
    checkIsSample->setEnabled(IsAddMode() && !checkIsReturn->isChecked());
}

void TDialogEditInventoryDocument::checkIsSampleChange()
{
    // Unticking reference and return here runs their own handlers through their toggled signals.
    if (checkIsSample->isChecked()) {
        checkUseReference->setChecked(false);
        checkIsReturn->setChecked(false);
    }
    // Return stays available only in add mode with neither reference nor sample ticked.
    checkIsReturn->setEnabled(IsAddMode() && !checkUseReference->isChecked() && !checkIsSample->isChecked());
}

void TDialogEditInventoryDocument::DisconnectUseReference()
{
    disconnect(fUseReferenceConnection);
}

void TDialogEditInventoryDocument::edReferenceIdExit()
{
    // A reference is loaded only for a non-empty id in add mode.
    const QString reference = edReferenceId->text().trimmed();
    if (!reference.isEmpty() && IsAddMode())
        LoadReference(reference);
}

bool TDialogEditInventoryDocument::eventFilter(QObject* watched, QEvent* event)
{
    // The event always goes on to the base filter, so the focus change itself is not stopped.
    if (watched == edReferenceId && event->type() == QEvent::FocusOut)
        Attempt([this] { edReferenceIdExit(); });
    return TDialogEditCustomDocument::eventFilter(watched, event);
}

// ---- header

void TDialogEditInventoryDocument::LoadEntry()
{
    // In edit mode neither box can change, so a saved delivery keeps its kind.
    TDialogEditCustomDocument::LoadEntry();
    checkUseReference->setEnabled(false);
    checkIsSample->setEnabled(false);
}

void TDialogEditInventoryDocument::ReadHeader(TEntryCustomDocument& document)
{
    // The common fields are read first; the inventory fields are read only when the document is an
    // inventory document, and the texts are stored trimmed.
    TDialogEditCustomDocument::ReadHeader(document);
    auto* inventory = dynamic_cast<TEntryInventoryDocument*>(&document);
    if (!inventory)
        return;
    inventory->szVehicleId = edVehicleId->text().trimmed();
    inventory->szCourierName = edCourierName->text().trimmed();
    inventory->szShippingMethodId = THelper::GetPickKey(edShippingMethodId_DropDownList);
    inventory->isSample = checkIsSample->isChecked();
}

void TDialogEditInventoryDocument::ShowHeader(const TEntryCustomDocument& document)
{
    TDialogEditCustomDocument::ShowHeader(document);
    const auto* inventory = dynamic_cast<const TEntryInventoryDocument*>(&document);
    if (!inventory)
        return;
    edVehicleId->setText(inventory->szVehicleId);
    edCourierName->setText(inventory->szCourierName);
    SetControlValue(edShippingMethodId_DropDownList, inventory->szShippingMethodId);
    // The header just shown stays: neither box runs its handler here.
    const QSignalBlocker reference(checkUseReference);
    const QSignalBlocker sample(checkIsSample);
    // The reference box is ticked whenever the document carries a reference id.
    checkUseReference->setChecked(!document.szReferenceId.isEmpty());
    checkIsSample->setChecked(inventory->isSample);
}

void TDialogEditInventoryDocument::SaveHeaderState()
{
    TDialogEditCustomDocument::SaveHeaderState();
    // The shipping method's shown text is saved with the header, and RestoreHeaderState puts it
    // back.
    SavedShippingMethodText = edShippingMethodId_DropDownList->Text();
}

void TDialogEditInventoryDocument::RestoreHeaderState()
{
    TDialogEditCustomDocument::RestoreHeaderState();
    edShippingMethodId_DropDownList->SetText(SavedShippingMethodText);
}
