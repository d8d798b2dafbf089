/*
 * Checks two cash lookups against the test database. IsDebit must tell, for every known cash type
 * code and for an unknown one, whether the code brings money in. The giro status manager must list
 * its three statuses and match their names regardless of case. The giro test empties the status
 * table inside a transaction and rolls it back, so later tests still see the rows.
 */
#include <gtest/gtest.h>

#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"
#include "tests/support/TestDatabase.h"

class CashType : public TDatabaseTest
{
};

TEST_F(CashType, EveryCodeTellsWhetherItBringsMoneyIn)
{
    auto* types = factory->Get<ICashType>(TCashTypeConstants::ManagerClassName());
    const std::vector<std::pair<QString, bool>> cases = {
        {TCashTypeConstants::CashIn(), true},
        {TCashTypeConstants::CashOut(), false},
        {TCashTypeConstants::CashTransferIn(), true},
        {TCashTypeConstants::CashTransferOut(), false},
        {TCashTypeConstants::DepositInTransit(), true},
        {TCashTypeConstants::OutstandingChecks(), false},
        {TCashTypeConstants::PayablePayment(), false},
        {TCashTypeConstants::ReceivablePayment(), true},
        {TCashTypeConstants::Payroll(), false},
        {TCashTypeConstants::FixedAssetAcquisition(), false},
        {TCashTypeConstants::FixedAssetDisposal(), true},
        {TCashTypeConstants::CashAdvance(), true},
        {TCashTypeConstants::DepositReturn(), false},
        {"Unknown'type", false},
    };
    // The id goes into the failure message, so a failure shows which of the fourteen codes was
    // wrong.
    for (const auto& [id, debit] : cases)
        EXPECT_EQ(types->IsDebit(id), debit) << id.toStdString();
}

TEST_F(CashType, GiroStatusesArePickedAndComparedWithoutRegardToCase)
{
    auto* statuses = factory->Get<IGiroStatus>(TGiroStatusConstants::ManagerClassName());
    const auto pairs = statuses->GetEntryPairData();
    ASSERT_TRUE(pairs);
    QStringList keys;
    for (const auto& p : *pairs) {
        keys << p->Key;
        EXPECT_EQ(p->Value, "");
    }
    // Comparing whole lists also fails on an extra, missing or reordered status, not just a wrong
    // key.
    EXPECT_EQ(keys, (QStringList{"CLEARED", "PENDING", "REJECTED"}));
    EXPECT_TRUE(TGiroStatusConstants::IsCleared("cleared"));
    EXPECT_TRUE(TGiroStatusConstants::IsPending("Pending"));
    EXPECT_TRUE(TGiroStatusConstants::IsRejected("REJECTED"));
    EXPECT_FALSE(TGiroStatusConstants::IsCleared("PENDING"));
    EXPECT_FALSE(TGiroStatusConstants::IsCleared(""));

    // an empty table gives no list at all (in a transaction rolled back at the end)
    connection->ExecSQL("DELETE FROM CRV_GEN_GiroStatus");
    EXPECT_EQ(statuses->GetEntryPairData(), nullptr);
    connection->Rollback();
}
