/*
 * Builds the shared entry dialog for order documents and drives it: a header of parties, dates,
 * reference and return flag, a tab with the lines grid over the memory table tbmItems plus
 * currency, rates and totals, and a tab of shipping data. A stored document enters through
 * ShowHeader and ShowItems. A cell edit goes from the grid model's dataChanged to ItemCellChanged,
 * which runs the line's lookup or amount step, and tbmItemsAfterPost counts the totals. Saving
 * reads the header with ReadHeader, rebuilds every line from the table through CompleteLine and
 * hands the document to the derived dialog's StoreDocument. The flags fSettingParty,
 * fSettingCurrency, fShowingStoredRates and fItemHandlersOn, together with IsLoading, keep
 * handlers quiet while the code itself fills controls.
 */
#include "selling/Dialog_EditOrderDocument.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceInputHistory.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/InterfaceStock.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceDocumentStatus.h"
#include "reference/InterfaceEmployee.h"
#include "reference/InterfacePaymentTerm.h"
#include "reference/InterfaceShippingMethod.h"
#include "reference/InterfaceTax.h"
#include "selling/InterfaceCustomer.h"
#include "selling/ManagerSalesOrder.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/ControlValue.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
// The line table's field names, shared by the grid columns, the line steps and the totals;
// BuildItems adds each one as a table field.
const QString kStockId = QStringLiteral("intStockId");
const QString kProductId = QStringLiteral("szProductId");
const QString kProductName = QStringLiteral("szProductName");
const QString kLotId = QStringLiteral("szLotId");
const QString kQty = QStringLiteral("decQty");
const QString kUomClassId = QStringLiteral("szUomClassId");
const QString kUomId = QStringLiteral("szUomId");
const QString kUnitPrice = QStringLiteral("decUnitPrice");
const QString kCurrencyId = QStringLiteral("szCurrencyId");
const QString kRate = QStringLiteral("decRate");
const QString kAmount = QStringLiteral("decAmount");
const QString kCategoryItems = QStringLiteral("szCategoryItemIdList");
const QString kVATSubject = QStringLiteral("isVATSubject");

// True only for text that parses whole as a 64-bit integer of 0 or more: "12" passes, while "-3",
// "1.5" and "" fail; stock ids that fail are not looked up.
bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    return text.toLongLong(&ok) >= 0 && ok;
}

// Returns the value or its negation, whichever is not below a default TAmount; the totals use it
// so a discount summed from its lines subtracts the same whether those lines hold positive or
// negative amounts.
TAmount Absolute(TAmount value)
{
    return value < TAmount() ? -value : value;
}
// The order documents' settings, in the order LoadSettings takes them.
QList<TConfigKey> OrderDocumentSettings()
{
    const QString common = TCommonConstants::ConfigurationOwner();
    const QString currency = TCurrencyConstants::ManagerClassName();
    return {{common, TCommonConstants::CurrencyViewFormatKey()},
            {currency, TCurrencyConstants::ExchangeRateDisplayFormatKey()},
            {currency, TCurrencyConstants::ExchangeRateDecimalPlacesKey()},
            {common, TCommonConstants::RegularProductQualifierKey()},
            {common, TCommonConstants::DiscountQualifierKey()},
            {common, TCommonConstants::ValueAddedTaxVATIdKey()}};
}

// Come with the settings every window base reads: the dialogs' creation needs no statement of its own.
const bool orderDocumentSettingsDeclared = [] {
    // Runs once, when this file's statics are initialised; the bool exists only to make it run.
    for (const TConfigKey& key : OrderDocumentSettings())
        TWindowOpen::DeclareSetting(key.szObjectId, key.szConfigId);
    return true;
}();
}  // namespace

TDialogEditOrderDocument::TDialogEditOrderDocument(const QString& name, const QString& entryKey, const QString& title,
                                                   int mode)
    : TDialogEditDocument(name, entryKey, title, mode, kOrderDocumentFields, &kOrderDocumentLineFields)
{
    // The texts of both base forms are added before the controls are built.
    AddBaseTexts(QStringLiteral("DialogEditCustomDocument"));
    AddBaseTexts(QStringLiteral("DialogEditOrderDocument"));
    // The header is built first, then the tab control with the lines page and the miscellaneous
    // page.
    BuildHeader();
    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    tsItems = NewNamed<QWidget>(PageControl, "tsItems");
    tsMiscellaneous = NewNamed<QWidget>(PageControl, "tsMiscellaneous");
    PageControl->addTab(tsItems, QStringLiteral("tsItems"));
    PageControl->addTab(tsMiscellaneous, QStringLiteral("tsMiscellaneous"));
    BodyLayout()->addWidget(PageControl, 1);
    BuildItems();
    BuildMiscellaneous();
    resize(1000, 720);

    // Loaded in this order: the customer before its currency, the currency before the stored rates.
    Bind(edDocumentId, &TEntryOrderDocument::Key);
    Bind(dateDate, &TEntryOrderDocument::dtmDate);
    Bind(edReferenceId, &TEntryOrderDocument::szReferenceId);
    Bind(edEmployeeId, &TEntryOrderDocument::szEmployeeId);
    Bind(edEmployeeName, &TEntryOrderDocument::szEmployeeName);
    Bind(edDocumentStatus, &TEntryOrderDocument::szStatusId);
    Bind(checkIsReturn, &TEntryOrderDocument::isReturn);
    Bind(edSecondPartyId, &TEntryOrderDocument::szCustomerId);
    Bind(edSecondPartyName, &TEntryOrderDocument::szCustomerName);
    Bind(edDeliverTo, &TEntryOrderDocument::szDeliverTo);
    Bind(memoDeliveryAddress, &TEntryOrderDocument::szDeliveryAddress);
    Bind(edNotifyPartyId, &TEntryOrderDocument::szNotifyParty);
    Bind(memoNotifyPartyAddress, &TEntryOrderDocument::szNotifyPartyAddress);
    Bind(dateDeliveryDate, &TEntryOrderDocument::dtmDeliveryDate);
    Bind(edPaymentTermId_DropDownList, &TEntryOrderDocument::szPaymentTermId);
    Bind(edCurrencyId_DropdownList, &TEntryOrderDocument::szCurrencyId);
    Bind(edExchangeRate, &TEntryOrderDocument::decExchangeRate);
    Bind(edTaxationExchangeRate, &TEntryOrderDocument::decTaxationExchangeRate);
    Bind(edOrderTermId, &TEntryOrderDocument::szOrderTermId);
    Bind(edShippingMethodId_DropDownList, &TEntryOrderDocument::szShippingMethodId);
    Bind(edConditionId, &TEntryOrderDocument::szConditionId);
    Bind(edFreeDemurrage, &TEntryOrderDocument::intFreeDemurrage);
    Bind(edPortId, &TEntryOrderDocument::szPortId);
    Bind(memoShippingMarks, &TEntryOrderDocument::szShippingMarks);
    Bind(memoRemarks, &TEntryOrderDocument::szRemarks);

    // Managers stay null without a factory; the settings and lists below are read only when a
    // factory and a user exist.
    if (IFactoryObject* factory = Factory()) {
        CurrencyManager = factory->Get<ICurrency>(TCurrencyConstants::ManagerClassName());
        ConfigurationManager = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        ProductManager = factory->Get<IProduct>(TProductConstants::ManagerClassName());
        PaymentTermManager = factory->Get<IPaymentTerm>(TPaymentTermConstants::ManagerClassName());
        ShippingMethodManager = factory->Get<IShippingMethod>(TShippingMethodConstants::ManagerClassName());
        TaxManager = factory->Get<ITax>(TTaxConstants::ManagerClassName());
        CustomerManager = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());
        StockManager = factory->Get<IStock>(TStockConstants::ManagerClassName());
    }
    // Handlers are wired before PrepareDialog fills the pick lists, so those fills rely on
    // fSettingCurrency to stay quiet.
    Connect();
    if (Factory() && CurrentUser())
        Attempt([this] {
            LoadSettings();
            PrepareDialog();
            // A stored document brings its own rate, which replaces this one when it loads.
            if (IsAddMode())
                LoadVatRate();
        });
    BrowserFrame = FindBrowserFrame();
}

