/*
 * Edits one purchase order in a dialog with three parts: a header of supplier, employee and
 * delivery fields, an items tab with the line grid and totals, and a tab of terms and shipping
 * details. The constructor builds the widgets, binds them to fields of TEntryPurchaseOrder and the
 * grid columns to TEntryPurchaseOrderItem, wires the signals, and then reads the settings and pick
 * lists. Edits pass along a chain: the supplier sets the currency, the currency sets the symbols
 * and proposes a rate, and the rate and line edits recount the totals. ReadDocument and
 * DocumentLoaded fill a stored order, Validate checks the input, and CompleteDocument,
 * CompleteLine, SaveDocument and PrepareNext finish, store and follow a saved order.
 */
#include "purchasing/Dialog_EditPurchaseOrder.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceInputHistory.h"
#include "documents/DocumentServices.h"
#include "framework/InterfaceCommon.h"
#include "inventory/InterfaceProduct.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceEmployee.h"
#include "reference/InterfacePaymentTerm.h"
#include "reference/InterfaceShippingMethod.h"
#include "reference/InterfaceTax.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
// Returns the manager registered under className, typed as interface I; the helpers below only fix
// the interface and class name.
template <typename I>
I* Use(const QString& className)
{
    return TAncestorBase::Manager<I>(className);
}
IPurchaseOrder* Orders()
{
    return Use<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
}
ICurrency* Currency()
{
    return Use<ICurrency>(TCurrencyConstants::ManagerClassName());
}
ISupplier* Suppliers()
{
    return Use<ISupplier>(TSupplierConstants::ManagerClassName());
}

// Grid field names whose edits start a line's own steps; they must match the names given to
// AddColumn and BindColumn.
const QString kProduct = QStringLiteral("szProductId");
const QString kQty = QStringLiteral("decQty");
const QString kUnitPrice = QStringLiteral("decUnitPrice");
// Status a new order shows before it is saved.
const QString kQueue = QStringLiteral("Queue");
// Value of the item UOM type setting that makes a picked product use its smallest unit; it is
// compared without case.
const QString kSmallest = QStringLiteral("SMALLEST");
// The dialog's settings, in the order ReadSettings takes them.
QList<TConfigKey> PurchaseOrderSettings()
{
    const QString common = TCommonConstants::ConfigurationOwner();
    const QString owner = TPurchaseOrderConstants::ManagerClassName();
    const QString currency = TCurrencyConstants::ManagerClassName();
    // ReadSettings reads these by position (0 to 6), so adding or moving a key here means changing
    // the indexes there.
    return {{common, TCommonConstants::CurrencyViewFormatKey()},
            {common, TCommonConstants::DiscountQualifierKey()},
            {owner, TPurchaseOrderConstants::DefaultDeliveryDestinationKey()},
            {owner, TPurchaseOrderConstants::ItemUomTypeKey()},
            {common, TCommonConstants::ValueAddedTaxVATIdKey()},
            {currency, TCurrencyConstants::ExchangeRateDisplayFormatKey()},
            {currency, TCurrencyConstants::ExchangeRateDecimalPlacesKey()}};
}

// Come with the settings every window base reads: the dialog's creation needs no statement of its own.
const bool purchaseOrderSettingsDeclared = [] {
    // Runs once during static initialization, before any dialog exists, and declares each key
    // under its owner.
    for (const TConfigKey& key : PurchaseOrderSettings())
        TWindowOpen::DeclareSetting(key.szObjectId, key.szConfigId);
    return true;
}();
}  // namespace

