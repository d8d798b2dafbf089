/*
 * Checks the bank and bank account managers against a test database for the workplaces BK1, BK2
 * and BK3. SetUp empties the BK rows, makes "clerk" of BK1 the current user and fetches both
 * managers from the factory. Each test then adds rows through a manager and reads them back
 * through the same manager or plain SQL. Together the tests show that keys are scoped by
 * workplace, that quoted text round-trips and is not run as SQL, that a bank holding accounts
 * cannot be deleted, and that an account reads its currency from its ledger account.
 */
#include <gtest/gtest.h>

#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "framework/Errors.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/TestDatabase.h"

namespace {
// The address and URL carry a single quote, a backslash, a line break, ampersands and quotes, so
// any loss in how the manager writes or reads text shows up as a mismatch in the round-trip test.
TEntryBank BankRow(const QString& workplace, const QString& id)
{
    TEntryBank e;
    e.szWorkplaceId = workplace;
    e.szBankId = id;
    e.szAddress = "Jl. O'Neil 1\nBlok \\B";
    e.szPhoneNumber = "021 555";
    e.szFaxNumber = "021 556";
    e.szEmail = "bank@example.com";
    e.szUrl = "https://bank.example.com/?a=1&b='2'";
    return e;
}

// The default ledger account 1120 reads back as EUR. Passing 1111 instead switches the account to
// IDR, which is how the update test proves that the currency follows the ledger account.
TEntryBankAccount AccountRow(const QString& workplace, const QString& bank, const QString& number,
                             const QString& account = "1120")
{
    TEntryBankAccount e;
    e.szWorkplaceId = workplace;
    e.szBankId = bank;
    e.szBankAccountId = number;
    e.dtmOpeningDate = QDate(2025, 1, 2);
    e.szAccountId = account;
    return e;
}
}  // namespace

// Banks and bank accounts of the workplaces BK1 (the user's) and BK2.
class Bank : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // BK3 is registered but never given a bank, so it can show that a workplace without banks
        // yields a null pair list.
        AddWorkplaces({"BK1", "BK2", "BK3"});
        // These statements seed the ledger accounts, such as 1120 and 1111, whose names and
        // currencies the account tests read back.
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        // Account rows are removed before their banks, because a bank that still holds accounts
        // cannot be deleted.
        Exec("DELETE FROM CRV_GEN_BankAccount WHERE szWorkplaceId LIKE 'BK%'");
        Exec("DELETE FROM CRV_GEN_Bank WHERE szWorkplaceId LIKE 'BK%'");
        // The user's workplace BK1 is the one that workplace-less calls act in, for example the
        // account DeleteEntry that takes only a bank and a number.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "BK1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        banks = factory->Get<IBank>(TBankConstants::ManagerClassName());
        accounts = factory->Get<IBankAccount>(TBankAccountConstants::ManagerClassName());
    }

    // Runs the manager's browser query for the typed keyword in BK1 and collects the bank ids. The
    // ids are sorted, so the comparison does not depend on the order of the dataset.
    QStringList Browse(const QString& typed)
    {
        TQuery dataset;
        banks->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace("BK1"));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szBankId").AsString();
        ids.sort();
        return ids;
    }

    IBank* banks = nullptr;
    IBankAccount* accounts = nullptr;
};

TEST_F(Bank, EveryFieldRoundTripsWithQuotesBackslashesAndLineBreaks)
{
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    const auto e = banks->GetEntry("BK1", "BANK-A");
    ASSERT_NE(e, nullptr);
    const TEntryBank s = BankRow("BK1", "BANK-A");
    EXPECT_EQ(e->szAddress, s.szAddress);
    EXPECT_EQ(e->szPhoneNumber, s.szPhoneNumber);
    EXPECT_EQ(e->szFaxNumber, s.szFaxNumber);
    EXPECT_EQ(e->szEmail, s.szEmail);
    EXPECT_EQ(e->szUrl, s.szUrl);
    // szWpName reads "BK1", the name the fixture gives this workplace.
    EXPECT_EQ(e->szWpName, "BK1");

    TEntryBank changed = s;
    changed.szAddress = "Other street";
    // A cleared URL must come back as "" after the update rather than keep its old value.
    changed.szUrl.clear();
    banks->UpdateEntry(changed);
    EXPECT_EQ(banks->GetEntry("BK1", "BANK-A")->szAddress, "Other street");
    EXPECT_EQ(banks->GetEntry("BK1", "BANK-A")->szUrl, "");
    // GetEntry is keyed by the workplace too, so the same id looked up in BK2 finds nothing.
    EXPECT_EQ(banks->GetEntry("BK2", "BANK-A"), nullptr);
}

