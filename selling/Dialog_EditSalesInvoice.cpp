/*
 * Edits a sales invoice on top of the order-document dialog. When a new invoice is added, it takes
 * its customer, stock lines and sales-order discounts from a delivery order; without a reference,
 * lines are picked by stock row. Two tables feed the totals: the item lines, priced at the
 * negotiation exchange rate with a per-line selling profit, and the discount lines, whose amounts
 * CalculateTotals adds to the discount. Most edits end in tbmItemsAfterPost, which sums the
 * profit, proposes a deposit from the customer's balance for new non-return invoices, and derives
 * the totals. Saving rebuilds the invoice lines from both tables, and printing in add mode saves
 * first.
 */
#include "selling/Dialog_EditSalesInvoice.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceDepositBalance.h"
#include "documents/DocumentServices.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/Utils.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/InterfaceStockPrice.h"
#include "reference/InterfacePaymentTerm.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/ManagerSalesOrder.h"
#include "selling/PrintOut_SalesInvoice.h"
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
// Field names shared by the item and discount tables, their grid columns and every FieldByName
// lookup below.
const QString kStockId = QStringLiteral("intStockId");
const QString kProductId = QStringLiteral("szProductId");
const QString kProductName = QStringLiteral("szProductName");
const QString kLotId = QStringLiteral("szLotId");
const QString kQty = QStringLiteral("decQty");
const QString kUomClassId = QStringLiteral("szUomClassId");
const QString kUomId = QStringLiteral("szUomId");
const QString kUnitPrice = QStringLiteral("decUnitPrice");
const QString kAmount = QStringLiteral("decAmount");
const QString kStockPrice = QStringLiteral("decStockPrice");
const QString kSellingProfit = QStringLiteral("decSellingProfit");
const QString kCategoryItems = QStringLiteral("szCategoryItemIdList");
const QString kVATSubject = QStringLiteral("isVATSubject");
const QString kSOReference = QStringLiteral("intItemSOReferenceId");
// The discount grid's product column: its lookup offers discount products, not the lines' products.
const QString kDiscountProductColumn = QStringLiteral("szDiscountProductId");

// Returns b when the two are equal; used to cap a deposit by the amount it may pay.
TAmount Smaller(TAmount a, TAmount b)
{
    return a < b ? a : b;
}

// The selling profit of a line: (unit price - stock price) x quantity at the negotiation rate.
TAmount LineProfit(double qty, TAmount price, TAmount stockPrice, double rate)
{
    // The margin per unit goes through the same LineAmount and MultipliedHalfEven scaling that
    // PriceCurrentItem applies to the line amount, so a line's profit and amount are rounded
    // alike.
    return TSalesOrder::LineAmount(qty, price - stockPrice).MultipliedHalfEven(rate);
}
// The invoice's own settings, in the order LoadSettings takes them.
QList<TConfigKey> SalesInvoiceSettings()
{
    // The first three keys belong to the invoice manager and the fourth to the sales-order
    // manager. LoadSettings reads the results by position 0 to 3, so reordering this list changes
    // which member each value lands in.
    const QString owner = TSalesInvoiceConstants::ManagerClassName();
    return {{owner, TSalesInvoiceConstants::SellingProfitGroupsKey()},
            {owner, TSalesInvoiceConstants::ItemsUomTypeKey()},
            {owner, TSalesInvoiceConstants::DepositForTaxDefaultKey()},
            {TSalesOrderConstants::ManagerClassName(), TSalesOrderConstants::NegotiationExchangeRateTagKey()}};
}

// Come with the settings every window base reads.
const bool salesInvoiceSettingsDeclared = [] {
    // Runs once, when this file's statics are initialized, so the keys are declared before any
    // window reads its settings; the bool only exists to run the lambda.
    for (const TConfigKey& key : SalesInvoiceSettings())
        TWindowOpen::DeclareSetting(key.szObjectId, key.szConfigId);
    return true;
}();
}  // namespace

TDialogEditSalesInvoice::TDialogEditSalesInvoice(const QString& entryKey, const QString& title, int mode)
    : TDialogEditOrderDocument(QStringLiteral("DialogEditSalesInvoice"), entryKey, title, mode)
{
    bPrint->show();
    // The invoice controls and the discount page are built before HideUnstoredFields and before
    // InitializeForm at the end, so both work on the finished set of controls.
    BuildInvoiceControls();
    BuildDiscounts();
    HideUnstoredFields();
    BindColumn(kUnitPrice, &TEntryDocumentItem::decUnitPrice);
    BindColumn(kLotId, &TEntryDocumentItem::szLotId);
    dbgItems->SetColumnVisible(kUomClassId, false);
    // Without a factory every manager pointer stays null; the check below then also skips
    // LoadSettings.
    if (IFactoryObject* factory = Factory()) {
        DeliveryOrderManager = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
        SalesInvoiceManager = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
        SalesOrderManager = factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        StockPriceManager = factory->Get<IStockPrice>(TStockPriceConstants::ManagerClassName());
        DeliveryGoodManager = factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
        DepositBalanceManager = factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
    }
    // Settings need both the manager and a signed-in user. Without them the four setting strings
    // stay empty, which hides the profit column (ShowsProfit) and makes TaggedRate find no
    // negotiation rate.
    if (SalesInvoiceManager && CurrentUser())
        Attempt([this] { LoadSettings(); });
    InitializeForm();
}

TDialogEditSalesInvoice::~TDialogEditSalesInvoice() = default;

// ---- building

// An invoice keeps no delivery date, order term, shipping method, condition, free demurrage, port
// nor shipping marks: what was typed there would be lost on saving, so they are not offered.
void TDialogEditSalesInvoice::HideUnstoredFields()
{
    // Each caption is found by object name: the control's name loses the first of the prefixes
    // memo, date, ed that it starts with, and gets lbl in front. For example, edPortId gives
    // lblPortId and dateDeliveryDate gives lblDeliveryDate.
    for (QWidget* w : std::initializer_list<QWidget*>{dateDeliveryDate, edOrderTermId, edShippingMethodId_DropDownList,
                                                      edConditionId, edFreeDemurrage, edPortId, memoShippingMarks}) {
        w->hide();
        w->setEnabled(false);
        QString name = w->objectName();
        for (const char* prefix : {"memo", "date", "ed"})
            if (name.startsWith(QLatin1String(prefix))) {
                name = name.mid(int(strlen(prefix)));
                break;
            }
        if (auto* caption = findChild<QLabel*>(QStringLiteral("lbl") + name))
            caption->hide();
    }
}