TDialogEditPurchaseOrder::TDialogEditPurchaseOrder(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditPurchaseOrder"), entryKey, title, mode, kPurchaseOrderFields,
                          &kPurchaseOrderItemFields)
{
    // The header is added to BodyLayout before the tab widget, so it sits above the tabs; the tab
    // pages must exist before BuildLines and BuildMiscellaneous place widgets on them.
    BuildHeader();
    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    tsPOItems = NewNamed<QWidget>(PageControl, "tsPOItems");
    tsMiscellaneous = NewNamed<QWidget>(PageControl, "tsMiscellaneous");
    PageControl->addTab(tsPOItems, QStringLiteral("tsPOItems"));
    PageControl->addTab(tsMiscellaneous, QStringLiteral("tsMiscellaneous"));
    BodyLayout()->addWidget(PageControl, 1);
    BuildLines();
    BuildMiscellaneous();
    resize(980, 700);

    // Loaded in this order: the supplier before its currency, the currency before the stored rate.
    Bind(edPOId, &TEntryPurchaseOrder::szPOId);
    Bind(edStatusId, &TEntryPurchaseOrder::szStatusId);
    Bind(datePODate, &TEntryPurchaseOrder::dtmDate);
    Bind(dateDeliveryDate, &TEntryPurchaseOrder::dtmDeliveryDate);
    Bind(checkIsImport, &TEntryPurchaseOrder::isImport);
    Bind(checkIsReturn, &TEntryPurchaseOrder::isReturn);
    Bind(edOrderRequestId, &TEntryPurchaseOrder::szOrderRequestId);
    Bind(edEmployeeId, &TEntryPurchaseOrder::szEmployeeId);
    Bind(edEmployeeName, &TEntryPurchaseOrder::szEmployeeName);
    Bind(edSupplierId, &TEntryPurchaseOrder::szSupplierId);
    Bind(edSupplierName, &TEntryPurchaseOrder::szSupplierName);
    Bind(edDeliverTo, &TEntryPurchaseOrder::szDeliverTo);
    Bind(memoDeliveryAddress, &TEntryPurchaseOrder::szDeliveryAddress);
    Bind(edNotifyPartyId, &TEntryPurchaseOrder::szNotifyParty);
    Bind(memoNotifyPartyAddress, &TEntryPurchaseOrder::szNotifyPartyAddress);
    Bind(edCurrencyId_DropdownList, &TEntryPurchaseOrder::szCurrencyId);
    Bind(edExchangeRate, &TEntryPurchaseOrder::decExchangeRate);
    Bind(edSalesTermId, &TEntryPurchaseOrder::szSalesTermId);
    Bind(edPaymentTermId_DropDownList, &TEntryPurchaseOrder::szPaymentTermId);
    Bind(edShippingMethodId_DropDownList, &TEntryPurchaseOrder::szShippingMethodId);
    Bind(edConditionId, &TEntryPurchaseOrder::szConditionId);
    Bind(edFreeDemurrage, &TEntryPurchaseOrder::intFreeDemurrage);
    Bind(edPortId, &TEntryPurchaseOrder::szPortId);
    Bind(memoShippingMarks, &TEntryPurchaseOrder::szShippingMarks);
    Bind(memoRemarks, &TEntryPurchaseOrder::szRemarks);
    // The column names bound here are the ones BuildLines gave AddColumn; a name found on only one
    // side leaves that field unfilled or unsaved.
    BindColumn(kProduct, &TEntryPurchaseOrderItem::szProductId);
    BindColumn(QStringLiteral("szProductName"), &TEntryPurchaseOrderItem::szProductName);
    BindColumn(kQty, &TEntryPurchaseOrderItem::decQty);
    BindColumn(QStringLiteral("szUomClassId"), &TEntryPurchaseOrderItem::szUomClassId);
    BindColumn(QStringLiteral("szUomId"), &TEntryPurchaseOrderItem::szUomId);
    BindColumn(kUnitPrice, &TEntryPurchaseOrderItem::decUnitPrice);
    BindColumn(QStringLiteral("decLastPrice"), &TEntryPurchaseOrderItem::decLastPrice);
    BindColumn(QStringLiteral("decAmount"), &TEntryPurchaseOrderItem::decAmount);
    // Connect runs after every widget exists. Its handlers skip their steps while IsLoading()
    // holds.
    Connect();
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // ReadSettings must come first: it sets fDefaultDelivery, which StartAddMode uses, and the tax
    // rate and view format that the totals use. FillPickLists follows it and leaves the currency
    // unpicked.
    if (Factory())
        Attempt([this] {
            ReadSettings();
            FillPickLists();
            if (IsAddMode())
                StartAddMode();
        });
    // The return flag can be set only on a new order; a stored order keeps the value it was saved
    // with.
    checkIsReturn->setEnabled(IsAddMode());
    PageControl->setCurrentIndex(0);
}

void TDialogEditPurchaseOrder::BuildHeader()
{
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    edPOId = NewNamed<QLineEdit>(this, "edPOId");
    edPOId->setReadOnly(true);
    edStatusId = NewNamed<QLineEdit>(this, "edStatusId");
    edStatusId->setReadOnly(true);
    datePODate = NewNamed<TDateEdit>(this, "datePODate");
    dateDeliveryDate = NewNamed<TDateEdit>(this, "dateDeliveryDate");
    checkIsImport = NewNamed<QCheckBox>(this, "checkIsImport");
    checkIsReturn = NewNamed<QCheckBox>(this, "checkIsReturn");
    edOrderRequestId = NewNamed<QLineEdit>(this, "edOrderRequestId");
    edEmployeeId = NewNamed<TButtonEdit>(this, "edEmployeeId");
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    edEmployeeName->setReadOnly(true);
    edSupplierId = NewNamed<TButtonEdit>(this, "edSupplierId");
    edSupplierName = NewNamed<QLineEdit>(this, "edSupplierName");
    edSupplierName->setReadOnly(true);
    edDeliverTo = NewNamed<QLineEdit>(this, "edDeliverTo");
    memoDeliveryAddress = NewNamed<QPlainTextEdit>(this, "memoDeliveryAddress");
    edNotifyPartyId = NewNamed<QLineEdit>(this, "edNotifyPartyId");
    memoNotifyPartyAddress = NewNamed<QPlainTextEdit>(this, "memoNotifyPartyAddress");
    // Both address memos are capped at 60 pixels, so the header stays short and the line grid gets
    // the space.
    for (QPlainTextEdit* memo : {memoDeliveryAddress, memoNotifyPartyAddress})
        memo->setMaximumHeight(60);

    auto* employee = new QHBoxLayout;
    employee->addWidget(edEmployeeId);
    employee->addWidget(edEmployeeName, 1);
    left->addRow(NewNamed<QLabel>(this, "lblEmployeeId"), employee);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(edSupplierId);
    supplier->addWidget(edSupplierName, 1);
    left->addRow(NewNamed<QLabel>(this, "lblSupplierId"), supplier);
    AddCaptionedRow(left, edDeliverTo);
    AddCaptionedRow(left, memoDeliveryAddress);
    AddCaptionedRow(left, edNotifyPartyId);
    AddCaptionedRow(left, memoNotifyPartyAddress);
    AddCaptionedRow(right, edPOId);
    AddCaptionedRow(right, edStatusId);
    AddCaptionedRow(right, datePODate);
    AddCaptionedRow(right, dateDeliveryDate);
    AddCaptionedRow(right, edOrderRequestId);
    right->addRow(checkIsImport);
    right->addRow(checkIsReturn);
    auto* header = new QHBoxLayout;
    // The left column gets 3 parts of the header's width and the right column 2.
    header->addLayout(left, 3);
    header->addLayout(right, 2);
    BodyLayout()->addLayout(header);
}

