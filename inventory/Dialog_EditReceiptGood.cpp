/*
 * Edits a goods receipt: a header of employee, supplier, warehouse, date and mode boxes above a
 * grid of product lines held in tbmItems. Three modes shape the form: receiving against a purchase
 * order, which copies the order's supplier and lines when its id is left; a sample receipt, which
 * narrows the product lookup; and a return, where each line names a parent stock row that supplies
 * its lot. Settings are read once at construction, cell edits reach the line handlers through the
 * grid model's dataChanged signal, and fApplying marks changes made by code so the handlers skip
 * their clearing. Before a save Validate checks the header and then every line, and
 * CompleteDocument and CompleteLine tidy the entry.
 */
#include "inventory/Dialog_EditReceiptGood.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/InterfaceStock.h"
#include "ledger/InterfaceLedger.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/InterfaceEmployee.h"
#include "reference/InterfaceShippingMethod.h"
#include "reference/InterfaceStockSampleKind.h"
#include "reference/InterfaceWarehouse.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/ControlValue.h"
#include "ui/DateEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
// Looks up a manager by class name through TAncestorBase, so the free helpers below need no dialog
// instance.
template <typename I>
I* Use(const QString& className)
{
    return TAncestorBase::Manager<I>(className);
}
IReceiptGood* Receipts()
{
    return Use<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
}
IStock* Stock()
{
    return Use<IStock>(TStockConstants::ManagerClassName());
}

// Field names in tbmItems; kQtyPO and kQtyRemain are added to the table by BuildLines, and the
// sample kind has two names: kSampleKindColumn for the grid column bound to the line entry,
// kSampleKind for the field the sample handler clears.
const QString kProduct = QStringLiteral("szProductId");
const QString kProductName = QStringLiteral("szProductName");
const QString kLot = QStringLiteral("szLotId");
const QString kQty = QStringLiteral("decQty");
const QString kQtyPO = QStringLiteral("decQtyPO");
const QString kQtyRemain = QStringLiteral("decQtyRemain");
const QString kUomClass = QStringLiteral("szUomClassId");
const QString kUom = QStringLiteral("szUomId");
const QString kParent = QStringLiteral("intStockId");
const QString kPOItem = QStringLiteral("intPOItemReferenceId");
const QString kSampleKind = QStringLiteral("szSampleKindId");
const QString kSampleKindColumn = QStringLiteral("szStockSampleKindId");

// Compares ids ignoring case and surrounding blanks, so " wh1" matches "WH1".
bool SameId(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
// The dialog's settings, in the order ReadSettings takes them.
QList<TConfigKey> ReceiptSettings()
{
    const QString owner = TReceiptGoodConstants::ManagerClassName();
    return {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
            {owner, TReceiptGoodConstants::DefaultWarehouseIdKey()},
            {owner, TReceiptGoodConstants::ProductUomTypeKey()},
            {TProductConstants::ManagerClassName(), TProductConstants::ProductSampleQualifierKey()}};
}

// Come with the settings every window base reads: the dialog's creation needs no statement of its own.
const bool receiptSettingsDeclared = [] {
    // Runs once while the program's statics are initialised; the flag itself is never read.
    for (const TConfigKey& key : ReceiptSettings())
        TWindowOpen::DeclareSetting(key.szObjectId, key.szConfigId);
    return true;
}();
}  // namespace

// Controls are built and bound before InitializeForm, and the settings and pick lists are loaded
// only when Factory() returns something; ApplyModes runs in either case so the enabled states
// match the boxes.
TDialogEditReceiptGood::TDialogEditReceiptGood(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditReceiptGood"), entryKey, title, mode, kReceiptGoodFields,
                          &kReceiptGoodItemFields)
{
    BuildHeader();
    BuildLines();
    resize(900, 620);

    Bind(dateReceiptDate, &TEntryReceiptGood::dtmDate);
    Bind(edReceiptId, &TEntryReceiptGood::szReceiptId);
    Bind(edPOId, &TEntryReceiptGood::szPOId);
    Bind(edEmployeeId, &TEntryReceiptGood::szEmployeeId);
    Bind(edEmployeeName, &TEntryReceiptGood::szEmployeeName);
    Bind(edSupplierId, &TEntryReceiptGood::szSupplierId);
    Bind(edSupplierName, &TEntryReceiptGood::szSupplierName);
    Bind(edCourierName, &TEntryReceiptGood::szCourierName);
    Bind(edReferenceId, &TEntryReceiptGood::szReferenceId);
    Bind(edShippingMethodId_DropDownList, &TEntryReceiptGood::szShippingMethodId);
    Bind(edWarehouse_DropdownList, &TEntryReceiptGood::szWarehouseId);
    Bind(checkIsSample, &TEntryReceiptGood::isSample);
    Bind(checkIsReturn, &TEntryReceiptGood::isReturn);
    BindColumn(kProduct, &TEntryReceiptGoodItem::szProductId);
    BindColumn(kProductName, &TEntryReceiptGoodItem::szProductName);
    BindColumn(kLot, &TEntryReceiptGoodItem::szLotId);
    BindColumn(kQty, &TEntryReceiptGoodItem::decQty);
    BindColumn(kUom, &TEntryReceiptGoodItem::szUomId);
    BindColumn(kParent, &TEntryReceiptGoodItem::intStockId);
    BindColumn(kSampleKindColumn, &TEntryReceiptGoodItem::szSampleKindId);
    Connect();
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    if (Factory())
        Attempt([this] {
            ReadSettings();
            FillPickLists();
            // StartAddMode needs the default warehouse and financial year from ReadSettings and
            // the filled warehouse list, so it runs last.
            if (IsAddMode())
                StartAddMode();
        });
    ApplyModes();
}

