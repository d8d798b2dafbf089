/*
 * Edits the testing results of the sample rows of one delivery. The owning browser list supplies
 * the workplace, delivery and customer of its current row. LoadEntry asks the delivery-goods
 * manager for that delivery's results and copies them into the in-memory table tbmStock, whose
 * fields come from kStockFields. The grid shows stock id and lot read-only and lets result,
 * counter type and notes be edited, while moving between rows fills the product and sample-kind
 * boxes. UpdateEntry posts the grid, reads every row back and hands the whole list to the manager
 * in one call, then refreshes the list.
 */
#include "selling/Dialog_EditCustomerTestingResult.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "inventory/InterfaceDeliveryGood.h"
#include "selling/Frame_DataBrowserCustomerTestingResult.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"

namespace {
// The name and type of one column of tbmStock; kStockFields gives them in the order they are
// added.
struct TStockField
{
    const char* name;
    TFieldType type;
};
const TStockField kStockFields[] = {
    {"szWorkplaceId", TFieldType::String}, {"szDeliveryId", TFieldType::String},
    {"intStockId", TFieldType::Integer},   {"szResult", TFieldType::String},
    {"szCounterType", TFieldType::String}, {"szNotes", TFieldType::String},
    {"szProductId", TFieldType::String},   {"szProductName", TFieldType::String},
    {"szLotId", TFieldType::String},       {"szStockSampleKindId", TFieldType::String},
};

// Reads any field of the current row as text, including the integer intStockId.
QString Field(TMemTable& table, const char* name)
{
    return table.FieldByName(QLatin1String(name)).AsString();
}
}  // namespace

TDialogEditCustomerTestingResult::TDialogEditCustomerTestingResult(const QString& entryKey, const QString& title,
                                                                   int mode)
    : TDialogEdit(QStringLiteral("DialogEditCustomerTestingResult"), entryKey, title, mode),
      tbmStock(std::make_unique<TMemTable>())
{
    // The manager is looked up once here and kept for loading and saving.
    DeliveryGoodManager = Manager<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
    for (const auto& field : kStockFields)
        tbmStock->AddField(QLatin1String(field.name), field.type);
    // Opened once every field has been added and before the grid is bound to the table.
    tbmStock->Open();

    auto* form = new QFormLayout;
    // Five read-only boxes, each created, named and given a captioned row in this order.
    for (auto [edit, name] : {std::pair{&edDeliveryId, "edDeliveryId"}, std::pair{&edCustomerId, "edCustomerId"},
                              std::pair{&edCustomerName, "edCustomerName"}, std::pair{&edProduct, "edProduct"},
                              std::pair{&edSampleKindId, "edSampleKindId"}}) {
        *edit = NewNamed<QLineEdit>(this, name);
        (*edit)->setReadOnly(true);
        AddCaptionedRow(form, *edit);
    }
    BodyLayout()->addLayout(form);

    dbgStock = NewNamed<TLineGrid>(this, "dbgStock");
    dbgStock->SetDataSet(tbmStock.get());
    for (const char* field : {"intStockId", "szLotId"}) {
        TLineGridColumn* column =
            dbgStock->AddColumn(QStringLiteral("dbgStock") + QLatin1String(field), QLatin1String(field),
                                qstrcmp(field, "intStockId") == 0 ? TLineColumnKind::Integer : TLineColumnKind::Text);
        column->ReadOnly = true;
        column->ReadOnlyLook = true;
    }
    for (const char* field : {"szResult", "szCounterType", "szNotes"})
        dbgStock->AddColumn(QStringLiteral("dbgStock") + QLatin1String(field), QLatin1String(field),
                            TLineColumnKind::Text);
    // The rows are the delivery's sample rows: none is added or removed here.
    dbgStock->SetLocked(true);
    // The add, insert and delete buttons are also hidden, besides the grid being locked.
    for (QToolButton* b : {dbgStock->bAddLine, dbgStock->bInsertLine, dbgStock->bDeleteLine})
        b->hide();
    dbgStock->View()->horizontalHeader()->setStretchLastSection(true);
    // Each row change refreshes the product and sample-kind boxes from the new current row.
    dbgStock->AfterScroll = [this](TMemTable&) { tbmStockAfterScroll(); };
    navStock = NewNamed<TLineNavigator>(this, "navStock");
    navStock->SetGrid(dbgStock);
    navStock->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                 TLineNavigator::nbLast, TLineNavigator::nbPost, TLineNavigator::nbCancel});
    BodyLayout()->addWidget(navStock);
    BodyLayout()->addWidget(dbgStock, 1);
    resize(760, 480);

    InitializeForm();
    // Captions are set from FormTexts only after InitializeForm has run.
    dbgStock->SetCaptions(FormTexts());
}