void TDialogEditPurchaseOrder::BuildLines()
{
    auto* page = new QVBoxLayout(tsPOItems);
    // The currency row holds the picked currency, the base-currency switch, the current rate and
    // the read-only rate the order was stored with.
    auto* currency = new QHBoxLayout;
    edCurrencyId_DropdownList = NewNamed<TPickEdit>(tsPOItems, "edCurrencyId_DropdownList");
    edCurrencyId_DropdownList->SetDropDownList(true);
    checkUseBaseCurrency = NewNamed<QCheckBox>(tsPOItems, "checkUseBaseCurrency");
    edExchangeRate = NewNamed<TFloatEdit>(tsPOItems, "edExchangeRate");
    edOriginalExchangeRate = NewNamed<TFloatEdit>(tsPOItems, "edOriginalExchangeRate");
    edOriginalExchangeRate->setReadOnly(true);
    auto* rates = new QFormLayout;
    AddCaptionedRow(rates, edCurrencyId_DropdownList);
    rates->addRow(checkUseBaseCurrency);
    auto* rateColumn = new QFormLayout;
    AddCaptionedRow(rateColumn, edExchangeRate);
    AddCaptionedRow(rateColumn, edOriginalExchangeRate);
    currency->addLayout(rates);
    currency->addLayout(rateColumn);
    currency->addStretch(1);
    page->addLayout(currency);

    dbgPOItems = NewNamed<TLineGrid>(tsPOItems, "dbgPOItems");
    // The line's own steps run before the base counts the totals of a changed cell.
    connect(dbgPOItems->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // Only a change to one cell counts; a range, or writes made while a stored order
                // loads, start no line steps.
                if (IsLoading() || from.column() != to.column() || from.row() != to.row())
                    return;
                // The changed column's field name, not its position, chooses the step, so
                // reordering columns keeps this working.
                const QString field = dbgPOItems->Columns()[from.column()]->FieldName();
                if (field == kProduct)
                    Attempt([&] { ProductChanged(from.row()); });
                else if (field == kQty || field == kUnitPrice)
                    LineAmountChanged(from.row());
            });
    SetLines(dbgPOItems, &tbmPOItems);
    dbgPOItems->SetDataSet(&tbmPOItems);
    // Each column's name and field name are the same string, so the dataChanged handler and
    // BindColumn can both refer to it by field.
    dbgPOItems->AddColumn(kProduct, kProduct, TLineColumnKind::Button);
    dbgPOItems->AddColumn(QStringLiteral("szProductName"), QStringLiteral("szProductName"), TLineColumnKind::Text)
        ->ReadOnly = true;
    // Quantities show 4 decimals; prices and amounts use the Money kind and its number format.
    dbgPOItems->AddColumn(kQty, kQty, TLineColumnKind::Float)->Decimals = 4;
    dbgPOItems->AddColumn(QStringLiteral("szUomClassId"), QStringLiteral("szUomClassId"), TLineColumnKind::Text)
        ->ReadOnly = true;
    dbgPOItems->AddColumn(QStringLiteral("szUomId"), QStringLiteral("szUomId"), TLineColumnKind::Text)->ReadOnly = true;
    dbgPOItems->AddColumn(kUnitPrice, kUnitPrice, TLineColumnKind::Money);
    dbgPOItems->AddColumn(QStringLiteral("decLastPrice"), QStringLiteral("decLastPrice"), TLineColumnKind::Money)
        ->ReadOnly = true;
    dbgPOItems->AddColumn(QStringLiteral("decAmount"), QStringLiteral("decAmount"), TLineColumnKind::Money)->ReadOnly =
        true;
    // Keeps an empty row at the end for entering a new line.
    dbgPOItems->SetNewItemRow(true);
    page->addWidget(dbgPOItems, 1);

    auto* totals = new QHBoxLayout;
    auto* first = new QFormLayout;
    auto* second = new QFormLayout;
    edAmount_Resume = NewNamed<TCurrencyEdit>(tsPOItems, "edAmount_Resume");
    edDiscount_Resume = NewNamed<TCurrencyEdit>(tsPOItems, "edDiscount_Resume");
    edTaxBases_Resume = NewNamed<TCurrencyEdit>(tsPOItems, "edTaxBases_Resume");
    edTax_Resume = NewNamed<TCurrencyEdit>(tsPOItems, "edTax_Resume");
    edTotalAmount_Resume = NewNamed<TCurrencyEdit>(tsPOItems, "edTotalAmount_Resume");
    edBaseTotalAmount_Resume = NewNamed<TCurrencyEdit>(tsPOItems, "edBaseTotalAmount_Resume");
    // The first three totals (amount, discount, tax base) go in the first column, and n values 3
    // to 5 (tax, total, base total) go in the second.
    int n = 0;
    for (TCurrencyEdit* e : {edAmount_Resume, edDiscount_Resume, edTaxBases_Resume, edTax_Resume, edTotalAmount_Resume,
                             edBaseTotalAmount_Resume}) {
        // Every total is computed by LinesChanged and is never typed.
        e->setReadOnly(true);
        AddCaptionedRow(n++ < 3 ? first : second, e);
    }
    totals->addStretch(1);
    totals->addLayout(first);
    totals->addLayout(second);
    page->addLayout(totals);
}