void TDialogEditReceiptGood::BuildHeader()
{
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    dateReceiptDate = NewNamed<TDateEdit>(this, "dateReceiptDate");
    edReceiptId = NewNamed<QLineEdit>(this, "edReceiptId");
    edReceiptId->setReadOnly(true);
    checkUsePOReference = NewNamed<QCheckBox>(this, "checkUsePOReference");
    edPOId = NewNamed<TButtonEdit>(this, "edPOId");
    edEmployeeId = NewNamed<TButtonEdit>(this, "edEmployeeId");
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    edEmployeeName->setReadOnly(true);
    edSupplierId = NewNamed<TButtonEdit>(this, "edSupplierId");
    edSupplierName = NewNamed<QLineEdit>(this, "edSupplierName");
    edSupplierName->setReadOnly(true);
    edCourierName = NewNamed<QLineEdit>(this, "edCourierName");
    edReferenceId = NewNamed<QLineEdit>(this, "edReferenceId");
    edShippingMethodId_DropDownList = NewNamed<TPickEdit>(this, "edShippingMethodId_DropDownList");
    edShippingMethodId_DropDownList->SetDropDownList(true);
    edWarehouse_DropdownList = NewNamed<TPickEdit>(this, "edWarehouse_DropdownList");
    edWarehouse_DropdownList->SetDropDownList(true);
    checkIsSample = NewNamed<QCheckBox>(this, "checkIsSample");
    checkIsReturn = NewNamed<QCheckBox>(this, "checkIsReturn");
    checkInitiateBeginningStock = NewNamed<QCheckBox>(this, "checkInitiateBeginningStock");
    // Shown only: the date decides it.
    checkInitiateBeginningStock->setAttribute(Qt::WA_TransparentForMouseEvents);
    checkInitiateBeginningStock->setFocusPolicy(Qt::NoFocus);

    // The id and its looked-up name share one row, with the name taking the spare width.
    auto* employee = new QHBoxLayout;
    employee->addWidget(edEmployeeId);
    employee->addWidget(edEmployeeName, 1);
    left->addRow(NewNamed<QLabel>(this, "lblEmployeeId"), employee);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(edSupplierId);
    supplier->addWidget(edSupplierName, 1);
    left->addRow(NewNamed<QLabel>(this, "lblSupplierId"), supplier);
    AddCaptionedRow(left, edCourierName);
    AddCaptionedRow(left, edReferenceId);
    AddCaptionedRow(left, edShippingMethodId_DropDownList);
    AddCaptionedRow(left, edWarehouse_DropdownList);
    AddCaptionedRow(right, dateReceiptDate);
    AddCaptionedRow(right, edReceiptId);
    right->addRow(checkUsePOReference);
    AddCaptionedRow(right, edPOId);
    right->addRow(checkIsSample);
    right->addRow(checkIsReturn);
    right->addRow(checkInitiateBeginningStock);
    auto* header = new QHBoxLayout;
    // The left column gets three parts of the width to the right column's two.
    header->addLayout(left, 3);
    header->addLayout(right, 2);
    BodyLayout()->addLayout(header);
}