TDialogEditCustomerTestingResult::~TDialogEditCustomerTestingResult() = default;

TFrameDataBrowserCustomerTestingResult* TDialogEditCustomerTestingResult::OwningList() const
{
    // BrowserFrame is used when it is the testing-result list. Otherwise FindBrowserFrame is
    // tried, and null comes back when neither matches.
    auto* list = qobject_cast<TFrameDataBrowserCustomerTestingResult*>(BrowserFrame);
    return list ? list : qobject_cast<TFrameDataBrowserCustomerTestingResult*>(FindBrowserFrame());
}

void TDialogEditCustomerTestingResult::LoadEntry()
{
    TFrameDataBrowserCustomerTestingResult* list = OwningList();
    // With no list, or no results for its delivery, the controls keep their current contents.
    if (!list)
        return;
    const auto results = DeliveryGoodManager->GetTestingResult(list->Value(QStringLiteral("szWorkplaceId")),
                                                               list->Value(QStringLiteral("szDeliveryId")));
    if (!results)
        return;
    edDeliveryId->setText(list->Value(QStringLiteral("szDeliveryId")));
    edCustomerId->setText(list->Value(QStringLiteral("szCustomerId")));
    edCustomerName->setText(list->Value(QStringLiteral("szCustomerName")));
    // Old rows are dropped before each reload, so loading twice does not duplicate rows.
    tbmStock->EmptyTable();
    for (const auto& r : *results) {
        tbmStock->Append();
        const std::pair<const char*, QString> values[] = {{"szWorkplaceId", r->szWorkplaceId},
                                                          {"szDeliveryId", r->szDeliveryId},
                                                          {"intStockId", r->intStockId},
                                                          {"szProductId", r->szProductId},
                                                          {"szProductName", r->szProductName},
                                                          {"szLotId", r->szLotId},
                                                          {"szResult", r->szResult},
                                                          {"szCounterType", r->szCounterType},
                                                          {"szNotes", r->szNotes},
                                                          {"szStockSampleKindId", r->szSampleKindId}};
        for (const auto& [field, value] : values)
            tbmStock->FieldByName(QLatin1String(field)).SetAsString(value);
    }
    // tbmStockAfterScroll is called directly, so the boxes show the first row, or are cleared on
    // an empty table.
    tbmStock->First();
    dbgStock->Reload();
    tbmStockAfterScroll();
}

void TDialogEditCustomerTestingResult::UpdateEntry()
{
    // Posts the grid's pending edit first, so the row being typed in is included.
    dbgStock->Post();
    TEntryList<TEntryCustomerTestingResult> results;
    // Every row is sent, changed or not. Only the keys and the three editable fields are copied
    // back.
    for (tbmStock->First(); !tbmStock->Eof(); tbmStock->Next()) {
        auto r = std::make_unique<TEntryCustomerTestingResult>();
        r->szWorkplaceId = Field(*tbmStock, "szWorkplaceId");
        r->szDeliveryId = Field(*tbmStock, "szDeliveryId");
        // The stock id is read back as text, like the other fields.
        r->intStockId = Field(*tbmStock, "intStockId");
        r->szResult = Field(*tbmStock, "szResult");
        r->szCounterType = Field(*tbmStock, "szCounterType");
        r->szNotes = Field(*tbmStock, "szNotes");
        results.push_back(std::move(r));
    }
    DeliveryGoodManager->UpdateEntryTestingResult(results);
    if (TFrameDataBrowserCustomerTestingResult* list = OwningList())
        list->RefreshAgain();
}

void TDialogEditCustomerTestingResult::tbmStockAfterScroll()
{
    // Past the last row, or with no rows at all, both boxes are cleared.
    if (tbmStock->Eof()) {
        edProduct->clear();
        edSampleKindId->clear();
        return;
    }
    edProduct->setText(
        QStringLiteral("%1 ~ %2").arg(Field(*tbmStock, "szProductId"), Field(*tbmStock, "szProductName")));
    edSampleKindId->setText(Field(*tbmStock, "szStockSampleKindId"));
}