void TDialogEditSalesInvoice::BuildInvoiceControls()
{
    // The tax invoice id, PO id and due date form a row of their own, inserted as the second item
    // of the body layout. The PO id and due date are read-only: LoadReference, ShowHeader and the
    // payment-term handler fill them.
    edTaxInvoiceId = NewNamed<QLineEdit>(this, "edTaxInvoiceId");
    edPOId = NewNamed<QLineEdit>(this, "edPOId");
    edPOId->setReadOnly(true);
    dateDueDate = NewNamed<TDateEdit>(this, "dateDueDate");
    dateDueDate->setReadOnly(true);
    auto* invoice = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edTaxInvoiceId, edPOId, dateDueDate}) {
        auto* form = new QFormLayout;
        AddCaptionedRow(form, w);
        invoice->addLayout(form);
    }
    BodyLayout()->insertLayout(1, invoice);

    // The rate, deposit and profit controls share one row on the items page. It is inserted as the
    // page layout's second item only when that layout is a QVBoxLayout.
    edNegotiationExchangeRate = NewNamed<TFloatEdit>(tsItems, "edNegotiationExchangeRate");
    edOriginalNegotiationExchangeRate = NewNamed<TFloatEdit>(tsItems, "edOriginalNegotiationExchangeRate");
    edOriginalNegotiationExchangeRate->setReadOnly(true);
    checkReciproc = NewNamed<QCheckBox>(tsItems, "checkReciproc");
    edDeposit_Resume = NewNamed<TCurrencyEdit>(tsItems, "edDeposit_Resume");
    edDeposit_Resume->setReadOnly(true);
    checkUseDepositForTax = NewNamed<QCheckBox>(tsItems, "checkUseDepositForTax");
    edSellingProfit_Resume = NewNamed<TCurrencyEdit>(tsItems, "edSellingProfit_Resume");
    edSellingProfit_Resume->setReadOnly(true);
    shapeSellingProfit = NewNamed<QFrame>(tsItems, "shapeSellingProfit");
    shapeSellingProfit->setFrameShape(QFrame::Box);
    lblSellingProfit = NewNamed<QLabel>(shapeSellingProfit, "lblSellingProfit");
    auto* row = new QHBoxLayout;
    auto* rate = new QFormLayout;
    AddCaptionedRow(rate, edNegotiationExchangeRate);
    AddCaptionedRow(rate, edOriginalNegotiationExchangeRate);
    rate->addRow(checkReciproc);
    auto* deposit = new QFormLayout;
    AddCaptionedRow(deposit, edDeposit_Resume);
    deposit->addRow(checkUseDepositForTax);
    auto* profit = new QFormLayout(shapeSellingProfit);
    profit->addRow(lblSellingProfit, edSellingProfit_Resume);
    row->addLayout(rate);
    row->addLayout(deposit);
    row->addWidget(shapeSellingProfit);
    row->addStretch(1);
    if (auto* page = qobject_cast<QVBoxLayout*>(tsItems->layout()))
        page->insertLayout(1, row);

    // The line's profit: a field of the line table only, never saved.
    tbmItems.AddField(kSellingProfit, TFieldType::Decimal);
    // The profit field is added before the table is opened. ShowItems and PriceCurrentItem fill
    // it, and SaveDocument copies only kOrderDocumentItemFields, so it never reaches a saved line.
    tbmItems.Open();
    auto* profitColumn = dbgItems->AddColumn(kSellingProfit, kSellingProfit, TLineColumnKind::Money);
    profitColumn->ReadOnly = true;
    profitColumn->ReadOnlyLook = true;
    // The footer sums quantity, amount and profit over the lines.
    dbgItems->SetSummaries({{kQty}, {kAmount}, {kSellingProfit}});
    dbgItems->Reload();

    // Each handler is skipped while the dialog loads, so showing a stored invoice does not
    // recompute its due date, deposit or rate.
    connect(edPaymentTermId_DropDownList, &QComboBox::currentTextChanged, this, [this] {
        if (!IsLoading())
            Attempt([this] { edPaymentTermId_DropDownListChange(); });
    });
    connect(checkUseDepositForTax, &QCheckBox::toggled, this, [this] {
        if (!IsLoading())
            Attempt([this] { checkUseDepositForTaxChange(); });
    });
    connect(checkReciproc, &QCheckBox::toggled, this, [this] {
        if (!IsLoading())
            Attempt([this] { checkReciprocChange(); });
    });
    // The rate is acted on when the edit is left, not on each keystroke, so typing a rate reprices
    // the lines only once.
    OnExit(edNegotiationExchangeRate, [this] { Attempt([this] { edNegotiationExchangeRateExit(); }); });
}

void TDialogEditSalesInvoice::BuildDiscounts()
{
    // The discount lines get their own page, placed as the second tab right after the items.
    tsDiscounts = NewNamed<QWidget>(PageControl, "tsDiscounts");
    PageControl->insertTab(1, tsDiscounts, QStringLiteral("tsDiscounts"));
    auto* page = new QVBoxLayout(tsDiscounts);
    dbgDiscounts = NewNamed<TLineGrid>(tsDiscounts, "dbgDiscounts");
    // intOrderId holds the key of a stored discount line. szWorkplaceId and szDocumentId carry its
    // document, and intItemSOReferenceId links it to its sales-order line.
    for (const auto& [field, type] :
         std::initializer_list<std::pair<QString, TFieldType>>{{QStringLiteral("intOrderId"), TFieldType::Integer},
                                                               {QStringLiteral("szWorkplaceId"), TFieldType::String},
                                                               {QStringLiteral("szDocumentId"), TFieldType::String},
                                                               {kProductId, TFieldType::String},
                                                               {kProductName, TFieldType::String},
                                                               {kQty, TFieldType::Float},
                                                               {kUomClassId, TFieldType::String},
                                                               {kUomId, TFieldType::String},
                                                               {kUnitPrice, TFieldType::Decimal},
                                                               {kAmount, TFieldType::Decimal},
                                                               {kCategoryItems, TFieldType::String},
                                                               {kVATSubject, TFieldType::Boolean},
                                                               {kSOReference, TFieldType::Integer}})
        tbmDiscounts.AddField(field, type);
    tbmDiscounts.Open();
    dbgDiscounts->SetDataSet(&tbmDiscounts);
    // The product column is named kDiscountProductColumn but is bound to the szProductId field.
    // SetDiscountsLocked and ValidateDiscounts therefore reach it by that column name.
    dbgDiscounts->AddColumn(kDiscountProductColumn, kProductId, TLineColumnKind::Button);
    dbgDiscounts->AddColumn(kProductName, kProductName, TLineColumnKind::Text)->ReadOnly = true;
    dbgDiscounts->AddColumn(kQty, kQty, TLineColumnKind::Float)->Decimals = 4;
    dbgDiscounts->AddColumn(kUomClassId, kUomClassId, TLineColumnKind::Text)->ReadOnly = true;
    dbgDiscounts->AddColumn(kUomId, kUomId, TLineColumnKind::Text)->ReadOnly = true;
    dbgDiscounts->AddColumn(kUnitPrice, kUnitPrice, TLineColumnKind::Money);
    dbgDiscounts->AddColumn(kAmount, kAmount, TLineColumnKind::Money)->ReadOnly = true;
    for (const QString& field : {kProductName, kUomId, kAmount})
        dbgDiscounts->Column(field)->ReadOnlyLook = true;
    dbgDiscounts->SetColumnVisible(kUomClassId, false);
    dbgDiscounts->SetSummaries({{kAmount}});
    dbgDiscounts->SetNewItemRow(true);
    page->addWidget(dbgDiscounts, 1);
    navDiscounts = NewNamed<TLineNavigator>(tsDiscounts, "navDiscounts");
    navDiscounts->SetGrid(dbgDiscounts);
    page->addWidget(navDiscounts);
    // Only single-cell edits are handled, and a range change is ignored. The column's field name
    // is passed on, so an edit in the product column arrives as kProductId.
    connect(dbgDiscounts->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (IsLoading() || from.column() != to.column() || from.row() != to.row())
                    return;
                DiscountCellChanged(from.row(), dbgDiscounts->Columns()[from.column()]->FieldName());
            });
    // fDiscountHandlersOn is turned off while the table is refilled in bulk, so rows added then do
    // not each recompute the totals; those refills call tbmItemsAfterPost once at their end.
    connect(dbgDiscounts, &TLineGrid::RowsChanged, this, [this] {
        if (fDiscountHandlersOn && !IsLoading())
            tbmItemsAfterPost();
    });
    // After a discount line is deleted the totals are recomputed at once; unlike RowsChanged, this
    // is not gated by the handler flag.
    dbgDiscounts->AfterDelete = [this] { tbmItemsAfterPost(); };
}

void TDialogEditSalesInvoice::LoadSettings()
{
    // Values are taken by position in SalesInvoiceSettings; QStringList::value gives an empty
    // string for a missing position.
    const QStringList settings = WindowSettings(ConfigurationManager, UserWorkplace(), SalesInvoiceSettings());
    SellingProfitGroups = settings.value(0).trimmed();
    ItemsUomType = settings.value(1).trimmed();
    DepositForTaxDefault = settings.value(2).trimmed();
    NegotiationTag = settings.value(3).trimmed();
}

void TDialogEditSalesInvoice::LoadTexts()
{
    TDialogEditOrderDocument::LoadTexts();
    ShowReciprocCaption();
}

bool TDialogEditSalesInvoice::ShowsProfit() const
{
    // True only with a signed-in user, a non-empty group list, and at least one of the user's
    // groups in that list.
    const TEntryUser* user = CurrentUser();
    return user && !SellingProfitGroups.isEmpty() && THelper::IsAnyGroupInList(user->Groups, SellingProfitGroups);
}