void TDialogEditReceiptGood::BuildLines()
{
    dbgItems = NewNamed<TLineGrid>(this, "dbgItems");
    // The line's own steps run before the base's reaction to a changed cell.
    connect(dbgItems->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // Only a single-cell change is handled; changes while loading or while fApplying
                // is set come from code that fills the row itself.
                if (IsLoading() || fApplying || from.column() != to.column() || from.row() != to.row())
                    return;
                // The column index is turned into a field name, so the handlers do not depend on
                // column order.
                const QString field = dbgItems->Columns()[from.column()]->FieldName();
                // A new product refreshes the whole line (unitOnly false), a new parent refreshes
                // the lot, and a new quantity the remainder.
                if (field == kProduct)
                    Attempt([&] { tbmItemsszProductIdChange(from.row(), false); });
                else if (field == kParent)
                    Attempt([&] { tbmItemsintStockIdChange(from.row()); });
                else if (field == kQty)
                    tbmItemsdecQtyChange(from.row());
            });
    // The two order quantities have no BindColumn in the constructor; they serve the display of
    // how much of an ordered line is left.
    tbmItems.AddField(kQtyPO, TFieldType::Float);
    tbmItems.AddField(kQtyRemain, TFieldType::Float);
    SetLines(dbgItems, &tbmItems);
    dbgItems->SetDataSet(&tbmItems);
    dbgItems->AddColumn(kProduct, kProduct, TLineColumnKind::Button);
    dbgItems->AddColumn(kProductName, kProductName, TLineColumnKind::Text)->ReadOnly = true;
    dbgItems->AddColumn(kLot, kLot, TLineColumnKind::Text);
    dbgItems->AddColumn(kQty, kQty, TLineColumnKind::Float)->Decimals = 4;
    auto* remain = dbgItems->AddColumn(kQtyRemain, kQtyRemain, TLineColumnKind::Float);
    remain->ReadOnly = true;
    remain->Decimals = 4;
    dbgItems->AddColumn(kUom, kUom, TLineColumnKind::Text)->ReadOnly = true;
    dbgItems->AddColumn(kParent, kParent, TLineColumnKind::Button);
    dbgItems->AddColumn(kSampleKindColumn, kSampleKind, TLineColumnKind::Pick);
    // Counting from the product column at 0, name 1, lot 2 and quantity 3, column 4 is the
    // remaining quantity, which is hidden.
    dbgItems->View()->setColumnHidden(4, true);
    dbgItems->SetNewItemRow(true);
    // Modes are applied again each time the current line changes.
    dbgItems->AfterScroll = [this](TMemTable&) { ApplyModes(); };
    navItems = NewNamed<TLineNavigator>(this, "navItems");
    navItems->SetGrid(dbgItems);
    // Only delete and the four moves are shown on the navigator.
    navItems->SetVisibleButtons({TLineNavigator::nbDelete, TLineNavigator::nbFirst, TLineNavigator::nbLast,
                                 TLineNavigator::nbNext, TLineNavigator::nbPrior});
    BodyLayout()->addWidget(dbgItems, 1);
    BodyLayout()->addWidget(navItems);
}

void TDialogEditReceiptGood::Connect()
{
    // The box handlers run inside Attempt; warehouse and date changes are connected directly.
    connect(checkUsePOReference, &QCheckBox::toggled, this,
            [this] { Attempt([this] { checkUsePOReferenceChange(); }); });
    connect(checkIsSample, &QCheckBox::toggled, this, [this] { Attempt([this] { checkIsSampleChange(); }); });
    connect(checkIsReturn, &QCheckBox::toggled, this, [this] { Attempt([this] { checkIsReturnChange(); }); });
    connect(edWarehouse_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { edWarehouse_DropdownListChange(); });
    connect(dateReceiptDate, &TDateEdit::dateChanged, this, [this] { dateReceiptDateChange(); });
    OnExit(dateReceiptDate, [this] { dateReceiptDateExit(); });
    OnExit(edPOId, [this] { edPOIdExit(); });
    // The name follows each change of the id text; an empty id empties the name, which Validate
    // reads as an unknown employee.
    connect(edEmployeeId, &QLineEdit::textChanged, this, [this](const QString& id) {
        Attempt([&] {
            QString name;
            if (!id.trimmed().isEmpty())
                Use<IEmployee>(TEmployeeConstants::ManagerClassName())->GetEmployeeName(id.trimmed(), name);
            edEmployeeName->setText(name);
        });
    });
    // The supplier name follows its id the same way, here taken from the function's result.
    connect(edSupplierId, &QLineEdit::textChanged, this, [this](const QString& id) {
        Attempt([&] {
            edSupplierName->setText(
                id.trimmed().isEmpty()
                    ? QString()
                    : Use<ISupplier>(TSupplierConstants::ManagerClassName())->GetSupplierName(id.trimmed()));
        });
    });
}

