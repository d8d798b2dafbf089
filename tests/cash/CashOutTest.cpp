#include <gtest/gtest.h>

#include <thread>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashOut.h"
#include "cash/ManagerCashOut.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Transaction.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/support/Raised.h"

// Readable failures: the lists compared below are lists of texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {
const QString kInsufficient = "insufficient";
const QString kPosted = "posted";

TAmount M(const char* text)
{
    return TAmount::Parse(QString::fromLatin1(text));
}
}  // namespace

// W1 pays in USD from the bank account 1112 (base currency IDR) to the expense 6105; currency
// differences go to 7110; the journals are of type CO under object 15, subject 11.
class CashOut : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        TJournalDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('6', 'Expenses', 0, NULL, '', 1), "
            "('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1112', 'Bank USD', 1, '1', '1'), ('6105', 'Office expense', 1, '6', '6'), "
            "('7110', 'Currency gain/loss', 1, '7', '7')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '16', 'Branch', 'W1', '1', 1)");
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2024-01-01', 15600, 15500)");
        Exec("DELETE FROM CRV_GEN_Tax WHERE szTaxId = 'VAT11'");
        Exec("INSERT INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue) VALUES ('VAT11', 'VAT 11%', 0.11)");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString& section) {
            if (section == TCashOutConstants::ManagerClassName()) {
                TNameValueList texts;
                texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), kInsufficient);
                texts.Add(TCashOutConstants::JournalEntryNotFoundKey(), kPosted);
                return texts;
            }
            return TJournalDatabaseTest::JournalTexts(section);
        });
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        cashOut = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), "");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), "True");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    void Layers(const QString& rows)  // "(rate, balance), ..." of 1112 in W1
    {
        Exec("DELETE FROM CRV_CASH_CashBalance");
        QStringList values;
        for (const QString& pair : rows.split(';', Qt::SkipEmptyParts)) {
            const QStringList p = pair.split(':');
            values << QStringLiteral("('W1', '1112', %1, %2)").arg(p[0], p[1]);
        }
        Exec("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES " +
             values.join(", "));
    }
    // The layers of 1112 as "rate:balance", by rate.
    QStringList Stored()
    {
        auto q = connection->Open(
            "SELECT decExchangeRate, decBalance FROM CRV_CASH_CashBalance "
            "WHERE szWorkplaceId = 'W1' AND szAccountId = '1112' ORDER BY decExchangeRate");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    QStringList Details(qint64 id)
    {
        auto q =
            connection->Open(QStringLiteral("SELECT decExchangeRate, decAmount FROM CRV_CASH_CashOutTransactionDetail "
                                            "WHERE intTransactionId = %1 ORDER BY decExchangeRate")
                                 .arg(id));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    // The journal lines of the workplace as "seq account debit credit".
    QStringList JournalLines()
    {
        auto q = connection->Open(
            "SELECT intItemSequence, szAccountId, decDebit, decCredit, szObjectId, intSequence "
            "FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'W1' ORDER BY intSequence, "
            "intItemSequence");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsAmount().ToString(),
                             q->Fields(3).AsAmount().ToString());
        return rows;
    }
    QString Snapshot()
    {
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_CASH_CashOut), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(szCashOutId, szGiroStatusId, szObjectId, decAmount, "
            "szJournalReferenceId)), '') FROM CRV_CASH_CashOut), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashOutItem), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashOutTransactionDetail), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(decExchangeRate, decBalance)), '') FROM "
            "CRV_CASH_CashBalance), (SELECT COUNT(*) FROM CRV_GL_JournalItem))");
    }

    static TEntryCashOut Document(const QString& id, const char* amount, const QString& status,
                                  const QDate& date = QDate(2025, 5, 6), double rate = 15600)
    {
        TEntryCashOut e;
        e.szCashTypeId = "Out";
        e.szCashOutId = id;
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.dtmDate = QDateTime(date, QTime(0, 0));
        e.szPayeeId = "Supplier";
        e.szGiroStatusId = status;
        e.szAnnotation = "Payment to Supplier";
        e.szAccountId = "1112";
        e.decAmount = M(amount);
        e.szCurrencyId = "USD";
        e.decExchangeRate = rate;
        auto item = std::make_unique<TEntryCashOutItem>();
        item->szWorkplaceId = "W1";
        item->szAccountId = "6105";
        item->szSubjectId = "11";
        item->szAnnotation = "Office rent";
        item->decAmount = M(amount);
        e.Items.push_back(std::move(item));
        return e;
    }

    ICashOut* cashOut = nullptr;
};