void TDialogEditSalesInvoice::PrepareInvoice()
{
    // Runs from FormCreated and again from RestoreHeaderState after each add-mode save. It drops
    // the invoice built from the last delivery order.
    ReferenceInvoice.reset();
    // Both rate edits take the shared exchange-rate decimals; an empty format leaves each edit's
    // own display format.
    for (TFloatEdit* rate : {edNegotiationExchangeRate, edOriginalNegotiationExchangeRate}) {
        if (!ExchangeRateFormat.isEmpty())
            rate->SetDisplayFormat(ExchangeRateFormat);
        rate->SetDecimalPlaces(ExchangeRateDecimals);
    }
    // A new invoice starts with a reference and both rates at 1. The exit handler is run so that
    // fPricedRate follows the rate, and the lines are repriced if the rate they were priced at
    // differs.
    if (IsAddMode()) {
        checkUseReference->setChecked(true);
        edNegotiationExchangeRate->SetValue(1);
        edOriginalNegotiationExchangeRate->SetValue(1);
        edNegotiationExchangeRateExit();
        // The blocker keeps the default from firing checkUseDepositForTaxChange, and so from
        // recomputing totals mid-setup.
        const QSignalBlocker block(checkUseDepositForTax);
        checkUseDepositForTax->setChecked(TUtils::TryParseBoolean(DepositForTaxDefault).value_or(false));
    }
    // Profit column, frame, caption and total are shown or hidden together, by the user's groups.
    const bool profit = ShowsProfit();
    dbgItems->SetColumnVisible(kSellingProfit, profit);
    for (QWidget* w : std::initializer_list<QWidget*>{shapeSellingProfit, lblSellingProfit, edSellingProfit_Resume})
        w->setVisible(profit);
    // The lot column never offers its lookup button on an invoice.
    ItemColumn(kLotId)->ButtonVisible = false;
    dbgItems->ColumnsChanged();
}

void TDialogEditSalesInvoice::FormCreated()
{
    dbgDiscounts->SetCaptions(FormTexts());
    dbgDiscounts->SetNumberFormat(FormatNumber);
    navDiscounts->SetTexts(FormTexts());
    PrepareInvoice();
}

// ---- the grids' locks

void TDialogEditSalesInvoice::SetDiscountsLocked(bool locked)
{
    // When locked, the discount product, quantity and price columns become read-only, the product
    // lookup button goes, and the navigator loses its delete button. Unlocking also makes deletes
    // ask for confirmation.
    for (const QString& field : {kDiscountProductColumn, kQty, kUnitPrice}) {
        TLineGridColumn* column = dbgDiscounts->Column(field);
        column->ReadOnly = locked;
        column->ReadOnlyLook = locked;
        if (field == kDiscountProductColumn)
            column->ButtonVisible = !locked;
    }
    dbgDiscounts->SetLocked(locked);
    if (locked) {
        navDiscounts->SetVisibleButtons(
            {TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext, TLineNavigator::nbLast});
    } else {
        dbgDiscounts->ConfirmDelete = true;
        navDiscounts->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                         TLineNavigator::nbLast, TLineNavigator::nbDelete});
    }
    dbgDiscounts->ColumnsChanged();
    PrepareControls(this, false);
}

void TDialogEditSalesInvoice::LockReferencedFields()
{
    // With a reference, the stock rows come from the delivery order and stay fixed, while the unit
    // price stays editable. InvoiceFromDeliveryOrder leaves the delivered lines unpriced, so
    // prices are typed here. The tax invoice id stays editable whatever the base lock did.
    TDialogEditOrderDocument::LockReferencedFields();
    edTaxInvoiceId->setReadOnly(false);
    TLineGridColumn* stock = ItemColumn(kStockId);
    stock->ReadOnly = true;
    stock->ButtonVisible = false;
    stock->ReadOnlyLook = true;
    TLineGridColumn* price = ItemColumn(kUnitPrice);
    price->ReadOnly = false;
    price->ReadOnlyLook = false;
    dbgItems->ColumnsChanged();
    SetDiscountsLocked(true);
}

void TDialogEditSalesInvoice::UnlockReferencedFields()
{
    // Without a reference, lines are picked by stock row: product and lot follow from the chosen
    // row, so they are read-only, and the discount lines become editable.
    TDialogEditOrderDocument::UnlockReferencedFields();
    edTaxInvoiceId->setReadOnly(false);
    TLineGridColumn* stock = ItemColumn(kStockId);
    stock->ReadOnly = false;
    stock->ButtonVisible = true;
    stock->ReadOnlyLook = false;
    for (const QString& field : {kProductId, kLotId}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = true;
        column->ButtonVisible = false;
        column->ReadOnlyLook = true;
    }
    dbgItems->ColumnsChanged();
    SetDiscountsLocked(false);
}

void TDialogEditSalesInvoice::ReturnChecked()
{
    // The same stock-row setup as UnlockReferencedFields, applied after the base handles the
    // return check.
    TDialogEditOrderDocument::ReturnChecked();
    // An invoice's line is always a stock row, a returned one too: its purchase price is the cost.
    dbgItems->SetColumnVisible(kStockId, true);
    TLineGridColumn* stock = ItemColumn(kStockId);
    stock->ReadOnly = false;
    stock->ButtonVisible = true;
    stock->ReadOnlyLook = false;
    for (const QString& field : {kProductId, kLotId}) {
        TLineGridColumn* column = ItemColumn(field);
        column->ReadOnly = true;
        column->ButtonVisible = false;
        column->ReadOnlyLook = true;
    }
    dbgItems->ColumnsChanged();
}

// ---- the reference

double TDialogEditSalesInvoice::TaggedRate(const QString& remarks, const QString& tag)
{
    // Scans the remarks for the first line starting with tag followed by =, and reads the rest of
    // that line as a number. For example, tag RATE and remarks "note" then "RATE= 15.5" give 15.5.
    // An empty tag, no matching line or an unreadable value give 0. Only the first matching line
    // counts, the match is case-sensitive, and leading spaces prevent a match.
    if (tag.isEmpty())
        return 0;
    const QString start = tag + QLatin1Char('=');
    for (const QString& line : remarks.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (!line.startsWith(start))
            continue;
        bool ok = false;
        const double value = line.mid(start.size()).trimmed().toDouble(&ok);
        return ok ? value : 0;
    }
    return 0;
}