QString TDialogEditReceiptGood::UserWorkplace() const
{
    // Without a current user the workplace is empty, and every workplace-scoped lookup gets an
    // empty id.
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

QString TDialogEditReceiptGood::Key(TPickEdit* pick) const
{
    return THelper::GetPickKey(pick).trimmed();
}

void TDialogEditReceiptGood::ReadSettings()
{
    // The grid takes its captions and number format before the settings are read.
    dbgItems->SetCaptions(FormTexts());
    dbgItems->SetNumberFormat(FormatNumber);
    auto* config = Use<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // The list follows ReceiptSettings: index 0 year, 1 default warehouse, 2 unit type, 3 sample
    // qualifier; value() gives an empty string for a missing index.
    const QStringList settings = WindowSettings(config, UserWorkplace(), ReceiptSettings());
    const QString year = settings.value(0).trimmed();
    bool ok = false;
    // An empty or non-numeric year fails toInt and throws, so a read that completes always leaves
    // a parsed year.
    fFinancialYear = year.toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value.").arg(year));
    fDefaultWarehouse = settings.value(1).trimmed();
    fProductUomType = settings.value(2).trimmed();
    // The qualifier is kept untrimmed; checkIsSampleChange passes it to TSql::Text as the lookup
    // filter.
    fSampleQualifier = settings.value(3);
    // UomTypeId starts as the configured unit type; an order or a loaded receipt can replace it.
    UomTypeId = fProductUomType;
}

void TDialogEditReceiptGood::FillPickLists()
{
    // Warehouses and shipping methods are limited to the user's workplace; sample kinds are not.
    const QString wp = UserWorkplace();
    THelper::FillPickEdit(edWarehouse_DropdownList,
                          Use<IWarehouse>(TWarehouseConstants::ManagerClassName())->GetEntryPairData(wp).get(), false);
    THelper::FillPickEdit(edShippingMethodId_DropDownList,
                          Use<IShippingMethod>(TShippingMethodConstants::ManagerClassName())->GetPairEntries(wp).get(),
                          false);
    THelper::FillPickColumn(
        dbgItems->Column(kSampleKindColumn),
        Use<IStockSampleKind>(TStockSampleKindConstants::ManagerClassName())->GetPairEntries().get(), false);
    // Both header lists start with empty text, so no choice is shown until the default warehouse
    // or the user sets one.
    for (TPickEdit* pick : {edWarehouse_DropdownList, edShippingMethodId_DropDownList})
        pick->ClearText();
}

void TDialogEditReceiptGood::StartAddMode()
{
    dateReceiptDate->SetDate(QDate::currentDate());
    edReceiptId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    // Receiving against an order is the starting mode of a new receipt.
    checkUsePOReference->setChecked(true);
    if (!fDefaultWarehouse.isEmpty())
        SetControlValue(edWarehouse_DropdownList, fDefaultWarehouse);
    // Run directly so the lookup filter and the opening-stock box are set even when no box
    // changed.
    checkIsSampleChange();
    dateReceiptDateChange();
}

// ---- modes

void TDialogEditReceiptGood::ApplyModes()
{
    // The boxes exclude each other in add mode: a return can be ticked only with neither order nor
    // sample, a sample only without a return. Example: order ticked, sample off gives return
    // disabled, and supplier and shipping read-only because they come from the order.
    const bool add = IsAddMode();
    const bool order = checkUsePOReference->isChecked();
    const bool sample = checkIsSample->isChecked();
    const bool isReturn = checkIsReturn->isChecked();
    checkUsePOReference->setEnabled(add);
    checkIsSample->setEnabled(add && !isReturn);
    checkIsReturn->setEnabled(add && !order && !sample);
    edPOId->setEnabled(order);
    // In edit mode the order id can be seen but not changed.
    edPOId->setReadOnly(!add);
    edSupplierId->setReadOnly(order);
    edShippingMethodId_DropDownList->SetReadOnly(order);
    // A parent row is named only by a return line; its lot comes from the parent.
    dbgItems->Column(kParent)->ReadOnly = order || !isReturn;
    // A return line's lot is filled from its parent, so it cannot be typed.
    dbgItems->Column(kLot)->ReadOnly = isReturn;
    // The sample kind can be chosen only on a sample receipt.
    dbgItems->Column(kSampleKindColumn)->ReadOnly = !sample;
    // The view is repainted so the changed column flags show at once.
    dbgItems->View()->viewport()->update();
}

void TDialogEditReceiptGood::SetEveryLine(const QString& field, const QString& value)
{
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        // MoveTo counts records from 1, so row 0 is record 1; the cursor is left on the last line.
        tbmItems.MoveTo(row + 1);
        tbmItems.FieldByName(field).SetAsString(value);
    }
    dbgItems->View()->viewport()->update();
}

