#include <gtest/gtest.h>

#include "framework/Sql.h"
#include "tests/support/TestDatabase.h"

namespace {
// Every column the schema compares with another must share one collation: two columns of
// different collations in one comparison fail with "Illegal mix of collations".
constexpr const char* kCollation = "utf8mb4_unicode_ci";

class Schema : public TDatabaseTest
{
protected:
    QStringList Names(const QString& sql)
    {
        QStringList names;
        for (auto q = connection->Open(sql); !q->Eof(); q->Next())
            names << q->Fields(0).AsString();
        return names;
    }
};
}  // namespace

TEST_F(Schema, EveryTableAndTextColumnUsesTheOneCollation)
{
    const QString collation = QString::fromLatin1(kCollation);
    EXPECT_EQ(Names(TSql::Fill("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                               "AND TABLE_TYPE = 'BASE TABLE' AND TABLE_COLLATION <> %s ORDER BY TABLE_NAME",
                               {TSql::Text(collation)})),
              QStringList());
    EXPECT_EQ(Names(TSql::Fill("SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME) FROM information_schema.COLUMNS WHERE "
                               "TABLE_SCHEMA = DATABASE() AND COLLATION_NAME <> %s ORDER BY 1",
                               {TSql::Text(collation)})),
              QStringList());
}

TEST_F(Schema, IdsOfDifferentTablesCompareWithoutACollationError)
{
    // Lists of later areas join these small catalogues with their own tables.
    for (const char* sql : {
             "SELECT COUNT(*) FROM CRV_GEN_Reason r JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.szReasonId",
             "SELECT COUNT(*) FROM CRV_GEN_DocumentStatus s JOIN CRV_SYS_User u ON u.szUserId = s.szStatusId",
             "SELECT COUNT(*) FROM CRV_INV_StockType t JOIN CRV_GEN_Currency c ON c.szCurrencyId = t.szStockTypeId",
             "SELECT COUNT(*) FROM CRV_INV_StockSampleKind k JOIN CRV_SYS_Group g ON g.szGroupId = k.szSampleKindId",
             "SELECT COUNT(*) FROM View_MonthOfYear_MonthOfYear m JOIN CRV_SYS_Group g ON g.szGroupId = m.szMonthId",
         }) {
        SCOPED_TRACE(sql);
        EXPECT_NO_THROW(SelectCount(QString::fromLatin1(sql)));
    }
}

TEST_F(Schema, LoadsAgainOverItself)
{
    // An existing database is brought up to date by loading the schema list again.
    connection.reset();
    ASSERT_EQ(TTestDatabase::RunDbScript({QStringLiteral("load"), TTestDatabase::Instance().Params().database}), 0);
    connection = TTestDatabase::Instance().NewConnection();
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight"), 0);
}
