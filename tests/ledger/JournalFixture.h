/*
 * Test base for journal code that works on the database without the dialog: SetUp clears the
 * journal tables, seeds workplaces W1 and W2 with object 15 and subject 11 each, the accounts
 * 1407, 2310 and 3110 and the types GJ and CI, gives the journal section texts equal to their
 * keys, and fetches the journal and transaction type managers from the factory. Journal builds an
 * unsaved entry for a test to pass to the manager, and SetCurrentProfitAccount writes W1's current
 * profit account setting.
 */
#pragma once

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/InterfaceTransactionType.h"
#include "tests/support/TestDatabase.h"

#include <tuple>
#include <vector>

// A small chart for journals: workplace W1 with object 15 and subject 11, the accounts 1407, 2310
// and 3110, and the transaction type GJ (all committed).
class TJournalDatabaseTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Cleared so that each test starts with no journals, history or counters.
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalHistory");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        AddWorkplaces({"W1", "W2"});
        for (const char* wp : {"W1", "W2"}) {
            Exec(QStringLiteral("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                                "szParentWpId, szParentId, intLevel) VALUES ('%1', '15', 'Head office', '%1', '1', 1)")
                     .arg(wp));
            Exec(QStringLiteral("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                                "szParentWpId, szParentId, intLevel) VALUES ('%1', '11', 'General', '%1', '1', 1)")
                     .arg(wp));
        }
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('1407', 'Receivables', 1, '1', '1'), ('2310', 'Current profit', 1, '2', '2'), "
            "('3110', 'Sales', 1, '3', '3')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal'), ('CI', 'Cash in')");
        UseSectionTexts(JournalTexts);
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        types = factory->Get<ITransactionType>(TTransactionTypeConstants::ManagerClassName());
    }

public:
    // The journal's texts are their keys, so that a test reads which refusal it got.
    static TNameValueList JournalTexts(const QString& section)
    {
        TNameValueList texts;
        // Other sections get no texts.
        if (section != TJournalConstants::ManagerClassName())
            return texts;
        for (const QString& key :
             {TJournalConstants::NotReadyToBePostedKey(), TJournalConstants::NotReadyToBeUnpostedKey(),
              TJournalConstants::NotReadyToBeLockedKey(), TJournalConstants::JournalIsNotBalanceKey(),
              TJournalConstants::PostedJournalCannotBeChangedKey()})
            texts.Add(key, key);
        // These texts keep %s placeholders, so a test reads the values filled into the message.
        texts.Add(TJournalConstants::CurrentProfitAccountIsEmptyKey(), "no profit account: %s");
        texts.Add(TJournalConstants::PostingAllProgressInfoKey(), "post %s (%s/%s)");
        texts.Add(TJournalConstants::UnpostingAllProgressInfoKey(), "unpost %s (%s/%s)");
        return texts;
    }

protected:
    // Only W1's setting is written; W2 keeps whatever it has.
    void SetCurrentProfitAccount(const QString& accountId)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1",
                           TCommonConstants::AccountIdForCurrentProfitKey(), accountId);
    }

    // A journal of W1, object 15, with one line per (account, debit, credit).
    static TEntryJournal Journal(const QDate& date, const QString& type,
                                 const std::vector<std::tuple<QString, TAmount, TAmount>>& lines,
                                 const QString& wp = "W1")
    {
        TEntryJournal j;
        j.szWorkplaceId = wp;
        j.dtmDate = date;
        j.szObjectWpId = wp;
        j.szObjectId = "15";
        j.szTranscTypeId = type;
        j.szUserId = "clerk";
        int n = 0;
        for (const auto& [account, debit, credit] : lines) {
            auto item = std::make_unique<TEntryJournalItem>();
            item->szWorkplaceId = wp;
            item->dtmDate = date;
            item->szObjectWpId = wp;
            item->szObjectId = "15";
            item->szTranscTypeId = type;
            item->szAccountId = account;
            item->szSubjectWpId = wp;
            item->szSubjectId = "11";
            item->intItemSequence = ++n;
            item->szAnnotation = QStringLiteral("Line %1").arg(n);
            item->decDebit = debit;
            item->decCredit = credit;
            j.Items.push_back(std::move(item));
        }
        return j;
    }
    // Parses an amount from a Latin-1 literal.
    static TAmount A(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }

    // Set in SetUp and null before it.
    IJournal* journals = nullptr;
    ITransactionType* types = nullptr;
};
