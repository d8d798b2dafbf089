#include <gtest/gtest.h>

#include "cash/InterfaceCashTransfer.h"
#include "framework/Sql.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/TestDatabase.h"

namespace {
// Transfers inserted behind the manager with the ids a cluster could give them.
class CashTransferAmount : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"TW1", "TW2"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        for (const char* wp : {"TW1", "TW2"})
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Shop', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
        Exec("DELETE FROM CRV_CASH_CashTransfer WHERE szWorkplaceId LIKE 'TW%'");
    }
    void AddTransfer(qint64 id, const QString& wp, const QString& reference, const QDate& date, const char* amount)
    {
        Exec(
            TSql::Fill("INSERT INTO CRV_CASH_CashTransfer (intTransferId, dtmDate, szReferenceId, szWorkplaceId, "
                       "szObjectId, szFromAccountId, szToAccountId, decAmount) VALUES (%d, %s, %s, %s, '15', '1111', "
                       "'1120', %s)",
                       {TSql::Int(id), TSql::Date(date), TSql::Text(reference), TSql::Text(wp),
                        TSql::Amount(TAmount::Parse(QString::fromLatin1(amount)))}));
    }
};
}  // namespace

// Two workplaces use one transfer number: the amount is the one of the later date, whatever ids
// the rows have (on a cluster each node hands out ids from its own offset).
TEST_F(CashTransferAmount, TheNewestTransferOfANumberIsTheOneOfTheLaterDate)
{
    struct TCase
    {
        const char* name;
        qint64 olderId, newerId;
        const char* amount;
    };
    const TCase cases[] = {
        {"ids in the order of the dates", 900001, 900002, "200"},
        {"the later date has the lower id", 900012, 900011, "200"},
    };
    auto* transfers = factory->Get<ICashTransfer>(TCashTransferConstants::ManagerClassName());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM CRV_CASH_CashTransfer WHERE szWorkplaceId LIKE 'TW%'");
        AddTransfer(c.olderId, "TW1", "CT-7", QDate(2026, 2, 1), "100");
        AddTransfer(c.newerId, "TW2", "CT-7", QDate(2026, 3, 1), "200");
        EXPECT_EQ(transfers->GetAmount("CT-7").ToString(), c.amount);
    }
    EXPECT_EQ(transfers->GetAmount("CT-none").ToString(), "0");
}