void TDialogEditReceiptGood::checkUsePOReferenceChange()
{
    // When loading or applying an order, only the enabled states are refreshed.
    const bool quiet = IsLoading() || fApplying;
    const bool ticked = checkUsePOReference->isChecked();
    if (!quiet) {
        edPOId->clear();
        // Ticking empties the lines, since they are to come from the order; unticking returns to
        // the configured unit type and re-derives each line's unit while keeping its name and
        // quantity.
        if (ticked) {
            checkIsSample->setChecked(false);
            tbmItems.EmptyTable();
            dbgItems->Reload();
        } else {
            UomTypeId = fProductUomType;
            // With unitOnly true, a product that is not found keeps its old unit.
            for (int row = 0; row < tbmItems.RecordCount(); ++row)
                tbmItemsszProductIdChange(row, true);
        }
        // Either way no line keeps a link to an order line or its quantities.
        SetEveryLine(kQtyPO, QStringLiteral("0"));
        SetEveryLine(kQtyRemain, QStringLiteral("0"));
        SetEveryLine(kPOItem, QString());
    }
    ApplyModes();
}

void TDialogEditReceiptGood::checkIsSampleChange()
{
    const bool ticked = checkIsSample->isChecked();
    // The product lookup offers only products carrying the qualifier while the box is ticked.
    LookupAdditionalEx = TSql::Text(ticked ? fSampleQualifier : QString());
    if (!IsLoading() && !fApplying) {
        if (ticked) {
            // A sample receipt can be neither against an order nor a return; these setChecked
            // calls run their own handlers.
            checkUsePOReference->setChecked(false);
            checkIsReturn->setChecked(false);
            if (IsAddMode())
                UomTypeId = fProductUomType;
        } else if (const int row = dbgItems->CurrentRow(); row >= 0 && row < tbmItems.RecordCount()) {
            tbmItems.MoveTo(row + 1);
            tbmItems.FieldByName(kSampleKind).SetAsString(QString());
        }
    }
    // The opening-stock box and the enabled states are refreshed whether or not the change was
    // quiet.
    dateReceiptDateChange();
    ApplyModes();
}

void TDialogEditReceiptGood::checkIsReturnChange()
{
    if (!IsLoading() && !fApplying) {
        // A return cannot also be a sample.
        if (checkIsReturn->isChecked())
            checkIsSample->setChecked(false);
        else
            // Every line: a line keeping its parent would be saved as a receipt line naming one.
            SetEveryLine(kParent, QString());
    }
    dateReceiptDateChange();
    ApplyModes();
}

void TDialogEditReceiptGood::edWarehouse_DropdownListChange()
{
    // The warehouse key is kept in LookupAdditional and follows every change of the chosen
    // warehouse.
    LookupAdditional = Key(edWarehouse_DropdownList);
}

void TDialogEditReceiptGood::dateReceiptDateChange()
{
    const QDate date = dateReceiptDate->Date();
    // The box is ticked for a date before the first of January of the financial year: with year Y
    // any date in year Y-1 or earlier ticks it, while an invalid date or fFinancialYear 0 leaves
    // it unticked.
    checkInitiateBeginningStock->setChecked(date.isValid() && fFinancialYear > 0 && date < QDate(fFinancialYear, 1, 1));
}

void TDialogEditReceiptGood::dateReceiptDateExit()
{
    // An emptied editable date falls back to today; otherwise the opening-stock box is only
    // recomputed.
    if (!dateReceiptDate->isReadOnly() && dateReceiptDate->DateText() == QLatin1String("0000-00-00"))
        dateReceiptDate->SetDate(QDate::currentDate());
    else
        dateReceiptDateChange();
}

// ---- the purchase order

