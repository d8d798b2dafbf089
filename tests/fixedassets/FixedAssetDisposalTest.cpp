/*
 * Tests fixed-asset disposal requests and disposals against the database. A request moves from
 * waiting to approved, and once it is disposed it becomes disposed and closed. Adding a disposal
 * posts one cleared cash-in per asset, each with three journal lines (cost, accumulated
 * depreciation, and gain or loss); it also stamps each asset's disposed date and closes the
 * request. Updating a disposal rebooks its cash-ins, and deleting it undoes all of this. Refusals
 * are checked by comparing State() snapshots taken before and after. DisposalsAfterDepreciation
 * builds book values from real depreciation runs with the server clock set, and DisposalsAtOnce
 * sets two connections against each other through Race.
 */
#include <gtest/gtest.h>

#include <future>

#include "fixedassets/ManagerFixedAssetDisposal.h"
#include "fixedassets/ManagerFixedAssetDisposalRequest.h"
#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "tests/fixedassets/DisposalFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/Raised.h"

using namespace DisposalTexts;

namespace {

// A of W1: tangible, 2,000 USD at 15,000, 450 depreciated; B: intangible, 800 IDR, 600 amortized.
class Disposals : public DisposalTest
{
protected:
    void SetUp() override
    {
        DisposalTest::SetUp();
        // In the base currency, A costs 2,000 × 15,000 = 30,000,000 and has 450 × 15,000 =
        // 6,750,000 depreciated, giving a book value of 23,250,000. B is at rate 1 and has a book
        // value of 800 − 600 = 200.
        a = Acquisition("FA-A", "USD", 15000, "2000", "450");
        b = Acquisition("FA-B", "IDR", 1, "800", "600", false);
    }
    QString a, b;
};

TEST_F(Disposals, AnApprovedRequestIsDisposedWithOneClearedCashInPerAssetAndClosed)
{
    QString requestId;
    // Stored unapproved, so the request waits and takes the first request number of W1.
    const QString number = StoredRequest({a, b}, false, &requestId);
    EXPECT_EQ(number, "FDR-0001");
    EXPECT_EQ(Status(requestId), "0 ~ WAIT FOR APPROVED");

    TEntryFixedAssetDisposal waiting = Disposal(number, {{a, "25000000"}, {b, "120"}});
    // A disposal of a waiting request is refused with kNeverApproved.
    EXPECT_EQ(RaisedMessage([&] { disposals->AddEntry(waiting); }), kNeverApproved);

    requests->Approve(requestId, "boss");
    EXPECT_EQ(Status(requestId), "1 ~ APPROVED");
    TEntryFixedAssetDisposal d = Disposal(number, {{a, "25000000"}, {b, "120"}});
    disposals->AddEntry(d);

    EXPECT_EQ(d.DocumentId, "FDS-0001");  // the refused add gave its number back
    EXPECT_EQ(d.DisposalValueTotal, M("25000120"));
    ASSERT_EQ(d.Items.size(), 2u);
    const qint64 cashA = d.Items[0]->CashInReferenceId.toLongLong();
    const qint64 cashB = d.Items[1]->CashInReferenceId.toLongLong();
    // Each line is an account and a signed amount. A's 25,000,000 is 30,000,000 of cost, less
    // 6,750,000 of depreciation, plus a gain of 25,000,000 − 23,250,000 = 1,750,000.
    EXPECT_EQ(Lines(cashA), QStringList({"1510 30000000", "1710 -6750000", "3420 1750000"}));
    // B takes 120 against a book value of 200, so 3420 books a loss: 800 − 600 − 80 = 120.
    EXPECT_EQ(Lines(cashB), QStringList({"1610 800", "1720 -600", "3420 -80"}));

    const auto receipt = cashIn->GetEntry(cashA);
    ASSERT_TRUE(receipt);
    // The receipt id is "FDIS" plus the acquisition id, and the receipt is in the base currency at
    // rate 1 even for the USD asset.
    EXPECT_EQ(receipt->szCashInId, "FDIS" + a);
    EXPECT_EQ(receipt->szCashTypeId, "FixedAssetDisposal");
    EXPECT_EQ(receipt->szGiroStatusId, "CLEARED");
    EXPECT_EQ(receipt->szPayerId, "System");
    EXPECT_EQ(receipt->szAccountId, "1110");
    EXPECT_EQ(receipt->szCurrencyId, "IDR");
    EXPECT_EQ(receipt->decExchangeRate, 1.0);
    EXPECT_EQ(receipt->szObjectId, "15");
    EXPECT_EQ(receipt->decAmount, M("25000000"));
    EXPECT_EQ(receipt->szAnnotation, "Disposal of FA-A");
    EXPECT_EQ(cashIn->GetEntry(cashB)->szCashInId, "FDIS" + b);
    // Both cash-ins land in one balance row of 1110, holding 25,000,000 + 120. In the journals,
    // the debits are 25,000,120 on 1110, 6,750,600 on 1710 and 1720, and the loss of 80 on 3420.
    // The credits are 30,000,800 on 1510 and 1610 and the gain of 1,750,000.
    EXPECT_EQ(SelectText("SELECT CONCAT(COUNT(*), ':', SUM(decBalance)) FROM CRV_CASH_CashBalance WHERE "
                         "szWorkplaceId = 'W1' AND szAccountId = '1110' AND decExchangeRate = 1"),
              "1:25000120.0000");
    // Both journals balance: the negative credit of the accumulated depreciation is a debit.
    EXPECT_EQ(SelectText("SELECT CONCAT(SUM(decDebit), '=', SUM(decCredit)) FROM CRV_GL_JournalItem WHERE "
                         "szAccountId IN ('1110', '1510', '1610', '1710', '1720', '3420')"),
              "31750800.0000=31750800.0000");

    // Disposing stamps each acquisition's disposed date and closes the request.
    EXPECT_EQ(Acq(a, "DisposedDate"), "2025-06-10");
    EXPECT_EQ(Acq(b, "DisposedDate"), "2025-06-10");
    EXPECT_EQ(Status(requestId), "2 ~ DISPOSED & CLOSED");

    const auto stored = disposals->GetEntry(d.DisposalId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DocumentId, "FDS-0001");
    EXPECT_EQ(stored->ReferenceId, number);
    EXPECT_EQ(stored->DisposalValueTotal, M("25000120"));
    EXPECT_EQ(stored->ReceiverId, "");
    EXPECT_EQ(stored->DisposalMethodName, "Sale");
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(stored->Items[0]->CashInReferenceId, QString::number(cashA));
    EXPECT_EQ(stored->Items[0]->BookValue, M("23250000"));
    EXPECT_EQ(stored->Items[0]->AssetNo, "FA-A");
    EXPECT_EQ(stored->Items[0]->ReasonName, "Obsolete");
    EXPECT_EQ(stored->Items[1]->BookValue, M("200"));
    // IsReferenceExist looks up a request number per workplace.
    EXPECT_TRUE(disposals->IsReferenceExist("W1", number));
    EXPECT_FALSE(disposals->IsReferenceExist("W2", number));
}

TEST_F(Disposals, AClosedRequestRefusesChangesAndTheDisposalIsRebookedThenUndone)
{
    QString requestId;
    // The second argument true stores the request already approved.
    const QString number = StoredRequest({a, b}, true, &requestId);
    TEntryFixedAssetDisposal d = Disposal(number, {{a, "25000000"}, {b, "120"}});
    d.ReceiverId = receiverId;
    disposals->AddEntry(d);
    const qint64 oldA = d.Items[0]->CashInReferenceId.toLongLong();

    // Once disposed, the request is closed. Another disposal is refused, and cancelling, changing
    // or deleting the request is refused as referred, so both of its items stay.
    TEntryFixedAssetDisposal second = Disposal(number, {{a, "1"}});
    EXPECT_EQ(RaisedMessage([&] { disposals->AddEntry(second); }), kHasClosed);
    EXPECT_EQ(RaisedMessage([&] { requests->CancelApproval(requestId); }), kReferred);
    TEntryFixedAssetDisposalRequest changed = Request({a});
    changed.RequestId = requestId;
    EXPECT_EQ(RaisedMessage([&] { requests->UpdateEntry(changed); }), kReferred);
    EXPECT_EQ(RaisedMessage([&] { requests->DeleteEntry(requestId); }), kReferred);
    EXPECT_EQ(requests->GetEntry(requestId)->Items.size(), 2u);

    // Updating rebooks A. Its old cash-in is removed and a new one is posted with a gain of
    // 24,000,000 − 23,250,000 = 750,000. The document number stays FDS-0001, the request stays
    // closed, and the cash-ins still number two.
    d.Items[0]->DisposalValue = M("24000000");
    disposals->UpdateEntry(d);
    EXPECT_EQ(d.DocumentId, "FDS-0001");
    EXPECT_EQ(d.DisposalValueTotal, M("24000120"));
    const qint64 newA = d.Items[0]->CashInReferenceId.toLongLong();
    EXPECT_NE(newA, oldA);
    EXPECT_FALSE(cashIn->GetEntry(oldA));
    EXPECT_EQ(cashIn->GetEntry(newA)->szCashInId, "FDIS" + a);
    EXPECT_EQ(Lines(newA), QStringList({"1510 30000000", "1710 -6750000", "3420 750000"}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn"), 2);
    EXPECT_EQ(Status(requestId), "2 ~ DISPOSED & CLOSED");
    EXPECT_EQ(disposals->GetEntry(d.DisposalId)->ReceiverName, "Scrap dealer");
    EXPECT_EQ(disposals->GetEntry(d.DisposalId)->Items[0]->CashInReferenceId, QString::number(newA));

    // Deleting undoes every posting: the cash-ins, their items and their journals go, and the 1110
    // balance returns to zero. The disposed dates are cleared, and the request returns to approved
    // rather than waiting.
    disposals->DeleteEntry("W1", d.DisposalId);
    EXPECT_FALSE(disposals->GetEntry(d.DisposalId));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashInItem"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashBalance WHERE szAccountId = '1110' AND decBalance <> 0"),
              0);
    EXPECT_EQ(Acq(a, "DisposedDate"), "");
    EXPECT_EQ(Acq(b, "DisposedDate"), "");
    EXPECT_EQ(Status(requestId), "1 ~ APPROVED");
    EXPECT_EQ(RaisedMessage([&] { requests->Approve(requestId, "boss"); }), kAlreadyApproved);

    // Reopened: it can be disposed again, and then its approval can no longer be cancelled.
    TEntryFixedAssetDisposal again = Disposal(number, {{a, "100"}});
    // The deleted disposal's number is not reused, so the new disposal is FDS-0002.
    disposals->AddEntry(again);
    EXPECT_EQ(again.DocumentId, "FDS-0002");
    EXPECT_EQ(Status(requestId), "2 ~ DISPOSED & CLOSED");
}

// An asset held in `currency` at `rate`, with `cost` and `accumulated` in that currency and
// disposed for `value`; `lines` and `bookValue` are the expected results in the base currency.
struct PostingCase
{
    const char* name;
    const char* currency;
    double rate;
    const char* cost;
    const char* accumulated;
    const char* value;
    QStringList lines;
    const char* bookValue;
};

TEST_F(Disposals, TheThreeLinesAlwaysAddUpToTheDisposalValue)
{
    // Base amounts round to four decimals, half to even. 1000.0003 × 0.5 = 500.00015 becomes
    // 500.0002, and 200.0001 × 0.5 = 100.00005 becomes 100; the book value is then 400.0002 and
    // the gain 450 − 400.0002 = 49.9998. A value of 0 books the whole book value of 500 as a loss.
    // A fully depreciated asset books its whole value of 50 as a gain.
    const PostingCase cases[] = {
        {"base amounts round half to even",
         "USD",
         0.5,
         "1000.0003",
         "200.0001",
         "450",
         {"1510 500.0002", "1710 -100", "3420 49.9998"},
         "400.0002"},
        {"a scrapped asset books its book value as loss",
         "IDR",
         1,
         "800",
         "300",
         "0",
         {"1510 800", "1710 -300", "3420 -500"},
         "500"},
        {"a fully depreciated asset gains its whole value",
         "IDR",
         1,
         "800",
         "800",
         "50",
         {"1510 800", "1710 -800", "3420 50"},
         "0"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pre-incrementing n gives each case its own asset number, FA-C1 to FA-C3.
        const QString id =
            Acquisition(qPrintable(QStringLiteral("FA-C%1").arg(++n)), c.currency, c.rate, c.cost, c.accumulated);
        const QString number = StoredRequest({id});
        EXPECT_EQ(requests->GetEntryByDocumentId("W1", number)->Items[0]->BookValue, M(c.bookValue));
        TEntryFixedAssetDisposal d = Disposal(number, {{id, c.value}});
        disposals->AddEntry(d);
        const QStringList lines = Lines(d.Items[0]->CashInReferenceId.toLongLong());
        EXPECT_EQ(lines, c.lines);
        // The signed amounts of the three lines must add up to the disposal value.
        TAmount sum;
        for (const QString& line : lines)
            sum = sum + M(qPrintable(line.section(' ', 1)));
        EXPECT_EQ(sum, M(c.value));
        EXPECT_EQ(d.Items[0]->BookValue, M(c.bookValue));
        EXPECT_EQ(disposals->GetEntry(d.DisposalId)->Items[0]->BookValue, M(c.bookValue));
    }
}

TEST_F(Disposals, RefusalsLeaveNothingWritten)
{
    // An acquisition of W2, used to check that an add does not cross workplaces.
    const QString other = Acquisition("FA-W2", "IDR", 1, "500", "0", true, "W2");
    const QString number = StoredRequest({a, b});
    struct Refusal
    {
        const char* name;
        std::vector<std::pair<QString, const char*>> items;
        QString message;
    };
    // A foreign, missing or non-numeric acquisition id is refused with kNoAcquisition. A negative
    // value is refused with a message naming the asset, and the valid item listed beside it is not
    // written either.
    const Refusal refusals[] = {
        {"an acquisition of another workplace", {{a, "10"}, {other, "10"}}, kNoAcquisition},
        {"an acquisition that does not exist", {{a, "10"}, {"999999", "10"}}, kNoAcquisition},
        {"an id that is no number", {{"1 OR 1=1", "10"}}, kNoAcquisition},
        {"a negative value would pay money out", {{a, "10"}, {b, "-5"}}, "negative: FA-B"},
    };
    // The snapshot is taken once; each refused add must leave it unchanged and leave the entry
    // without a document or disposal id.
    const QString before = State();
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        TEntryFixedAssetDisposal d = Disposal(number, r.items);
        EXPECT_EQ(RaisedMessage([&] { disposals->AddEntry(d); }), r.message);
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(d.DocumentId.isEmpty());
        EXPECT_TRUE(d.DisposalId.isEmpty());
    }
    // A request of another workplace with the same number is not this one.
    TEntryFixedAssetDisposal elsewhere = Disposal(number, {{other, "10"}}, "W2");
    // W2 has no approved request under W1's number, so the add is refused as never approved.
    EXPECT_EQ(RaisedMessage([&] { disposals->AddEntry(elsewhere); }), kNeverApproved);
    EXPECT_EQ(State(), before);
}

TEST_F(Disposals, AnAssetDisposedByOneRequestIsRefusedInAnother)
{
    // Both requests include A. After the first disposes it, the second is refused with a message
    // naming FA-A, and the second's B item is not written either.
    const QString first = StoredRequest({a});
    const QString second = StoredRequest({a, b});
    TEntryFixedAssetDisposal d = Disposal(first, {{a, "100"}});
    disposals->AddEntry(d);
    const QString before = State();
    TEntryFixedAssetDisposal again = Disposal(second, {{b, "10"}, {a, "100"}});
    EXPECT_EQ(RaisedMessage([&] { disposals->AddEntry(again); }), "already disposed: FA-A");
    EXPECT_EQ(State(), before);
}

TEST_F(Disposals, UpdateAndDeleteStayWithTheStoredDisposalAndItsWorkplace)
{
    const QString number = StoredRequest({a});
    TEntryFixedAssetDisposal d = Disposal(number, {{a, "100"}});
    disposals->AddEntry(d);
    const QString otherNumber = StoredRequest({b});
    const QString before = State();

    // An update may not move a disposal to another request number. An unknown id, or the id seen
    // from another workplace, is reported as no disposal.
    TEntryFixedAssetDisposal moved = Disposal(otherNumber, {{a, "100"}});
    moved.DisposalId = d.DisposalId;
    EXPECT_EQ(RaisedMessage([&] { disposals->UpdateEntry(moved); }), kReferenceChanged);
    TEntryFixedAssetDisposal unknown = Disposal(number, {{a, "100"}});
    unknown.DisposalId = "999999";
    EXPECT_EQ(RaisedMessage([&] { disposals->UpdateEntry(unknown); }), kNoDisposal);
    TEntryFixedAssetDisposal foreign = Disposal(number, {{a, "100"}}, "W2");
    foreign.DisposalId = d.DisposalId;
    EXPECT_EQ(RaisedMessage([&] { disposals->UpdateEntry(foreign); }), kNoDisposal);
    EXPECT_EQ(State(), before);

    // W2 has a request of the same number: deleting from W2 touches neither W1's disposal nor it.
    TEntryFixedAssetDisposalRequest w2 = Request({}, "W2");
    requests->AddEntry(w2);
    requests->Approve(w2.RequestId, "boss");
    // Request numbers run per workplace, so W2's first request gets the same number as W1's first.
    ASSERT_EQ(w2.DocumentNo, number);
    // Closed directly in SQL so that the W2 request counts as closed.
    Exec(TSql::Fill("UPDATE CRV_FA_DisposalRequest SET IsClosed = 1 WHERE RequestId = %s",
                    {TSql::Int(w2.RequestId.toLongLong())}));
    const QString withW2 = State();
    // Deleting through W2, through an unknown id or through an empty id must change nothing.
    disposals->DeleteEntry("W2", d.DisposalId);
    disposals->DeleteEntry("W1", "999999");
    disposals->DeleteEntry("W1", "");
    EXPECT_EQ(State(), withW2);
}

TEST_F(Disposals, TheRequestStateHoldsInTheManager)
{
    QString requestId;
    const QString number = StoredRequest({a, b}, false, &requestId);
    EXPECT_TRUE(requests->IsEntryExist("W1", number));
    EXPECT_FALSE(requests->IsApproved("W1", number));

    // Waiting: changed freely; the number stays and the items are rewritten.
    TEntryFixedAssetDisposalRequest changed = Request({b});
    changed.RequestId = requestId;
    // While a request waits, an update replaces its items and notes and keeps its document number.
    changed.Items[0]->ConditionId = "BROKEN";
    changed.Notes = "Only the licence";
    requests->UpdateEntry(changed);
    auto stored = requests->GetEntry(requestId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DocumentNo, number);
    EXPECT_EQ(stored->Notes, "Only the licence");
    ASSERT_EQ(stored->Items.size(), 1u);
    EXPECT_EQ(stored->Items[0]->AcquisitionId, b);
    EXPECT_EQ(stored->Items[0]->AssetNo, "FA-B");
    EXPECT_EQ(stored->Items[0]->Reason, "Obsolete");
    EXPECT_EQ(stored->DisposalMethod, "Sale");
    EXPECT_EQ(stored->DepartmentName, "Production");

    // Approval records the approver and a valid approval date.
    requests->Approve(requestId, "boss");
    stored = requests->GetEntry(requestId);
    EXPECT_EQ(stored->ApprovedBy, "boss");
    EXPECT_TRUE(stored->ApprovedDate.isValid());
    EXPECT_TRUE(requests->IsApproved("W1", number));
    EXPECT_FALSE(requests->IsClosed("W1", number));

    // Approved: a stale dialog changes neither its assets nor its approver.
    EXPECT_EQ(RaisedMessage([&] { requests->Approve(requestId, "other"); }), kAlreadyApproved);
    EXPECT_EQ(RaisedMessage([&] { requests->UpdateEntry(changed); }), kAlreadyApproved);
    EXPECT_EQ(RaisedMessage([&] { requests->DeleteEntry(requestId); }), kAlreadyApproved);
    EXPECT_EQ(requests->GetEntry(requestId)->ApprovedBy, "boss");

    // Cancelling returns the request to waiting, where it may be deleted together with its items.
    requests->CancelApproval(requestId);
    EXPECT_EQ(Status(requestId), "0 ~ WAIT FOR APPROVED");
    requests->DeleteEntry(requestId);
    EXPECT_FALSE(requests->GetEntry(requestId));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_DisposalRequestItem"), 0);

    // Once the request is deleted, each of these calls on its id raises kNoRequest.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { requests->Approve(requestId, "boss"); }, [&] { requests->CancelApproval(requestId); },
             [&] { requests->DeleteEntry(requestId); }, [&] { requests->UpdateEntry(changed); }})
        EXPECT_EQ(RaisedMessage(call), kNoRequest);
}

