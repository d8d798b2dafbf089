/*
 * Prepares the database state that the journal screen tests share. After the base window setup it
 * loads the shipped texts and clears ledger rows, journals, journal history and counters. It then
 * adds workplace W1 and the object, subject, accounts and transaction type that the test journals
 * refer to.
 */
#pragma once

#include "tests/support/WindowTest.h"

// The journal screens' workplace W1 with the shipped texts, no journals, object 15, subject 11,
// the accounts 1407 and 2110 and the transaction type GJ (all committed).
class TJournalScreenTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_GL_Ledger");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalHistory");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        AddWorkplaces({"W1"});
        // INSERT IGNORE leaves a row that already has the same key as it is, so SetUp does not
        // fail on rows kept from an earlier run.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1407', 'Receivables', 1, '1', '1'), ('2110', 'Payables', 1, '2', '2')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal')");
    }
};