TEST_F(CashOut, ClearedPaymentTakesTheLowestRatesFirstAndBooksTheDifference)
{
    Layers("15020:60;15480:90");
    TEntryCashOut e = Document("CO-1", "110", "CLEARED");
    cashOut->AddEntry(e, false);

    ASSERT_GT(e.intTransactionId, 0);
    EXPECT_EQ(Details(e.intTransactionId), QStringList({"15020:60", "15480:50"}));
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:40"}));
    EXPECT_EQ(JournalLines(), QStringList({"1 1112 0 1675200", "2 6105 1716000 0", "3 7110 0 40800"}));
    EXPECT_EQ(SelectText("SELECT decCredit FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CO-1'"), "110.0000");
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CO.15.1");
    EXPECT_EQ(e.szJournalReferenceId, "2025-05-06.CO.15.1");
    EXPECT_EQ(cashOut->GetLastTransactionId(), e.intTransactionId);

    const auto read = cashOut->GetEntryByCashOutId("CO-1");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Items.size(), 1u);
    EXPECT_EQ(read->Items[0]->decExchangeRate, 0.0);
    EXPECT_EQ(read->Items[0]->decTaxationRate, 0.0);
    EXPECT_EQ(read->TransactionDetails.size(), 2u);
    EXPECT_FALSE(read->isExactRate);
}

TEST_F(CashOut, ValuationFollowsTheSetting)
{
    struct Case
    {
        const char* consider;
        bool exact;
        QStringList lines;
    };
    const Case cases[] = {
        {"False", false, {"1 1112 0 1710500", "2 6105 1716000 0", "3 7110 0 5500"}},
        {"True", true, {"1 1112 0 1716000", "2 6105 1716000 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consider);
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Layers("15020:60;15480:90");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), c.consider);
        TEntryCashOut e = Document("CO-1", "110", "CLEARED");
        e.isExactRate = c.exact;
        cashOut->AddEntry(e, false);
        EXPECT_EQ(JournalLines(), c.lines);
    }
}

TEST_F(CashOut, JournalBuilderSplitsVatAndBalancesOnTheGainLossAccount)
{
    Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), "VAT11");
    struct Case
    {
        const char* name;
        const char* amount;  // empty: no lines
        double rate, lineRate, taxRate;
        const char* cost;
        QStringList lines;  // "seq account debit credit"
    };
    const Case cases[] = {
        {"base currency", "222", 1, 0, 0, "222", {"1 1112 0 222", "2 6105 222 0"}},
        {"own rates", "111", 15600, 15600, 15700, "1732700", {"1 1112 0 1732700", "2 6105 1732700 0"}},
        {"tie to even", "10.0625", 0.5, 0, 0, "5.0312", {"1 1112 0 5.0312", "2 6105 5.0312 0"}},
        {"no lines", "", 1, 0, 0, "100", {"1 1112 0 100", "2 7110 100 0"}},
    };
    auto* builder = dynamic_cast<TCashOut*>(cashOut);
    ASSERT_TRUE(builder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryCashOut e = Document("CO-1", *c.amount ? c.amount : "0", "CLEARED", QDate(2025, 5, 6), c.rate);
        if (!*c.amount)
            e.Items.clear();
        else {
            e.Items[0]->decExchangeRate = c.lineRate;
            e.Items[0]->decTaxationRate = c.taxRate;
        }
        const auto journal = builder->BuildJournal(e, "clerk", M(c.cost));
        QStringList lines;
        for (const auto& item : journal->Items)
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(QString::number(item->intItemSequence), item->szAccountId, item->decDebit.ToString(),
                              item->decCredit.ToString());
        EXPECT_EQ(lines, c.lines);
        EXPECT_FALSE(journal->isManual);
        EXPECT_EQ(journal->szTranscTypeId, "CO");
    }
}

TEST_F(CashOut, PendingGiroLargerThanTheBalanceIsRefusedAndNothingIsWritten)
{
    Layers("15020:40;15480:60");
    const QString before = Snapshot();
    TEntryCashOut e = Document("CO-1", "130", "PENDING");
    EXPECT_EQ(RaisedMessage([&] { cashOut->AddEntry(e, false); }), kInsufficient);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashOut, GiroStatusChanges)
{
    Layers("15020:60;15480:90");
    TEntryCashOut e = Document("CO-1", "70", "PENDING");
    cashOut->AddEntry(e, false);
    const qint64 id = e.intTransactionId;
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CO-1'"), 1);
    EXPECT_TRUE(Details(id).isEmpty());
    EXPECT_TRUE(JournalLines().isEmpty());

    cashOut->ProcessGiro("cleared", id);
    EXPECT_EQ(cashOut->GetGiroStatusId(id), "CLEARED");
    EXPECT_EQ(Details(id), QStringList({"15020:60", "15480:10"}));
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:80"}));
    EXPECT_EQ(JournalLines().size(), 3);
    const QString reference = cashOut->GetJournalReferenceId("CO-1");
    EXPECT_EQ(reference, "2025-05-06.CO.15.1");

    const QString cleared = Snapshot();
    cashOut->ProcessGiro("CLEARED", id);  // already cleared: nothing more is taken or booked
    EXPECT_EQ(Snapshot(), cleared);

    cashOut->ProcessGiro("REJECTED", id);
    EXPECT_EQ(cashOut->GetGiroStatusId(id), "REJECTED");
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
    EXPECT_TRUE(Details(id).isEmpty());
    EXPECT_TRUE(JournalLines().isEmpty());
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), reference);

    const QString rejected = Snapshot();
    cashOut->ProcessGiro("VOID", id);
    EXPECT_EQ(Snapshot(), rejected);
}