TEST_F(Disposals, TheListsAndTheReportReadTheDisposals)
{
    const QString number = StoredRequest({a, b});
    TEntryFixedAssetDisposal d = Disposal(number, {{a, "25000000"}, {b, "120"}});
    d.ReceiverId = receiverId;
    disposals->AddEntry(d);

    TQuery list;
    // The keyword "Scrap" finds the disposal through its receiver's name.
    disposals->PrepareDataBrowser(list, TBrowseFilter().SetWorkplace("W1").SetKeyword("Scrap"));
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName("DocumentId").AsString(), "FDS-0001");

    TQuery report;
    // The report has one row per disposed asset, with its category, value, receiver and the user
    // who disposed it; W2 gets no rows.
    disposals->PrepareDataBrowserReport(report, TBrowseFilter().SetWorkplace("W1").SetKeyword("FA-"));
    QStringList rows;
    for (report.First(); !report.Eof(); report.Next())
        rows << report.FieldByName("AssetNo").AsString() + "," + report.FieldByName("CategoryName").AsString() + "," +
                    report.FieldByName("DisposalValue").AsString() + "," +
                    report.FieldByName("ReceiverName").AsString() + "," + report.FieldByName("DisposedBy").AsString();
    rows.sort();
    EXPECT_EQ(rows, QStringList({"FA-A,Machines,25000000.0000,Scrap dealer,clerk",
                                 "FA-B,Machines,120.0000,Scrap dealer,clerk"}));
    disposals->PrepareDataBrowserReport(report, TBrowseFilter().SetWorkplace("W2").SetKeyword(""));
    EXPECT_EQ(report.RecordCount(), 0);

    TQuery requestList;
    requests->PrepareDataBrowser(requestList, TBrowseFilter().SetWorkplace("W1").SetKeyword(number));
    ASSERT_EQ(requestList.RecordCount(), 1);
    // The request list shows the disposed request as closed.
    EXPECT_EQ(requestList.FieldByName("IsClosed").AsInteger(), 1);
}