TDialogEditOrderDocument::~TDialogEditOrderDocument() = default;

// ---- building

void TDialogEditOrderDocument::BuildHeader()
{
    lblDocumentId = NewNamed<QLabel>(this, "lblDocumentId");
    edDocumentId = NewNamed<QLineEdit>(this, "edDocumentId");
    // The id is never typed: a new document shows NewDocumentIdText and a stored one shows its
    // key.
    edDocumentId->setReadOnly(true);
    lblDate = NewNamed<QLabel>(this, "lblDate");
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    lblReferenceId = NewNamed<QLabel>(this, "lblReferenceId");
    edReferenceId = NewNamed<TButtonEdit>(this, "edReferenceId");
    lblEmployee = NewNamed<QLabel>(this, "lblEmployee");
    edEmployeeId = NewNamed<TButtonEdit>(this, "edEmployeeId");
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    edEmployeeName->setReadOnly(true);
    lblDocumentStatus = NewNamed<QLabel>(this, "lblDocumentStatus");
    edDocumentStatus = NewNamed<QLineEdit>(this, "edDocumentStatus");
    edDocumentStatus->setReadOnly(true);
    checkIsReturn = NewNamed<QCheckBox>(this, "checkIsReturn");
    lblSecondParty = NewNamed<QLabel>(this, "lblSecondParty");
    edSecondPartyId = NewNamed<TButtonEdit>(this, "edSecondPartyId");
    edSecondPartyName = NewNamed<QLineEdit>(this, "edSecondPartyName");
    edSecondPartyName->setReadOnly(true);
    edDeliverTo = NewNamed<QLineEdit>(this, "edDeliverTo");
    memoDeliveryAddress = NewNamed<QPlainTextEdit>(this, "memoDeliveryAddress");
    edNotifyPartyId = NewNamed<QLineEdit>(this, "edNotifyPartyId");
    memoNotifyPartyAddress = NewNamed<QPlainTextEdit>(this, "memoNotifyPartyAddress");
    // Both address memos are kept to a few lines in the header.
    for (QPlainTextEdit* memo : {memoDeliveryAddress, memoNotifyPartyAddress})
        memo->setMaximumHeight(56);
    dateDeliveryDate = NewNamed<TDateEdit>(this, "dateDeliveryDate");
    edPaymentTermId_DropDownList = NewNamed<TPickEdit>(this, "edPaymentTermId_DropDownList");
    edPaymentTermId_DropDownList->SetDropDownList(true);
    checkUseReference = NewNamed<QCheckBox>(this, "checkUseReference");

    auto* left = new QFormLayout;
    auto* employee = new QHBoxLayout;
    employee->addWidget(edEmployeeId, 1);
    employee->addWidget(edEmployeeName, 2);
    left->addRow(lblEmployee, employee);
    auto* party = new QHBoxLayout;
    party->addWidget(edSecondPartyId, 1);
    party->addWidget(edSecondPartyName, 2);
    left->addRow(lblSecondParty, party);
    AddCaptionedRow(left, edDeliverTo);
    AddCaptionedRow(left, memoDeliveryAddress);
    AddCaptionedRow(left, edNotifyPartyId);
    AddCaptionedRow(left, memoNotifyPartyAddress);
    auto* right = new QFormLayout;
    right->addRow(lblDocumentId, edDocumentId);
    right->addRow(lblDocumentStatus, edDocumentStatus);
    right->addRow(lblDate, dateDate);
    AddCaptionedRow(right, dateDeliveryDate);
    right->addRow(lblReferenceId, edReferenceId);
    AddCaptionedRow(right, edPaymentTermId_DropDownList);
    right->addRow(QString(), checkUseReference);
    right->addRow(QString(), checkIsReturn);
    auto* header = new QHBoxLayout;
    header->addLayout(left, 3);
    header->addLayout(right, 2);
    BodyLayout()->addLayout(header);

    // The print button and its spacer start hidden; a derived dialog shows the button, and
    // CreateForm then shows the spacer with it.
    auto* spacer = NewNamed<QFrame>(pnlAction, "bvlSpacer");
    spacer->setFrameShape(QFrame::VLine);
    bPrint = NewNamed<QPushButton>(pnlAction, "bPrint");
    bPrint->setAutoDefault(false);
    bPrint->hide();
    spacer->hide();
    // Both go to the front of the action panel, but only when that panel is laid out in a row.
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        actions->insertWidget(0, bPrint);
        actions->insertWidget(1, spacer);
    }
}