void TDialogEditPurchaseOrder::BuildMiscellaneous()
{
    auto* form = new QFormLayout(tsMiscellaneous);
    edSalesTermId = NewNamed<TPickEdit>(tsMiscellaneous, "edSalesTermId");
    edPaymentTermId_DropDownList = NewNamed<TPickEdit>(tsMiscellaneous, "edPaymentTermId_DropDownList");
    edPaymentTermId_DropDownList->SetDropDownList(true);
    edShippingMethodId_DropDownList = NewNamed<TPickEdit>(tsMiscellaneous, "edShippingMethodId_DropDownList");
    edShippingMethodId_DropDownList->SetDropDownList(true);
    edConditionId = NewNamed<TPickEdit>(tsMiscellaneous, "edConditionId");
    edFreeDemurrage = NewNamed<QLineEdit>(tsMiscellaneous, "edFreeDemurrage");
    edPortId = NewNamed<TPickEdit>(tsMiscellaneous, "edPortId");
    memoShippingMarks = NewNamed<QPlainTextEdit>(tsMiscellaneous, "memoShippingMarks");
    memoRemarks = NewNamed<QPlainTextEdit>(tsMiscellaneous, "memoRemarks");
    // Rows appear on the tab in this list's order, each with its caption.
    for (QWidget* w : QList<QWidget*>{edSalesTermId, edPaymentTermId_DropDownList, edShippingMethodId_DropDownList,
                                      edConditionId, edFreeDemurrage, edPortId, memoShippingMarks, memoRemarks})
        AddCaptionedRow(form, w);
}

void TDialogEditPurchaseOrder::Connect()
{
    // Names follow their ids as they are typed or picked, so the checks read the name of the id
    // shown; leaving the edit does the same. A stored order brings its names along.
    connect(edEmployeeId, &QLineEdit::textChanged, this, [this](const QString& id) {
        if (IsLoading())
            return;
        Attempt([&] {
            QString name;
            if (!id.trimmed().isEmpty())
                Use<IEmployee>(TEmployeeConstants::ManagerClassName())->GetEmployeeName(id.trimmed(), name);
            edEmployeeName->setText(name);
        });
    });
    // The supplier name is looked up for the trimmed id, and a blank id clears it; SupplierChanged
    // then moves the currency to the supplier's own.
    connect(edSupplierId, &QLineEdit::textChanged, this, [this](const QString& id) {
        if (IsLoading())
            return;
        Attempt([&] {
            edSupplierName->setText(id.trimmed().isEmpty() ? QString() : Suppliers()->GetSupplierName(id.trimmed()));
            SupplierChanged();
        });
    });
    // Fires for programmatic text changes too, such as SetControlValue or clearing the list;
    // CurrencyChanged itself ignores them while fSettingCurrency is set.
    connect(edCurrencyId_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { CurrencyChanged(); }); });
    // clicked fires only on the user's click, not on setChecked, so CurrencyChanged ticking this
    // box does not re-enter UseBaseCurrencyChanged.
    connect(checkUseBaseCurrency, &QCheckBox::clicked, this,
            [this](bool checked) { Attempt([&] { UseBaseCurrencyChanged(checked); }); });
    // Every rate change recounts the base total. In a new order the shown original rate follows
    // the rate, since no stored rate exists yet.
    connect(edExchangeRate, &TFloatEdit::valueChanged, this, [this] {
        LinesChanged();
        if (IsAddMode())
            edOriginalExchangeRate->SetValue(edExchangeRate->Value());
    });
    // Leaving a writable rate at 0 refills it: a new order asks for the table rate of its currency
    // and date, and a stored order reads back its saved rate by workplace and id.
    OnExit(edExchangeRate, [this] {
        if (edExchangeRate->Value() != 0 || edExchangeRate->isReadOnly())
            return;
        if (IsAddMode())
            ProposeRate();
        else
            edExchangeRate->SetValue(Orders()->GetCurrencyExchangeRate(UserWorkplace(), edPOId->text().trimmed()));
    });
    connect(datePODate, &TDateEdit::dateChanged, this, [this] { Attempt([this] { OrderDateChanged(); }); });
    // Both date edits share the check for a zero date when the user leaves them.
    OnExit(datePODate, [this] { DateExit(datePODate); });
    OnExit(dateDeliveryDate, [this] { DateExit(dateDeliveryDate); });
    // Deleting a line sends no dataChanged for a cell, so the totals are recounted here.
    dbgPOItems->AfterDelete = [this] { LinesChanged(); };
}

