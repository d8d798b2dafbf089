/*
 * Edits a stock count of one warehouse on top of the shared document dialog, with two pages of
 * lines: counts of stock rows already in the ledger, and stock found that has no row yet. The
 * constructor reads the workplace's settings and fills the pickers. The pages stay disabled until
 * a warehouse is chosen, and choosing another warehouse empties both tables. Grid edits reach
 * StockIdChanged, NewProductChanged and CurrencyChanged through the models' dataChanged signals;
 * fFilling keeps these handlers, and the emptying, from running while the dialog fills the tables
 * itself. ReadItems merges both tables into one item list, and ShowItems splits it back by whether
 * a line has a stock id.
 */
#include "inventory/Dialog_EditStockOpname.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/Utils.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/InterfaceStock.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceStockType.h"
#include "reference/InterfaceWarehouse.h"
#include "ui/ButtonEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
const QString kStockId = QStringLiteral("intStockId");
const QString kProduct = QStringLiteral("szProductId");
const QString kCurrency = QStringLiteral("szCurrencyId");

// Each of these helpers looks up its manager by class name on every call.
IStockOpname* Counts()
{
    return TAncestorBase::Manager<IStockOpname>(TStockOpnameConstants::ManagerClassName());
}

IStock* Ledger()
{
    return TAncestorBase::Manager<IStock>(TStockConstants::ManagerClassName());
}

IProduct* Products()
{
    return TAncestorBase::Manager<IProduct>(TProductConstants::ManagerClassName());
}

// Adds the fields in the given order and opens the table only once they all exist.
void AddFields(TMemTable& table, std::initializer_list<std::pair<const char*, TFieldType>> fields)
{
    for (const auto& [name, type] : fields)
        table.AddField(QString::fromLatin1(name), type);
    table.Open();
}

// Returns the field's text untrimmed; callers trim it where that matters.
QString Text(TMemTable& table, const QString& field)
{
    return table.FieldByName(field).AsString();
}
}  // namespace

TDialogEditStockOpname::TDialogEditStockOpname(const QString& entryKey, const QString& title, int mode)
    : TDialogEditCustomDocument(QStringLiteral("DialogEditStockOpname"), entryKey, title, mode)
{
    // A count has no reference document or return to enter.
    edReferenceId->setEnabled(false);
    checkIsReturn->hide();
    grdLines->hide();  // the count's lines are on its two pages
    // The pages, grids and tables must exist before the settings below fill the grids' pick
    // columns.
    BuildPages();
    if (Factory() && CurrentUser()) {
        const QString wp = UserWorkplace();
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        // The four settings come back in the order they are asked for, so value(0) to value(3) map
        // to them; value() gives an empty string for a missing place.
        const QStringList settings = config->GetConfigs(
            wp, {{TStockOpnameConstants::ManagerClassName(), TStockOpnameConstants::ProductUomTypeKey()},
                 {TStockOpnameStatusConstants::ConfigurationOwner(), TStockOpnameStatusConstants::WaitingStatusKey()},
                 {TStockOpnameConstants::ManagerClassName(), TStockOpnameConstants::DefaultStockTypeIdKey()},
                 {TStockConstants::ManagerClassName(), TStockConstants::GoodStockTypeIdKey()}});
        UomTypeId = settings.value(0);
        WaitingStatus = settings.value(1);
        fDefaultStockTypeId = settings.value(2);
        // The good stock types are a comma list: "A, ,B" gives A and B with blanks dropped, and is
        // handed to lookups as an SQL text list.
        QStringList goodTypes;
        for (const QString& type : settings.value(3).split(QLatin1Char(',')))
            if (!type.trimmed().isEmpty())
                goodTypes << type.trimmed();
        LookupGoodStockTypes = TSql::TextList(goodTypes);
        const auto warehouses = Manager<IWarehouse>(TWarehouseConstants::ManagerClassName())->GetEntryPairData(wp);
        THelper::FillPickEdit(edWarehouse_DropdownList, warehouses.get(), false);
        // No warehouse is chosen at first, so the pages stay disabled until the user picks one.
        edWarehouse_DropdownList->setCurrentIndex(-1);
        const auto types = Manager<IStockType>(TStockTypeConstants::ManagerClassName())->GetPairDataEntries();
        THelper::FillPickColumn(dbgResultNew->Column(QStringLiteral("szStockTypeId")), types.get(), false);
        const auto currencies = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetListCurrencyId();
        // The currency choices are set only when a list comes back.
        if (currencies)
            dbgResultNew->Column(kCurrency)->SetPickItems(*currencies);
    }
    // Disabled whatever the settings did; WarehouseChanged and ShowBody enable it once a warehouse
    // is known.
    PageControl->setEnabled(false);
    InitializeForm();
}