void TDialogEditOrderDocument::BuildItems()
{
    auto* page = new QVBoxLayout(tsItems);
    edCurrencyId_DropdownList = NewNamed<TPickEdit>(tsItems, "edCurrencyId_DropdownList");
    edCurrencyId_DropdownList->SetDropDownList(true);
    checkUseBaseCurrency = NewNamed<QCheckBox>(tsItems, "checkUseBaseCurrency");
    edExchangeRate = NewNamed<TFloatEdit>(tsItems, "edExchangeRate");
    edOriginalExchangeRate = NewNamed<TFloatEdit>(tsItems, "edOriginalExchangeRate");
    edOriginalExchangeRate->setReadOnly(true);
    edTaxationExchangeRate = NewNamed<TFloatEdit>(tsItems, "edTaxationExchangeRate");
    edOriginalTaxationExchangeRate = NewNamed<TFloatEdit>(tsItems, "edOriginalTaxationExchangeRate");
    edOriginalTaxationExchangeRate->setReadOnly(true);
    auto* currency = new QHBoxLayout;
    auto* pick = new QFormLayout;
    AddCaptionedRow(pick, edCurrencyId_DropdownList);
    pick->addRow(checkUseBaseCurrency);
    auto* rates = new QFormLayout;
    AddCaptionedRow(rates, edExchangeRate);
    AddCaptionedRow(rates, edOriginalExchangeRate);
    auto* taxRates = new QFormLayout;
    AddCaptionedRow(taxRates, edTaxationExchangeRate);
    AddCaptionedRow(taxRates, edOriginalTaxationExchangeRate);
    currency->addLayout(pick);
    currency->addLayout(rates);
    currency->addLayout(taxRates);
    currency->addStretch(1);
    page->addLayout(currency);

    dbgItems = NewNamed<TLineGrid>(tsItems, "dbgItems");
    // The table holds more fields than the grid shows (order id, workplace, document id, VAT flag,
    // category list, item reference, stock price), so a loaded line keeps them until SaveDocument
    // reads the row back.
    for (const auto& [field, type] : std::initializer_list<std::pair<QString, TFieldType>>{
             {QStringLiteral("intOrderId"), TFieldType::Integer},
             {QStringLiteral("szWorkplaceId"), TFieldType::String},
             {QStringLiteral("szDocumentId"), TFieldType::String},
             {kStockId, TFieldType::Integer},
             {kProductId, TFieldType::String},
             {kProductName, TFieldType::String},
             {kLotId, TFieldType::String},
             {kQty, TFieldType::Float},
             {kUomClassId, TFieldType::String},
             {kUomId, TFieldType::String},
             {kUnitPrice, TFieldType::Decimal},
             {kCurrencyId, TFieldType::String},
             {kRate, TFieldType::Float},
             {kAmount, TFieldType::Decimal},
             {kCategoryItems, TFieldType::String},
             {kVATSubject, TFieldType::Boolean},
             {QStringLiteral("intItemReferenceId"), TFieldType::Integer},
             {QStringLiteral("decStockPrice"), TFieldType::Decimal}})
        tbmItems.AddField(field, type);
    // The line's own steps run before the base counts the totals of a changed cell.
    connect(dbgItems->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // A change over a range of cells, or any change while loading, is ignored: only a
                // one-cell edit runs a line step, with the model column mapped to its field name.
                if (IsLoading() || from.column() != to.column() || from.row() != to.row())
                    return;
                ItemCellChanged(from.row(), dbgItems->Columns()[from.column()]->FieldName());
            });
    SetLines(dbgItems, &tbmItems);
    dbgItems->SetDataSet(&tbmItems);
    dbgItems->AddColumn(kStockId, kStockId, TLineColumnKind::Button);
    dbgItems->AddColumn(kProductId, kProductId, TLineColumnKind::Button);
    dbgItems->AddColumn(kProductName, kProductName, TLineColumnKind::Text)->ReadOnly = true;
    dbgItems->AddColumn(kLotId, kLotId, TLineColumnKind::Button);
    // Quantities show 4 decimals.
    dbgItems->AddColumn(kQty, kQty, TLineColumnKind::Float)->Decimals = 4;
    dbgItems->AddColumn(kUomClassId, kUomClassId, TLineColumnKind::Text)->ReadOnly = true;
    dbgItems->AddColumn(kUomId, kUomId, TLineColumnKind::Text)->ReadOnly = true;
    dbgItems->AddColumn(kCurrencyId, kCurrencyId, TLineColumnKind::Text)->ReadOnly = true;
    dbgItems->AddColumn(kUnitPrice, kUnitPrice, TLineColumnKind::Money);
    // The last price given shows beside the unit price in the documents that offer it.
    auto* lastPrice =
        dbgItems->AddColumn(QStringLiteral("decLastPrice"), QStringLiteral("decLastPrice"), TLineColumnKind::Money);
    lastPrice->ReadOnly = true;
    lastPrice->ReadOnlyLook = true;
    // The amount is worked out from quantity and price and is never typed.
    dbgItems->AddColumn(kAmount, kAmount, TLineColumnKind::Money)->ReadOnly = true;
    for (const QString& field : {kProductName, kUomId, kCurrencyId, kUnitPrice, kAmount})
        ItemColumn(field)->ReadOnlyLook = true;
    dbgItems->SetColumnVisible(kUomClassId, false);
    dbgItems->SetColumnVisible(QStringLiteral("decLastPrice"), false);
    // The grid's summary row adds up quantity and amount.
    dbgItems->SetSummaries({{kQty}, {kAmount}});
    dbgItems->SetNewItemRow(true);
    // The grid starts disabled: edCurrencyIdChange enables it once a currency is picked, or at
    // once for a document without currency.
    dbgItems->setEnabled(false);
    page->addWidget(dbgItems, 1);
    navItems = NewNamed<TLineNavigator>(tsItems, "navItems");
    navItems->SetGrid(dbgItems);
    page->addWidget(navItems);
    BindColumn(kProductId, &TEntryDocumentItem::szProductId);
    BindColumn(kProductName, &TEntryDocumentItem::szProductName);
    BindColumn(kQty, &TEntryDocumentItem::decQty);
    BindColumn(kUomId, &TEntryDocumentItem::szUomId);

    auto* totals = new QHBoxLayout;
    auto* first = new QFormLayout;
    auto* second = new QFormLayout;
    edAmount_Resume = NewNamed<TCurrencyEdit>(tsItems, "edAmount_Resume");
    edDiscount_Resume = NewNamed<TCurrencyEdit>(tsItems, "edDiscount_Resume");
    edTaxBases_Resume = NewNamed<TCurrencyEdit>(tsItems, "edTaxBases_Resume");
    edTax_Resume = NewNamed<TCurrencyEdit>(tsItems, "edTax_Resume");
    edTotalAmount_Resume = NewNamed<TCurrencyEdit>(tsItems, "edTotalAmount_Resume");
    edBaseTotalAmount_Resume = NewNamed<TCurrencyEdit>(tsItems, "edBaseTotalAmount_Resume");
    // The first three totals fill the first column and the last three the second.
    int n = 0;
    for (TCurrencyEdit* e : {edAmount_Resume, edDiscount_Resume, edTaxBases_Resume, edTax_Resume, edTotalAmount_Resume,
                             edBaseTotalAmount_Resume}) {
        e->setReadOnly(true);
        AddCaptionedRow(n++ < 3 ? first : second, e);
    }
    totals->addStretch(1);
    totals->addLayout(first);
    totals->addLayout(second);
    page->addLayout(totals);
}

void TDialogEditOrderDocument::BuildMiscellaneous()
{
    auto* form = new QFormLayout(tsMiscellaneous);
    edOrderTermId = NewNamed<TPickEdit>(tsMiscellaneous, "edOrderTermId");
    edShippingMethodId_DropDownList = NewNamed<TPickEdit>(tsMiscellaneous, "edShippingMethodId_DropDownList");
    edShippingMethodId_DropDownList->SetDropDownList(true);
    edConditionId = NewNamed<TPickEdit>(tsMiscellaneous, "edConditionId");
    edFreeDemurrage = NewNamed<QLineEdit>(tsMiscellaneous, "edFreeDemurrage");
    edPortId = NewNamed<TPickEdit>(tsMiscellaneous, "edPortId");
    memoShippingMarks = NewNamed<QPlainTextEdit>(tsMiscellaneous, "memoShippingMarks");
    memoRemarks = NewNamed<QPlainTextEdit>(tsMiscellaneous, "memoRemarks");
    for (QWidget* w : std::initializer_list<QWidget*>{edOrderTermId, edShippingMethodId_DropDownList, edConditionId,
                                                      edFreeDemurrage, edPortId, memoShippingMarks, memoRemarks})
        AddCaptionedRow(form, w);
}

void TDialogEditOrderDocument::Connect()
{
    connect(bPrint, &QPushButton::clicked, this, &TDialogEditOrderDocument::bPrintClick);
    // Typing an employee id looks up the name; loads, and the fills done under fSettingParty by
    // ShowHeader and RestoreHeaderState, set the name themselves and are skipped. An empty id or
    // no factory leaves the name empty.
    connect(edEmployeeId, &QLineEdit::textChanged, this, [this](const QString& id) {
        if (IsLoading() || fSettingParty)
            return;
        Attempt([&] {
            QString name;
            if (auto* employees =
                    Factory() ? Factory()->Get<IEmployee>(TEmployeeConstants::ManagerClassName()) : nullptr;
                employees && !id.trimmed().isEmpty())
                employees->GetEmployeeName(id.trimmed(), name);
            edEmployeeName->setText(name);
        });
    });
    // The customer id works the same way and then asks for the customer's currency through
    // edSecondPartyIdChange.
    connect(edSecondPartyId, &QLineEdit::textChanged, this, [this](const QString& id) {
        if (IsLoading() || fSettingParty)
            return;
        Attempt([&] {
            // The name as the id is typed: a customer that is not found leaves it empty.
            edSecondPartyName->setText(id.trimmed().isEmpty() || !CustomerManager
                                           ? QString()
                                           : CustomerManager->GetCustomerName(id.trimmed()));
            edSecondPartyIdChange();
        });
    });
    OnExit(edSecondPartyId, [this] { edSecondPartyIdExit(); });
    // Currency changes made by the code itself set fSettingCurrency and run no change step.
    connect(edCurrencyId_DropdownList, &QComboBox::currentTextChanged, this, [this] {
        if (!IsLoading() && !fSettingCurrency)
            Attempt([this] { edCurrencyIdChange(); });
    });
    // The base-currency box is guarded only by fSettingCurrency, not by loading.
    connect(checkUseBaseCurrency, &QCheckBox::toggled, this, [this] {
        if (!fSettingCurrency)
            Attempt([this] { checkUseBaseCurrencyChange(); });
    });
    // A typed rate counts the totals again at once; a rate left at 0 gets a proposal on exit.
    connect(edExchangeRate, &TFloatEdit::valueChanged, this, [this] {
        if (!IsLoading())
            edExchangeRateChange();
    });
    OnExit(edExchangeRate, [this] { edExchangeRateExit(); });
    connect(edTaxationExchangeRate, &TFloatEdit::valueChanged, this, [this] {
        if (!IsLoading())
            edTaxationExchangeRateChange();
    });
    // Only an editable, valid date proposes new rates.
    connect(dateDate, &TDateEdit::dateChanged, this, [this] {
        if (!IsLoading() && !dateDate->isReadOnly() && dateDate->Date().isValid())
            Attempt([this] { dateDateChange(); });
    });
    OnExit(dateDate, [this] { dateDateExit(dateDate); });
    OnExit(dateDeliveryDate, [this] { dateDateExit(dateDeliveryDate); });
    connect(checkIsReturn, &QCheckBox::toggled, this, [this] {
        if (!IsLoading())
            Attempt([this] { checkIsReturnChange(); });
    });
    connect(checkUseReference, &QCheckBox::toggled, this, [this] {
        if (!IsLoading())
            Attempt([this] { checkUseReferenceChange(); });
    });
    OnExit(edReferenceId, [this] { edReferenceIdExit(); });
    // Deleting a line counts the totals again; moving through the lines keeps LookupAdditional on
    // the current product.
    dbgItems->AfterDelete = [this] { tbmItemsAfterPost(); };
    dbgItems->AfterScroll = [this](TMemTable&) { tbmItemsAfterScroll(); };
}

