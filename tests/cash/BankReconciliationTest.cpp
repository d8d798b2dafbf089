/*
 * Drives the bank reconciliation manager against a live test database. Each test seeds cash flow
 * rows with AddRow and builds an entry with Entry. It saves through AddEntry, UpdateEntry or
 * DeleteEntry, then reads back the stored head and items, the workplace's "Last reconciliation
 * date" setting and the cash totals. SetUp must run first: it creates RW1 and RW2, runs the
 * fixture's setup SQL and fetches the two interfaces every helper uses. Dates are compared as
 * yyyy-MM-dd text, and 1899-12-30 is the date a workplace shows while it has no reconciliation.
 */
#include <gtest/gtest.h>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceBankReconciliation.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "framework/DbErrorMessages.h"
#include "framework/ModuleLanguage.h"
#include "tests/cash/BankReconciliationFixture.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace fx = BankReconciliationFixture;

// The reconciliation manager against the server: RW1 and RW2 each hold account 001 of BANK-A.
class BankReconciliation : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        // Base setup runs first because the factory used below and the Exec helper come from the
        // base fixture.
        TDatabaseTest::SetUp();
        AddWorkplaces({"RW1", "RW2"});
        // The setup statements run in list order; they supply the BANK-A account 001 that every
        // Entry refers to.
        for (const char* sql : fx::kSetup)
            Exec(sql);
        reconciliations = factory->Get<IBankReconciliation>(TBankReconciliationConstants::ManagerClassName());
        settings = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    }
    // Inserts one cash flow row, with debit and credit as decimal text, and returns its generated
    // id.
    qint64 AddRow(const QString& workplace, const QString& type, const QString& cashId, const QDate& date,
                  const char* debit, const char* credit)
    {
        Exec(fx::FlowRow(workplace, type, cashId, date, debit, credit));
        // The row is found again by szCashId, so every AddRow call within a test passes its own
        // cashId to make this lookup hit only the row just added.
        return SelectText(TSql::Fill("SELECT intCashFlowId FROM CRV_CASH_CashFlowLayer WHERE szCashId = %s",
                                     {TSql::Text(cashId)}))
            .toLongLong();
    }
    // Builds an RW-style entry for BANK-A account 001 with a fixed balance of 1750.25 and the zero
    // previous date. Each id in ticked becomes one item that carries only its cash flow id, so
    // item ids stay at their default.
    static TEntryBankReconciliation Entry(const QString& workplace, const QDate& date, const QList<qint64>& ticked)
    {
        TEntryBankReconciliation e;
        e.szWorkplaceId = workplace;
        e.dtmDate = date;
        e.szBankId = "BANK-A";
        e.szBankAccountId = "001";
        e.decAccountBalance = TAmount::Parse("1750.25");
        e.dtmPrevReconciliationDate = QDate(1899, 12, 30);
        for (qint64 id : ticked) {
            auto item = std::make_unique<TEntryBankReconciliationItem>();
            item->intCashFlowId = id;
            e.Items.push_back(std::move(item));
        }
        return e;
    }
    // Reads the workplace's last reconciliation date from the TBankReconciliation section. The
    // tests expect AddEntry, UpdateEntry and DeleteEntry to keep this value in step.
    QString LastDate(const QString& workplace)
    {
        return settings->GetConfig("TBankReconciliation", workplace, "Last reconciliation date");
    }
    // Returns stored item ids in the order GetEntry lists the items; an unknown reconciliation id
    // gives null and so an empty vector.
    std::vector<qint64> ItemIds(qint64 reconciliationId)
    {
        std::vector<qint64> ids;
        if (const auto e = reconciliations->GetEntry(reconciliationId))
            for (const auto& item : e->Items)
                ids.push_back(item->intItemId);
        return ids;
    }

    // Both pointers are filled in SetUp from the factory and are never deleted by this fixture.
    IBankReconciliation* reconciliations = nullptr;
    IConfiguration* settings = nullptr;
};