// Disposals of acquisitions that the depreciation run depreciated, as in use: no figure is written
// by hand. Straight line on the commercial book, booked under object 15 and type FA onto 3330.
class DisposalsAfterDepreciation : public DisposalTest
{
protected:
    void SetUp() override
    {
        DisposalTest::SetUp();
        // Resets the depreciation run to never run and adds the FA transaction type and the cost
        // accounts 3330 and 3340. The acquisition section gets its own two message texts, and
        // every other section keeps DisposalTexts.
        Exec("DELETE FROM CRV_FA_DepreciationRun");
        Exec("INSERT INTO CRV_FA_DepreciationRun (RunId, LastRunDate) VALUES (1, NULL)");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('FA', 'Fixed-asset depreciation')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('3330', 'Depreciation', 1, '6', '6'), ('3340', 'Amortization cost', 1, '6', '6')");
        UseSectionTexts([](const QString& section) {
            if (section != TFixedAssetAcquisitionConst::ManagerClassName())
                return DisposalTexts::Texts(section);
            TNameValueList texts;
            texts.Add(TFixedAssetAcquisitionConst::DepreciationSettingMissingKey(), "setting missing: %s");
            texts.Add(TFixedAssetAcquisitionConst::DepreciationAlreadyUptodateKey(), "already up to date");
            return texts;
        });
        // A new factory: the managers are taken again.
        cashIn = factory->Get<ICashIn>(TCashInConstants::ManagerClassName());
        requests = factory->Get<IFixedAssetDisposalRequest>(TFixedAssetDisposalRequestConst::ManagerClassName());
        disposals = factory->Get<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
        const QString owner = TFixedAssetAcquisitionConst::ManagerClassName();
        // W1 settings: the commercial book, straight line as method 1, declining balance as method
        // 2, object 15 and type FA.
        Config(owner, TFixedAssetAcquisitionConst::UseFiscalDepreciationKey(), "False", "W1");
        Config(owner, TFixedAssetAcquisitionConst::StraightLineQualifierKey(), "1", "W1");
        Config(owner, TFixedAssetAcquisitionConst::DecliningBalanceQualifierKey(), "2", "W1");
        Config(owner, TFixedAssetAcquisitionConst::DepreciationObjectIdKey(), "15", "W1");
        Config(owner, TFixedAssetAcquisitionConst::DepreciationTransactionTypeIdKey(), "FA", "W1");
        Config(owner, TFixedAssetAcquisitionConst::TangibleDepreciationCostAccountIdKey(), "3330", "W1");
        Config(owner, TFixedAssetAcquisitionConst::IntangibleDepreciationCostAccountIdKey(), "3340", "W1");
        Config(owner, TFixedAssetAcquisitionConst::DepreciationAnnotationKey(), "Dep @AssetNo", "W1");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11", "W1");
        acquisitions = factory->Get<IFixedAssetAcquisition>(owner);
    }
    void TearDown() override
    {
        // Puts this connection's server clock back to real time, whatever the test did to it.
        connection->ExecSQL("SET timestamp = DEFAULT");
        DisposalTest::TearDown();
    }
    // 3,650 USD at 15,900 bought on 1 January 2025, used up in twelve months without salvage value:
    // 10 USD a day. Its id.
    QString Bought(const char* assetNo)
    {
        // The asset costs 3,650 × 15,900 = 58,035,000 in the base currency; 3,650 spread over 365
        // days is 10 USD a day.
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, CurrencyId, "
            "ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, WorkplaceId, DepartmentId, "
            "DivisionId, IsFiscal, IsTangiable, FixedAssetAccountId, BookValue) VALUES ('2025-01-01', '2025-01-01', "
            "%s, %s, 'USD', 15900, 3650, 12, 0, 1, 'W1', 'D1', 'V1', False, True, '1510', 3650)",
            {TSql::Text(lathe), TSql::Text(assetNo)}));
        return SelectText(
            TSql::Fill("SELECT AcquisitionId FROM CRV_FA_AssetAcquisition WHERE AssetNo = %s", {TSql::Text(assetNo)}));
    }
    // The depreciation run of W1 with the server's day set to `day`.
    void RunOn(const QDate& day)
    {
        // Sets the server clock to 10:00 of `day` so that the run takes that day as today. The
        // clock is set back before the check, so a failing ASSERT, which returns at once, does not
        // leave the clock shifted.
        connection->ExecSQL(
            TSql::Fill("SET timestamp = UNIX_TIMESTAMP(%s)", {TSql::Text(day.toString(Qt::ISODate) + " 10:00:00")}));
        const QString raised = RaisedMessage([&] { acquisitions->Depreciate("W1", "clerk"); });
        connection->ExecSQL("SET timestamp = DEFAULT");
        ASSERT_EQ(raised, "");
    }
    // The journal of a disposal's cash-in as "account debit credit", by line.
    QStringList DisposalJournal()
    {
        // Only journal lines of type CI, those of the cash-ins, in posting order.
        auto q = connection->Open(
            "SELECT szAccountId, decDebit, decCredit FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'CI' ORDER BY "
            "intSequence, intItemSequence");
        QStringList lines;
        for (q->First(); !q->Eof(); q->Next())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(q->Fields(0).AsString(), q->Fields(1).AsAmount().ToString(),
                              q->Fields(2).AsAmount().ToString());
        return lines;
    }

    IFixedAssetAcquisition* acquisitions = nullptr;
};