// The six values come in the order of OrderDocumentSettings; a decimal-places setting that is not
// a number falls back to 4, so "" gives 4 and " 6 " gives 6.
void TDialogEditOrderDocument::LoadSettings()
{
    const QStringList settings = WindowSettings(ConfigurationManager, UserWorkplace(), OrderDocumentSettings());
    CurrencyViewFormat = settings.value(0);
    ExchangeRateFormat = settings.value(1);
    bool ok = false;
    ExchangeRateDecimals = settings.value(2).trimmed().toInt(&ok);
    if (!ok)
        ExchangeRateDecimals = 4;
    RegularProductQualifier = settings.value(3).trimmed();
    DiscountQualifier = settings.value(4).trimmed();
    VatId = settings.value(5).trimmed();
}

void TDialogEditOrderDocument::PrepareDialog()
{
    // A new document's delivery date starts as today.
    if (IsAddMode())
        dateDeliveryDate->SetDate(QDate::currentDate());
    PageControl->setCurrentIndex(0);
    // Without a base currency the symbol is empty.
    const QString baseSymbol = BaseCurrency ? BaseCurrency->szSymbol : QString();
    for (TFloatEdit* rate :
         {edExchangeRate, edOriginalExchangeRate, edTaxationExchangeRate, edOriginalTaxationExchangeRate}) {
        if (!ExchangeRateFormat.isEmpty())
            rate->SetDisplayFormat(ExchangeRateFormat);
        rate->SetDecimalPlaces(ExchangeRateDecimals);
    }
    // Both total edits get the base symbol here; edCurrencyIdChange later gives the document total
    // its own currency's symbol, while the base total keeps this one.
    for (TCurrencyEdit* e : {edTotalAmount_Resume, edBaseTotalAmount_Resume})
        e->SetDisplayFormat(THelper::PrefixList(CurrencyViewFormat, baseSymbol, true));
    auto* history = Factory()->Get<IInputHistory>(TInputHistoryConstants::ManagerClassName());
    THelper::FillInputHistories(this, {edOrderTermId, edConditionId, edPortId}, history);
    const QString wp = UserWorkplace();
    THelper::FillPickEdit(edPaymentTermId_DropDownList, PaymentTermManager->GetPairEntries(wp).get(), false);
    THelper::FillPickEdit(edShippingMethodId_DropDownList, ShippingMethodManager->GetPairEntries(wp).get(), false);
    // The list is filled with fSettingCurrency up, so the filling runs no currency step; index -1
    // leaves no currency picked.
    fSettingCurrency = true;
    edCurrencyId_DropdownList->clear();
    // Only the currency manager's writes change the list: it is kept with the session's facts.
    if (const auto ids = TWindowOpen::Kept<QStringList>(TWindowOpen::CurrencyIdsKey(), [this] {
            return std::shared_ptr<const QStringList>(CurrencyManager->GetListCurrencyId());
        }))
        edCurrencyId_DropdownList->addItems(*ids);
    edCurrencyId_DropdownList->setCurrentIndex(-1);
    fSettingCurrency = false;
    // The pick edits start with no text, so a new document has no term, condition or port until
    // one is chosen.
    for (TPickEdit* edit :
         {edOrderTermId, edConditionId, edPortId, edPaymentTermId_DropDownList, edShippingMethodId_DropDownList})
        edit->ClearText();
    // Runs the reference step once, so the locks, the lines and the return columns match the
    // checkboxes as built.
    checkUseReferenceChange();
}

// VatRate keeps its value when no VAT id is set, there is no tax manager, or the tax is not found.
void TDialogEditOrderDocument::LoadVatRate()
{
    // Only the tax manager's writes change a tax: the row is kept with the session's facts.
    if (!VatId.isEmpty() && TaxManager)
        if (const auto tax = TWindowOpen::Kept<TEntryTax>(TWindowOpen::TaxKey(VatId), [this] {
                return std::shared_ptr<const TEntryTax>(TaxManager->GetEntry(VatId));
            }))
            VatRate = tax->decValue;
}

void TDialogEditOrderDocument::LoadTexts()
{
    TDialogEditDocument::LoadTexts();
    // This is the placeholder a new document shows as its id; derived dialogs compare the id edit
    // with it.
    NewDocumentIdText = FormTexts().Value(QStringLiteral("Caption__DocumentIdNew"));
}

void TDialogEditOrderDocument::CreateForm()
{
    TDialogEditDocument::CreateForm();
    dbgItems->SetCaptions(FormTexts());
    dbgItems->SetNumberFormat(FormatNumber);
    navItems->SetTexts(FormTexts());
    // The inputs were cleared for the mode: the new document's defaults come now.
    if (IsAddMode()) {
        dateDate->SetDate(QDate::currentDate());
        dateDeliveryDate->SetDate(QDate::currentDate());
        edDocumentId->setText(NewDocumentIdText);
        edDocumentStatus->setText(TDocumentStatusConstants::StatusQueue());
    }
    // The return flag can be changed only on a new document.
    checkIsReturn->setEnabled(IsAddMode());
    if (auto* spacer = pnlAction->findChild<QFrame*>(QStringLiteral("bvlSpacer")))
        spacer->setVisible(!bPrint->isHidden());
    // The derived dialog's step runs last, after the texts and the defaults.
    FormCreated();
}