std::unique_ptr<TEntrySalesInvoice> TDialogEditSalesInvoice::InvoiceFromDeliveryOrder(const TEntryDeliveryOrder& order)
{
    auto invoice = std::make_unique<TEntrySalesInvoice>();
    // Key, status and reference come from the dialog's own edits; the party, employee, address and
    // UOM-type fields come from the delivery order.
    invoice->szWorkplaceId = UserWorkplace();
    invoice->Key = edDocumentId->text().trimmed();
    invoice->szStatusId = edDocumentStatus->text().trimmed();
    invoice->szReferenceId = edReferenceId->text().trimmed();
    invoice->isReturn = order.isReturn;
    invoice->szCustomerId = order.szCustomerId;
    invoice->szCustomerName = order.szCustomerName;
    invoice->szEmployeeId = order.szEmployeeId;
    invoice->szEmployeeName = order.szEmployeeName;
    invoice->szDeliverTo = order.szDeliverTo;
    invoice->szDeliveryAddress = order.szDeliveryAddress;
    invoice->szNotifyParty = order.szNotifyParty;
    invoice->szNotifyPartyAddress = order.szNotifyPartyAddress;
    invoice->szUomTypeId = order.szUomTypeId;
    // 0 stands for no rate found; LoadReference turns it into 1.
    invoice->decNegotiationExchangeRate = 0;
    // Due dates are counted from the invoice date, or from today when none is set.
    const QDate date = dateDate->Date().isValid() ? dateDate->Date() : QDate::currentDate();
    // Without a sales order behind the delivery order, the invoice gets no lines, payment term or
    // currency, and LoadReference then opens stock-row picking.
    if (order.szReferenceId.isEmpty())
        return invoice;
    // The payment term is the sales order's. For example, a date of 1 March with 30 due days gives
    // a due date of 31 March. The tax rate is set only when a term is found.
    if (auto term = SalesOrderManager->GetPaymentTerm(order.szWorkplaceId, order.szReferenceId)) {
        invoice->szPaymentTermId = term->szPaymentTermId;
        invoice->dtmDueDate = date.addDays(term->intDueDays).startOfDay();
        invoice->decTaxRate = VatRate;
    }
    // Without the sales order itself, the invoice keeps its header and any payment term but gets
    // no lines.
    auto so = SalesOrderManager->GetEntry(order.szWorkplaceId, order.szReferenceId);
    if (!so)
        return invoice;
    // The goods delivered, unpriced, with what they cost.
    for (const auto& item : order.Items) {
        // Items that are not order-document items are left out, as are lines whose product's spec
        // text lacks the regular-product qualifier.
        const auto* delivered = dynamic_cast<const TEntryOrderDocumentItem*>(item.get());
        if (!delivered)
            continue;
        auto product = ProductManager->GetProduct(delivered->szProductId);
        const QString categories = product ? THelper::ProductSpecText(*product) : QString();
        if (!LineContains(categories, RegularProductQualifier))
            continue;
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = invoice->szWorkplaceId;
        line->szDocumentId = invoice->Key;
        line->intStockId = delivered->intStockId;
        line->szProductId = delivered->szProductId;
        line->szProductName = delivered->szProductName;
        line->szLotId = delivered->szLotId;
        line->decQty = delivered->decQty;
        line->szUomClassId = delivered->szUomClassId;
        line->szUomId = delivered->szUomId;
        line->intItemReferenceId = delivered->Key;
        // The currency of the stock row's price; an empty stock id is asked for as 0.
        line->szCurrencyId = StockPriceManager->GetStockPriceCurrencyId(
            delivered->intStockId.isEmpty() ? QStringLiteral("0") : delivered->intStockId);
        // The purchasing price for the stock row and unit becomes the line's stock price, the cost
        // that LineProfit subtracts.
        line->decStockPrice = StockPriceManager->GetPurchasingPrice(delivered->intStockId, delivered->szUomId);
        line->szCategoryItemIdList = categories;
        // A product that cannot be found makes the line not subject to VAT.
        line->isVATSubject = product && product->isVATSubject;
        invoice->Items.push_back(std::move(line));
    }
    // The discounts the sales order gave.
    for (const auto& item : so->Items) {
        // Only sales-order lines carrying the discount qualifier become discount lines. Both
        // szItemProductId and szProductId get the ordered product, and the amount is quantity
        // times price without any rate.
        const auto* ordered = dynamic_cast<const TEntryOrderDocumentItem*>(item.get());
        if (!ordered || !LineContains(ordered->szCategoryItemIdList, DiscountQualifier))
            continue;
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = invoice->szWorkplaceId;
        line->szDocumentId = invoice->Key;
        line->szItemProductId = ordered->szProductId;
        line->szItemProductName = ordered->szProductName;
        line->szProductId = ordered->szProductId;
        line->szProductName = ordered->szProductName;
        line->decQty = ordered->decQty;
        line->szUomClassId = ordered->szUomClassId;
        line->szUomId = ordered->szUomId;
        line->intItemSOReferenceId = ordered->Key;
        line->decUnitPrice = ordered->decUnitPrice;
        line->isVATSubject = ordered->isVATSubject;
        line->szCategoryItemIdList = ordered->szCategoryItemIdList;
        line->decAmount = TSalesOrder::LineAmount(ordered->decQty, ordered->decUnitPrice);
        invoice->Items.push_back(std::move(line));
    }
    // Currency, exchange and taxation rates, and remarks follow the sales order. The negotiation
    // rate is read from those remarks under the configured tag.
    invoice->szCurrencyId = so->szCurrencyId;
    invoice->decExchangeRate = so->decExchangeRate;
    invoice->szRemarks = so->szRemarks;
    invoice->decTaxationExchangeRate = so->decTaxationExchangeRate;
    invoice->decNegotiationExchangeRate = TaggedRate(so->szRemarks, NegotiationTag);
    return invoice;
}

void TDialogEditSalesInvoice::LoadReference(const QString& referenceId)
{
    // Nothing changes when the delivery order is not found in the user's workplace.
    auto order = DeliveryOrderManager->GetEntry(UserWorkplace(), referenceId);
    if (!order)
        return;
    auto invoice = InvoiceFromDeliveryOrder(*order);
    const QDate date = dateDate->Date();
    // The invoice takes the dialog's date, or today when none is set.
    invoice->dtmDate = (date.isValid() ? date : QDate::currentDate()).startOfDay();
    if (invoice->decNegotiationExchangeRate == 0)
        invoice->decNegotiationExchangeRate = 1;
    // Kept in ReferenceInvoice until PrepareInvoice resets it. The read-only checks below look at
    // its payment term and lines.
    ReferenceInvoice = std::move(invoice);
    ShowHeader(*ReferenceInvoice);
    // The date read before ShowHeader is put back afterwards.
    dateDate->SetDate(date);
    edOriginalTaxationExchangeRate->SetValue(1);
    const bool hasSalesOrder = !order->szReferenceId.isEmpty();
    QString poId;
    // The PO id is looked up only through the sales order and stays empty otherwise.
    if (hasSalesOrder)
        SalesOrderManager->GetReferenceId(order->szWorkplaceId, order->szReferenceId, poId);
    edPOId->setText(poId);
    // The payment term is fixed when the sales order supplied one, and the currency whenever a
    // sales order exists.
    THelper::SetReadOnly(edPaymentTermId_DropDownList, !ReferenceInvoice->szPaymentTermId.isEmpty());
    THelper::SetReadOnly(edCurrencyId_DropdownList, hasSalesOrder);
    // This also applies when a sales order exists but gave neither delivered regular lines nor
    // discounts.
    if (!hasSalesOrder || ReferenceInvoice->Items.empty()) {
        // Nothing to bill from a sales order: the lines are chosen by stock row here.
        TLineGridColumn* stock = ItemColumn(kStockId);
        stock->ReadOnly = false;
        stock->ButtonVisible = true;
        stock->ReadOnlyLook = false;
        dbgItems->SetLocked(false);
        dbgItems->ConfirmDelete = true;
        navItems->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                     TLineNavigator::nbLast, TLineNavigator::nbDelete});
        checkUseBaseCurrency->setEnabled(true);
        dbgItems->ColumnsChanged();
    }
    PrepareControls(this, false);
}

void TDialogEditSalesInvoice::edReferenceIdExit()
{
    TDialogEditOrderDocument::edReferenceIdExit();
    const QString reference = edReferenceId->text().trimmed();
    // Acts only for a new invoice that uses a reference and has a non-empty, editable reference
    // id.
    if (reference.isEmpty() || !IsAddMode() || !checkUseReference->isChecked() || edReferenceId->isReadOnly())
        return;
    const QString customer = edSecondPartyId->text().trimmed();
    // A bonded-zone customer cannot pay tax from a deposit, so the box is disabled and unchecked.
    const bool bonded = !customer.isEmpty() && CustomerManager && CustomerManager->IsBondedZone(customer);
    checkUseDepositForTax->setEnabled(IsAddMode() && !bonded);
    if (bonded)
        checkUseDepositForTax->setChecked(false);
    QString uomType;
    // The delivery order's UOM type becomes the lookup filter, quoted as SQL text into
    // LookupAdditionalEx.
    DeliveryOrderManager->GetUomTypeId(UserWorkplace(), reference, uomType);
    UomTypeId = uomType;
    LookupAdditionalEx = TSql::Text(UomTypeId);
}

void TDialogEditSalesInvoice::checkUseReferenceChange()
{
    TDialogEditOrderDocument::checkUseReferenceChange();
    // Checking the reference drops the typed discounts. Unchecking keeps the discount lines with
    // their quantities zeroed, clears the due date, and falls back to the configured UOM type.
    if (checkUseReference->isChecked()) {
        ClearDiscounts();
    } else {
        dateDueDate->ClearDate();
        fDiscountHandlersOn = false;
        // Quantities are zeroed with the discount handlers off, so the amounts are not recomputed
        // row by row.
        for (tbmDiscounts.First(); !tbmDiscounts.Eof(); tbmDiscounts.Next())
            tbmDiscounts.FieldByName(kQty).SetAsFloat(0);
        tbmDiscounts.First();
        dbgDiscounts->Reload();
        fDiscountHandlersOn = true;
        UomTypeId = ItemsUomType;
        LookupAdditionalEx = TSql::Text(UomTypeId);
        ApplyUomType();
    }
    // The PO id can be typed only when there is no reference.
    edPOId->setReadOnly(checkUseReference->isChecked());
    PrepareControls(this, false);
}