// Empty when no user is signed in; lookups keyed by workplace then use an empty workplace id.
QString TDialogEditPurchaseOrder::UserWorkplace() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

void TDialogEditPurchaseOrder::ReadSettings()
{
    // Captions and number format go to the grid before any line is shown.
    dbgPOItems->SetCaptions(FormTexts());
    dbgPOItems->SetNumberFormat(FormatNumber);
    auto* config = Use<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QStringList settings = WindowSettings(config, UserWorkplace(), PurchaseOrderSettings());
    // QStringList::value returns an empty string for a missing index, so an absent setting counts
    // as not set.
    fCurrencyViewFormat = settings.value(0);
    fDiscountQualifier = settings.value(1).trimmed();
    fDefaultDelivery = settings.value(2).trimmed();
    UomTypeId = settings.value(3).trimmed();
    // With an empty VAT id, or no tax found, TaxRate keeps the value it had before.
    const QString vatId = settings.value(4).trimmed();
    // A tax is written by its own window only: the row is kept with the session's facts.
    if (!vatId.isEmpty())
        if (const auto tax = TWindowOpen::Kept<TEntryTax>(TWindowOpen::TaxKey(vatId), [&] {
                return std::shared_ptr<const TEntryTax>(Use<ITax>(TTaxConstants::ManagerClassName())->GetEntry(vatId));
            }))
            TaxRate = tax->decValue;

    const QString rateFormat = settings.value(5);
    bool ok = false;
    // The decimals are applied only when the setting parses as an integer; the format only when it
    // is not empty.
    const int rateDecimals = settings.value(6).trimmed().toInt(&ok);
    // A missing base currency gives the totals below no symbol.
    const QString baseSymbol = BaseCurrency ? BaseCurrency->szSymbol : QString();
    // A rate is a ratio of two currencies, not an amount of the base one: it shows no symbol.
    for (TFloatEdit* rate : {edExchangeRate, edOriginalExchangeRate}) {
        if (!rateFormat.isEmpty())
            rate->SetDisplayFormat(rateFormat);
        if (ok)
            rate->SetDecimalPlaces(rateDecimals);
    }
    // Both totals start with the base symbol. CurrencyChanged later gives edTotalAmount_Resume the
    // order currency's symbol, while edBaseTotalAmount_Resume keeps the base one.
    for (TCurrencyEdit* e : {edTotalAmount_Resume, edBaseTotalAmount_Resume})
        e->SetDisplayFormat(THelper::PrefixList(fCurrencyViewFormat, baseSymbol, true));
}

void TDialogEditPurchaseOrder::FillPickLists()
{
    auto* history = Use<IInputHistory>(TInputHistoryConstants::ManagerClassName());
    // These three pick edits offer the input history recorded for them.
    THelper::FillInputHistories(this, {edSalesTermId, edConditionId, edPortId}, history);
    const QString wp = UserWorkplace();
    THelper::FillPickEdit(edPaymentTermId_DropDownList,
                          Use<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())->GetPairEntries(wp).get(),
                          false);
    THelper::FillPickEdit(edShippingMethodId_DropDownList,
                          Use<IShippingMethod>(TShippingMethodConstants::ManagerClassName())->GetPairEntries(wp).get(),
                          false);
    // Clearing and refilling the list changes its text; the flag makes CurrencyChanged ignore
    // those changes so no symbol or rate is set yet.
    fSettingCurrency = true;
    edCurrencyId_DropdownList->clear();
    // Only the currency manager's writes change the list: it is kept with the session's facts.
    if (const auto ids = TWindowOpen::Kept<QStringList>(TWindowOpen::CurrencyIdsKey(), [this] {
            return std::shared_ptr<const QStringList>(Currency()->GetListCurrencyId());
        }))
        edCurrencyId_DropdownList->addItems(*ids);
    // No currency is picked after filling, so the first real pick (the supplier's currency or the
    // stored one) runs CurrencyChanged.
    edCurrencyId_DropdownList->setCurrentIndex(-1);
    fSettingCurrency = false;
    // Every pick edit starts with no text, even if filling it picked an entry.
    for (TPickEdit* edit :
         {edSalesTermId, edConditionId, edPortId, edPaymentTermId_DropDownList, edShippingMethodId_DropDownList})
        edit->ClearText();
}

void TDialogEditPurchaseOrder::StartAddMode()
{
    // Shows the caption for a new document id; CompleteDocument clears szPOId before saving.
    edPOId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    edStatusId->setText(kQueue);
    datePODate->SetDate(QDate::currentDate());
    dateDeliveryDate->SetDate(QDate::currentDate());
    // The default delivery workplace, when set and found, fills the deliver-to name and address;
    // otherwise both stay empty.
    if (!fDefaultDelivery.isEmpty())
        if (auto workplace = Use<IWorkplace>(TWorkplaceConstants::ManagerClassName())->GetEntry(fDefaultDelivery)) {
            edDeliverTo->setText(workplace->szWpName);
            memoDeliveryAddress->setPlainText(THelper::WorkplaceAddressText(*workplace));
        }
    // With no lines yet, every total shows zero in the format read from the settings.
    LinesChanged();
}

// ---- lines