QString TDialogEditOrderDocument::UserWorkplace() const
{
    // Empty when no user is signed in, and the managers then get an empty workplace.
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

bool TDialogEditOrderDocument::LineContains(const QString& categoryList, const QString& qualifier)
{
    // A throwaway item lets ContainsText test a bare category list; CalculateTotals uses it to
    // tell discount lines from the rest.
    TEntryDocumentItem line;
    line.szCategoryItemIdList = categoryList;
    return line.ContainsText(qualifier);
}

TLineGridColumn* TDialogEditOrderDocument::ItemColumn(const QString& field) const
{
    return dbgItems->Column(field);
}

bool TDialogEditOrderDocument::IsBaseCurrency(const QString& currencyId) const
{
    // The comparison ignores case, so "usd" matches a base "USD"; an empty id or a missing base
    // currency never matches.
    return BaseCurrency && !currencyId.isEmpty() &&
           currencyId.compare(BaseCurrency->szCurrencyId, Qt::CaseInsensitive) == 0;
}

QString TDialogEditOrderDocument::CurrencyId() const
{
    // Empty while no currency is picked.
    return edCurrencyId_DropdownList->Text().trimmed();
}

// ---- lines

void TDialogEditOrderDocument::ItemCellChanged(int row, const QString& field)
{
    // The grid row is 0-based and the table's record numbers are 1-based, so row 0 is record 1;
    // edits while handlers are off (the table being filled) or outside the table are ignored.
    if (!fItemHandlersOn || row < 0 || row >= tbmItems.RecordCount())
        return;
    tbmItems.MoveTo(row + 1);
    Attempt([&] {
        // Stock and product ids run their lookups; quantity, price and rate count the line amount
        // again.
        if (field == kStockId)
            tbmItemsintStockIdChange();
        else if (field == kProductId)
            tbmItemsszProductIdChange();
        else if (field == kQty || field == kUnitPrice || field == kRate)
            tbmItemsdecQtyChange();
    });
    // The cursor is put back on the edited row after the step, and the grid is repainted to show
    // the fields it wrote.
    tbmItems.MoveTo(row + 1);
    dbgItems->View()->viewport()->update();
}

void TDialogEditOrderDocument::tbmItemsdecQtyChange()
{
    const double qty = tbmItems.FieldByName(kQty).AsFloat();
    const TAmount price = tbmItems.FieldByName(kUnitPrice).AsAmount();
    // This is the same LineAmount that CompleteLine applies at save, so the amount shown is the
    // amount stored.
    tbmItems.FieldByName(kAmount).SetAsAmount(TSalesOrder::LineAmount(qty, price));
}

void TDialogEditOrderDocument::tbmItemsszProductIdChange()
{
    // The row is remembered and taken again before any write, so the fields land on the edited
    // line even if the lookup moved the table.
    const int row = tbmItems.RecNo();
    const QString productId = tbmItems.FieldByName(kProductId).AsString().trimmed();
    LookupAdditional = productId;
    auto product = ProductManager && !productId.isEmpty() ? ProductManager->GetProduct(productId) : nullptr;
    tbmItems.MoveTo(row);
    // An unknown or empty product clears only the name; the other fields keep what they held.
    if (!product) {
        tbmItems.FieldByName(kProductName).SetAsString(QString());
        return;
    }
    tbmItems.FieldByName(kProductName).SetAsString(product->szProductName);
    // A new product sets the quantity to 1, except on a return, where the typed quantity stays.
    if (!checkIsReturn->isChecked())
        tbmItems.FieldByName(kQty).SetAsFloat(1);
    tbmItems.FieldByName(kUomClassId).SetAsString(product->szUomClassId);
    tbmItems.FieldByName(kUomId).SetAsString(LineUnitOf(*product));
    tbmItems.FieldByName(kVATSubject).SetAsBoolean(product->isVATSubject);
    tbmItems.FieldByName(kCategoryItems).SetAsString(THelper::ProductSpecText(*product));
}

void TDialogEditOrderDocument::tbmItemsintStockIdChange()
{
    const int row = tbmItems.RecNo();
    // Only ids that IsWholeNumber accepts are looked up: "abc" or "-1" clear the product id and
    // name, like a stock row that is not found.
    const QString stockId = tbmItems.FieldByName(kStockId).AsString().trimmed();
    LookupAdditional = stockId;
    std::unique_ptr<TEntryStock> stock;
    if (StockManager && IsWholeNumber(stockId))
        stock = StockManager->GetStock(stockId);
    tbmItems.MoveTo(row);
    if (!stock) {
        tbmItems.FieldByName(kProductId).SetAsString(QString());
        tbmItems.FieldByName(kProductName).SetAsString(QString());
        return;
    }
    // A stock row fills product, lot, stock price, unit price and its currency, plus a quantity of
    // 1 unless the order is a return.
    tbmItems.FieldByName(kProductId).SetAsString(stock->szProductId);
    tbmItems.FieldByName(kProductName).SetAsString(stock->szProductName);
    tbmItems.FieldByName(kLotId).SetAsString(stock->szLotId);
    tbmItems.FieldByName(QStringLiteral("decStockPrice")).SetAsAmount(stock->decStockPrice);
    if (!checkIsReturn->isChecked())
        tbmItems.FieldByName(kQty).SetAsFloat(1);
    tbmItems.FieldByName(kCurrencyId).SetAsString(stock->szStockPriceCurrencyId);
    tbmItems.FieldByName(kUnitPrice).SetAsAmount(stock->decStockPrice);
    tbmItems.FieldByName(kUomClassId).SetAsString(stock->szUomClassId);
    // Unit, VAT flag and category list come from the product, when it is found.
    if (auto product = ProductManager ? ProductManager->GetProduct(stock->szProductId) : nullptr) {
        tbmItems.MoveTo(row);
        tbmItems.FieldByName(kUomId).SetAsString(LineUnitOf(*product));
        tbmItems.FieldByName(kVATSubject).SetAsBoolean(product->isVATSubject);
        tbmItems.FieldByName(kCategoryItems).SetAsString(THelper::ProductSpecText(*product));
    }
}

void TDialogEditOrderDocument::tbmItemsAfterScroll()
{
    // Past the last line there is no current record to read.
    if (!tbmItems.Eof())
        LookupAdditional = tbmItems.FieldByName(kProductId).AsString();
}

void TDialogEditOrderDocument::CalculateTotals(TAmount& amount, TAmount& taxBase, TAmount& discount)
{
    // The sums are added to what the caller passes in, so callers pass fresh values; the cursor
    // goes back to where it was unless RecNo was 0 or below.
    const int position = tbmItems.RecNo();
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row + 1);
        const TAmount line = tbmItems.FieldByName(kAmount).AsAmount();
        // Example: lines of 100 (VAT subject), 40 (no VAT) and a discount line of -10 give an
        // amount of 140, a tax base of 100 and a discount of -10.
        if (LineContains(tbmItems.FieldByName(kCategoryItems).AsString(), DiscountQualifier)) {
            discount += line;
        } else {
            amount += line;
            if (tbmItems.FieldByName(kVATSubject).AsBoolean())
                taxBase += line;
        }
    }
    if (position > 0)
        tbmItems.MoveTo(position);
}

void TDialogEditOrderDocument::LinesChanged()
{
    tbmItemsAfterPost();
}

void TDialogEditOrderDocument::tbmItemsAfterPost()
{
    TAmount amount, taxBase, discount;
    CalculateTotals(amount, taxBase, discount);
    // Continuing that example: the discount shows as 10, the tax bases as 100 - 10 = 90, the tax
    // as 90 times VatRate rounded half to even, and the total as 140 - 10 + tax.
    const TAmount shownDiscount = Absolute(discount);
    const TAmount bases = taxBase - shownDiscount;
    const TAmount tax = bases.MultipliedHalfEven(VatRate);
    edAmount_Resume->SetValue(amount);
    edDiscount_Resume->SetValue(shownDiscount);
    edTaxBases_Resume->SetValue(bases);
    edTax_Resume->SetValue(tax);
    edTotalAmount_Resume->SetValue(amount - shownDiscount + tax);
    // The base-currency total follows every change of the document total.
    edTotalAmount_ResumeChange();
}

// The net amount converts at the exchange rate, the tax at the taxation rate.
void TDialogEditOrderDocument::edTotalAmount_ResumeChange()
{
    // The lines are summed again instead of reading the amount edits.
    TAmount amount, taxBase, discount;
    CalculateTotals(amount, taxBase, discount);
    const TAmount net = amount - Absolute(discount);
    // For example, a net of 130 at a rate of 2 and a tax of 9 at a taxation rate of 2.5 give 260 +
    // 22.5 = 282.5.
    edBaseTotalAmount_Resume->SetValue(net.MultipliedHalfEven(edExchangeRate->Value()) +
                                       edTax_Resume->Value().MultipliedHalfEven(edTaxationExchangeRate->Value()));
}

void TDialogEditOrderDocument::edTaxationExchangeRateChange()
{
    edTotalAmount_ResumeChange();
}

void TDialogEditOrderDocument::edExchangeRateChange()
{
    // In add mode the original rate follows the typed one; a stored document keeps the rate
    // ShowHeader put there.
    tbmItemsAfterPost();
    if (IsAddMode())
        edOriginalExchangeRate->SetValue(edExchangeRate->Value());
}

void TDialogEditOrderDocument::edExchangeRateExit()
{
    // Only a new document with an editable rate of exactly 0 gets proposals on exit; a failed
    // proposal leaves both rates at 0.
    if (!IsAddMode() || edExchangeRate->isReadOnly() || edExchangeRate->Value() != 0)
        return;
    double rate = 0, taxation = 0;
    Attempt([&] { ProposeRates(rate, taxation); });
    edExchangeRate->SetValue(rate);
    edTaxationExchangeRate->SetValue(taxation);
}