TEST_F(Bank, AnIdIsUniqueWithinItsWorkplaceOnly)
{
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    EXPECT_TRUE(banks->IsEntryExist("BK1", "BANK-A"));
    EXPECT_FALSE(banks->IsEntryExist("BK2", "BANK-A"));
    // An id carrying a quoted OR clause must match no row, which shows that the id is compared as
    // a value.
    EXPECT_FALSE(banks->IsEntryExist("BK1", "BANK-A' OR '1'='1"));
    // The second add with the same key in the same workplace throws. The same id in BK2 is
    // accepted, which leaves two rows.
    EXPECT_THROW(banks->AddEntry(BankRow("BK1", "BANK-A")), EDatabaseError);
    banks->AddEntry(BankRow("BK2", "BANK-A"));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Bank WHERE szBankId = 'BANK-A'"), 2);
}

TEST_F(Bank, PairsAndBrowseKeepToTheWorkplace)
{
    // A workplace without banks yields null, not an empty list.
    EXPECT_EQ(banks->GetPairEntries("BK3"), nullptr);
    banks->AddEntry(BankRow("BK1", "BANK-B"));
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    banks->AddEntry(BankRow("BK2", "BANK-C"));
    const auto pairs = banks->GetPairEntries("BK1");
    ASSERT_NE(pairs, nullptr);
    QStringList keys;
    for (const auto& p : *pairs) {
        keys << p->Key;
        // Each bank pair carries the id as its Key and an empty Value.
        EXPECT_TRUE(p->Value.isEmpty());
    }
    keys.sort();
    EXPECT_EQ(keys, QStringList({"BANK-A", "BANK-B"}));
    EXPECT_EQ(Browse(""), QStringList({"BANK-A", "BANK-B"}));
    // Neither id contains "oneil", yet the lowercase keyword matches both BK1 banks through their
    // address "O'Neil". This shows that the keyword also searches the address and ignores case.
    // BANK-C of BK2 stays out.
    EXPECT_EQ(Browse("o'neil"), QStringList({"BANK-A", "BANK-B"}));
    EXPECT_EQ(Browse("' OR 1=1 -- "), QStringList());
}