void TDialogEditPurchaseOrder::ProductChanged(int row)
{
    // row is the model's 0-based row; the data set's record numbers start at 1, hence row + 1.
    if (row < 0 || row >= tbmPOItems.RecordCount())
        return;
    tbmPOItems.MoveTo(row + 1);
    const QString id = tbmPOItems.FieldByName(kProduct).AsString().trimmed();
    auto product = id.isEmpty() ? nullptr : Use<IProduct>(TProductConstants::ManagerClassName())->GetProduct(id);
    // The row is set again before writing, so these fields land on the edited line whatever record
    // the lookup left current.
    tbmPOItems.MoveTo(row + 1);
    // A product id that names no product leaves the line without a name, so the check refuses it
    // instead of saving the name of the product the line had before.
    const bool smallest = UomTypeId.compare(kSmallest, Qt::CaseInsensitive) == 0;
    tbmPOItems.FieldByName(QStringLiteral("szProductName")).SetAsString(product ? product->szProductName : QString());
    tbmPOItems.FieldByName(QStringLiteral("szUomClassId")).SetAsString(product ? product->szUomClassId : QString());
    tbmPOItems.FieldByName(QStringLiteral("szUomId"))
        .SetAsString(!product   ? QString()
                     : smallest ? product->szUomIdSmallest
                                : product->szUomId);
    // Without a product the line is not VAT subject, so LinesChanged keeps it out of the tax base.
    tbmPOItems.FieldByName(QStringLiteral("isVATSubject")).SetAsBoolean(product && product->isVATSubject);
    // LinesChanged searches this text for the discount qualifier to find discount lines.
    tbmPOItems.FieldByName(QStringLiteral("szCategoryItemIdList"))
        .SetAsString(product ? THelper::ProductSpecText(*product) : QString());
    // The last price given for the product in this workplace, or a zero amount when no product
    // matched.
    const TAmount lastPrice = product ? Orders()->GetLastPriceGiven(UserWorkplace(), id) : TAmount();
    tbmPOItems.MoveTo(row + 1);
    tbmPOItems.FieldByName(QStringLiteral("decLastPrice")).SetAsAmount(lastPrice);
    // These fields are written through the data set rather than the model, so the view is
    // repainted by hand.
    dbgPOItems->View()->viewport()->update();
}

void TDialogEditPurchaseOrder::LineAmountChanged(int row)
{
    if (row < 0 || row >= tbmPOItems.RecordCount())
        return;
    tbmPOItems.MoveTo(row + 1);
    const double qty = tbmPOItems.FieldByName(kQty).AsFloat();
    const TAmount price = tbmPOItems.FieldByName(kUnitPrice).AsAmount();
    // Amount is price times quantity rounded half to even; for example 12.50 × 4 = 50.00.
    // CompleteLine computes it the same way when saving.
    tbmPOItems.FieldByName(QStringLiteral("decAmount")).SetAsAmount(price.MultipliedHalfEven(qty));
    dbgPOItems->View()->viewport()->update();
}

void TDialogEditPurchaseOrder::LinesChanged()
{
    TAmount amount, discount, taxBase;
    for (int row = 0; row < tbmPOItems.RecordCount(); ++row) {
        tbmPOItems.MoveTo(row + 1);
        const TAmount line = tbmPOItems.FieldByName(QStringLiteral("decAmount")).AsAmount();
        // No qualifier set: no line is a discount line (an empty text would be found in every line).
        if (!fDiscountQualifier.isEmpty() && tbmPOItems.FieldByName(QStringLiteral("szCategoryItemIdList"))
                                                 .AsString()
                                                 .contains(fDiscountQualifier, Qt::CaseInsensitive)) {
            discount += line;
        } else {
            // Discount lines never count in the amount or the tax base, whatever their VAT flag.
            amount += line;
            if (tbmPOItems.FieldByName(QStringLiteral("isVATSubject")).AsBoolean())
                taxBase += line;
        }
    }
    // The discount is shown as a positive value whether its lines were entered negative or
    // positive.
    const TAmount shownDiscount = discount < TAmount() ? -discount : discount;
    // The whole discount is taken from the tax base, even when some discounted lines are not VAT
    // subject.
    const TAmount base = taxBase - shownDiscount;
    const TAmount tax = base.MultipliedHalfEven(TaxRate);
    const TAmount total = tax + amount - shownDiscount;
    edAmount_Resume->SetValue(amount);
    edDiscount_Resume->SetValue(shownDiscount);
    edTaxBases_Resume->SetValue(base);
    edTax_Resume->SetValue(tax);
    edTotalAmount_Resume->SetValue(total);
    edBaseTotalAmount_Resume->SetValue(total.MultipliedHalfEven(edExchangeRate->Value()));
}

// ---- header

void TDialogEditPurchaseOrder::SupplierChanged()
{
    const QString id = edSupplierId->text().trimmed();
    // An empty supplier id clears the currency pick; otherwise the pick moves to the currency
    // stored for that supplier.
    SetControlValue(edCurrencyId_DropdownList, id.isEmpty() ? QString() : Suppliers()->GetSupplierCurrency(id));
}

bool TDialogEditPurchaseOrder::IsBaseCurrency(const QString& currencyId) const
{
    // False when no base currency is known or the id is empty; ids are compared without case.
    return BaseCurrency && !currencyId.isEmpty() &&
           currencyId.compare(BaseCurrency->szCurrencyId, Qt::CaseInsensitive) == 0;
}