void TDialogEditOrderDocument::ProposeRates(double& rate, double& taxationRate)
{
    // Both rates are 0 when there is no currency, no base currency, no manager or no rate for the
    // date.
    rate = 0;
    taxationRate = 0;
    const QString currency = CurrencyId();
    if (currency.isEmpty() || !BaseCurrency || !CurrencyManager)
        return;
    if (IsBaseCurrency(currency)) {
        // The base currency converts 1 to 1.
        rate = taxationRate = 1;
        return;
    }
    if (auto found = CurrencyManager->GetEntryExchangeRate(UserWorkplace(), currency, BaseCurrency->szCurrencyId,
                                                           dateDate->Date())) {
        // The exchange rate is the midpoint of selling and buying, so 15,200 and 15,000 give
        // 15,100; the taxation rate is taken as it is.
        rate = (found->decSellingRate + found->decBuyingRate) / 2;
        taxationRate = found->decTaxationRate;
    }
}

// A new date proposes both rates again and replaces any typed ones.
void TDialogEditOrderDocument::dateDateChange()
{
    double rate = 0, taxation = 0;
    ProposeRates(rate, taxation);
    edExchangeRate->SetValue(rate);
    edTaxationExchangeRate->SetValue(taxation);
}

void TDialogEditOrderDocument::dateDateExit(TDateEdit* left)
{
    // A date edit that reads "0000-00-00" holds no date, and an editable one gets today's.
    if (!left->isReadOnly() && left->DateText() == QStringLiteral("0000-00-00"))
        left->SetDate(QDate::currentDate());
}

void TDialogEditOrderDocument::ResetItems()
{
    // The handler state is saved and restored, so a call made while handlers are already off
    // leaves them off; the totals are then counted for the empty table.
    const bool loading = fItemHandlersOn;
    fItemHandlersOn = false;
    tbmItems.EmptyTable();
    dbgItems->Reload();
    fItemHandlersOn = loading;
    tbmItemsAfterPost();
}

void TDialogEditOrderDocument::ClearQuantities()
{
    // The lines stay; only their quantities are set to 0, written to the table directly, without
    // the line steps.
    for (tbmItems.First(); !tbmItems.Eof(); tbmItems.Next())
        tbmItems.FieldByName(kQty).SetAsFloat(0);
    tbmItems.First();
    dbgItems->Reload();
}

void TDialogEditOrderDocument::ApplyUomType()
{
    // Each line with a known product gets the unit LineUnitOf gives; lines whose product is not
    // found keep theirs.
    for (int row = 1; row <= tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row);
        const QString productId = tbmItems.FieldByName(kProductId).AsString().trimmed();
        if (auto product = ProductManager && !productId.isEmpty() ? ProductManager->GetProduct(productId) : nullptr) {
            tbmItems.MoveTo(row);
            tbmItems.FieldByName(kUomId).SetAsString(LineUnitOf(*product));
        }
    }
    tbmItems.First();
    dbgItems->Reload();
}

void TDialogEditOrderDocument::AppendItem(const TEntryOrderDocumentItem& item)
{
    tbmItems.Append();
    // Only fields that kOrderDocumentItemFields lists and the table also has are copied; the rest
    // of the item is left out.
    for (const auto& f : kOrderDocumentItemFields.Fields())
        if (tbmItems.FindField(f.Column()))
            DocumentDialog::SetField(tbmItems.FieldByName(f.Column()), f.Get(item));
}

void TDialogEditOrderDocument::ShowItems(const TEntryOrderDocument& entry)
{
    // The line steps are turned off while the stored lines are appended.
    fItemHandlersOn = false;
    tbmItems.EmptyTable();
    // Every stored line but a discount one is a line of goods, whatever the qualifier settings say
    // now: a line left out here would be deleted by the next Save.
    for (const auto& item : entry.Items) {
        const auto* line = dynamic_cast<const TEntryOrderDocumentItem*>(item.get());
        if (line && !line->ContainsText(DiscountQualifier))
            AppendItem(*line);
    }
    // The cursor starts on the first line, and the totals are counted from the appended lines.
    tbmItems.First();
    dbgItems->Reload();
    tbmItemsAfterPost();
}

// ---- header

void TDialogEditOrderDocument::edCurrencyIdChange()
{
    const QString currency = CurrencyId();
    const bool isBase = IsBaseCurrency(currency);
    // The base currency's symbol came with the window; another one is kept with the session's facts.
    QString symbol;
    if (isBase && BaseCurrency)
        symbol = BaseCurrency->szSymbol;
    else if (!currency.isEmpty() && CurrencyManager)
        symbol = *TWindowOpen::Kept<QString>(TWindowOpen::CurrencySymbolKey(currency), [&] {
            return std::make_shared<const QString>(CurrencyManager->GetCurrencySymbol(currency));
        });
    fSettingCurrency = true;
    // The box is set with fSettingCurrency up, so its toggle handler does not run
    // checkUseBaseCurrencyChange back.
    checkUseBaseCurrency->setChecked(isBase);
    fSettingCurrency = false;
    // The rates are fixed for the base currency.
    edExchangeRate->setEnabled(!isBase);
    edTaxationExchangeRate->setEnabled(!isBase);
    // The document total and its parts show the picked currency's symbol.
    TotalFormat = THelper::PrefixList(CurrencyViewFormat, symbol, true);
    for (TCurrencyEdit* e : {edTotalAmount_Resume, edAmount_Resume, edTaxBases_Resume, edDiscount_Resume, edTax_Resume})
        e->SetDisplayFormat(TotalFormat);
    // A stored document shows its own rates (ShowHeader sets them next): nothing to propose.
    if (!fShowingStoredRates) {
        double rate = 0, taxation = 0;
        ProposeRates(rate, taxation);
        edExchangeRate->SetValue(rate);
        edTaxationExchangeRate->SetValue(taxation);
    }
    // The grid opens once a currency is picked, or at once when UsesCurrency is false.
    dbgItems->setEnabled(!UsesCurrency || !currency.isEmpty());
    // A document's lines belong to one currency.
    ResetItems();
}

void TDialogEditOrderDocument::checkUseBaseCurrencyChange()
{
    // Checked, the currency is fixed to the base currency; unchecked, it goes back to the
    // customer's currency.
    const bool use = checkUseBaseCurrency->isChecked();
    edCurrencyId_DropdownList->SetReadOnly(use);
    if (use && BaseCurrency)
        SetControlValue(edCurrencyId_DropdownList, BaseCurrency->szCurrencyId);
    else if (!use)
        edSecondPartyIdChange();
}

void TDialogEditOrderDocument::edSecondPartyIdChange()
{
    // A document without a currency takes none from its customer.
    if (!UsesCurrency)
        return;
    const QString id = edSecondPartyId->text().trimmed();
    // An empty id or no manager gives no currency.
    const QString currency = id.isEmpty() || !CustomerManager ? QString() : CustomerManager->GetCustomerCurrency(id);
    if (currency == CurrencyId()) {
        // The same currency again: its change step still runs, as a pick of it would.
        edCurrencyIdChange();
        return;
    }
    SetControlValue(edCurrencyId_DropdownList, currency);
}

void TDialogEditOrderDocument::edSecondPartyIdExit()
{
    // Runs only while the customer id is editable; an empty or unknown id changes nothing.
    if (edSecondPartyId->isReadOnly() || !CustomerManager)
        return;
    const QString id = edSecondPartyId->text().trimmed();
    auto customer = id.isEmpty() ? nullptr : CustomerManager->GetEntry(id);
    if (!customer)
        return;
    edSecondPartyName->setText(customer->szCustomerName);
    // Deliver-to takes the customer's name, and the delivery address takes the customer's address
    // text.
    edDeliverTo->setText(customer->szCustomerName);
    memoDeliveryAddress->setPlainText(THelper::CustomerAddressTextOf(*customer, true));
    // The customer's payment term is proposed only on a new document without a reference.
    if (IsAddMode() && !checkUseReference->isChecked())
        SetControlValue(edPaymentTermId_DropDownList, customer->szPaymentTermId);
}

void TDialogEditOrderDocument::checkIsReturnChange()
{
    // The columns are set for the flag first; switching either way then empties the lines.
    if (checkIsReturn->isChecked())
        ReturnChecked();
    else
        ReturnUnchecked();
    ResetItems();
}

void TDialogEditOrderDocument::SetRowsLocked(bool locked)
{
    // Locked rows show only the moving buttons; unlocked ones add delete.
    dbgItems->SetLocked(locked);
    if (locked)
        navItems->SetVisibleButtons(
            {TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext, TLineNavigator::nbLast});
    else
        navItems->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                     TLineNavigator::nbLast, TLineNavigator::nbDelete});
}