// Every run adds 10 USD a day, 159,000 in the base currency. The disposal takes in 55,000,000 for
// the cost of 58,035,000 less what the runs depreciated, the last one included.
TEST_F(DisposalsAfterDepreciation, TheBookValueCountsEveryRunUpToTheLatest)
{
    struct Case
    {
        const char* name;
        std::vector<QDate> runs;
        const char* accumulated;  // in the base currency
        const char* bookValue;
        const char* gain;
    };
    // One run to 11 January covers 10 days × 10 USD × 15,900 = 1,590,000. That gives a book value
    // of 58,035,000 − 1,590,000 = 56,445,000 and a loss of 55,000,000 − 56,445,000 = −1,445,000.
    // Two runs cover 20 days: 3,180,000 depreciated, a book value of 54,855,000 and a gain of
    // 145,000.
    const Case cases[] = {
        {"one run of ten days", {QDate(2025, 1, 11)}, "1590000", "56445000", "-1445000"},
        {"a second run of ten more days", {QDate(2025, 1, 11), QDate(2025, 1, 21)}, "3180000", "54855000", "145000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Items are emptied before their headers and the run date is reset, so each case starts
        // from a fresh, undepreciated asset.
        for (const char* table :
             {"CRV_FA_DisposalItem", "CRV_FA_Disposal", "CRV_FA_DisposalRequestItem", "CRV_FA_DisposalRequest",
              "CRV_CASH_CashIn", "CRV_GL_Journal", "CRV_FA_AssetDepreciation", "CRV_FA_AssetAcquisition"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec("UPDATE CRV_FA_DepreciationRun SET LastRunDate = NULL");
        const QString id = Bought("FA-D1");
        for (const QDate& day : c.runs)
            RunOn(day);
        // Each run records its day as the acquisition's last depreciation date.
        ASSERT_EQ(Acq(id, "LastDepreciationDate"), c.runs.back().toString(Qt::ISODate));

        const QString number = StoredRequest({id});
        EXPECT_EQ(requests->GetEntryByDocumentId("W1", number)->Items[0]->BookValue, M(c.bookValue));
        TEntryFixedAssetDisposal d = Disposal(number, {{id, "55000000"}});
        disposals->AddEntry(d);

        ASSERT_EQ(d.Items.size(), 1u);
        EXPECT_EQ(d.Items[0]->AcquisitionCost, M("58035000"));
        EXPECT_EQ(d.Items[0]->AccumulatedDepreciationCost, M(c.accumulated));
        EXPECT_EQ(d.Items[0]->BookValue, M(c.bookValue));
        EXPECT_EQ(disposals->GetEntry(d.DisposalId)->Items[0]->BookValue, M(c.bookValue));
        const QString accumulated = M(c.accumulated).ToString();
        EXPECT_EQ(Lines(d.Items[0]->CashInReferenceId.toLongLong()),
                  QStringList({"1510 58035000", "1710 -" + accumulated, "3420 " + QString::fromLatin1(c.gain)}));
        // The journal: the value into the bank, the cost out of the asset, the depreciation off its
        // account and the difference as a gain (credit) or a loss (debit).
        const TAmount gain = M(c.gain);
        // A negative gain is a loss and is debited on 3420; a positive gain is credited.
        const QString gainLine =
            gain < TAmount() ? "3420 " + (TAmount() - gain).ToString() + " 0" : "3420 0 " + gain.ToString();
        EXPECT_EQ(DisposalJournal(),
                  QStringList({"1110 55000000 0", "1510 0 58035000", "1710 " + accumulated + " 0", gainLine}));
    }
}

// Two clients of W1 on connections of their own.
class DisposalsAtOnce : public Disposals
{
protected:
    void SetUp() override
    {
        Disposals::SetUp();
        // A second connection and factory for W1 that share the current user and the texts;
        // otherId is the server's id for that connection, which LockWait watches.
        other = TTestDatabase::Instance().NewConnection();
        otherId = other->Open("SELECT CONNECTION_ID()")->Fields(0).AsInteger();
        TManagerEnvironment environment;
        environment.connection = other.get();
        environment.currentUser = [this] { return currentUser.get(); };
        environment.sectionTexts = DisposalTexts::Texts;
        otherFactory = std::make_unique<TFactoryObject>(std::move(environment));
        otherDisposals = otherFactory->Get<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
        otherRequests =
            otherFactory->Get<IFixedAssetDisposalRequest>(TFixedAssetDisposalRequestConst::ManagerClassName());
    }
    void TearDown() override
    {
        // The factory holds a raw pointer to the other connection, so it is released first.
        otherFactory.reset();
        other.reset();
        Disposals::TearDown();
    }
    // Runs `mine` inside an open transaction, then `theirs` on the other connection, which must come
    // to wait; commits mine and returns what theirs raised.
    QString Race(const std::function<void()>& mine, const std::function<void()>& theirs)
    {
        TTransaction scope(*connection);
        mine();
        // `theirs` runs on another thread so that it can block on the locks `mine` still holds.
        auto waiting = std::async(std::launch::async, [&] { return RaisedMessage(theirs); });
        // A third connection watches for the other to wait, because the two racing connections are
        // both busy.
        auto observer = TTestDatabase::Instance().NewConnection();
        EXPECT_TRUE(LockWait::ComesToWait(*observer, otherId, "", waiting));
        // Committing releases the locks; `theirs` then finishes, and get returns its message.
        scope.Commit();
        return waiting.get();
    }

    std::unique_ptr<TDbConnection> other;
    qint64 otherId = 0;
    std::unique_ptr<TFactoryObject> otherFactory;
    IFixedAssetDisposal* otherDisposals = nullptr;
    IFixedAssetDisposalRequest* otherRequests = nullptr;
};

TEST_F(DisposalsAtOnce, ARequestIsDisposedOnce)
{
    QString requestId;
    const QString number = StoredRequest({a, b}, true, &requestId);
    TEntryFixedAssetDisposal mine = Disposal(number, {{a, "100"}, {b, "10"}});
    TEntryFixedAssetDisposal theirs = Disposal(number, {{a, "200"}, {b, "20"}});
    // `theirs` waits for `mine` and then finds the request closed. The single disposal that was
    // written has one cash-in per asset, two in all.
    EXPECT_EQ(Race([&] { disposals->AddEntry(mine); }, [&] { otherDisposals->AddEntry(theirs); }), kHasClosed);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_Disposal"), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn"), 2);
    EXPECT_EQ(Status(requestId), "2 ~ DISPOSED & CLOSED");
}

TEST_F(DisposalsAtOnce, ACancellationAndADisposalOfOneRequestFollowOneAnother)
{
    QString requestId;
    const QString number = StoredRequest({a}, true, &requestId);
    TEntryFixedAssetDisposal first = Disposal(number, {{a, "100"}});
    // A disposal that waits on a cancellation finds the request no longer approved.
    EXPECT_EQ(Race([&] { requests->CancelApproval(requestId); }, [&] { otherDisposals->AddEntry(first); }),
              kNeverApproved);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_Disposal"), 0);
    EXPECT_EQ(Status(requestId), "0 ~ WAIT FOR APPROVED");

    requests->Approve(requestId, "boss");
    TEntryFixedAssetDisposal second = Disposal(number, {{a, "100"}});
    // A cancellation that waits on a disposal finds the request referred, and the request stays
    // disposed and closed.
    EXPECT_EQ(Race([&] { disposals->AddEntry(second); }, [&] { otherRequests->CancelApproval(requestId); }), kReferred);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_Disposal"), 1);
    EXPECT_EQ(Status(requestId), "2 ~ DISPOSED & CLOSED");
}

}  // namespace