void TDialogEditPurchaseOrder::CurrencyChanged()
{
    if (fSettingCurrency)
        return;
    // The pick's key, not its shown text, is the currency id.
    const QString currency = THelper::GetPickKey(edCurrencyId_DropdownList).trimmed();
    const bool isBase = IsBaseCurrency(currency);
    // The base currency's symbol came with the window; another one is asked once per dialog.
    QString symbol;
    if (isBase)
        symbol = BaseCurrency->szSymbol;
    else if (!currency.isEmpty()) {
        // Symbols are cached by upper-case id, so "usd" and "USD" share one lookup for the
        // dialog's lifetime.
        const QString key = currency.toUpper();
        if (!fSymbols.contains(key))
            fSymbols.insert(key, Currency()->GetCurrencySymbol(currency));
        symbol = fSymbols.value(key);
    }
    // The switch mirrors the pick, and the rate can't be edited for the base currency, whose rate
    // ProposeRate sets to 1.
    checkUseBaseCurrency->setChecked(isBase);
    edExchangeRate->setEnabled(!isBase);
    // The order's own amounts take the picked currency's symbol; the base total is left out and
    // keeps the base symbol.
    for (TCurrencyEdit* e : {edAmount_Resume, edDiscount_Resume, edTaxBases_Resume, edTax_Resume, edTotalAmount_Resume})
        e->SetDisplayFormat(THelper::PrefixList(fCurrencyViewFormat, symbol, true));
    ProposeRate();
}

void TDialogEditPurchaseOrder::UseBaseCurrencyChanged(bool checked)
{
    // Unticking, or ticking with no base currency known, goes back to the supplier's currency.
    if (checked && BaseCurrency)
        SetControlValue(edCurrencyId_DropdownList, BaseCurrency->szCurrencyId);
    else
        SupplierChanged();
}

void TDialogEditPurchaseOrder::ProposeRate()
{
    const QString currency = THelper::GetPickKey(edCurrencyId_DropdownList).trimmed();
    // With no currency picked or no base currency known, the rate edit keeps its value.
    if (currency.isEmpty() || !BaseCurrency)
        return;
    // The base currency is worth itself: its rate is 1, not whatever the edit held before.
    if (IsBaseCurrency(currency)) {
        edExchangeRate->SetValue(1);
        return;
    }
    // Asks for the rate from the picked currency to the base one on the order date; with no entry
    // found the edit keeps its value.
    if (auto rate =
            Currency()->GetEntryExchangeRate(UserWorkplace(), currency, BaseCurrency->szCurrencyId, datePODate->Date()))
        edExchangeRate->SetValue((rate->decSellingRate + rate->decBuyingRate) / 2);
}

// The order date is copied into the delivery date only when the order date itself changes: a
// delivery date typed later than the order date stays as typed.
void TDialogEditPurchaseOrder::OrderDateChanged()
{
    // A stored order's date edit is read-only, so only a new order's date change moves the
    // delivery date and the rate.
    if (IsLoading() || datePODate->isReadOnly() || !datePODate->Date().isValid())
        return;
    dateDeliveryDate->SetDate(datePODate->Date());
    // The rate is proposed again for the new date.
    ProposeRate();
}

void TDialogEditPurchaseOrder::DateExit(TDateEdit* left)
{
    // The test reads the order date's text for both edits: when it shows the zero date, the edit
    // being left gets today, unless it is read-only.
    if (!left->isReadOnly() && datePODate->DateText() == QLatin1String("0000-00-00"))
        left->SetDate(QDate::currentDate());
}

// ---- loading and saving

std::unique_ptr<TEntryPurchaseOrder> TDialogEditPurchaseOrder::ReadDocument(const QString& key)
{
    // Orders are read by the user's workplace and the document key.
    return Orders()->GetEntry(UserWorkplace(), key);
}

void TDialogEditPurchaseOrder::DocumentLoaded(const TEntryPurchaseOrder& order)
{
    PrepareControls(this, false);
    // A stored order's date and number can't be changed.
    datePODate->setReadOnly(true);
    edPOId->setReadOnly(true);
    edExchangeRate->SetValue(order.decExchangeRate);
    edOriginalExchangeRate->SetValue(order.decExchangeRate);
    // The currency's change step runs again as the user would see it: a rate of the order date
    // replaces the stored one, which stays in edOriginalExchangeRate.
    fSettingCurrency = false;
    CurrencyChanged();
    // Set again after the currency step, so the shown original rate is the one stored with the
    // order.
    edOriginalExchangeRate->SetValue(order.decExchangeRate);
    // The totals use the tax rate and UOM type saved with the order, not the current settings.
    TaxRate = order.decTaxRate;
    UomTypeId = order.szUomTypeId;
    LinesChanged();
}

bool TDialogEditPurchaseOrder::IsReadOnlyDocument(const TEntryPurchaseOrder& order) const
{
    // Orders in a finished status are opened read-only.
    return DocumentDialog::IsFinishedStatus(order.szStatusId);
}

