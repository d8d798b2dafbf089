/*
 * Tests the cash flow layer manager, which keeps one row per cash document with its debit or
 * credit, account, currency and rate. The fixture seeds workplace W3, USD and the accounts 1113
 * and 1114, gives the TCashFlowLayer section two caption texts and takes the manager.
 * InTransaction wraps the _woc writes in a committed transaction and returns any raised message,
 * so "" means the work succeeded. IdOf finds a row's key by document number for GetEntry. The
 * tests cover exact amounts, rewrite and delete, the date window of GetEntries, reconciliation
 * sums, keyword browsing and captions.
 */
#include <gtest/gtest.h>

#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashType.h"
#include "framework/Errors.h"
#include "framework/Transaction.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Builds a W3 USD row at rate 15025.5. Amounts come in as text and go through TAmount::Parse, so
// four-place values such as 99.9999 compare exactly. The apostrophe in the annotation is in every
// row, for the quoting and keyword checks.
TEntryCashFlowLayer Row(const QString& type, const QString& cashId, const QDateTime& date, const char* debit,
                        const char* credit, const QString& account = "1113")
{
    TEntryCashFlowLayer e;
    e.szWorkplaceId = "W3";
    e.szCashTypeId = type;
    e.szCashId = cashId;
    e.dtmDate = date;
    e.szAccountId = account;
    e.szAnnotation = "Paid to O'Neil";
    e.decDebit = TAmount::Parse(QString::fromLatin1(debit));
    e.decCredit = TAmount::Parse(QString::fromLatin1(credit));
    e.szCurrencyId = "USD";
    e.decExchangeRate = 15025.5;
    return e;
}

QDateTime At(int month, int day, int hour = 0)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, 0));
}
}  // namespace

class CashFlowLayer : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W3"});
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('USD', 'Dollar', "
            "'$')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, "
            "isActive, isParent, isDefault, szHierarchy) VALUES ('11', 'Cash and bank', 1, 2, '1', 1, 1, 0, '1'), "
            "('1113', 'Bank USD', 2, 0, '11', 1, 0, 0, '11,1'), ('1114', 'Petty cash', 2, 0, '11', 1, 0, 0, '11,1')");
        // Only two of the three captions are given; CaptionDirectionIncoming is left out, and the
        // reconciliation test expects it back as empty text.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == "TCashFlowLayer") {
                texts.Add("Caption__CashBeginningBalance", "Opening");
                texts.Add("Caption__DirectionOutgoing", "Out");
            }
            return texts;
        });
        rows = factory->Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
    }
    // If work throws, Commit is skipped and RaisedMessage returns the text. The last check of the
    // first test shows that nothing from such an uncommitted scope is kept.
    template <typename F>
    QString InTransaction(F&& work)
    {
        return RaisedMessage([&] {
            TTransaction scope(*connection);
            work();
            scope.Commit();
        });
    }
    // Matches on szCashId alone, in any workplace and of any type.
    qint64 IdOf(const QString& cashId)
    {
        return SelectText(TSql::Fill("SELECT intCashFlowId FROM CRV_CASH_CashFlowLayer WHERE szCashId = %s",
                                     {TSql::Text(cashId)}))
            .toLongLong();
    }

    ICashFlowLayer* rows = nullptr;
};