void TDialogEditReceiptGood::edPOIdExit()
{
    const QString id = edPOId->text().trimmed();
    // Orders are copied only when adding; an empty or unknown id leaves the form unchanged.
    if (!IsAddMode() || id.isEmpty())
        return;
    const auto order = Use<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->GetEntry(UserWorkplace(), id);
    if (!order)
        return;
    // The order is first turned into a receipt entry: its header fields plus one line per order
    // line.
    TEntryReceiptGood receipt;
    receipt.szWorkplaceId = order->szWorkplaceId;
    receipt.szPOId = order->szPOId;
    receipt.isReturn = order->isReturn;
    receipt.szSupplierId = order->szSupplierId;
    receipt.szShippingMethodId = order->szShippingMethodId;
    receipt.szUomTypeId = order->szUomTypeId;
    for (const auto& line : order->Items) {
        auto item = std::make_unique<TEntryReceiptGoodItem>();
        item->szWorkplaceId = line->szWorkplaceId;
        item->szProductId = line->szProductId;
        item->szProductName = line->szProductName;
        item->decQty = line->decQty;
        // The ordered quantity becomes both the received quantity and decQtyPO, so the remainder
        // starts at 0.
        item->decQtyPO = line->decQty;
        item->szUomClassId = line->szUomClassId;
        item->szUomId = line->szUomId;
        receipt.Items.push_back(std::move(item));
    }
    // The flag makes the return and sample handlers skip their clearing, so the order's mode is
    // set without emptying anything.
    fApplying = true;
    checkIsReturn->setChecked(receipt.isReturn);
    checkIsSample->setChecked(false);
    fApplying = false;
    // Setting the id fires the supplier-name lookup.
    edSupplierId->setText(receipt.szSupplierId);
    SetControlValue(edShippingMethodId_DropDownList, receipt.szShippingMethodId);
    // The receipt uses the order's unit type from here on.
    UomTypeId = receipt.szUomTypeId;
    edReferenceId->clear();
    ShowOrderLines(receipt);
    ApplyModes();
}

void TDialogEditReceiptGood::ShowOrderLines(const TEntryReceiptGood& receipt)
{
    // With fApplying set, cell writes do not reach the line handlers; tbmItemsszProductIdChange is
    // called directly to fill class and unit, and then the order's name, quantity and unit
    // overwrite its results. Example: an order line of 10 gives quantity 10, ordered 10, remaining
    // 0.
    fApplying = true;
    tbmItems.EmptyTable();
    int row = 0;
    for (const auto& item : receipt.Items) {
        tbmItems.Append();
        tbmItems.FieldByName(kProduct).SetAsString(item->szProductId);
        tbmItemsszProductIdChange(row, false);
        // The cursor is put back on the row after the product lookup, before the order's values
        // are written.
        tbmItems.MoveTo(row + 1);
        tbmItems.FieldByName(kProductName).SetAsString(item->szProductName);
        tbmItems.FieldByName(kQty).SetAsFloat(item->decQty);
        tbmItems.FieldByName(kQtyPO).SetAsFloat(item->decQtyPO);
        tbmItems.FieldByName(kQtyRemain).SetAsFloat(0);
        tbmItems.FieldByName(kUom).SetAsString(item->szUomId);
        ++row;
    }
    // Ends on the first line before the grid reloads.
    tbmItems.First();
    dbgItems->Reload();
    fApplying = false;
}

// ---- lines

void TDialogEditReceiptGood::tbmItemsszProductIdChange(int row, bool unitOnly)
{
    // Out-of-range rows are ignored.
    if (row < 0 || row >= tbmItems.RecordCount())
        return;
    tbmItems.MoveTo(row + 1);
    const QString id = tbmItems.FieldByName(kProduct).AsString().trimmed();
    auto product = id.isEmpty() ? nullptr : Use<IProduct>(TProductConstants::ManagerClassName())->GetProduct(id);
    tbmItems.MoveTo(row + 1);
    // The unit type chooses the unit: a type equal to Smallest(), in any case, takes the product's
    // smallest unit, any other type its main unit.
    const bool smallest = UomTypeId.compare(TUomTypeConstants::Smallest(), Qt::CaseInsensitive) == 0;
    const QString unit = !product ? QString() : smallest ? product->szUomIdSmallest : product->szUomId;
    // unitOnly rewrites only the unit and only for a known product; the full refresh also sets
    // name and unit class, and an unknown or empty id empties them and sets the quantity to 0.
    if (unitOnly) {
        if (product)
            tbmItems.FieldByName(kUom).SetAsString(unit);
    } else {
        tbmItems.FieldByName(kProductName).SetAsString(product ? product->szProductName : QString());
        tbmItems.FieldByName(kUomClass).SetAsString(product ? product->szUomClassId : QString());
        tbmItems.FieldByName(kUom).SetAsString(unit);
        if (!product)
            tbmItems.FieldByName(kQty).SetAsFloat(0);
    }
    dbgItems->View()->viewport()->update();
}