void TDialogEditPurchaseOrder::CompleteDocument(TEntryPurchaseOrder& order)
{
    // The order is stored under the user's workplace.
    order.szWorkplaceId = UserWorkplace();
    if (IsAddMode())
        order.szPOId.clear();  // drawn when saved
    // The tax rate, discount and tax base are taken from the last LinesChanged result, so what is
    // saved matches what was shown.
    order.decTaxRate = TaxRate;
    order.decDiscount = edDiscount_Resume->Value();
    order.decTaxBase = edTaxBases_Resume->Value();
    order.szUomTypeId = UomTypeId;
}

void TDialogEditPurchaseOrder::CompleteLine(TEntryPurchaseOrderItem& item, const TEntryPurchaseOrder& order)
{
    // Each line gets the header's workplace and order id; for a new order szPOId is still empty at
    // this point.
    item.szWorkplaceId = order.szWorkplaceId;
    item.szPOId = order.szPOId;
    item.szProductId = item.szProductId.trimmed();
    // The amount is recomputed from price and quantity with the same half-even rounding as the
    // grid, so it is saved that way whatever the cell held.
    item.decAmount = item.decUnitPrice.MultipliedHalfEven(item.decQty);
}

void TDialogEditPurchaseOrder::SaveDocument(TEntryPurchaseOrder& order)
{
    // A new order is added and a stored one updated; mode alone decides which.
    if (IsAddMode())
        Orders()->AddEntry(order);
    else
        Orders()->UpdateEntry(order);
}

void TDialogEditPurchaseOrder::PrepareNext(const TEntryPurchaseOrder& saved)
{
    // Prepares the next new order: the delivery, terms, port and import flag carry over from the
    // one just saved, and the dates are filled only when invalid.
    edPOId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    edStatusId->setText(saved.szStatusId);
    edDeliverTo->setText(saved.szDeliverTo);
    memoDeliveryAddress->setPlainText(saved.szDeliveryAddress);
    SetControlValue(edSalesTermId, saved.szSalesTermId);
    SetControlValue(edPaymentTermId_DropDownList, saved.szPaymentTermId);
    SetControlValue(edShippingMethodId_DropDownList, saved.szShippingMethodId);
    SetControlValue(edConditionId, saved.szConditionId);
    SetControlValue(edPortId, saved.szPortId);
    checkIsImport->setChecked(saved.isImport);
    if (!datePODate->Date().isValid())
        datePODate->SetDate(QDate::currentDate());
    if (!dateDeliveryDate->Date().isValid())
        dateDeliveryDate->SetDate(datePODate->Date());
}

// ---- checks

TRefusal TDialogEditPurchaseOrder::RefuseLine(const QString& key, int row, const QString& column)
{
    // Selects the failing cell and makes its row current before refusing, so the grid shows the
    // line the message refers to.
    dbgPOItems->SetCurrentCell(row, column);
    tbmPOItems.MoveTo(row + 1);
    return Refuse(key, dbgPOItems->View());
}

TRefusal TDialogEditPurchaseOrder::Validate()
{
    // A new order's number is drawn when it is saved; only an edited order's must be there.
    if (!IsAddMode() && edPOId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__POIdMustBeDefined"), edPOId);
    // Checks run in this order and the first failure is the only one reported.
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeMustBeFilled"), edEmployeeId);
    // The name edit follows the id as it is typed, so an empty name means the id matched no
    // employee.
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdDoesNotExist"), edEmployeeId);
    if (edSupplierId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__SupplierMustBeFilled"), edSupplierId);
    if (edSupplierName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__SupplierIdDoesNotExist"), edSupplierId);
    if (edDeliverTo->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliverToIdMustBeFilled"), edDeliverTo);
    if (memoDeliveryAddress->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliveryAddressMustBeFilled"), memoDeliveryAddress);
    // An order needs at least one line.
    if (tbmPOItems.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__ProductItemMustBeDefined"), dbgPOItems->View());
    for (int row = 0; row < tbmPOItems.RecordCount(); ++row) {
        tbmPOItems.MoveTo(row + 1);
        if (tbmPOItems.FieldByName(kProduct).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__ProductIdMustBeDefined"), row, kProduct);
        // ProductChanged clears the name when the id matches no product, so an empty name marks an
        // unknown product.
        if (tbmPOItems.FieldByName(QStringLiteral("szProductName")).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__ProductIdDoesNotExist"), row, kProduct);
        if (!Documents::IsStorableQuantity(tbmPOItems.FieldByName(kQty).AsFloat()))
            return RefuseLine(QStringLiteral("MsgErr__QtyMustBePositive"), row, kQty);
        // A price of zero passes; only a negative price is refused.
        if (tbmPOItems.FieldByName(kUnitPrice).AsAmount() < TAmount())
            return RefuseLine(QStringLiteral("MsgErr__UnitPriceMustBePositive"), row, kUnitPrice);
    }
    // A payable taking over a foreign-currency order without a rate would book a journal of 0.
    const QString currency = THelper::GetPickKey(edCurrencyId_DropdownList).trimmed();
    // The base currency passes with any rate; any other currency, including none picked, needs a
    // rate above 0.
    if (!IsBaseCurrency(currency) && edExchangeRate->Value() <= 0)
        return Refuse(QStringLiteral("MsgErr__ExchangeRateMustBeDefined"), edExchangeRate);
    return Accepted();
}