// AddEntry must write the new id back into the passed entry and store both items in order. It also
// fills account, currency and workplace name and advances only RW1's date.
TEST_F(BankReconciliation, AddStoresHeadItemsAndTheWorkplacesDateTogether)
{
    EXPECT_EQ(LastDate("RW1"), "1899-12-30");
    const qint64 in = AddRow("RW1", "In", "R-IN", QDate(2025, 4, 10), "2400", "0");
    const qint64 out = AddRow("RW1", "Out", "R-OUT", QDate(2025, 4, 11), "0", "650");
    auto e = Entry("RW1", QDate(2025, 4, 30), {in, out});
    reconciliations->AddEntry(e);
    ASSERT_GT(e.intReconciliationId, 0);
    // The id written back must equal the highest id in the table, since this is the only head
    // saved so far.
    EXPECT_EQ(e.intReconciliationId,
              SelectText("SELECT MAX(intReconciliationId) FROM CRV_CASH_BankReconciliation").toLongLong());

    const auto stored = reconciliations->GetEntry(e.intReconciliationId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dtmDate, QDate(2025, 4, 30));
    EXPECT_EQ(stored->dtmPrevReconciliationDate, QDate(1899, 12, 30));
    EXPECT_EQ(stored->decAccountBalance, TAmount::Parse("1750.25"));
    // Entry never sets account 1121 or currency IDR, so these must be filled from the setup data
    // of BANK-A 001.
    EXPECT_EQ(stored->szAccountId, "1121");
    EXPECT_EQ(stored->szCurrencyId, "IDR");
    EXPECT_EQ(stored->szWpName, "RW1");
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(stored->Items[0]->intCashFlowId, in);
    EXPECT_EQ(stored->Items[1]->intCashFlowId, out);
    EXPECT_EQ(stored->Items[1]->intReconciliationId, e.intReconciliationId);
    EXPECT_EQ(LastDate("RW1"), "2025-04-30");
    EXPECT_EQ(LastDate("RW2"), "1899-12-30");
    EXPECT_TRUE(reconciliations->IsDateExist("RW1", QDate(2025, 4, 30)));
    EXPECT_FALSE(reconciliations->IsDateExist("RW2", QDate(2025, 4, 30)));
    // An id 1000 past the new one does not exist, so GetEntry must return null rather than raise.
    EXPECT_EQ(reconciliations->GetEntry(e.intReconciliationId + 1000), nullptr);
}

// A failure partway through an add must leave neither the head nor the items already written, and
// the date setting must stay unchanged.
TEST_F(BankReconciliation, FailedAddLeavesNoHeadNoItemAndTheDateAsItWas)
{
    const qint64 in = AddRow("RW1", "In", "R-IN", QDate(2025, 4, 10), "2400", "0");
    // in + 100000 names no cash flow row, so the first item can be written before the second
    // fails; the counts below prove nothing of it was kept.
    auto e = Entry("RW1", QDate(2025, 4, 30), {in, in + 100000});  // the second row does not exist
    EXPECT_NE(RaisedMessage([&] { reconciliations->AddEntry(e); }), "");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_BankReconciliation WHERE szWorkplaceId = 'RW1'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_BankReconciliationItem WHERE intCashFlowId = " +
                          QString::number(in)),
              0);
    EXPECT_EQ(LastDate("RW1"), "1899-12-30");
    // a bank account the workplace does not hold is refused by the server
    auto other = Entry("RW1", QDate(2025, 4, 30), {});
    // With no items, only the bank account check can refuse this entry.
    other.szBankId = "BANK-B";
    EXPECT_NE(RaisedMessage([&] { reconciliations->AddEntry(other); }), "");
    EXPECT_EQ(LastDate("RW1"), "1899-12-30");
}