bool TDialogEditReceiptGood::IsKnownParent(const QString& stockId)
{
    bool ok = false;
    // The id must parse as a positive whole number: "0", "-3" and "abc" fail before any lookup.
    if (stockId.trimmed().toLongLong(&ok) <= 0 || !ok)
        return false;
    const auto row = Stock()->GetStock(stockId.trimmed());
    // The stock row must exist, have nothing taken out yet (decQtyOut 0 or less), and belong to
    // the user's workplace and the chosen warehouse.
    return row && row->decQtyOut <= 0 && SameId(row->szWorkplaceId, UserWorkplace()) &&
           SameId(row->szWarehouseId, Key(edWarehouse_DropdownList));
}

void TDialogEditReceiptGood::tbmItemsintStockIdChange(int row)
{
    if (row < 0 || row >= tbmItems.RecordCount())
        return;
    tbmItems.MoveTo(row + 1);
    const QString id = tbmItems.FieldByName(kParent).AsString().trimmed();
    // Clearing the parent keeps the lot already shown.
    if (id.isEmpty())
        return;
    // A row of another workplace or warehouse is as unknown as one that does not exist: its lot
    // is not taken, and the check refuses the line.
    const QString lot = IsKnownParent(id) ? Stock()->GetLotId(id) : QString();
    tbmItems.MoveTo(row + 1);
    tbmItems.FieldByName(kLot).SetAsString(lot);
    dbgItems->View()->viewport()->update();
}

void TDialogEditReceiptGood::tbmItemsdecQtyChange(int row)
{
    // The remainder is kept only while the receipt is against an order.
    if (!checkUsePOReference->isChecked() || row < 0 || row >= tbmItems.RecordCount())
        return;
    tbmItems.MoveTo(row + 1);
    // Ordered minus received: ordered 10 and received 4 gives 6; receiving 12 gives -2.
    tbmItems.FieldByName(kQtyRemain)
        .SetAsFloat(tbmItems.FieldByName(kQtyPO).AsFloat() - tbmItems.FieldByName(kQty).AsFloat());
    dbgItems->View()->viewport()->update();
}

// ---- loading and saving

std::unique_ptr<TEntryReceiptGood> TDialogEditReceiptGood::ReadDocument(const QString& key)
{
    // Receipts are read by workplace and number.
    return Receipts()->GetEntry(UserWorkplace(), key);
}

void TDialogEditReceiptGood::DocumentLoaded(const TEntryReceiptGood& receipt)
{
    // Controls take the read-only look before the boxes are set.
    PrepareControls(this, false);
    fApplying = true;
    // Set quietly, so the loaded lines are not emptied by the order handler.
    checkUsePOReference->setChecked(!receipt.szPOId.isEmpty());
    fApplying = false;
    edReceiptId->setReadOnly(true);
    dateReceiptDate->setReadOnly(true);
    // The saved unit type replaces the configured one.
    UomTypeId = receipt.szUomTypeId;
    // Order quantities and links are reset on a loaded receipt, so every line shows 0 and no link.
    SetEveryLine(kQtyPO, QStringLiteral("0"));
    SetEveryLine(kQtyRemain, QStringLiteral("0"));
    SetEveryLine(kPOItem, QString());
    tbmItems.First();
    // The lookups follow the saved warehouse and sample flag, as they would after the user chose
    // them.
    LookupAdditional = receipt.szWarehouseId;
    LookupAdditionalEx = TSql::Text(receipt.isSample ? fSampleQualifier : QString());
    dateReceiptDateChange();
    ApplyModes();
}

void TDialogEditReceiptGood::CompleteDocument(TEntryReceiptGood& receipt)
{
    // Every receipt is saved under the user's workplace.
    receipt.szWorkplaceId = UserWorkplace();
    if (IsAddMode())
        receipt.szReceiptId.clear();  // drawn when saved
    else
        receipt.szReceiptId = receipt.szReceiptId.trimmed();
    // An order id is stored only while the box is ticked; otherwise any typed id is dropped.
    receipt.szPOId = checkUsePOReference->isChecked() ? receipt.szPOId.trimmed() : QString();
    receipt.szReferenceId = receipt.szReferenceId.trimmed();
    receipt.szEmployeeId = receipt.szEmployeeId.trimmed();
    receipt.szSupplierId = receipt.szSupplierId.trimmed();
    receipt.szCourierName = receipt.szCourierName.trimmed();
    // Saves the unit type the form ended with, whether from settings, an order or the loaded
    // receipt.
    receipt.szUomTypeId = UomTypeId;
}

void TDialogEditReceiptGood::CompleteLine(TEntryReceiptGoodItem& item, const TEntryReceiptGood& receipt)
{
    item.szWorkplaceId = receipt.szWorkplaceId;
    item.szReceiptId = receipt.szReceiptId;
    item.szProductId = item.szProductId.trimmed();
    item.intStockId = item.intStockId.trimmed();
    // No saved line carries a link to an order line.
    item.intPOItemReferenceId.clear();
}

