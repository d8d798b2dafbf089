/*
 * Tests transaction types in two layers. First, the ITransactionType manager against the database:
 * lookups by id, keyword browsing, renaming, refusal of duplicates and deletion only when unused.
 * Second, the browser frame and edit dialog with real widgets, where a hook answers every message
 * box and records its text so the tests can compare the exact messages shown. The CI and GJ types
 * seen in the listings come from TJournalDatabaseTest, not from these tests.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "ledger/Dialog_EditTransactionType.h"
#include "ledger/Frame_DataBrowserTransactionType.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"

namespace {
TEntryTransactionType Type(const QString& id, const QString& name)
{
    TEntryTransactionType t;
    t.Key = id;
    t.szTranscTypeName = name;
    return t;
}

class TransactionTypes : public TJournalDatabaseTest
{
protected:
    // Collects the ids in the order the prepared dataset returns them, so the checks below also
    // fix the sort order.
    QStringList Browse(const QString& typed)
    {
        TQuery dataset;
        types->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szTranscTypeId").AsString();
        return ids;
    }
};
}  // namespace

TEST_F(TransactionTypes, AddEditFindAndListByNameOrId)
{
    types->AddEntry(Type("SI", "A sales invoice"));
    types->AddEntry(Type("O'B", "Quote's type"));
    EXPECT_EQ(types->GetEntry("SI")->szTranscTypeName, "A sales invoice");
    EXPECT_EQ(types->GetTransactionTypeName("O'B"), "Quote's type");
    EXPECT_EQ(types->GetTransactionTypeName("NONE"), "");
    EXPECT_EQ(types->GetEntry("NONE"), nullptr);
    // Lookup upper-cases the id, so "si" finds "SI".
    EXPECT_TRUE(types->IsEntryExist("si"));  // looked up in capitals
    EXPECT_FALSE(types->IsEntryExist("XX"));
    // The formatted id is upper-cased and quoted, with the inner quote doubled, so it can go into
    // SQL as text.
    EXPECT_EQ(types->FormatTransactionTypeId("o'b").Text(), "'O''B'");

    EXPECT_EQ(Browse(""), QStringList({"CI", "GJ", "O'B", "SI"}));
    EXPECT_EQ(Browse("journal"), QStringList({"GJ"}));
    // A keyword shaped like an SQL fragment matches nothing, which shows it is used only as search
    // text.
    EXPECT_EQ(Browse("' OR 1=1 -- "), QStringList());

    types->UpdateEntry(Type("SI", "Sales invoice"));
    EXPECT_EQ(types->GetTransactionTypeName("SI"), "Sales invoice");

    // pairs come ordered by name, not by id
    const auto pairs = types->GetEntryPairData();
    ASSERT_NE(pairs, nullptr);
    QStringList order;
    for (const auto& p : *pairs)
        order << p->Key + "=" + p->Value;
    EXPECT_EQ(order, QStringList({"CI=Cash in", "GJ=General journal", "O'B=Quote's type", "SI=Sales invoice"}));

    // The duplicate raises a database error, and the earlier name is kept.
    EXPECT_THROW(types->AddEntry(Type("SI", "Twice")), EDatabaseError);
    EXPECT_EQ(types->GetTransactionTypeName("SI"), "Sales invoice");
}

TEST_F(TransactionTypes, AUsedTypeStaysAndAnUnusedOneGoes)
{
    types->AddEntry(Type("XX", "Unused"));
    auto journal = Journal(QDate(2025, 4, 17), "GJ", {{"1407", A("1"), A("0")}, {"3110", A("0"), A("1")}});
    journals->AddEntry(journal, "clerk");

    // " gj " finds GJ, so the id is trimmed and upper-cased before the lookup.
    EXPECT_TRUE(types->IsEntryUsed(" gj "));
    // DeleteEntry reports whether it deleted. A type in use returns false and stays in place.
    EXPECT_FALSE(types->DeleteEntry(Type("GJ", "General journal")));
    EXPECT_TRUE(types->IsEntryExist("GJ"));
    EXPECT_FALSE(types->IsEntryUsed("XX"));
    EXPECT_TRUE(types->DeleteEntry(Type("XX", "Unused")));
    EXPECT_FALSE(types->IsEntryExist("XX"));
    // Neither the refused delete nor the successful one leaves a write pending on the connection.
    EXPECT_FALSE(connection->HasPendingWrites());
}

namespace {
class TransactionTypeScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Journals are cleared before types, because journal rows carry a type id.
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_TransactionType");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        AddWorkplaces({"W1"});
        // The clerk is an ADMINISTRATOR, so the screens can be opened with any rights they
        // require.
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("clerk", "W1");
        types = dm->Factory->Get<ITransactionType>(TTransactionTypeConstants::ManagerClassName());
    }
    // Clearing the hook stops a later test's dialogs from calling a lambda that refers to a
    // finished test's local variables.
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ITransactionType* types = nullptr;
};
}  // namespace

TEST_F(TransactionTypeScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    TFrameDataBrowserTransactionType frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The callback gives each dialog pass a fresh id "T<n>" while the id field is editable. It
    // returns true only for that control, which tells the round trip it has already filled it.
    EntityRoundTrip::Run<TDialogEditTransactionType, TEntryTransactionType>(
        frame, kTransactionTypeFields, "edTransactionTypeId", [&](const QString& id) { return types->GetEntry(id); },
        {{"edTransactionTypeId", "  "}}, {}, true,
        [](QWidget* control, int n) {
            // ids are at most four capitals
            if (auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->objectName() == "edTransactionTypeId") {
                if (!edit->isReadOnly())
                    edit->setText(QStringLiteral("T%1").arg(n));
                return true;
            }
            return false;
        });
}

TEST_F(TransactionTypeScreens, TypedLettersBecomeCapitalsAndRefusalsAreShown)
{
    QStringList boxes;
    // Every box is recorded and answered Yes, so the delete confirmation below goes ahead.
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrYes;
    });
    TFrameDataBrowserTransactionType frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    EntityRoundTrip::WhenDialogOpens<TDialogEditTransactionType>([&](TDialogEditTransactionType& d) {
        QTest::keyClicks(d.edTransactionTypeId, "gj");
        EXPECT_EQ(d.edTransactionTypeId->text(), "GJ");
        // The add is refused, a message is shown and focus moves to the empty name.
        d.bAdd->click();  // no name
        EXPECT_EQ(d.focusWidget(), d.memoTransactionTypeName);
        d.memoTransactionTypeName->setPlainText("General journal");
        d.bAdd->click();
        QTest::keyClicks(d.edTransactionTypeId, "abcde");
        EXPECT_EQ(d.edTransactionTypeId->text(), "ABCD");  // a fifth character cannot be typed
        // setText does not go through typing, so the id is written in lower case here. The message
        // still shows GJ, and the duplicate is refused with focus back on the id.
        d.edTransactionTypeId->setText("gj");
        d.memoTransactionTypeName->setPlainText("Again");
        d.bAdd->click();
        EXPECT_EQ(d.focusWidget(), d.edTransactionTypeId);
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"The transaction type name must be filled.",
                                  "The transaction type GJ (Again) already exists."}));
    EXPECT_EQ(types->GetTransactionTypeName("GJ"), "General journal");

    // a used type stays, and the list says so
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, szParentId, "
        "intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('1407', 'Receivables', 1, '1', '1')");
    // The journal is inserted directly so that GJ counts as used without going through the journal
    // manager.
    Exec(
        "INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence) "
        "VALUES ('W1', '2025-04-17', 'W1', '15', 'GJ', 1)");
    Exec(
        "INSERT INTO CRV_GL_JournalItem (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
        "intSequence, szAccountId, szSubjectWpId, szSubjectId, intItemSequence) "
        "VALUES ('W1', '2025-04-17', 'W1', '15', 'GJ', 1, '1407', 'W1', '1', 1)");
    boxes.clear();
    // Return in the keyword box refreshes the list, so the located row reflects the current data.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szTranscTypeId", "GJ"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The confirmation is answered Yes. The delete is then refused because journals use the type,
    // and the second box says so.
    EXPECT_EQ(boxes, QStringList({"Delete the transaction type GJ (General journal)?",
                                  "The transaction type 'GJ' (General journal) is used by journals; it was not "
                                  "deleted."}));
    EXPECT_TRUE(types->IsEntryExist("GJ"));
}