void TDialogEditSalesInvoice::checkIsReturnChange()
{
    TDialogEditOrderDocument::checkIsReturnChange();
    // The date handler runs again after the base has handled the return check.
    dateDateChange();
}

void TDialogEditSalesInvoice::edPaymentTermId_DropDownListChange()
{
    // An empty key or a missing manager leaves the due date as it is. Otherwise the due date is
    // the invoice date, or today, plus the term's due days: 10 May with 14 days gives 24 May.
    const QString key = THelper::GetPickKey(edPaymentTermId_DropDownList).trimmed();
    if (key.isEmpty() || !PaymentTermManager)
        return;
    if (auto term = PaymentTermManager->GetEntry(UserWorkplace(), key)) {
        const QDate date = dateDate->Date().isValid() ? dateDate->Date() : QDate::currentDate();
        dateDueDate->SetDate(date.addDays(term->intDueDays));
    }
}

// ---- showing

void TDialogEditSalesInvoice::ShowHeader(const TEntryOrderDocument& entry)
{
    TDialogEditOrderDocument::ShowHeader(entry);
    const auto* invoice = dynamic_cast<const TEntrySalesInvoice*>(&entry);
    edDocumentId->setText(entry.Key);
    edEmployeeId->setText(entry.szEmployeeId);
    edEmployeeName->setText(entry.szEmployeeName);
    {
        // The blocker keeps the customer id from firing its change handler while an entry is
        // shown.
        const QSignalBlocker block(edSecondPartyId);
        edSecondPartyId->setText(entry.szCustomerId);
    }
    edSecondPartyName->setText(entry.szCustomerName);
    // The currency handler runs only while no exchange rate is set yet.
    if (edExchangeRate->Value() == 0)
        edCurrencyIdChange();
    // A rate of 0, or an entry that is not an invoice, shows as 1 in both the current and the
    // original rate edits.
    const double rate = invoice && invoice->decNegotiationExchangeRate != 0 ? invoice->decNegotiationExchangeRate : 1;
    edTaxInvoiceId->setText(invoice ? invoice->szTIId : QString());
    dateDueDate->SetDate(invoice && invoice->dtmDueDate.isValid() ? invoice->dtmDueDate.date() : QDate());
    edNegotiationExchangeRate->SetValue(rate);
    edOriginalNegotiationExchangeRate->SetValue(rate);
    edDeposit_Resume->SetValue(invoice ? invoice->decDeposit : TAmount());
    {
        // The deposit-for-tax box is set without firing a recompute, and only an invoice changes
        // it.
        const QSignalBlocker block(checkUseDepositForTax);
        if (invoice)
            checkUseDepositForTax->setChecked(invoice->isDepositIncludingTaxPayment);
    }
    // The deposit-for-tax choice is editable only in add mode.
    checkUseDepositForTax->setEnabled(IsAddMode());
    ShowReciprocCaption();
    if (checkUseReference->isChecked())
        LockReferencedFields();
    ShowItems(entry);
}

void TDialogEditSalesInvoice::ShowItems(const TEntryOrderDocument& entry)
{
    TDialogEditOrderDocument::ShowItems(entry);
    // Item handlers are off while profits are written, so the writes do not reprice lines.
    SetItemHandlersOn(false);
    const auto* invoice = dynamic_cast<const TEntrySalesInvoice*>(&entry);
    const double rate = invoice && invoice->decNegotiationExchangeRate != 0 ? invoice->decNegotiationExchangeRate : 1;
    // Table rows are numbered from 1, as MoveTo expects.
    for (int row = 1; row <= tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row);
        tbmItems.FieldByName(kSellingProfit)
            .SetAsAmount(LineProfit(tbmItems.FieldByName(kQty).AsFloat(), tbmItems.FieldByName(kUnitPrice).AsAmount(),
                                    tbmItems.FieldByName(kStockPrice).AsAmount(), rate));
    }
    // The rate the shown lines were priced at; edNegotiationExchangeRateExit reprices only when
    // the rate differs from it.
    fPricedRate = rate;
    tbmItems.First();
    dbgItems->Reload();

    fDiscountHandlersOn = false;
    tbmDiscounts.EmptyTable();
    for (const auto& item : entry.Items) {
        const auto* line = dynamic_cast<const TEntryOrderDocumentItem*>(item.get());
        // Only lines carrying the discount qualifier are copied into the discount table.
        if (!line || !line->ContainsText(DiscountQualifier))
            continue;
        const auto* invoiceLine = dynamic_cast<const TEntrySalesInvoiceItem*>(line);
        // An invoice discount line with its own item product shows that product's id and name.
        // Other lines show the plain product. The amount is recomputed from quantity and price,
        // not read from the line.
        const bool own = invoiceLine && !invoiceLine->szItemProductId.isEmpty();
        tbmDiscounts.Append();
        tbmDiscounts.FieldByName(QStringLiteral("intOrderId")).SetAsString(line->Key);
        tbmDiscounts.FieldByName(QStringLiteral("szWorkplaceId")).SetAsString(line->szWorkplaceId);
        tbmDiscounts.FieldByName(QStringLiteral("szDocumentId")).SetAsString(line->szDocumentId);
        tbmDiscounts.FieldByName(kProductId).SetAsString(own ? invoiceLine->szItemProductId : line->szProductId);
        tbmDiscounts.FieldByName(kProductName).SetAsString(own ? invoiceLine->szItemProductName : line->szProductName);
        tbmDiscounts.FieldByName(kQty).SetAsFloat(line->decQty);
        tbmDiscounts.FieldByName(kUomClassId).SetAsString(line->szUomClassId);
        tbmDiscounts.FieldByName(kUomId).SetAsString(line->szUomId);
        tbmDiscounts.FieldByName(kUnitPrice).SetAsAmount(line->decUnitPrice);
        tbmDiscounts.FieldByName(kAmount).SetAsAmount(TSalesOrder::LineAmount(line->decQty, line->decUnitPrice));
        tbmDiscounts.FieldByName(kCategoryItems).SetAsString(line->szCategoryItemIdList);
        tbmDiscounts.FieldByName(kVATSubject).SetAsBoolean(line->isVATSubject);
        if (invoiceLine)
            tbmDiscounts.FieldByName(kSOReference).SetAsString(invoiceLine->intItemSOReferenceId);
    }
    tbmDiscounts.First();
    dbgDiscounts->Reload();
    fDiscountHandlersOn = true;
    // Totals are recomputed once, after both tables are refilled.
    tbmItemsAfterPost();
    SetItemHandlersOn(true);
}

void TDialogEditSalesInvoice::ClearDiscounts()
{
    // Emptied with the handlers off, then totals are recomputed once.
    fDiscountHandlersOn = false;
    tbmDiscounts.EmptyTable();
    dbgDiscounts->Reload();
    fDiscountHandlersOn = true;
    tbmItemsAfterPost();
}

// ---- lines, rate and totals

double TDialogEditSalesInvoice::NegotiationRate() const
{
    return edNegotiationExchangeRate->Value();
}

void TDialogEditSalesInvoice::PriceCurrentItem()
{
    // With quantity 3, price 100, stock price 80 and rate 2, LineAmount gives 300 and 60 before
    // scaling, so the amount is 600 and the profit 120.
    const double qty = tbmItems.FieldByName(kQty).AsFloat();
    const TAmount price = tbmItems.FieldByName(kUnitPrice).AsAmount();
    const double rate = NegotiationRate();
    tbmItems.FieldByName(kAmount).SetAsAmount(TSalesOrder::LineAmount(qty, price).MultipliedHalfEven(rate));
    tbmItems.FieldByName(kSellingProfit)
        .SetAsAmount(LineProfit(qty, price, tbmItems.FieldByName(kStockPrice).AsAmount(), rate));
}

void TDialogEditSalesInvoice::tbmItemsdecQtyChange()
{
    PriceCurrentItem();
}