void TDialogEditOrderDocument::ReturnChecked()
{
    // A return names its products directly, so the stock id column is hidden.
    dbgItems->SetColumnVisible(kStockId, false);
    TLineGridColumn* product = ItemColumn(kProductId);
    // With a reference the products are fixed and the rows locked; without one, the product is
    // typed or looked up.
    if (checkUseReference->isChecked()) {
        product->ReadOnly = true;
        product->ButtonVisible = false;
        product->ReadOnlyLook = true;
        SetRowsLocked(true);
    } else {
        product->ReadOnly = false;
        product->ButtonVisible = true;
        product->ReadOnlyLook = false;
    }
    // On a return the lot is typed freely, with no lookup button.
    TLineGridColumn* lot = ItemColumn(kLotId);
    lot->ReadOnly = false;
    lot->ButtonVisible = false;
    lot->ReadOnlyLook = false;
    dbgItems->ColumnsChanged();
}

void TDialogEditOrderDocument::ReturnUnchecked()
{
    // Ordinary lines are chosen by stock id; product and lot then come from the stock row, so both
    // are read-only.
    dbgItems->SetColumnVisible(kStockId, true);
    for (const QString& field : {kProductId, kLotId}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = true;
        column->ButtonVisible = false;
        column->ReadOnlyLook = true;
    }
    dbgItems->ColumnsChanged();
}

void TDialogEditOrderDocument::SetKeyColumnsLook(bool locked)
{
    // When locked, product, lot and unit price are read-only and have no lookup buttons; when
    // unlocked, all are editable and have them.
    for (const QString& field : {kProductId, kLotId}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = locked;
        column->ButtonVisible = !locked;
        column->ReadOnlyLook = locked;
    }
    TLineGridColumn* price = ItemColumn(kUnitPrice);
    price->ReadOnly = locked;
    price->ReadOnlyLook = locked;
    dbgItems->ColumnsChanged();
}

void TDialogEditOrderDocument::LockReferencedFields()
{
    // The header fields a reference supplies become read-only, and the base-currency and return
    // boxes are disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{
             edEmployeeId, edSecondPartyId, dateDeliveryDate, edDeliverTo, memoDeliveryAddress, edNotifyPartyId,
             memoNotifyPartyAddress, edOrderTermId, edPaymentTermId_DropDownList, edShippingMethodId_DropDownList,
             edConditionId, edFreeDemurrage, edPortId, memoShippingMarks, edExchangeRate, edCurrencyId_DropdownList})
        THelper::SetReadOnly(control, true);
    checkUseBaseCurrency->setEnabled(false);
    checkIsReturn->setEnabled(false);
    SetKeyColumnsLook(true);
    SetRowsLocked(true);
    PrepareControls(this, false);
}

void TDialogEditOrderDocument::UnlockReferencedFields()
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             edEmployeeId, edSecondPartyId, dateDeliveryDate, edDeliverTo, memoDeliveryAddress, edNotifyPartyId,
             memoNotifyPartyAddress, edOrderTermId, edPaymentTermId_DropDownList, edShippingMethodId_DropDownList,
             edConditionId, edFreeDemurrage, edPortId, memoShippingMarks, edExchangeRate, edCurrencyId_DropdownList})
        THelper::SetReadOnly(control, false);
    checkUseBaseCurrency->setEnabled(true);
    // The return flag opens again only on a new document.
    checkIsReturn->setEnabled(IsAddMode());
    SetKeyColumnsLook(false);
    // Deleting an unlocked row asks first.
    dbgItems->ConfirmDelete = true;
    SetRowsLocked(false);
    PrepareControls(this, false);
}

// Without a derived step, a reference loads nothing.
void TDialogEditOrderDocument::LoadReference(const QString&) {}

void TDialogEditOrderDocument::checkUseReferenceChange()
{
    const bool use = checkUseReference->isChecked();
    // The reference edit is usable only while the box is checked.
    edReferenceId->setEnabled(use);
    if (use) {
        // Preparing the controls empties the edits: the number, the status and the reference stay.
        const QString number = edDocumentId->text();
        const QString status = edDocumentStatus->text();
        const QString reference = edReferenceId->text();
        LockReferencedFields();
        edDocumentId->setText(number);
        edDocumentStatus->setText(status);
        edReferenceId->setText(reference);
        ResetItems();
    } else {
        // Unchecking drops the reference, opens the header and sets the quantities to 0.
        edReferenceId->clear();
        UnlockReferencedFields();
        ClearQuantities();
    }
    // Either way the return step runs last: it sets the columns for the return flag and empties
    // the lines.
    checkIsReturnChange();
}

void TDialogEditOrderDocument::edReferenceIdExit()
{
    const QString reference = edReferenceId->text().trimmed();
    // A reference is loaded only on a new document whose reference edit is open and not empty.
    if (!reference.isEmpty() && IsAddMode() && !edReferenceId->isReadOnly())
        LoadReference(reference);
}

void TDialogEditOrderDocument::ReadHeader(TEntryOrderDocument& entry)
{
    // The workplace is the user's, and invalid dates become today.
    entry.szWorkplaceId = UserWorkplace();
    entry.szStatusId = edDocumentStatus->text().trimmed();
    entry.isReturn = checkIsReturn->isChecked();
    const QDate date = dateDate->Date().isValid() ? dateDate->Date() : QDate::currentDate();
    entry.dtmDate = date.startOfDay();
    entry.szReferenceId = edReferenceId->text().trimmed();
    entry.szEmployeeId = edEmployeeId->text().trimmed();
    entry.szUomTypeId = UomTypeId;
    const QDate delivery = dateDeliveryDate->Date().isValid() ? dateDeliveryDate->Date() : QDate::currentDate();
    entry.dtmDeliveryDate = delivery.startOfDay();
    entry.szDeliverTo = edDeliverTo->text().trimmed();
    entry.szDeliveryAddress = memoDeliveryAddress->toPlainText().trimmed();
    entry.szNotifyParty = edNotifyPartyId->text().trimmed();
    entry.szNotifyPartyAddress = memoNotifyPartyAddress->toPlainText().trimmed();
    entry.szCurrencyId = CurrencyId();
    entry.szOrderTermId = edOrderTermId->Text().trimmed();
    entry.szPaymentTermId = THelper::GetPickKey(edPaymentTermId_DropDownList).trimmed();
    entry.szShippingMethodId = THelper::GetPickKey(edShippingMethodId_DropDownList).trimmed();
    entry.szConditionId = edConditionId->Text().trimmed();
    entry.szPortId = edPortId->Text().trimmed();
    entry.szShippingMarks = memoShippingMarks->toPlainText().trimmed();
    entry.szRemarks = memoRemarks->toPlainText().trimmed();
    entry.decExchangeRate = edExchangeRate->Value();
    entry.decTaxationExchangeRate = edTaxationExchangeRate->Value();
    bool ok = false;
    // A free demurrage that is not a whole number is stored as 0, so "" and "3.5" both give 0.
    entry.intFreeDemurrage = edFreeDemurrage->text().trimmed().toInt(&ok);
    if (!ok)
        entry.intFreeDemurrage = 0;
    // The totals are taken from the edits that tbmItemsAfterPost last filled.
    entry.decTaxRate = VatRate;
    entry.decDiscount = edDiscount_Resume->Value();
    entry.decTaxBase = edTaxBases_Resume->Value();
    entry.decAmount = edAmount_Resume->Value();
}

void TDialogEditOrderDocument::CompleteDocument(TEntryOrderDocument& document)
{
    // ReadHeader is virtual, so a derived dialog's reading is used here too.
    ReadHeader(document);
}

void TDialogEditOrderDocument::CompleteLine(TEntryOrderDocumentItem& item, const TEntryOrderDocument& document)
{
    // Each line takes the document's workplace and key, and its amount is worked out again from
    // quantity and price.
    item.szWorkplaceId = document.szWorkplaceId;
    item.szDocumentId = document.Key;
    item.szProductId = item.szProductId.trimmed();
    item.szLotId = item.szLotId.trimmed();
    item.decAmount = TSalesOrder::LineAmount(item.decQty, item.decUnitPrice);
}

