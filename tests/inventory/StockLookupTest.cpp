#include <gtest/gtest.h>

#include "admin/DataRetrieverLookup.h"
#include "admin/InterfaceDataRetrieverQuery.h"
#include "framework/FactoryObject.h"
#include "tests/inventory/StockFixture.h"

// The seeded stock-row and lot lookups of the goods delivery, stock mutation and stock count dialogs:
// the window hands the warehouse (or the line's product) over as "@Additional", which reaches the
// statement as a LIKE pattern; each lookup must still offer exactly that warehouse's rows.
namespace {

class StockLookups : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        StockFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("DELETE FROM CRV_INV_ProductLot WHERE szProductId IN ('PR', 'PX')");
        Exec(
            "INSERT INTO CRV_INV_ProductLot (szProductId, szLotId) VALUES ('PR', 'L1'), ('PR', 'L2'), "
            "('PX', 'L3')");
        Exec(
            "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
            "('W1', 'MAIN2', 'Second main')");
        main = AddRow("MAIN", "PR", "L1");
        mainPutty = AddRow("MAIN", "PX", "L3");
        back = AddRow("BACK", "PR", "L2");
        AddRow("MAIN2", "PR", "L1");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(nullptr);
    }

    QString AddRow(const char* warehouse, const char* product, const char* lot)
    {
        Exec(
            TSql::Fill("INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, "
                       "szStockTypeId, dtmDate, decQtyIn, szUomClassId, szUomId) VALUES ('W1', %s, %s, %s, "
                       "'GOOD', '2026-03-02', 5, 'COUNT', 'BOX')",
                       {TSql::Text(warehouse), TSql::Text(product), TSql::Text(lot)}));
        return SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
    }

    // The keys the lookup offers for an empty keyword, in order, joined by commas.
    QString Offered(const QString& form, const QString& retriever, const TDataRetrieverValues& values)
    {
        auto* queries = factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
        const auto last = queries->GetLastUsed(form, retriever);
        if (!last)
            return QStringLiteral("<no lookup>");
        const QString sql =
            TDataRetrieverLookup::BuildQuery(last.get(), TSql::Keyword(QString()), "W1", values, QString());
        const QString key = TDataRetrieverLookup::KeyColumn(last->szFields, last->szKeyField);
        return SelectText(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(`%1` ORDER BY `%1` SEPARATOR ','), '') "
                                         "FROM (%2) offered")
                              .arg(key, sql));
    }

    QString main, mainPutty, back;
};

TEST_F(StockLookups, StockRowAndLotLookupsOfferTheChosenWarehouseAndProductOnly)
{
    const auto warehouse = [](const char* id) {
        TDataRetrieverValues v;
        v.additional = id;
        v.additionalEx2 = TSql::Bool(false);
        v.goodStockTypes = TSql::TextList({"GOOD"});
        return v;
    };
    const struct
    {
        const char* form;
        const char* retriever;
        const char* additional;
        QString expected;
    } cases[] = {
        {"DialogEditDeliveryGood", "dbgItemsintStockId", "MAIN", main + ',' + mainPutty},
        {"DialogEditDeliveryGood", "dbgItemsintStockId", "BACK", back},
        // A warehouse whose id is part of another's offers its own rows only.
        {"DialogEditDeliveryGood", "dbgItemsintStockId", "MAI", ""},
        {"DialogEditStockMutation", "dbgItemsintStockId", "MAIN", main + ',' + mainPutty},
        {"DialogEditStockOpname", "intStockId", "BACK", back},
        {"DialogEditDeliveryGood", "dbgItemsszLotId", "PR", "L1,L2"},
        {"DialogEditStockMutation", "dbgItemsszLotId", "PX", "L3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Offered(c.form, c.retriever, warehouse(c.additional)), c.expected)
            << c.form << ' ' << c.retriever << ' ' << c.additional;
}

// A database whose lookups were stored with the old comparison gets them rewritten when the schema
// is loaded again; a variant the user wrote without it stays as it is.
TEST_F(StockLookups, LoadingTheSchemaAgainMendsLookupsStoredWithTheOldComparison)
{
    Exec(
        "UPDATE CRV_SYS_DataRetrieverQueryWhere SET szAdditional = REPLACE(szAdditional, "
        "'szWarehouseId = TRIM(BOTH ''%'' FROM @Additional)', 'szWarehouseId = @Additional') WHERE szFormId = "
        "'DialogEditDeliveryGood' AND szRetrieverId = 'dbgItemsintStockId'");
    Exec("DELETE FROM CRV_SYS_SchemaStep WHERE szStepId LIKE 'DeliveryGood-01 %'");
    TDataRetrieverValues values;
    values.additional = "MAIN";
    values.additionalEx2 = TSql::Bool(false);
    ASSERT_EQ(Offered("DialogEditDeliveryGood", "dbgItemsintStockId", values), "") << "the old text offers nothing";

    factory.reset();
    connection.reset();
    const int exitCode =
        TTestDatabase::RunDbScript({QStringLiteral("load"), TTestDatabase::Instance().Params().database});
    connection = TTestDatabase::Instance().NewConnection();
    UseSectionTexts(nullptr);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Offered("DialogEditDeliveryGood", "dbgItemsintStockId", values), main + ',' + mainPutty);
}

}  // namespace