TEST_F(Bank, ABankItsAccountsNameCannotBeDeleted)
{
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    banks->AddEntry(BankRow("BK1", "BANK-B"));
    accounts->AddEntry(AccountRow("BK1", "BANK-A", "001-1"));
    // The delete must throw with a non-empty message, and afterwards both the bank and its account
    // must still be stored.
    try {
        banks->DeleteEntry("BK1", "BANK-A");
        FAIL() << "a bank with an account was deleted";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_NE(banks->GetEntry("BK1", "BANK-A"), nullptr);
    EXPECT_NE(accounts->GetEntry("BK1", "BANK-A", "001-1"), nullptr);
    banks->DeleteEntry("BK1", "BANK-B");
    EXPECT_EQ(banks->GetEntry("BK1", "BANK-B"), nullptr);
}

TEST_F(Bank, AccountReadsItsNamesAndTheCurrencyOfItsLedgerAccount)
{
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    // The account number contains a single quote, so the three-part key has to round-trip through
    // every call.
    accounts->AddEntry(AccountRow("BK1", "BANK-A", "001'1"));
    const auto e = accounts->GetEntry("BK1", "BANK-A", "001'1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->dtmOpeningDate, QDate(2025, 1, 2));
    EXPECT_EQ(e->szAccountId, "1120");
    // The account name and the currency are not in the row that was written. They come from ledger
    // account 1120 as seeded by kCashAccountsSql.
    EXPECT_EQ(e->szAccountName, "Bank EUR");
    EXPECT_EQ(e->szCurrencyId, "EUR");
    EXPECT_EQ(e->szCurrencyName, "Euro");
    EXPECT_EQ(e->szWpName, "BK1");
    QString currency;
    accounts->GetCurrency("BANK-A", "001'1", currency);
    EXPECT_EQ(currency, "EUR");
    // For an unknown number, GetCurrency overwrites the EUR left from the last call with "".
    accounts->GetCurrency("BANK-A", "none", currency);
    EXPECT_EQ(currency, "");

    TEntryBankAccount changed = AccountRow("BK1", "BANK-A", "001'1", "1111");
    changed.dtmOpeningDate = QDate(2025, 3, 4);
    accounts->UpdateEntry(changed);
    const auto after = accounts->GetEntry("BK1", "BANK-A", "001'1");
    EXPECT_EQ(after->szCurrencyId, "IDR");
    EXPECT_EQ(after->dtmOpeningDate, QDate(2025, 3, 4));
}

TEST_F(Bank, ADuplicateNumberRaisesAReadableTextAndKeepsTheFirst)
{
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    accounts->AddEntry(AccountRow("BK1", "BANK-A", "001-1"));
    try {
        accounts->AddEntry(AccountRow("BK1", "BANK-A", "001-1", "1111"));
        FAIL() << "a duplicate number was added";
    } catch (const EDatabaseError& e) {
        // The refusal must carry readable text, not just any database error. Checking that the
        // ledger account is still 1120 proves that the first row was not overwritten.
        EXPECT_TRUE(e.Message().contains("already has an account")) << e.Message().toStdString();
    }
    EXPECT_EQ(accounts->GetEntry("BK1", "BANK-A", "001-1")->szAccountId, "1120");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_BankAccount WHERE szWorkplaceId = 'BK1'"), 1);
}

TEST_F(Bank, AccountPairsAreNumbersOnlyAndNoneWithoutAccounts)
{
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    banks->AddEntry(BankRow("BK1", "BANK-B"));
    // A bank without accounts yields null, not an empty list.
    EXPECT_EQ(accounts->GetEntryPairData("BK1", "BANK-A"), nullptr);
    accounts->AddEntry(AccountRow("BK1", "BANK-A", "001-1"));
    accounts->AddEntry(AccountRow("BK1", "BANK-A", "001-2"));
    accounts->AddEntry(AccountRow("BK1", "BANK-B", "002-1"));
    const auto pairs = accounts->GetEntryPairData("BK1", "BANK-A");
    ASSERT_NE(pairs, nullptr);
    QStringList keys;
    for (const auto& p : *pairs)
        keys << p->Key + "|" + p->Value;
    keys.sort();
    // Joining Key and Value shows each Value is empty. BANK-B's account 002-1 is absent because
    // the list is limited to the named bank.
    EXPECT_EQ(keys, QStringList({"001-1|", "001-2|"}));
}

TEST_F(Bank, AccountDeleteActsInTheUsersWorkplaceAndANamedAccountStays)
{
    banks->AddEntry(BankRow("BK1", "BANK-A"));
    banks->AddEntry(BankRow("BK2", "BANK-A"));
    accounts->AddEntry(AccountRow("BK1", "BANK-A", "001-1"));
    accounts->AddEntry(AccountRow("BK2", "BANK-A", "001-1"));
    // Both workplaces hold BANK-A with account 001-1. The call names no workplace, so only the row
    // in the user's workplace BK1 goes.
    accounts->DeleteEntry("BANK-A", "001-1");
    EXPECT_EQ(accounts->GetEntry("BK1", "BANK-A", "001-1"), nullptr);
    EXPECT_NE(accounts->GetEntry("BK2", "BANK-A", "001-1"), nullptr);
    // the ledger account a bank account books on cannot go
    EXPECT_THROW(Exec("DELETE FROM CRV_GL_ChartOfAccount WHERE szAccountId = '1120'"), EDatabaseError);
    connection->Rollback();
}