void TDialogEditSalesInvoice::tbmItemsintStockIdChange()
{
    // The row is remembered because the base handler and the price lookup can move the current
    // record; it is restored after each.
    const int row = tbmItems.RecNo();
    TDialogEditOrderDocument::tbmItemsintStockIdChange();
    tbmItems.MoveTo(row);
    // Without a product the stock row did not resolve, and no price is looked up.
    if (tbmItems.FieldByName(kProductId).AsString().trimmed().isEmpty())
        return;
    const QString stockId = tbmItems.FieldByName(kStockId).AsString().trimmed();
    const QString unit = tbmItems.FieldByName(kUomId).AsString();
    const TAmount stockPrice = StockPriceManager->GetPurchasingPrice(stockId, unit);
    tbmItems.MoveTo(row);
    tbmItems.FieldByName(kStockPrice).SetAsAmount(stockPrice);
    PriceCurrentItem();
}

void TDialogEditSalesInvoice::RepriceItems()
{
    // Handlers are off while each line is repriced, then restored to their previous state; a
    // position of 0 means an empty table and nothing to go back to.
    const bool on = ItemHandlersOn();
    SetItemHandlersOn(false);
    const int position = tbmItems.RecNo();
    for (int row = 1; row <= tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row);
        PriceCurrentItem();
    }
    if (position > 0)
        tbmItems.MoveTo(position);
    dbgItems->Reload();
    SetItemHandlersOn(on);
    // Recorded before the totals run, so a later exit with the same rate does nothing.
    fPricedRate = NegotiationRate();
    tbmItemsAfterPost();
}

void TDialogEditSalesInvoice::ShowReciprocCaption()
{
    // The caption's %s is replaced by the current rate written with a dot; a caption without %s is
    // shown unchanged.
    const QString format = FormTexts().Value(QStringLiteral("Caption__Reciproc"));
    const QString rate = TUtils::FloatToStrSep(NegotiationRate(), QLatin1Char('.'));
    checkReciproc->setText(format.contains(QLatin1String("%s")) ? QString(format).replace(QLatin1String("%s"), rate)
                                                                : format);
}

// The lines keep what was typed: only their amounts and profits follow a new rate.
void TDialogEditSalesInvoice::edNegotiationExchangeRateExit()
{
    ShowReciprocCaption();
    // An exact comparison: leaving the edit without changing the rate keeps the lines as they are.
    if (NegotiationRate() == fPricedRate)
        return;
    RepriceItems();
}

void TDialogEditSalesInvoice::checkReciprocChange()
{
    // A rate of 0 or below is taken as 1. A rate of 4 becomes 0.25, and toggling again gives 4
    // back. Either direction of the toggle inverts the rate.
    double rate = NegotiationRate();
    if (rate <= 0)
        rate = 1;
    edNegotiationExchangeRate->SetValue(1 / rate);
    edNegotiationExchangeRateExit();
}

void TDialogEditSalesInvoice::CalculateTotals(TAmount& amount, TAmount& taxBase, TAmount& discount)
{
    // The discount lines' amounts are added to the discount the base computed, and the current
    // discount row is restored.
    TDialogEditOrderDocument::CalculateTotals(amount, taxBase, discount);
    const int position = tbmDiscounts.RecNo();
    for (int row = 1; row <= tbmDiscounts.RecordCount(); ++row) {
        tbmDiscounts.MoveTo(row);
        discount += tbmDiscounts.FieldByName(kAmount).AsAmount();
    }
    if (position > 0)
        tbmDiscounts.MoveTo(position);
}

bool TDialogEditSalesInvoice::ProposesDeposit() const
{
    // A deposit is proposed only for a new, non-return invoice with a deposit manager and a
    // signed-in user.
    return IsAddMode() && !checkIsReturn->isChecked() && DepositBalanceManager && CurrentUser();
}

void TDialogEditSalesInvoice::ProposeDeposit(TAmount amount)
{
    // The balance stays zero when the customer or the currency is empty.
    const QString customer = edSecondPartyId->text().trimmed();
    const QString currency = CurrencyId();
    TAmount balance;
    if (!customer.isEmpty() && !currency.isEmpty())
        balance = DepositBalanceManager->GetCustomerBalance(UserWorkplace(), customer, currency);
    // Nothing to pay leaves nothing to pay with.
    edDeposit_Resume->SetValue(std::max(TAmount(), Smaller(amount, balance)));
}

void TDialogEditSalesInvoice::tbmItemsAfterPost()
{
    TDialogEditOrderDocument::tbmItemsAfterPost();
    TAmount profit;
    const int position = tbmItems.RecNo();
    for (int row = 1; row <= tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row);
        profit = profit + tbmItems.FieldByName(kSellingProfit).AsAmount();
    }
    if (position > 0)
        tbmItems.MoveTo(position);
    edSellingProfit_Resume->SetValue(profit);
    edSellingProfit_ResumeChange();
    // Goods are the amount less the discount; the total adds the tax to that.
    const TAmount goods = edAmount_Resume->Value() - edDiscount_Resume->Value();
    const TAmount total = goods + edTax_Resume->Value();
    // fProposing stops a nested call from proposing again while a proposal runs.
    if (ProposesDeposit() && !fProposing) {
        fProposing = true;
        // With deposit-for-tax checked, the deposit may cover the tax as well. For goods 1000, tax
        // 100 and a balance of 2000, the proposal is 1100 instead of 1000.
        const bool ok = Attempt([&] { ProposeDeposit(checkUseDepositForTax->isChecked() ? total : goods); });
        fProposing = false;
        // A failed proposal leaves a deposit of 0, not a stale one.
        if (!ok)
            edDeposit_Resume->SetValue(TAmount());
    }
    // Outside add mode the deposit stays as loaded and is still taken off the total.
    edTotalAmount_Resume->SetValue(total - edDeposit_Resume->Value());
    edTotalAmount_ResumeChange();
}

// What the deposit leaves to pay, in the base currency: the goods at the exchange rate, the tax at
// the taxation rate. A deposit beyond the goods pays the tax.
void TDialogEditSalesInvoice::edTotalAmount_ResumeChange()
{
    const TAmount goods = edAmount_Resume->Value() - edDiscount_Resume->Value();
    const TAmount tax = edTax_Resume->Value();
    const TAmount deposit = edDeposit_Resume->Value();
    // For a sale the deposit pays the goods first and then up to the whole tax; for a return the
    // whole deposit counts against the goods. Take goods 1000, tax 100, deposit 1050, exchange
    // rate 15000 and taxation rate 14000: goods paid is 1000 and tax paid is 50, so the result is
    // 0 × 15000 + 50 × 14000 = 700000.
    TAmount goodsPaid = deposit, taxPaid;
    if (!checkIsReturn->isChecked()) {
        goodsPaid = Smaller(goods, deposit);
        taxPaid = deposit - goods;
        if (taxPaid <= TAmount())
            taxPaid = TAmount();
        else if (taxPaid > tax)
            taxPaid = tax;
    }
    edBaseTotalAmount_Resume->SetValue((goods - goodsPaid).MultipliedHalfEven(edExchangeRate->Value()) +
                                       (tax - taxPaid).MultipliedHalfEven(edTaxationExchangeRate->Value()));
}

void TDialogEditSalesInvoice::checkUseDepositForTaxChange()
{
    // Toggling the box changes which amount the deposit proposal is capped by, so the totals are
    // recomputed.
    tbmItemsAfterPost();
}

void TDialogEditSalesInvoice::edCurrencyIdChange()
{
    TDialogEditOrderDocument::edCurrencyIdChange();
    for (TCurrencyEdit* e : {edDeposit_Resume, edSellingProfit_Resume})
        e->SetDisplayFormat(TotalFormat);
    const QString currency = CurrencyId();
    // A currency other than the base resets both negotiation rates and fPricedRate to 1 without
    // repricing the lines; the base currency keeps its rate.
    if (!currency.isEmpty() && !IsBaseCurrency(currency)) {
        edNegotiationExchangeRate->SetValue(1);
        edOriginalNegotiationExchangeRate->SetValue(1);
        fPricedRate = 1;
        ShowReciprocCaption();
    }
    tbmItemsAfterPost();
}