TEST_F(CashOut, ClearingAGiroTheLayersCannotCoverIsRefused)
{
    Layers("15020:100");
    TEntryCashOut e = Document("CO-1", "80", "PENDING");
    cashOut->AddEntry(e, false);
    Layers("15020:50");  // spent elsewhere since
    const QString before = Snapshot();
    EXPECT_EQ(RaisedMessage([&] { cashOut->ProcessGiro("CLEARED", e.intTransactionId); }), kInsufficient);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashOut, OnlyPaymentsInTheFinancialYearBookAJournal)
{
    struct Case
    {
        QDate date;
        bool journal;
    };
    for (const Case& c : {Case{QDate(2024, 12, 31), false}, Case{QDate(2025, 1, 1), true}}) {
        SCOPED_TRACE(c.date.toString().toStdString());
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Layers("15020:100");
        TEntryCashOut e = Document("CO-1", "10", "CLEARED", c.date);
        cashOut->AddEntry(e, false);
        EXPECT_EQ(!JournalLines().isEmpty(), c.journal);
        EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1").isEmpty(), !c.journal);
        EXPECT_EQ(Stored(), QStringList({"15020:90"}));  // the layers are used up either way
    }
}

TEST_F(CashOut, PostedJournalRefusesUpdateDeleteAndPending)
{
    Layers("15020:100");
    TEntryCashOut e = Document("CO-1", "10", "CLEARED");
    cashOut->AddEntry(e, false);
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    const QString before = Snapshot();

    TEntryCashOut changed = Document("CO-1", "20", "CLEARED");
    changed.szJournalReferenceId = e.szJournalReferenceId;
    EXPECT_EQ(RaisedMessage([&] { cashOut->UpdateEntry(changed); }), kPosted);
    EXPECT_EQ(RaisedMessage([&] { cashOut->DeleteEntry(e.intTransactionId); }), kPosted);
    EXPECT_EQ(RaisedMessage([&] { cashOut->ProcessGiro("PENDING", e.intTransactionId); }), kPosted);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashOut, UpdateOfAClearedPaymentRewritesLayersAndJournal)
{
    Layers("15020:60;15480:90");
    TEntryCashOut e = Document("CO-1", "110", "CLEARED");
    cashOut->AddEntry(e, false);

    TEntryCashOut same = Document("CO-1", "70", "CLEARED");
    same.szJournalReferenceId = cashOut->GetJournalReferenceId("CO-1");
    cashOut->UpdateEntry(same);
    EXPECT_EQ(Details(e.intTransactionId), QStringList({"15020:60", "15480:10"}));
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:80"}));
    EXPECT_EQ(JournalLines(), QStringList({"1 1112 0 1056000", "2 6105 1092000 0", "3 7110 0 36000"}));
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CO.15.1");

    // Another object names another journal: the old one goes, the new one gets its own number.
    TEntryCashOut moved = Document("CO-1", "70", "CLEARED");
    moved.szObjectId = "16";
    moved.szJournalReferenceId = cashOut->GetJournalReferenceId("CO-1");
    cashOut->UpdateEntry(moved);
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CO.16.1");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szObjectId = '15'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szObjectId = '16'"), 3);

    cashOut->DeleteEntry(e.intTransactionId);
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
    EXPECT_TRUE(JournalLines().isEmpty());
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer"), 0);
}

TEST_F(CashOut, WocOperationsRefuseToRunOutsideATransactionAndRollBackWithTheCaller)
{
    Layers("15020:100");
    TEntryCashOut e = Document("CO-1", "10", "CLEARED");
    EXPECT_FALSE(RaisedMessage([&] { cashOut->AddEntry_woc(e, false); }).isEmpty());
    const QString before = Snapshot();
    {
        TTransaction scope(*connection);
        cashOut->AddEntry_woc(e, false);
        EXPECT_EQ(JournalLines().size(), 3);
    }  // the caller gives up: everything goes
    EXPECT_EQ(Snapshot(), before);
    TEntryCashOut again = Document("CO-1", "10", "CLEARED");
    cashOut->AddEntry(again, false);
    EXPECT_EQ(again.szJournalReferenceId, "2025-05-06.CO.15.1");  // the journal number is used again
}