TEST_F(BankReconciliation, TheServerKeepsOneReconciliationPerWorkplaceAndDate)
{
    // The dialog's own check cannot see another user's save that is not committed yet.
    TNameValueList settings;
    // Loads the English database error texts so that the server's refusal arrives as the readable
    // message compared below.
    settings.Add(QStringLiteral("Language"), QStringLiteral("English"));
    TDbErrorMessages::SetTexts(
        TLanguage(QStringLiteral(CRV_SOURCE_DIR "/languages")).LoadSection(settings, TDbErrorMessages::SectionName()));
    auto first = Entry("RW1", QDate(2025, 4, 30), {});
    reconciliations->AddEntry(first);
    auto second = Entry("RW1", QDate(2025, 4, 30), {});
    // A different balance lets the stored value show which of the two saves survived.
    second.decAccountBalance = TAmount::Parse("99");
    EXPECT_EQ(RaisedMessage([&] { reconciliations->AddEntry(second); }),
              "This workplace already has a bank reconciliation on that date.");
    // A single value, the first save's 1750.25 at four decimals, proves the second save left no
    // row.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(decAccountBalance) FROM CRV_CASH_BankReconciliation "
                         "WHERE szWorkplaceId = 'RW1'"),
              "1750.2500");
    // Another workplace, or another date, is a reconciliation of its own.
    auto other = Entry("RW2", QDate(2025, 4, 30), {});
    reconciliations->AddEntry(other);
    auto later = Entry("RW1", QDate(2025, 5, 31), {});
    reconciliations->AddEntry(later);
    // RW1 on April 30, RW1 on May 31 and RW2 on April 30 make 3 heads.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_BankReconciliation WHERE szWorkplaceId LIKE 'RW%'"), 3);
    // Only EXPECT checks come before this line, so it always runs and later tests get the default
    // texts again.
    TDbErrorMessages::SetTexts({});
}

TEST_F(BankReconciliation, UpdateKeepsStoredItemIdsAndNumbersNewOnes)
{
    const qint64 a = AddRow("RW1", "In", "R-A", QDate(2025, 4, 10), "100", "0");
    const qint64 b = AddRow("RW1", "Out", "R-B", QDate(2025, 4, 11), "0", "40");
    const qint64 c = AddRow("RW1", "In", "R-C", QDate(2025, 4, 12), "7", "0");
    auto e = Entry("RW1", QDate(2025, 4, 30), {a, b});
    reconciliations->AddEntry(e);
    const std::vector<qint64> before = ItemIds(e.intReconciliationId);
    ASSERT_EQ(before.size(), 2u);

    // a kept (stored id), b taken off, c ticked anew (-1)
    auto changed = *reconciliations->GetEntry(e.intReconciliationId);
    changed.decAccountBalance = TAmount::Parse("93");
    // Erasing index 1 drops b's item while a's item keeps its stored intItemId.
    changed.Items.erase(changed.Items.begin() + 1);
    auto item = std::make_unique<TEntryBankReconciliationItem>();
    // An item id of -1 marks an item that is not yet stored, which UpdateEntry must insert and
    // number.
    item->intItemId = -1;
    item->intCashFlowId = c;
    changed.Items.push_back(std::move(item));
    reconciliations->UpdateEntry(changed);

    const auto stored = reconciliations->GetEntry(e.intReconciliationId);
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(stored->Items[0]->intItemId, before[0]);
    EXPECT_EQ(stored->Items[0]->intCashFlowId, a);
    // The new item must get an id above b's removed one, so removed ids are not reused.
    EXPECT_GT(stored->Items[1]->intItemId, before[1]);
    EXPECT_EQ(stored->Items[1]->intCashFlowId, c);
    EXPECT_EQ(stored->decAccountBalance, TAmount::Parse("93"));
    // The date is unchanged, so the last date stays at April 30.
    EXPECT_EQ(LastDate("RW1"), "2025-04-30");
}