void TDialogEditSalesInvoice::edSecondPartyIdChange()
{
    TDialogEditOrderDocument::edSecondPartyIdChange();
    // Recomputing the totals also proposes a new deposit from the new customer's balance, when
    // ProposesDeposit allows it.
    tbmItemsAfterPost();
}

void TDialogEditSalesInvoice::edSellingProfit_ResumeChange()
{
    QPalette palette = edSellingProfit_Resume->palette();
    // A negative profit is shown red; otherwise the application's window-text colour is used.
    palette.setColor(QPalette::Text, edSellingProfit_Resume->Value() < TAmount()
                                         ? QColor(Qt::red)
                                         : QApplication::palette().color(QPalette::WindowText));
    edSellingProfit_Resume->setPalette(palette);
}

// ---- discount lines

void TDialogEditSalesInvoice::DiscountCellChanged(int row, const QString& field)
{
    // The grid's row is 0-based and the table's is 1-based, hence row + 1.
    if (!fDiscountHandlersOn || row < 0 || row >= tbmDiscounts.RecordCount())
        return;
    tbmDiscounts.MoveTo(row + 1);
    // A product change fills the product's details; a quantity or price change recomputes the
    // amount. The row is selected again afterwards because the handlers can move the record.
    Attempt([&] {
        if (field == kProductId)
            tbmDiscountsszProductIdChange();
        else if (field == kQty || field == kUnitPrice)
            tbmDiscountsdecQtyChange();
    });
    tbmDiscounts.MoveTo(row + 1);
    tbmItemsAfterPost();
    // Repaints the grid so the recomputed cells show at once.
    dbgDiscounts->View()->viewport()->update();
}

void TDialogEditSalesInvoice::tbmDiscountsszProductIdChange()
{
    const int row = tbmDiscounts.RecNo();
    const QString productId = tbmDiscounts.FieldByName(kProductId).AsString().trimmed();
    // An empty id, an unknown product or a missing manager clears only the name; ValidateDiscounts
    // then refuses the empty name.
    auto product = ProductManager && !productId.isEmpty() ? ProductManager->GetProduct(productId) : nullptr;
    tbmDiscounts.MoveTo(row);
    if (!product) {
        tbmDiscounts.FieldByName(kProductName).SetAsString(QString());
        return;
    }
    tbmDiscounts.FieldByName(kProductName).SetAsString(product->szProductName);
    tbmDiscounts.FieldByName(kUomClassId).SetAsString(product->szUomClassId);
    tbmDiscounts.FieldByName(kUomId).SetAsString(LineUnitOf(*product));
    tbmDiscounts.FieldByName(kCategoryItems).SetAsString(THelper::ProductSpecText(*product));
    tbmDiscounts.FieldByName(kVATSubject).SetAsBoolean(product->isVATSubject);
}

void TDialogEditSalesInvoice::tbmDiscountsdecQtyChange()
{
    // Unlike item lines, discount amounts are not scaled by the negotiation rate.
    tbmDiscounts.FieldByName(kAmount).SetAsAmount(TSalesOrder::LineAmount(
        tbmDiscounts.FieldByName(kQty).AsFloat(), tbmDiscounts.FieldByName(kUnitPrice).AsAmount()));
}

// ---- checks

TRefusal TDialogEditSalesInvoice::ValidateItems()
{
    // The first failing check on the first failing row is reported. Most checks point at the stock
    // column, and the quantity and price checks point at their own columns.
    if (tbmItems.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__ProductItemMustBeDefined"), dbgItems->View());
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row + 1);
        const QString stockId = tbmItems.FieldByName(kStockId).AsString();
        QString key, column = kStockId;
        if (stockId.isEmpty())
            key = QStringLiteral("MsgErr__StockIdMustBeDefined");
        else if (!StockPriceManager->IsPurchasingPriceDefined(stockId.trimmed()))
            key = QStringLiteral("MsgErr__PurchasingPriceNeverDefined");
        else if (tbmItems.FieldByName(kProductId).AsString().isEmpty())
            key = QStringLiteral("MsgErr__StockDoestnotExist");
        else if (tbmItems.FieldByName(kProductName).AsString().isEmpty())
            key = QStringLiteral("MsgErr__ProductIdDoesNotExist");
        else if (!Documents::IsStorableQuantity(tbmItems.FieldByName(kQty).AsFloat())) {
            key = QStringLiteral("MsgErr__QtyMustBePositive");
            column = kQty;
        } else if (tbmItems.FieldByName(kUnitPrice).AsAmount() == TAmount()) {
            key = QStringLiteral("MsgErr__UnitPriceMustBeDefined");
            column = kUnitPrice;
        } else if (tbmItems.FieldByName(kUnitPrice).AsAmount() < TAmount()) {
            key = QStringLiteral("MsgErr__UnitPriceMustBePositive");
            column = kUnitPrice;
        }
        if (!key.isEmpty()) {
            // A hidden column cannot take the focus, so the product column is focused instead.
            if (!dbgItems->IsColumnVisible(column))
                column = kProductId;
            dbgItems->SetCurrentCell(row, column);
            // Selected again after SetCurrentCell, so the table's current row matches the refused
            // cell.
            tbmItems.MoveTo(row + 1);
            return Refuse(key, dbgItems->View());
        }
    }
    return Accepted();
}

TRefusal TDialogEditSalesInvoice::ValidateDiscounts()
{
    // Zero quantities and prices pass and only negative ones are refused, so the lines zeroed when
    // the reference is unchecked still validate.
    for (int row = 0; row < tbmDiscounts.RecordCount(); ++row) {
        tbmDiscounts.MoveTo(row + 1);
        QString key, column = kDiscountProductColumn;
        if (tbmDiscounts.FieldByName(kProductName).AsString().isEmpty())
            key = QStringLiteral("MsgErr__DiscountItemIdDoesNotExist");
        else if (tbmDiscounts.FieldByName(kQty).AsFloat() < 0 ||
                 tbmDiscounts.FieldByName(kUnitPrice).AsAmount() < TAmount()) {
            key = QStringLiteral("MsgErr__DiscountQtyUnitPriceMustBePositive");
            column = kQty;
        } else if (!LineContains(tbmDiscounts.FieldByName(kCategoryItems).AsString(), DiscountQualifier))
            key = QStringLiteral("MsgErr__InvalidDiscountItemId");
        if (!key.isEmpty()) {
            dbgDiscounts->SetCurrentCell(row, column);
            tbmDiscounts.MoveTo(row + 1);
            return Refuse(key, dbgDiscounts->View());
        }
    }
    return Accepted();
}