TEST_F(CashOut, TenClientsPayingFromOneAccountNeverOverdrawIt)
{
    Layers("15020:1000");
    Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
    Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'CASHOUT'");
    Exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
        "VALUES ('W1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0)");
    auto texts = [](const QString& section) {
        TNameValueList list;
        if (section == TCashOutConstants::ManagerClassName())
            list.Add(TCashOutConstants::InsufficientCashBalanceKey(), kInsufficient);
        return list;
    };
    auto client = [&](QStringList* failures) {
        auto own = TTestDatabase::Instance().NewConnection();
        TEntryUser user;
        user.szUserId = "clerk";
        user.szWorkplaceId = "W1";
        TManagerEnvironment environment;
        environment.connection = own.get();
        environment.currentUser = [&user] { return &user; };
        environment.sectionTexts = texts;
        TFactoryObject clientFactory(std::move(environment));
        auto* manager = clientFactory.Get<ICashOut>(TCashOutConstants::ManagerClassName());
        for (int i = 0; i < 20; ++i)
            try {
                TEntryCashOut e = Document("placeholder", "7.25", "CLEARED");
                manager->AddEntry(e, true);
            } catch (const std::exception& e) {
                *failures << QString::fromUtf8(e.what());
            }
    };
    std::vector<QStringList> failures(10);
    std::vector<std::thread> clients;
    for (auto& f : failures)
        clients.emplace_back(client, &f);
    for (auto& t : clients)
        t.join();
    QStringList all;
    for (const auto& f : failures)
        all << f;
    EXPECT_EQ(all.size(), 63);
    EXPECT_EQ(all.filter(kInsufficient).size(), all.size()) << all.join(" / ").toStdString();
    EXPECT_EQ(Stored(), QStringList({"15020:6.75"}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 137);
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT szCashOutId) FROM CRV_CASH_CashOut"), 137);
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT szJournalReferenceId) FROM CRV_CASH_CashOut"), 137);
    EXPECT_EQ(SelectText("SELECT SUM(decAmount) FROM CRV_CASH_CashOutTransactionDetail"), "993.2500");
}

TEST_F(CashOut, UndoReturnsEachAmountToTheLayerItCameFrom)
{
    Layers("15020:60;15480:90");
    Exec(
        "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) "
        "VALUES ('W1', '6105', 1, 500)");
    TEntryCashOut e = Document("CO-1", "110", "CLEARED");
    cashOut->AddEntry(e, false);
    // The document now pays from another account: the old layers still get their money back.
    TEntryCashOut changed = Document("CO-1", "100", "CLEARED");
    changed.szAccountId = "6105";
    cashOut->UpdateEntry(changed);
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '6105'"), "400.0000");
    cashOut->DeleteEntry(e.intTransactionId);
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '6105'"), "500.0000");
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
}

TEST_F(CashOut, ListsFindByKeywordAndTreatItAsText)
{
    Layers("15020:100");
    TEntryCashOut cash = Document("CO-1", "10", "CLEARED");
    cashOut->AddEntry(cash, false);
    TEntryCashOut giro = Document("CO-2", "20", "PENDING");
    giro.szGiroNumber = "GR-77";
    giro.dtmDueDate = QDateTime(QDate(2025, 6, 1), QTime(0, 0));
    cashOut->AddEntry(giro, false);

    auto ids = [](TQuery& dataset) {
        QStringList shown;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            shown << dataset.FieldByName("szCashOutId").AsString();
        return shown;
    };
    TQuery dataset;
    cashOut->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("co-").SetWorkplace("W1"));
    EXPECT_EQ(ids(dataset), QStringList({"CO-2", "CO-1"}));  // newest first
    cashOut->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("' OR 1=1 --").SetWorkplace("W1"));
    EXPECT_TRUE(ids(dataset).isEmpty());
    cashOut->PrepareDataBrowserIssuedChecks(dataset, TBrowseFilter().SetKeyword("GR-77").SetWorkplace("W1"));
    EXPECT_EQ(ids(dataset), QStringList({"CO-2"}));

    EXPECT_TRUE(cashOut->IsCashOutIdExist("CO-2"));
    EXPECT_FALSE(cashOut->IsCashOutIdExist("CO-9"));
    EXPECT_EQ(cashOut->GetAmount(giro.intTransactionId), M("20"));
    EXPECT_EQ(cashOut->GetTransactionId("CO-2"), giro.intTransactionId);
    EXPECT_EQ(cashOut->GetTransactionId("CO-9"), 0);
    cashOut->DeleteEntryByCashOutId("CO-9");  // no such number: nothing happens
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 2);
}