TEST_F(BankReconciliation, TotalsCountTheWorkplacesTickedRowsOfTheirDirectionOnly)
{
    const qint64 in = AddRow("RW1", "In", "T-IN", QDate(2025, 4, 1), "2400", "0");
    const qint64 transferIn = AddRow("RW1", "CashTransferIn", "T-TI", QDate(2025, 4, 2), "100", "0");
    const qint64 out = AddRow("RW1", "Out", "T-OUT", QDate(2025, 4, 3), "0", "650");
    const qint64 asset = AddRow("RW1", "FixedAssetAcquisition", "T-FA", QDate(2025, 4, 4), "0", "999");
    const qint64 check = AddRow("RW1", "OutstandingChecks", "T-OC", QDate(2025, 4, 5), "0", "30");
    AddRow("RW1", "OutstandingChecks", "T-OC2", QDate(2025, 4, 6), "0", "5");
    AddRow("RW1", "DepositInTransit", "T-DT", QDate(2025, 4, 7), "11", "0");
    AddRow("RW1", "In", "T-UNTICKED", QDate(2025, 4, 8), "5000", "0");
    const qint64 otherBranch = AddRow("RW2", "In", "T-RW2", QDate(2025, 4, 8), "777", "0");
    auto e = Entry("RW1", QDate(2025, 4, 30), {in, transferIn, out, asset, check});
    reconciliations->AddEntry(e);
    auto branch = Entry("RW2", QDate(2025, 4, 30), {otherBranch});
    reconciliations->AddEntry(branch);

    // 2400 (In) + 100 (CashTransferIn) = 2500. The unticked 5000 and the unticked deposit in
    // transit of 11 are not counted.
    EXPECT_EQ(reconciliations->CalculateCashInTotal("RW1", "1121"), TAmount::Parse("2500"));
    // 650 (Out) + 30 (ticked outstanding check) = 680. The ticked fixed asset acquisition of 999
    // is excluded by its type, and the unticked check of 5 is excluded because it is unticked.
    EXPECT_EQ(reconciliations->CalculateCashOutTotal("RW1", "1121"), TAmount::Parse("680"));
    // RW2 sees only its own ticked 777, none of RW1's rows.
    EXPECT_EQ(reconciliations->CalculateCashInTotal("RW2", "1121"), TAmount::Parse("777"));
    // An account with no rows yields a default-constructed amount.
    EXPECT_EQ(reconciliations->CalculateCashInTotal("RW1", "9999"), TAmount());
    // a check the bank has cleared (ticked) is no longer outstanding
    auto* flows = factory->Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
    // Of the checks 30 and 5, only the unticked 5 is still outstanding.
    EXPECT_EQ(flows->CalculateOutstandingChecks("RW1", "1121"), TAmount::Parse("5"));
    // The deposit of 11 is unticked, so it is still in transit.
    EXPECT_EQ(flows->CalculateDepositInTransit("RW1", "1121"), TAmount::Parse("11"));
    // a ticked row cannot be deleted behind the reconciliation's back
    EXPECT_NE(RaisedMessage([&] { Exec("DELETE FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'T-IN'"); }), "");
}

TEST_F(BankReconciliation, DeleteMovesOnlyItsOwnWorkplacesDateBack)
{
    auto first = Entry("RW1", QDate(2025, 3, 31), {});
    reconciliations->AddEntry(first);
    auto second = Entry("RW1", QDate(2025, 4, 30), {});
    reconciliations->AddEntry(second);
    auto branch = Entry("RW2", QDate(2025, 5, 31), {});
    reconciliations->AddEntry(branch);
    ASSERT_EQ(LastDate("RW1"), "2025-04-30");

    // Each step deletes one head and gives the dates both workplaces must show afterwards; the
    // steps run in order and each depends on the deletes before it.
    struct Step
    {
        const char* name;
        qint64 id;
        const char* rw1;
        const char* rw2;
    };
    const Step steps[] = {
        {"the newest goes: the one before it counts again", second.intReconciliationId, "2025-03-31", "2025-05-31"},
        {"the other branch's goes: RW1 keeps its date", branch.intReconciliationId, "2025-03-31", "1899-12-30"},
        {"the only one goes: the zero date", first.intReconciliationId, "1899-12-30", "1899-12-30"},
    };
    for (const auto& s : steps) {
        // Failures inside the loop are tagged with the step's name.
        SCOPED_TRACE(s.name);
        reconciliations->DeleteEntry(s.id);
        EXPECT_EQ(reconciliations->GetEntry(s.id), nullptr);
        EXPECT_EQ(LastDate("RW1"), s.rw1);
        EXPECT_EQ(LastDate("RW2"), s.rw2);
    }
}