TEST_F(CashFlowLayer, RowKeepsTheDocumentsAmountsExactly)
{
    ASSERT_EQ(InTransaction([&] {
                  rows->AddEntry_woc(Row(TCashTypeConstants::CashIn(), "CI-1", At(3, 5, 10), "1250.50", "0"));
                  rows->AddEntry_woc(Row(TCashTypeConstants::CashOut(), "CO-1", At(3, 6), "0", "1250.50"));
              }),
              "");
    // Read as text from the table: the stored columns keep four decimals, so 1250.50 comes back as
    // 1250.5000.
    EXPECT_EQ(SelectText("SELECT CONCAT(decDebit, '/', decCredit) FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CI-1'"),
              "1250.5000/0.0000");
    const auto in = rows->GetEntry(IdOf("CI-1"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->decDebit, TAmount::Parse("1250.5"));
    EXPECT_EQ(in->decCredit, TAmount());
    EXPECT_EQ(in->dtmDate, At(3, 5, 10));
    EXPECT_EQ(in->szWpName, "W3");
    EXPECT_EQ(in->szAccountName, "Bank USD");
    EXPECT_EQ(in->szAnnotation, "Paid to O'Neil");
    EXPECT_EQ(in->decExchangeRate, 15025.5);
    const auto out = rows->GetEntry(IdOf("CO-1"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->decCredit, TAmount::Parse("1250.5"));
    EXPECT_EQ(out->decDebit, TAmount());
    // A key 1000 past the last row matches nothing and yields nullptr, not an empty entry.
    EXPECT_EQ(rows->GetEntry(IdOf("CO-1") + 1000), nullptr);

    // rewritten and deleted by workplace, type and number
    auto changed = Row(TCashTypeConstants::CashIn(), "CI-1", At(3, 7), "99.9999", "0", "1114");
    ASSERT_EQ(InTransaction([&] { rows->UpdateEntry_woc(changed); }), "");
    EXPECT_EQ(rows->GetEntry(IdOf("CI-1"))->szAccountId, "1114");
    EXPECT_EQ(rows->GetEntry(IdOf("CI-1"))->decDebit, TAmount::Parse("99.9999"));
    // a document without a row is not rewritten in silence
    changed.szCashId = "CI-9";
    EXPECT_NE(InTransaction([&] { rows->UpdateEntry_woc(changed); }), "");
    EXPECT_TRUE(rows->IsCashIdExist("W3", "CO-1"));
    ASSERT_EQ(InTransaction([&] { rows->DeleteEntry_woc("W3", TCashTypeConstants::CashOut(), "CO-1"); }), "");
    EXPECT_FALSE(rows->IsCashIdExist("W3", "CO-1"));
    EXPECT_TRUE(rows->IsCashIdExist("W3", "CI-1"));

    // the writes leave the commit to the document that owns the transaction
    EXPECT_NE(RaisedMessage([&] { rows->DeleteEntry_woc("W3", TCashTypeConstants::CashIn(), "CI-1"); }), "");
    EXPECT_TRUE(rows->IsCashIdExist("W3", "CI-1"));
    // a failing row aborts the whole document transaction
    EXPECT_NE(InTransaction([&] {
                  rows->AddEntry_woc(Row(TCashTypeConstants::CashIn(), "CI-2", At(3, 8), "1", "0"));
                  rows->AddEntry_woc(Row(TCashTypeConstants::CashIn(), "CI-2", At(3, 8), "1", "0"));
              }),
              "");
    EXPECT_FALSE(rows->IsCashIdExist("W3", "CI-2"));
}

TEST_F(CashFlowLayer, GetEntriesTakesTheDaysAfterTheFirstUpToTheSecond)
{
    // Before any row is added, the result is nullptr, not an empty list.
    EXPECT_EQ(rows->GetEntries("W3", "1113", QDate(2025, 1, 1), QDate(2025, 1, 31)), nullptr);
    rows->AddEntry(Row("In", "A", At(1, 1, 9), "1", "0"));
    rows->AddEntry(Row("In", "B", At(1, 2), "2", "0"));
    rows->AddEntry(Row("Out", "C", At(1, 31, 18), "0", "3"));
    rows->AddEntry(Row("In", "D", At(2, 1), "4", "0"));
    rows->AddEntry(Row("In", "E", At(1, 15), "5", "0", "1114"));
    const auto list = rows->GetEntries("W3", "1113", QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_TRUE(list);
    QStringList ids;
    for (const auto& r : *list)
        ids << r->szCashId;
    // The window runs from after the first date through the second. A at 1 January 09:00 is out, B
    // on 2 January and C on 31 January 18:00 are in, D on 1 February is past the end, and E is on
    // account 1114.
    EXPECT_EQ(ids, (QStringList{"B", "C"}));
    // D sits at 1 February 00:00, the first date of this window, so it is excluded and the range
    // is empty.
    EXPECT_EQ(rows->GetEntries("W3", "1113", QDate(2025, 2, 1), QDate(2025, 3, 1)), nullptr);
}

TEST_F(CashFlowLayer, ReconciliationSumsAndTheList)
{
    rows->AddEntry(Row("OutstandingChecks", "OC1", At(1, 2), "0", "100.25"));
    rows->AddEntry(Row("OutstandingChecks", "OC2", At(1, 3), "0", "0.75"));
    rows->AddEntry(Row("DepositInTransit", "DT1", At(1, 4), "40.0001", "0"));
    rows->AddEntry(Row("Out", "CO1", At(1, 5), "0", "999"));
    rows->AddEntry(Row("DepositInTransit", "DT2", At(1, 4), "7", "0", "1114"));
    // Credits of the OutstandingChecks rows on 1113: 100.25 + 0.75 = 101. CO1 is type Out and is
    // not counted.
    EXPECT_EQ(rows->CalculateOutstandingChecks("W3", "1113"), TAmount::Parse("101"));
    // Only DT1 counts, because DT2 is on 1114.
    EXPECT_EQ(rows->CalculateDepositInTransit("W3", "1113"), TAmount::Parse("40.0001"));
    EXPECT_EQ(rows->CalculateOutstandingChecks("W3", "1114"), TAmount());

    TQuery dataset;
    // The lower-case keyword with an apostrophe still matches 'Paid to O'Neil' on all five rows.
    rows->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("o'neil").SetWorkplace("W3"));
    EXPECT_EQ(dataset.RowCount(), 5);
    // Without a workplace filter, the two rows numbered DT1 and DT2 match.
    rows->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("DT"));
    EXPECT_EQ(dataset.RowCount(), 2);
    rows->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("nothing like it"));
    EXPECT_TRUE(dataset.IsEmpty());

    EXPECT_EQ(rows->CaptionCashBeginningBalance(), "Opening");
    EXPECT_EQ(rows->CaptionDirectionIncoming(), "");
    EXPECT_EQ(rows->CaptionDirectionOutgoing(), "Out");
}