void TDialogEditStockOpname::BuildPages()
{
    // The warehouse picker goes at index 1 of the body layout and the pages at index 2, stretched
    // to take the free height.
    edWarehouse_DropdownList = NewNamed<TPickEdit>(this, "edWarehouse_DropdownList");
    edWarehouse_DropdownList->SetDropDownList(true);
    auto* warehouse = new QFormLayout;
    warehouse->addRow(NewNamed<QLabel>(this, "lblWarehouse"), edWarehouse_DropdownList);
    BodyLayout()->insertLayout(1, warehouse);

    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    tsExistingStock = NewNamed<QWidget>(PageControl, "tsExistingStock");
    tsNewStock = NewNamed<QWidget>(PageControl, "tsNewStock");
    PageControl->addTab(tsExistingStock, QString());
    PageControl->addTab(tsNewStock, QString());
    BodyLayout()->insertWidget(2, PageControl, 1);

    // tbmResult holds counts of existing stock rows, with the held quantity beside the counted
    // one. tbmResultNew holds found stock, with its price, currency, multiplier and parent row id.
    AddFields(tbmResult, {{"intOrderId", TFieldType::String},
                          {"intStockId", TFieldType::String},
                          {"szProductId", TFieldType::String},
                          {"szProductName", TFieldType::String},
                          {"szLotId", TFieldType::String},
                          {"szStockTypeId", TFieldType::String},
                          {"decQty", TFieldType::Float},
                          {"decQtyCurrent", TFieldType::Float},
                          {"szUomClassId", TFieldType::String},
                          {"szUomId", TFieldType::String},
                          {"intStockReferenceId", TFieldType::String},
                          {"szJournalReferenceId", TFieldType::String}});
    AddFields(tbmResultNew, {{"intOrderId", TFieldType::String},
                             {"szProductId", TFieldType::String},
                             {"szProductName", TFieldType::String},
                             {"szLotId", TFieldType::String},
                             {"szStockTypeId", TFieldType::String},
                             {"decQty", TFieldType::Float},
                             {"szUomClassId", TFieldType::String},
                             {"szUomId", TFieldType::String},
                             {"intStockParentId", TFieldType::String},
                             {"decStockPrice", TFieldType::Decimal},
                             {"szCurrencyId", TFieldType::String},
                             {"decMultiplier", TFieldType::Float},
                             {"intStockReferenceId", TFieldType::String},
                             {"szJournalReferenceId", TFieldType::String}});

    auto* existing = new QVBoxLayout(tsExistingStock);
    dbgResult = NewNamed<TLineGrid>(tsExistingStock, "dbgResult");
    dbgResult->SetDataSet(&tbmResult);
    // On the existing page only the stock id and the counted quantity can be typed; product, lot,
    // held quantity and units follow from the stock row.
    dbgResult->AddColumn(kStockId, kStockId, TLineColumnKind::Button);
    for (const char* name : {"szProductId", "szProductName", "szLotId"})
        dbgResult->AddColumn(QString::fromLatin1(name), QString::fromLatin1(name), TLineColumnKind::Text)->ReadOnly =
            true;
    dbgResult->AddColumn(QStringLiteral("decQty"), QStringLiteral("decQty"), TLineColumnKind::Float)->Decimals = 4;
    auto* held =
        dbgResult->AddColumn(QStringLiteral("decQtyCurrent"), QStringLiteral("decQtyCurrent"), TLineColumnKind::Float);
    held->Decimals = 4;
    held->ReadOnly = true;
    for (const char* name : {"szUomClassId", "szUomId"})
        dbgResult->AddColumn(QString::fromLatin1(name), QString::fromLatin1(name), TLineColumnKind::Text)->ReadOnly =
            true;
    dbgResult->SetNewItemRow(true);
    navResult = NewNamed<TLineNavigator>(tsExistingStock, "navResult");
    navResult->SetGrid(dbgResult);
    // The navigator offers deleting and moving only.
    navResult->SetVisibleButtons({TLineNavigator::nbDelete, TLineNavigator::nbFirst, TLineNavigator::nbLast,
                                  TLineNavigator::nbNext, TLineNavigator::nbPrior});
    existing->addWidget(dbgResult, 1);
    existing->addWidget(navResult);

    auto* found = new QVBoxLayout(tsNewStock);
    dbgResultNew = NewNamed<TLineGrid>(tsNewStock, "dbgResultNew");
    dbgResultNew->SetDataSet(&tbmResultNew);
    // On the found-stock page product and lot are looked up, stock type and currency are picked,
    // and quantity, price and multiplier are typed; name and units follow from the product.
    dbgResultNew->AddColumn(kProduct, kProduct, TLineColumnKind::Button);
    dbgResultNew->AddColumn(QStringLiteral("szProductName"), QStringLiteral("szProductName"), TLineColumnKind::Text)
        ->ReadOnly = true;
    dbgResultNew->AddColumn(QStringLiteral("szLotId"), QStringLiteral("szLotId"), TLineColumnKind::Button);
    dbgResultNew->AddColumn(QStringLiteral("szStockTypeId"), QStringLiteral("szStockTypeId"), TLineColumnKind::Pick);
    dbgResultNew->AddColumn(QStringLiteral("decQty"), QStringLiteral("decQty"), TLineColumnKind::Float)->Decimals = 4;
    for (const char* name : {"szUomClassId", "szUomId"})
        dbgResultNew->AddColumn(QString::fromLatin1(name), QString::fromLatin1(name), TLineColumnKind::Text)->ReadOnly =
            true;
    dbgResultNew->AddColumn(QStringLiteral("decStockPrice"), QStringLiteral("decStockPrice"), TLineColumnKind::Money)
        ->Decimals = 4;
    dbgResultNew->AddColumn(kCurrency, kCurrency, TLineColumnKind::Pick);
    dbgResultNew->AddColumn(QStringLiteral("decMultiplier"), QStringLiteral("decMultiplier"), TLineColumnKind::Float)
        ->Decimals = 4;
    dbgResultNew->SetNewItemRow(true);
    // A new line starts at price 0 and multiplier 1.
    dbgResultNew->OnNewRecord = [](TMemTable& table) {
        table.FieldByName(QStringLiteral("decStockPrice")).SetAsAmount(TAmount());
        table.FieldByName(QStringLiteral("decMultiplier")).SetAsFloat(1);
    };
    navResultNew = NewNamed<TLineNavigator>(tsNewStock, "navResultNew");
    navResultNew->SetGrid(dbgResultNew);
    navResultNew->SetVisibleButtons({TLineNavigator::nbDelete, TLineNavigator::nbFirst, TLineNavigator::nbLast,
                                     TLineNavigator::nbNext, TLineNavigator::nbPrior});
    found->addWidget(dbgResultNew, 1);
    found->addWidget(navResultNew);

    // A handler runs only for a change to a single cell, and never while fFilling is set, so the
    // dialog's own filling and reloads do not start lookups.
    connect(dbgResult->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (fFilling || from.row() != to.row() || from.column() != to.column())
                    return;
                // Only the stock-id column starts the ledger lookup; the fields that lookup writes
                // back are in other columns.
                if (dbgResult->Columns()[from.column()]->FieldName() == kStockId)
                    Attempt([&] { StockIdChanged(from.row()); });
            });
    connect(dbgResultNew->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (fFilling || from.row() != to.row() || from.column() != to.column())
                    return;
                const QString field = dbgResultNew->Columns()[from.column()]->FieldName();
                // A product change runs under Attempt, like the stock lookup; a currency change
                // only compares against the base currency.
                if (field == kProduct)
                    Attempt([&] { NewProductChanged(from.row()); });
                else if (field == kCurrency)
                    CurrencyChanged(from.row());
            });
    // Moving between lines or pages refreshes the product filter through PageChanged.
    dbgResult->AfterScroll = [this](TMemTable&) { PageChanged(); };
    dbgResultNew->AfterScroll = [this](TMemTable&) { PageChanged(); };
    connect(edWarehouse_DropdownList, &QComboBox::currentIndexChanged, this, [this] { WarehouseChanged(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

void TDialogEditStockOpname::CreateForm()
{
    // Both grids take their captions from the form's texts once the base form exists, and every
    // opening starts on the existing-stock page.
    TDialogEditCustomDocument::CreateForm();
    dbgResult->SetCaptions(FormTexts());
    dbgResultNew->SetCaptions(FormTexts());
    PageControl->setCurrentWidget(tsExistingStock);
    // A new count shows the waiting status, which IsReadOnlyDocument later requires for the count
    // to be saved again.
    if (IsAddMode())
        edDocumentStatus->setText(WaitingStatus);
}

QString TDialogEditStockOpname::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TDialogEditStockOpname::WarehouseId() const
{
    return THelper::GetPickKey(edWarehouse_DropdownList).trimmed();
}

QString TDialogEditStockOpname::UnitOf(const QString& productUom, const QString& smallestUom) const
{
    // A case-insensitive match with the smallest unit type picks the smallest unit; any other
    // setting, including an empty one, keeps the product's unit.
    return UomTypeId.compare(TUomTypeConstants::Smallest(), Qt::CaseInsensitive) == 0 ? smallestUom : productUom;
}

void TDialogEditStockOpname::EmptyTables()
{
    // The previous flag is restored rather than cleared, so a caller that is already filling is
    // still filling when this returns.
    const bool filling = fFilling;
    fFilling = true;
    tbmResult.EmptyTable();
    tbmResultNew.EmptyTable();
    // Reloading with fFilling set keeps the grids' change handlers from running on the emptied
    // rows.
    dbgResult->Reload();
    dbgResultNew->Reload();
    fFilling = filling;
}

void TDialogEditStockOpname::WarehouseChanged()
{
    const QString id = WarehouseId();
    // The pages are enabled only while a warehouse is chosen, and the lookups are narrowed to that
    // warehouse.
    PageControl->setEnabled(!id.isEmpty());
    LookupAdditional = id;
    // When the user changes the warehouse, both tables are emptied, since counted lines belong to
    // the old warehouse; during filling the stored lines stay.
    if (!fFilling)
        EmptyTables();
}

void TDialogEditStockOpname::PageChanged()
{
    // On the existing page the second filter is TSql::None(); on the found-stock page it is the
    // current line's product, or an empty text when the table has no current line.
    const bool existing = PageControl->currentWidget() == tsExistingStock;
    TMemTable& table = existing ? tbmResult : tbmResultNew;
    const QString product = table.Eof() ? QString() : Text(table, kProduct);
    LookupAdditionalEx2 = existing ? TSql::None() : TSql::Text(product);
}

void TDialogEditStockOpname::StockIdChanged(int row)
{
    // Grid rows count from 0 and records from 1, so row 2 is record 3; a row outside the table
    // does nothing.
    if (row < 0 || row >= tbmResult.RecordCount())
        return;
    tbmResult.MoveTo(row + 1);
    const QString id = Text(tbmResult, kStockId).trimmed();
    std::unique_ptr<TEntryStock> stock;
    double held = 0;
    QString unit;
    // A blank id skips the ledger, and an unknown id leaves stock null; either way the fields
    // below are cleared.
    if (!id.isEmpty()) {
        stock = Ledger()->GetStock(id);
        if (stock) {
            // The held quantity is asked for in the same unit the line shows, as chosen by UnitOf.
            unit = UnitOf(stock->szProductUomId, stock->szProductUomIdSmallest);
            held = Ledger()->GetStockCurrentStock(id, unit);
        }
    }
    // The row is positioned again before writing, so the values land on the edited row even if the
    // lookups above moved the cursor.
    tbmResult.MoveTo(row + 1);
    const auto set = [&](const char* field, const QString& value) {
        tbmResult.FieldByName(QString::fromLatin1(field)).SetAsString(value);
    };
    set("szProductId", stock ? stock->szProductId : QString());
    set("szProductName", stock ? stock->szProductName : QString());
    set("szUomClassId", stock ? stock->szUomClassId : QString());
    set("szUomId", unit);
    set("szLotId", stock ? stock->szLotId : QString());
    set("szStockTypeId", stock ? stock->szStockTypeId : QString());
    tbmResult.FieldByName(QStringLiteral("decQtyCurrent")).SetAsFloat(held);
    // Without a stock row the counted quantity is reset to 0, and the empty product then makes
    // Validate refuse the line.
    if (!stock)
        tbmResult.FieldByName(QStringLiteral("decQty")).SetAsFloat(0);
    // The fields are written to the table directly, so the grid is repainted to show them.
    dbgResult->View()->viewport()->update();
}

void TDialogEditStockOpname::NewProductChanged(int row)
{
    if (row < 0 || row >= tbmResultNew.RecordCount())
        return;
    tbmResultNew.MoveTo(row + 1);
    const QString id = Text(tbmResultNew, kProduct).trimmed();
    // The currency is looked up only for a known product, for the user's workplace.
    const auto product = id.isEmpty() ? nullptr : Products()->GetProduct(id);
    const QString currency = product ? Products()->GetProductCurrencyId(UserWorkplace(), id) : QString();
    tbmResultNew.MoveTo(row + 1);
    const auto set = [&](const char* field, const QString& value) {
        tbmResultNew.FieldByName(QString::fromLatin1(field)).SetAsString(value);
    };
    set("szProductName", product ? product->szProductName : QString());
    set("szUomClassId", product ? product->szUomClassId : QString());
    set("szUomId", product ? UnitOf(product->szUomId, product->szUomIdSmallest) : QString());
    set("szStockTypeId", product ? fDefaultStockTypeId : QString());
    set("szCurrencyId", currency);
    // A known product keeps the lot already typed; an unknown or cleared product also clears the
    // lot, quantity and price.
    if (!product) {
        set("szLotId", QString());
        tbmResultNew.FieldByName(QStringLiteral("decQty")).SetAsFloat(0);
        tbmResultNew.FieldByName(QStringLiteral("decStockPrice")).SetAsAmount(TAmount());
    }
    // The product filter follows the edited line at once, without waiting for a scroll.
    LookupAdditionalEx2 = TSql::Text(id);
    dbgResultNew->View()->viewport()->update();
}

void TDialogEditStockOpname::CurrencyChanged(int row)
{
    // Nothing happens without a base currency.
    if (row < 0 || row >= tbmResultNew.RecordCount() || !BaseCurrency)
        return;
    tbmResultNew.MoveTo(row + 1);
    // Choosing the base currency resets the multiplier to 1; any other currency keeps the
    // multiplier as typed.
    if (Text(tbmResultNew, kCurrency).trimmed().compare(BaseCurrency->szCurrencyId, Qt::CaseInsensitive) == 0) {
        tbmResultNew.FieldByName(QStringLiteral("decMultiplier")).SetAsFloat(1);
        dbgResultNew->View()->viewport()->update();
    }
}

TRefusal TDialogEditStockOpname::Validate()
{
    // The header is checked first, in this order: employee id, a name for it, then the warehouse.
    if (edEmployeeId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeIdMustBeDefined"), edEmployeeId);
    // A blank name is filled from the employee id before it is judged; if it is still blank, the
    // id names no employee.
    if (edEmployeeName->text().trimmed().isEmpty())
        edEmployeeName->setText(EmployeeName(edEmployeeId->text().trimmed()));
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__EmployeeDoesNotExist"), edEmployeeId);
    if (WarehouseId().isEmpty())
        return Refuse(QStringLiteral("MsgErr__WarehouseMustBeDefined"), edWarehouse_DropdownList);
    // At least one existing-stock line is needed; a count with found stock only is refused.
    if (tbmResult.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__StockNeverCount"));
    for (tbmResult.First(); !tbmResult.Eof(); tbmResult.Next()) {
        QString key;
        if (Text(tbmResult, kStockId).trimmed().isEmpty())
            key = QStringLiteral("MsgErr__StockIdMustBeDefined");
        else if (Text(tbmResult, kProduct).trimmed().isEmpty())
            key = QStringLiteral("MsgErr__StockDoesNotExist");
        // The page holding the bad line is shown before refusing, so the message refers to the
        // visible grid.
        if (!key.isEmpty()) {
            PageControl->setCurrentWidget(tsExistingStock);
            return Refuse(key);
        }
    }
    for (tbmResultNew.First(); !tbmResultNew.Eof(); tbmResultNew.Next()) {
        QString key;
        // A product id with a blank name means NewProductChanged found no product.
        if (Text(tbmResultNew, kProduct).trimmed().isEmpty())
            key = QStringLiteral("MsgErr__ProductIdMustBeDefined");
        else if (Text(tbmResultNew, QStringLiteral("szProductName")).trimmed().isEmpty())
            key = QStringLiteral("MsgErr__ProductIdDoesNotExist");
        else if (Text(tbmResultNew, QStringLiteral("szLotId")).trimmed().isEmpty())
            key = QStringLiteral("MsgErr__LotIdMustBeDefined");
        else if (Text(tbmResultNew, QStringLiteral("szStockTypeId")).trimmed().isEmpty())
            key = QStringLiteral("MsgErr__StockTypeIdMustBeDefined");
        if (!key.isEmpty()) {
            PageControl->setCurrentWidget(tsNewStock);
            return Refuse(key);
        }
    }
    return Accepted();
}

std::unique_ptr<TEntryCustomDocument> TDialogEditStockOpname::NewDocument()
{
    return std::make_unique<TEntryStockOpname>();
}

std::unique_ptr<TEntryCustomDocument> TDialogEditStockOpname::ReadDocument(const QString& key)
{
    auto document = Counts()->GetEntry(UserWorkplace(), key);
    // The document's Key is set to its count number.
    if (document)
        document->Key = document->szSOpId;
    return document;
}

void TDialogEditStockOpname::SaveDocument(const TEntryCustomDocument& document)
{
    // The entry is handed to the manager as changeable, for both AddEntry and UpdateEntry.
    auto& count = const_cast<TEntryStockOpname&>(static_cast<const TEntryStockOpname&>(document));
    if (IsAddMode())
        Counts()->AddEntry(count);
    else
        Counts()->UpdateEntry(count);
}

void TDialogEditStockOpname::ReadBody(TEntryCustomDocument& document)
{
    auto& count = static_cast<TEntryStockOpname&>(document);
    // Only an existing count takes its number from the edit; a new count keeps whatever number the
    // entry holds.
    if (!IsAddMode())
        count.szSOpId = edDocumentId->text().trimmed();
    count.szWarehouseId = WarehouseId();
    // The employee name is filled in only when the entry has none.
    if (count.szEmployeeName.isEmpty())
        count.szEmployeeName = edEmployeeName->text().trimmed();
}

void TDialogEditStockOpname::ShowBody(const TEntryCustomDocument& document)
{
    const auto& count = static_cast<const TEntryStockOpname&>(document);
    // With fFilling set, the warehouse change does not empty the tables; the pages and the lookup
    // filter are then set here from the stored warehouse.
    fFilling = true;
    edWarehouse_DropdownList->SetText(THelper::PickText(count.szWarehouseId, count.szWarehouseName));
    fFilling = false;
    LookupAdditional = count.szWarehouseId;
    PageControl->setEnabled(!count.szWarehouseId.isEmpty());
}

void TDialogEditStockOpname::ReadItems(TEntryCustomDocument& document)
{
    auto& count = static_cast<TEntryStockOpname&>(document);
    // Existing-stock lines are read first, then found-stock lines, and each line becomes one item.
    count.Items.clear();
    const auto line = [&](TMemTable& table) {
        auto item = std::make_unique<TEntryStockOpnameItem>();
        item->szWorkplaceId = count.szWorkplaceId;
        item->szSOpId = count.szSOpId;
        item->isSample = false;
        item->intOrderId = Text(table, QStringLiteral("intOrderId"));
        item->szProductId = Text(table, kProduct).trimmed();
        item->szLotId = Text(table, QStringLiteral("szLotId")).trimmed();
        // Only the first part of the picked stock-type text is stored, trimmed.
        item->szStockTypeId = THelper::GetPickItemPart(Text(table, QStringLiteral("szStockTypeId")), 0).trimmed();
        item->decQty = table.FieldByName(QStringLiteral("decQty")).AsFloat();
        item->szUomClassId = Text(table, QStringLiteral("szUomClassId"));
        item->szUomId = Text(table, QStringLiteral("szUomId"));
        item->intStockReferenceId = Text(table, QStringLiteral("intStockReferenceId"));
        item->szJournalReferenceId = Text(table, QStringLiteral("szJournalReferenceId"));
        return item;
    };
    for (tbmResult.First(); !tbmResult.Eof(); tbmResult.Next()) {
        auto item = line(tbmResult);
        // Stock id and held quantity are written only for existing-stock lines; price, currency,
        // multiplier and parent row only for found-stock lines.
        item->intStockId = Text(tbmResult, kStockId).trimmed();
        item->decQtyCurrent = tbmResult.FieldByName(QStringLiteral("decQtyCurrent")).AsFloat();
        count.Items.push_back(std::move(item));
    }
    for (tbmResultNew.First(); !tbmResultNew.Eof(); tbmResultNew.Next()) {
        auto item = line(tbmResultNew);
        item->decStockPrice = tbmResultNew.FieldByName(QStringLiteral("decStockPrice")).AsAmount();
        item->szCurrencyId = Text(tbmResultNew, kCurrency).trimmed();
        item->decMultiplier = tbmResultNew.FieldByName(QStringLiteral("decMultiplier")).AsFloat();
        item->intStockParentId = Text(tbmResultNew, QStringLiteral("intStockParentId")).trimmed();
        count.Items.push_back(std::move(item));
    }
}

void TDialogEditStockOpname::ShowItems(const TEntryCustomDocument& document)
{
    const auto& count = static_cast<const TEntryStockOpname&>(document);
    // The lookup value of the good stock types is set again for the shown document.
    fFilling = true;
    tbmResult.EmptyTable();
    tbmResultNew.EmptyTable();
    for (const auto& item : count.Items) {
        // A line with a stock id goes to the existing page and one without goes to the found-stock
        // page, the same split that ReadItems writes back.
        const bool existing = !item->intStockId.trimmed().isEmpty();
        TMemTable& table = existing ? tbmResult : tbmResultNew;
        table.Append();
        const auto set = [&](const char* field, const QString& value) {
            table.FieldByName(QString::fromLatin1(field)).SetAsString(value);
        };
        set("intOrderId", item->intOrderId);
        set("szProductId", item->szProductId);
        set("szProductName", item->szProductName);
        set("szLotId", item->szLotId);
        set("szStockTypeId", item->szStockTypeId);
        table.FieldByName(QStringLiteral("decQty")).SetAsFloat(item->decQty);
        set("szUomClassId", item->szUomClassId);
        set("szUomId", item->szUomId);
        set("intStockReferenceId", item->intStockReferenceId);
        set("szJournalReferenceId", item->szJournalReferenceId);
        if (existing) {
            set("intStockId", item->intStockId);  // as stored: the held quantity stays
            table.FieldByName(QStringLiteral("decQtyCurrent")).SetAsFloat(item->decQtyCurrent);
        } else {
            set("intStockParentId", item->intStockParentId);
            table.FieldByName(QStringLiteral("decStockPrice")).SetAsAmount(item->decStockPrice);
            set("szCurrencyId", item->szCurrencyId);
            table.FieldByName(QStringLiteral("decMultiplier")).SetAsFloat(item->decMultiplier);
        }
    }
    // Both tables start on their first line, and the grids reload while fFilling is still set.
    tbmResult.First();
    tbmResultNew.First();
    dbgResult->Reload();
    dbgResultNew->Reload();
    fFilling = false;
}

// The status is compared, ignoring case, with the waiting status read in the constructor; any
// other status opens the count read-only.
bool TDialogEditStockOpname::IsReadOnlyDocument(const TEntryCustomDocument& document) const
{
    // Only a count waiting for approval is saved again.
    return document.szStatusId.compare(WaitingStatus, Qt::CaseInsensitive) != 0;
}

void TDialogEditStockOpname::SaveHeaderState()
{
    TDialogEditCustomDocument::SaveHeaderState();
    // The shown text of the warehouse is kept for the next count.
    fKeptWarehouse = edWarehouse_DropdownList->currentText();
}

void TDialogEditStockOpname::RestoreHeaderState()
{
    TDialogEditCustomDocument::RestoreHeaderState();
    // The kept warehouse is set under fFilling. WarehouseChanged then runs outside it to enable
    // the pages and set the lookup filter, and both tables are emptied so the next count starts
    // with no lines.
    fFilling = true;
    edWarehouse_DropdownList->SetText(fKeptWarehouse);
    fFilling = false;
    WarehouseChanged();
    EmptyTables();
}