// The date a delete moves back to is the newest date left, not the date of the highest id: on a
// cluster each node hands out ids from its own offset, so a later row can have a lower id.
TEST_F(BankReconciliation, DeleteMovesBackToTheNewestDateWhateverTheIds)
{
    auto march = Entry("RW1", QDate(2025, 3, 31), {});
    reconciliations->AddEntry(march);
    auto april = Entry("RW1", QDate(2025, 4, 30), {});
    reconciliations->AddEntry(april);
    auto may = Entry("RW1", QDate(2025, 5, 31), {});
    reconciliations->AddEntry(may);
    // Moving March's id up by 100000 makes it the highest id while its date stays the oldest. A
    // fallback chosen by highest id would therefore land on March instead of April.
    Exec(
        TSql::Fill("UPDATE CRV_CASH_BankReconciliation SET intReconciliationId = intReconciliationId + 100000 "
                   "WHERE intReconciliationId = %d",
                   {TSql::Int(march.intReconciliationId)}));
    reconciliations->DeleteEntry(may.intReconciliationId);
    EXPECT_EQ(LastDate("RW1"), "2025-04-30");
}

TEST_F(BankReconciliation, DeletingTheNewestOfThreeMovesTheDateToTheMiddleOne)
{
    // Three month-end dates, saved oldest first, so the ids rise with the dates.
    const QDate dates[] = {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)};
    std::vector<qint64> ids;
    for (const QDate& date : dates) {
        auto e = Entry("RW1", date, {});
        reconciliations->AddEntry(e);
        ids.push_back(e.intReconciliationId);
    }
    ASSERT_EQ(LastDate("RW1"), "2025-03-31");
    // Deleting March 31 must fall back to February 28 and leave the other two heads in place.
    reconciliations->DeleteEntry(ids[2]);
    EXPECT_EQ(LastDate("RW1"), "2025-02-28");
    EXPECT_NE(reconciliations->GetEntry(ids[0]), nullptr);
    EXPECT_NE(reconciliations->GetEntry(ids[1]), nullptr);
}

TEST_F(BankReconciliation, ListShowsTheFiltersWorkplaceAndKeyword)
{
    auto mine = Entry("RW1", QDate(2025, 4, 30), {});
    reconciliations->AddEntry(mine);
    auto branch = Entry("RW2", QDate(2025, 4, 30), {});
    reconciliations->AddEntry(branch);
    TQuery list;
    // The keyword bank-a finds the head even though the bank id is stored as BANK-A. RW2's head,
    // with the same bank and date, is excluded by the workplace filter.
    reconciliations->PrepareDataBrowser(list, TBrowseFilter().SetWorkplace("RW1").SetKeyword("bank-a"));
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName("intReconciliationId").AsInt64(), mine.intReconciliationId);
    // The quotes in this keyword must be matched as plain text, so no row matches instead of the
    // filter widening.
    reconciliations->PrepareDataBrowser(list, TBrowseFilter().SetWorkplace("RW1").SetKeyword("x' OR '1'='1"));
    EXPECT_EQ(list.RecordCount(), 0);
    // The same query is reused; RW1 has nothing dated in May, so the range returns no rows.
    reconciliations->PrepareDataBrowser(
        list, TBrowseFilter().SetWorkplace("RW1").SetDateRange(QDate(2025, 5, 1), QDate(2025, 5, 31)));
    EXPECT_EQ(list.RecordCount(), 0);
}