void TDialogEditOrderDocument::SaveDocument(TEntryOrderDocument& document)
{
    // The lines again as order lines, row by row, each completed.
    document.Items.clear();
    // Rows are read 1-based, in table order.
    for (int row = 1; row <= tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row);
        auto line = kOrderDocumentItemFields.FromRow(tbmItems);
        CompleteLine(*line, document);
        document.Items.push_back(std::move(line));
    }
    // In add mode the header state is kept before the store, for RestoreHeaderState to carry into
    // the next new document.
    if (IsAddMode())
        SaveHeaderState();
    StoreDocument(document);
}

void TDialogEditOrderDocument::LoadEntry()
{
    // A stored document's date, id and reference are fixed before the base loads it.
    dateDate->setReadOnly(true);
    edDocumentId->setReadOnly(true);
    edReferenceId->setReadOnly(true);
    TDialogEditDocument::LoadEntry();
}

void TDialogEditOrderDocument::DocumentLoaded(const TEntryOrderDocument& document)
{
    ShowHeader(document);
}

bool TDialogEditOrderDocument::IsReadOnlyDocument(const TEntryOrderDocument& document) const
{
    // A document in a finished status opens read-only.
    return DocumentDialog::IsFinishedStatus(document.szStatusId);
}

void TDialogEditOrderDocument::ShowHeader(const TEntryOrderDocument& entry)
{
    // fSettingParty keeps the id edits from looking up names while the entry's own names are set;
    // it is cleared at the end.
    fSettingParty = true;
    const bool dateReadOnly = dateDate->isReadOnly();
    // The date edit is opened just for the write and then closed again as it was.
    dateDate->setReadOnly(false);
    dateDate->SetDate(entry.dtmDate.date());
    dateDate->setReadOnly(dateReadOnly);
    edDocumentStatus->setText(entry.szStatusId);
    {
        // Signals are blocked, so setting the flag runs no return step, which would empty the
        // lines; the columns are set below instead.
        const QSignalBlocker block(checkIsReturn);
        checkIsReturn->setChecked(entry.isReturn);
    }
    edReferenceId->setText(entry.szReferenceId);
    edEmployeeId->setText(entry.szEmployeeId);
    edEmployeeName->setText(entry.szEmployeeName);
    UomTypeId = entry.szUomTypeId;
    // The lines' lookups offer only units of the document's type.
    LookupAdditionalEx = TSql::Text(UomTypeId);
    // A stored document can be saved again only while its status is not finished.
    if (!IsAddMode())
        bSave->setEnabled(!DocumentDialog::IsFinishedStatus(entry.szStatusId));
    {
        const QSignalBlocker block(checkUseReference);
        // The reference box is checked only when the dialog shows it and the entry has a
        // reference; it is blocked so the lock step does not run here.
        checkUseReference->setChecked(checkUseReference->isVisibleTo(this) && !entry.szReferenceId.isEmpty());
    }
    if (entry.isReturn)
        ReturnChecked();
    else
        ReturnUnchecked();
    const bool deliveryReadOnly = dateDeliveryDate->isReadOnly();
    dateDeliveryDate->setReadOnly(false);
    dateDeliveryDate->SetDate(entry.dtmDeliveryDate.date());
    dateDeliveryDate->setReadOnly(deliveryReadOnly);
    edDeliverTo->setText(entry.szDeliverTo);
    memoDeliveryAddress->setPlainText(entry.szDeliveryAddress);
    edNotifyPartyId->setText(entry.szNotifyParty);
    memoNotifyPartyAddress->setPlainText(entry.szNotifyPartyAddress);
    SetControlValue(edOrderTermId, entry.szOrderTermId);
    SetControlValue(edPaymentTermId_DropDownList, entry.szPaymentTermId);
    SetControlValue(edShippingMethodId_DropDownList, entry.szShippingMethodId);
    SetControlValue(edConditionId, entry.szConditionId);
    edFreeDemurrage->setText(QString::number(entry.intFreeDemurrage));
    SetControlValue(edPortId, entry.szPortId);
    memoShippingMarks->setPlainText(entry.szShippingMarks);
    memoRemarks->setPlainText(entry.szRemarks);
    VatRate = entry.decTaxRate;
    // The currency is set without its change handler; the step then runs once with
    // fShowingStoredRates up, so no rate is proposed, and it also empties the lines.
    fSettingCurrency = true;
    SetControlValue(edCurrencyId_DropdownList, entry.szCurrencyId);
    fSettingCurrency = false;
    {
        const QScopedValueRollback showing(fShowingStoredRates, true);
        edCurrencyIdChange();
    }
    // The stored rates win over the proposals; a document in the base currency is worth its amounts,
    // whatever rate an earlier version stored with it.
    const bool isBase = IsBaseCurrency(entry.szCurrencyId);
    const double rate = isBase ? 1 : entry.decExchangeRate;
    const double taxationRate = isBase ? 1 : entry.decTaxationExchangeRate;
    {
        // Signals are blocked so the rates' change handlers do not run while the stored values are
        // set.
        const QSignalBlocker a(edExchangeRate), b(edTaxationExchangeRate);
        edExchangeRate->SetValue(rate);
        edTaxationExchangeRate->SetValue(taxationRate);
    }
    tbmItemsAfterPost();  // the totals at the stored rates
    // The original rates show what the document was stored with.
    edOriginalExchangeRate->SetValue(rate);
    edOriginalTaxationExchangeRate->SetValue(taxationRate);
    // The base-currency box is open only on a new document without a reference and not in the base
    // currency.
    checkUseBaseCurrency->setEnabled(IsAddMode() && !checkUseReference->isChecked() && !isBase);
    // The customer is fixed on a stored or referenced document.
    THelper::SetReadOnly(edSecondPartyId, !IsAddMode() || checkUseReference->isChecked());
    // A stored document's currency cannot change.
    if (!IsAddMode())
        edCurrencyId_DropdownList->SetReadOnly(true);
    PrepareControls(this, false);
    fSettingParty = false;
}

void TDialogEditOrderDocument::SaveHeaderState()
{
    // Status, employee and terms are kept for the next new document; customer, lines and dates are
    // not.
    KeptStatus = edDocumentStatus->text().trimmed();
    KeptEmployeeId = edEmployeeId->text().trimmed();
    KeptEmployeeName = edEmployeeName->text().trimmed();
    KeptOrderTerm = edOrderTermId->Text().trimmed();
    KeptPaymentTerm = edPaymentTermId_DropDownList->Text().trimmed();
    KeptShippingMethod = edShippingMethodId_DropDownList->Text().trimmed();
    KeptCondition = edConditionId->Text().trimmed();
    KeptPort = edPortId->Text().trimmed();
}

void TDialogEditOrderDocument::RestoreHeaderState()
{
    // Set with fSettingParty up, so the kept name is not looked up again.
    fSettingParty = true;
    edDocumentStatus->setText(KeptStatus);
    edEmployeeId->setText(KeptEmployeeId);
    edEmployeeName->setText(KeptEmployeeName);
    fSettingParty = false;
    // The id goes back to the placeholder.
    edDocumentId->setText(NewDocumentIdText);
    edOrderTermId->SetText(KeptOrderTerm);
    edPaymentTermId_DropDownList->SetText(KeptPaymentTerm);
    edShippingMethodId_DropDownList->SetText(KeptShippingMethod);
    edConditionId->SetText(KeptCondition);
    edPortId->SetText(KeptPort);
    // The dates stay as they were, unless invalid, in which case they become today.
    if (!dateDate->Date().isValid())
        dateDate->SetDate(QDate::currentDate());
    if (!dateDeliveryDate->Date().isValid())
        dateDeliveryDate->SetDate(QDate::currentDate());
}

void TDialogEditOrderDocument::bPrintClick()
{
    // A failure while printing is handled by Attempt.
    Attempt([this] {
        RecordAction(bPrint);
        PrintDocument();
    });
    // Printing never closes the dialog.
    setResult(TModalResult::mrNone);
}