void TDialogEditReceiptGood::SaveDocument(TEntryReceiptGood& receipt)
{
    if (IsAddMode())
        Receipts()->AddEntry(receipt);
    else
        Receipts()->UpdateEntry(receipt);
}

// After a save the form keeps the modes, shipping method, warehouse and date of the saved receipt
// for the next one, and shows the new-number caption again.
void TDialogEditReceiptGood::PrepareNext(const TEntryReceiptGood& saved)
{
    edReceiptId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    checkUsePOReference->setChecked(!saved.szPOId.isEmpty());
    checkIsSample->setChecked(saved.isSample);
    SetControlValue(edShippingMethodId_DropDownList, saved.szShippingMethodId);
    SetControlValue(edWarehouse_DropdownList, saved.szWarehouseId);
    // Only an invalid date is replaced with today.
    if (!dateReceiptDate->Date().isValid())
        dateReceiptDate->SetDate(QDate::currentDate());
    dateReceiptDateChange();
    ApplyModes();
}

// ---- checks

TRefusal TDialogEditReceiptGood::RefuseLine(const QString& key, int row, const QString& column)
{
    // The failing cell is selected and the cursor set to its line before the refusal points at the
    // grid.
    dbgItems->SetCurrentCell(row, column);
    tbmItems.MoveTo(row + 1);
    return Refuse(key, dbgItems->View());
}

TRefusal TDialogEditReceiptGood::Validate()
{
    // A new receipt's number is drawn when it is saved; only an edited one's must be there.
    if (!IsAddMode() && edReceiptId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__ReceiptIdMustBeDefined"), edReceiptId);
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdMustBeDefined"), edEmployeeId);
    // An empty name means the lookup of the id found nothing.
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeDoesNotExist"), edEmployeeId);
    const QString poId = edPOId->text().trimmed();
    if (checkUsePOReference->isChecked() && poId.isEmpty())
        return Refuse(QStringLiteral("MsgErr__POIdMustBeFilled"), edPOId);
    // The order's existence is checked only when adding, within the user's workplace.
    if (IsAddMode() && !poId.isEmpty() &&
        !Use<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName())->IsEntryExist(UserWorkplace(), poId))
        return Refuse(QStringLiteral("MsgErr__POIdCannotBeFound"), edPOId);
    if (edSupplierId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__SupplierIdMustBeDefined"), edSupplierId);
    if (edSupplierName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__SupplierNameDoesNotExist"), edSupplierId);
    if (Key(edWarehouse_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__WarehouseMustBeDefined"), edWarehouse_DropdownList);
    // A receipt needs at least one line.
    if (tbmItems.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__ReceiptGoodHaveNoItem"), dbgItems->View());
    // Whether lots are required is the stock setting of the user's workplace, read again at each
    // check.
    const bool lotRequired = TUtils::ParseBoolean(
        Use<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->GetConfig(TStockConstants::ManagerClassName(), UserWorkplace(), TStockConstants::ActivateLotNumberKey())
            .trimmed());
    const bool isReturn = checkIsReturn->isChecked();
    // An opening-stock receipt, dated before the financial year, may carry lines with zero or
    // negative quantity.
    const bool opening = checkInitiateBeginningStock->isChecked();
    // Lines are checked in order, and the first failing line stops the check.
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row + 1);
        const QString parent = tbmItems.FieldByName(kParent).AsString().trimmed();
        if (tbmItems.FieldByName(kProduct).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__ProductIdMustBeDefined"), row, kProduct);
        if (tbmItems.FieldByName(kProductName).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__ProductDoesnotExist"), row, kProduct);
        // On a return each line needs a parent stock row, and IsKnownParent must accept it.
        if (isReturn && parent.isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__StockIdMustBeDefined"), row, kParent);
        if (isReturn && !IsKnownParent(parent))
            return RefuseLine(QStringLiteral("MsgErr__UnknownStockId"), row, kParent);
        tbmItems.MoveTo(row + 1);
        if (lotRequired && tbmItems.FieldByName(kLot).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__LotNumberMustBeDefined"), row, kLot);
        // Outside opening stock, a quantity of 0 or less is refused.
        if (!opening && tbmItems.FieldByName(kQty).AsFloat() <= 0)
            return RefuseLine(QStringLiteral("MsgErr__QtyMustBeGreaterThanZero"), row, kQty);
    }
    return Accepted();
}