TRefusal TDialogEditSalesInvoice::Validate()
{
    const QString id = edDocumentId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__SIIdMustBeDefined"), edDocumentId);
    // A new invoice shows the new-document caption until its number is drawn.
    if (IsAddMode() && id != NewDocumentIdText && SalesInvoiceManager->IsEntryExist(UserWorkplace(), id))
        return Refuse(QStringLiteral("MsgErr__EntryAlreadyExist"), edDocumentId);
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeMustBeFilled"), edEmployeeId);
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdDoesNotExist"), edEmployeeId);
    // The referenced delivery order must still be open when the invoice is saved.
    if (checkUseReference->isChecked() &&
        !DeliveryOrderManager->IsOpen(UserWorkplace(), edReferenceId->text().trimmed()))
        return Refuse(QStringLiteral("MsgErr__DeliveryOrderWasClosed"), edReferenceId);
    if (edSecondPartyId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerMustBeFilled"), edSecondPartyId);
    if (edSecondPartyName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CustomerIdDoesNotExist"), edSecondPartyId);
    if (edDeliverTo->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliverToIdMustBeFilled"), edDeliverTo);
    if (memoDeliveryAddress->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DeliveryAddressMustBeFilled"), memoDeliveryAddress);
    if (THelper::GetPickKey(edPaymentTermId_DropDownList).trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__PaymentTermMustBeDefined"), edPaymentTermId_DropDownList);
    if (NegotiationRate() <= 0)
        return Refuse(QStringLiteral("MsgErr__NegotiationExchangeRateMustGreaterThanZero"), edNegotiationExchangeRate);
    // Items are checked before the discounts; the first refusal wins.
    if (TRefusal refusal = ValidateItems(); !refusal.key.isEmpty())
        return refusal;
    return ValidateDiscounts();
}

bool TDialogEditSalesInvoice::BeforeValidate()
{
    // A pending discount edit is posted first; if posting fails, validation stops.
    if (!dbgDiscounts->Post())
        return false;
    return TDialogEditOrderDocument::BeforeValidate();
}

// ---- loading and saving

void TDialogEditSalesInvoice::LoadEntry()
{
    TDialogEditOrderDocument::LoadEntry();
    // For a stored invoice the reference choice and the deposit-for-tax choice are fixed.
    // SavedInvoiceId lets PrintDocument print this entry.
    checkUseReference->setEnabled(false);
    SavedInvoiceId = EntryKey;
    edPOId->setText(SalesInvoiceManager->GetPOId(UserWorkplace(), EntryKey));
    checkUseDepositForTax->setEnabled(false);
}

std::unique_ptr<TEntryOrderDocument> TDialogEditSalesInvoice::ReadDocument(const QString& key)
{
    return SalesInvoiceManager->GetEntry(UserWorkplace(), key);
}

void TDialogEditSalesInvoice::ReadHeader(TEntryOrderDocument& entry)
{
    TDialogEditOrderDocument::ReadHeader(entry);
    // A new invoice's number is drawn when it is saved.
    entry.Key = IsAddMode() ? QString() : edDocumentId->text().trimmed();
    entry.szCustomerId = edSecondPartyId->text().trimmed();
    if (auto* invoice = dynamic_cast<TEntrySalesInvoice*>(&entry)) {
        invoice->szTIId = edTaxInvoiceId->text().trimmed();
        invoice->decNegotiationExchangeRate = NegotiationRate();
        invoice->decDeposit = edDeposit_Resume->Value();
        invoice->isDepositIncludingTaxPayment = checkUseDepositForTax->isChecked();
        const QDate due = dateDueDate->Date();
        // An empty due date is stored as a null QDateTime.
        invoice->dtmDueDate = due.isValid() ? due.startOfDay() : QDateTime();
    }
}

void TDialogEditSalesInvoice::CompleteLine(TEntryOrderDocumentItem& item, const TEntryOrderDocument& document)
{
    TDialogEditOrderDocument::CompleteLine(item, document);
    // The stock id is trimmed after the base completes the line.
    item.intStockId = item.intStockId.trimmed();
}

void TDialogEditSalesInvoice::SaveDocument(TEntryOrderDocument& document)
{
    // The lines are rebuilt from the two tables. Item rows are copied field by field through
    // kOrderDocumentItemFields into invoice lines and completed by CompleteLine.
    document.Items.clear();
    for (int row = 1; row <= tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row);
        const auto read = kOrderDocumentItemFields.FromRow(tbmItems);
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        for (const auto& f : kOrderDocumentItemFields.Fields())
            f.Set(*line, f.Get(*read));
        CompleteLine(*line, document);
        document.Items.push_back(std::move(line));
    }
    for (int row = 1; row <= tbmDiscounts.RecordCount(); ++row) {
        tbmDiscounts.MoveTo(row);
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = document.szWorkplaceId;
        line->szDocumentId = document.Key;
        line->szProductId = tbmDiscounts.FieldByName(kProductId).AsString().trimmed();
        // szItemProductId is set to the product, so ShowItems later shows this line with its own
        // product id and name.
        line->szItemProductId = line->szProductId;
        line->szProductName = tbmDiscounts.FieldByName(kProductName).AsString();
        line->decQty = tbmDiscounts.FieldByName(kQty).AsFloat();
        line->szUomClassId = tbmDiscounts.FieldByName(kUomClassId).AsString();
        line->szUomId = tbmDiscounts.FieldByName(kUomId).AsString();
        line->decUnitPrice = tbmDiscounts.FieldByName(kUnitPrice).AsAmount();
        // The amount is recomputed from quantity and price rather than read from the grid.
        line->decAmount = TSalesOrder::LineAmount(line->decQty, line->decUnitPrice);
        line->isVATSubject = tbmDiscounts.FieldByName(kVATSubject).AsBoolean();
        line->szCategoryItemIdList = tbmDiscounts.FieldByName(kCategoryItems).AsString();
        line->intItemSOReferenceId = tbmDiscounts.FieldByName(kSOReference).AsString();
        document.Items.push_back(std::move(line));
    }
    // The header state is saved only in add mode, for RestoreHeaderState to reuse on the next
    // entry.
    if (IsAddMode())
        SaveHeaderState();
    StoreDocument(document);
}

void TDialogEditSalesInvoice::StoreDocument(TEntryOrderDocument& document)
{
    // The document has to be a TEntrySalesInvoice; the static_cast relies on it.
    auto& invoice = static_cast<TEntrySalesInvoice&>(document);
    if (IsAddMode()) {
        // ReadHeader left a new key empty, so the key is read back after AddEntry for printing.
        SalesInvoiceManager->AddEntry(invoice);
        SavedInvoiceId = invoice.Key;
    } else {
        // Updates name the signed-in user, or an empty id when there is none.
        SalesInvoiceManager->UpdateEntry(invoice, CurrentUser() ? CurrentUser()->szUserId : QString());
    }
}

void TDialogEditSalesInvoice::RestoreHeaderState()
{
    TDialogEditOrderDocument::RestoreHeaderState();
    {
        // Unchecked without firing checkReciprocChange, which would invert the rate.
        const QSignalBlocker block(checkReciproc);
        checkReciproc->setChecked(false);
    }
    fDiscountHandlersOn = false;
    tbmDiscounts.EmptyTable();
    dbgDiscounts->Reload();
    fDiscountHandlersOn = true;
    edPOId->clear();
    dateDueDate->ClearDate();
    edTaxInvoiceId->clear();
    // The next invoice waits for its delivery order again.
    PrepareInvoice();
}

// ---- printing

void TDialogEditSalesInvoice::ShowSavedInvoice(const QString& id)
{
    // Used before printing in edit mode: the stored invoice is shown again, with its taxation rate
    // and deposit.
    if (id.isEmpty())
        return;
    auto invoice = SalesInvoiceManager->GetEntry(UserWorkplace(), id);
    if (!invoice)
        return;
    if (!invoice->szReferenceId.isEmpty())
        LockReferencedFields();
    ShowHeader(*invoice);
    edPOId->setText(SalesInvoiceManager->GetPOId(invoice->szWorkplaceId, id));
    {
        // The blocker keeps the taxation rate's change handler from running while the stored rate
        // is shown.
        const QSignalBlocker a(edTaxationExchangeRate);
        edTaxationExchangeRate->SetValue(invoice->decTaxationExchangeRate);
    }
    edOriginalTaxationExchangeRate->SetValue(invoice->decTaxationExchangeRate);
    edDeposit_Resume->SetValue(invoice->decDeposit);
}

void TDialogEditSalesInvoice::PrintInvoice(const QString& id)
{
    if (id.isEmpty())
        return;
    auto invoice = SalesInvoiceManager->GetEntry(UserWorkplace(), id);
    if (!invoice)
        return;
    // Without goods delivered for the invoice's reference, the user is asked first, and answering
    // No cancels the print.
    const bool delivered = DeliveryGoodManager && !invoice->szReferenceId.isEmpty() &&
                           DeliveryGoodManager->GetEntryByReferenceId(invoice->szWorkplaceId, invoice->szReferenceId);
    if (!delivered && TDialogs::Confirm(FormTexts().Value(QStringLiteral("Confirmation__DeliveryGoodCannotBeFound"))) ==
                          TModalResult::mrNo)
        return;
    auto printOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(invoice.get());
    printOut->Print();
}

void TDialogEditSalesInvoice::PrintDocument()
{
    if (IsAddMode()) {
        // A new invoice typed since the last save is saved first, and that one is printed; an
        // untouched dialog prints the invoice saved last again.
        if (SavedInvoiceId.isEmpty() || IsChanged()) {
            // The id is cleared before the add runs, so if that save fails PrintInvoice gets an
            // empty id and prints nothing.
            SavedInvoiceId.clear();
            bAdd->click();
        }
        PrintInvoice(SavedInvoiceId);
        return;
    }
    // In edit mode the stored invoice is shown again before it is printed.
    ShowSavedInvoice(SavedInvoiceId);
    PrintInvoice(SavedInvoiceId);
}
