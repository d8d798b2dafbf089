/*
 * Tests payment terms, first against the manager with a plain database fixture and then through
 * the screens with a logged-on clerk. Term builds an entry whose two-line description is derived
 * from its due days. The PaymentTerm fixture clears the terms and makes three workplaces, the
 * third with a quote in its id, and Browse runs PrepareDataBrowser with a keyword and workplace
 * filter, returning sorted "workplace/id" strings. The checks cover exact decimal storage,
 * per-workplace keys, pair lists, filtering with quotes in the keyword, refused writes that leave
 * no pending writes, and a blocked workplace delete. PaymentTermScreens adds a recording answer
 * hook and restores the C locale in TearDown, because one test switches to a German locale.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "reference/Dialog_EditPaymentTerm.h"
#include "reference/Frame_DataBrowserPaymentTerm.h"
#include "reference/InterfacePaymentTerm.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"

namespace {
TEntryPaymentTerm Term(const QString& wp, const QString& id, int dueDays, double discount, int discountDays)
{
    TEntryPaymentTerm e;
    e.szWorkplaceId = wp;
    e.szPaymentTermId = id;
    // For 30 due days the description is "Net 30\nsecond line", so a multi-line text is always
    // stored.
    e.szDescription = "Net " + QString::number(dueDays) + "\nsecond line";
    e.intDueDays = dueDays;
    e.decDiscount = discount;
    e.intDiscountDays = discountDays;
    return e;
}

class PaymentTerm : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_GEN_PaymentTerm");
        AddWorkplaces({"WP1", "WP2", "W'3"});
        terms = factory->Get<IPaymentTerm>(TPaymentTermConstants::ManagerClassName());
    }
    QStringList Browse(const QString& workplace, const QString& typed)
    {
        TQuery dataset;
        // The filter is built by chained setters; the dataset is then walked from First to Eof.
        terms->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace(workplace));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szWorkplaceId").AsString() + "/" +
                       dataset.FieldByName("szPaymentTermId").AsString();
        ids.sort();
        return ids;
    }
    IPaymentTerm* terms = nullptr;
};
}  // namespace

TEST_F(PaymentTerm, AddedTermReadsBackWithTheDiscountExactlyAsWritten)
{
    terms->AddEntry(Term("WP1", "NET30", 30, 0.35, 10));
    const auto e = terms->GetEntry("WP1", "NET30");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->szWpName, "WP1");
    EXPECT_EQ(e->szDescription, "Net 30\nsecond line");
    EXPECT_EQ(e->intDueDays, 30);
    // The exact comparison holds only if the stored decimal reads back as the same double that was
    // written.
    EXPECT_EQ(e->decDiscount, 0.35);
    EXPECT_EQ(e->intDiscountDays, 10);
    // no binary tail in the stored decimal
    EXPECT_EQ(SelectText("SELECT decDiscount FROM CRV_GEN_PaymentTerm WHERE szPaymentTermId = 'NET30'"),
              "0.3500000000");
    EXPECT_EQ(terms->GetEntry("WP2", "NET30"), nullptr);
}

TEST_F(PaymentTerm, OneIdLivesInEachWorkplaceOnItsOwn)
{
    terms->AddEntry(Term("WP1", "NET30", 30, 0, 0));
    terms->AddEntry(Term("WP2", "NET30", 45, 0.02, 5));
    EXPECT_TRUE(terms->IsEntryExist("WP1", "NET30"));
    EXPECT_TRUE(terms->IsEntryExist("WP2", "NET30"));
    EXPECT_FALSE(terms->IsEntryExist("W'3", "NET30"));

    TEntryPaymentTerm changed = Term("WP2", "NET30", 60, 1, 7);
    // UpdateEntry takes the new values plus the key of the row to change; only the WP2 row
    // changes.
    terms->UpdateEntry(changed, "WP2", "NET30");
    EXPECT_EQ(terms->GetEntry("WP1", "NET30")->intDueDays, 30);
    EXPECT_EQ(terms->GetEntry("WP2", "NET30")->intDueDays, 60);
    // A discount of exactly 1 is accepted; 1.5 is refused in
    // RefusedWritesRaiseAndLeaveTheDataAsItWas.
    EXPECT_EQ(terms->GetEntry("WP2", "NET30")->decDiscount, 1.0);

    terms->DeleteEntry("WP1", "NET30");
    EXPECT_FALSE(terms->IsEntryExist("WP1", "NET30"));
    EXPECT_TRUE(terms->IsEntryExist("WP2", "NET30"));
}

TEST_F(PaymentTerm, PairsCarryTheIdAloneAndNoTermsGiveNoList)
{
    // A workplace without terms gives nullptr. Each pair carries only the id, with an empty Value.
    EXPECT_EQ(terms->GetPairEntries("WP1"), nullptr);
    terms->AddEntry(Term("WP1", "COD", 0, 0, 0));
    terms->AddEntry(Term("WP2", "NET30", 30, 0, 0));
    const auto pairs = terms->GetPairEntries("WP1");
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ((*pairs)[0]->Key, "COD");
    EXPECT_EQ((*pairs)[0]->Value, "");
}

TEST_F(PaymentTerm, ListShowsOneWorkplaceAndKeywordQuotesStayInsideTheLiteral)
{
    terms->AddEntry(Term("WP1", "NET30", 30, 0, 0));
    terms->AddEntry(Term("WP1", "O'B\\1", 30, 0, 0));
    terms->AddEntry(Term("WP2", "NET30", 30, 0, 0));
    terms->AddEntry(Term("W'3", "NET60", 60, 0, 0));
    EXPECT_EQ(Browse("WP1", ""), QStringList({"WP1/NET30", "WP1/O'B\\1"}));
    // The keyword "net" finds NET30 regardless of case, and only in the chosen workplace.
    EXPECT_EQ(Browse("WP2", "net"), QStringList({"WP2/NET30"}));
    EXPECT_EQ(Browse("W'3", ""), QStringList({"W'3/NET60"}));
    // A keyword with a quote and a backslash still matches as plain text. The keyword holding SQL
    // text matches no row.
    EXPECT_EQ(Browse("WP1", "O'B\\"), QStringList({"WP1/O'B\\1"}));
    EXPECT_EQ(Browse("WP1", "' OR 1=1 -- "), QStringList());
}

TEST_F(PaymentTerm, RefusedWritesRaiseAndLeaveTheDataAsItWas)
{
    terms->AddEntry(Term("WP1", "NET30", 30, 0.1, 5));
    // The refusals are, in order, a duplicate key, a blank id, an unknown workplace, a discount
    // above 1, a negative discount, and an update of a key that does not exist. Each raises
    // EDatabaseError.
    EXPECT_THROW(terms->AddEntry(Term("WP1", "NET30", 99, 0, 0)), EDatabaseError);
    EXPECT_THROW(terms->AddEntry(Term("WP1", " ", 99, 0, 0)), EDatabaseError);
    EXPECT_THROW(terms->AddEntry(Term("NOWP", "NET30", 99, 0, 0)), EDatabaseError);
    EXPECT_THROW(terms->AddEntry(Term("WP1", "BIG", 30, 1.5, 0)), EDatabaseError);
    EXPECT_THROW(terms->UpdateEntry(Term("WP1", "NET30", 30, -0.5, 0), "WP1", "NET30"), EDatabaseError);
    EXPECT_THROW(terms->UpdateEntry(Term("WP1", "GHOST", 1, 0, 0), "WP1", "GHOST"), EDatabaseError);
    EXPECT_EQ(terms->GetEntry("WP1", "NET30")->intDueDays, 30);
    EXPECT_EQ(terms->GetEntry("WP1", "NET30")->decDiscount, 0.1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_PaymentTerm"), 1);
    // After the failures the original row is intact, the count is one, and nothing is left pending
    // on the connection.
    EXPECT_FALSE(connection->HasPendingWrites());
}

TEST_F(PaymentTerm, WorkplaceWithTermsCannotBeDeleted)
{
    terms->AddEntry(Term("WP2", "NET30", 30, 0, 0));
    auto* workplaces = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    try {
        workplaces->DeleteEntry("WP2");
        ADD_FAILURE() << "the workplace was deleted";
    } catch (const EDatabaseError& e) {
        // The refusal message is expected to contain "still used".
        EXPECT_TRUE(e.Message().contains("still used")) << e.Message().toStdString();
    }
    EXPECT_TRUE(workplaces->IsEntryExist("WP2"));
    EXPECT_TRUE(terms->IsEntryExist("WP2", "NET30"));
}

namespace {
class PaymentTermScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_GEN_PaymentTerm");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        AddWorkplaces({"WP1", "WP2"});
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        terms = dm->Factory->Get<IPaymentTerm>(TPaymentTermConstants::ManagerClassName());
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        // The default locale is reset because DialogTakesTheDiscountAsTypedUnderACommaLocale
        // changes it, and it would otherwise carry over.
        QLocale::setDefault(QLocale::c());
        TWindowTest::TearDown();
    }
    // Message texts are looked up by key in the dialog's section of the language data SetUp wrote,
    // so expectations follow the shipped wording.
    QString Text(const char* key) { return dm->SectionTexts("DialogEditPaymentTerm").Value(key); }

    IPaymentTerm* terms = nullptr;
    QStringList boxes;
};
}  // namespace

TEST_F(PaymentTermScreens, DialogTakesTheDiscountAsTypedUnderACommaLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TEntryPaymentTerm other = Term("WP2", "SAME", 30, 0, 0);
    terms->AddEntry(other);
    struct Case
    {
        const char* what;
        const char* id;
        const char* dueDays;
        const char* discount;  // typed, German
        const char* discountDays;
        const char* refusal;  // message key, or nullptr when accepted
        int storedDueDays;
        double storedDiscount;
    };
    // Under the German locale "0,35" is read as 0.35. The bounds 0 and 1 are accepted and values
    // outside them refused. Empty due days are stored as 0, while empty discount days are refused.
    // "SAME" exists only in WP2, so it is accepted for the clerk's WP1.
    const Case cases[] = {
        {"comma decimal", "T1", "30", "0,35", "10", nullptr, 30, 0.35},
        {"exactly 0", "T2", "30", "0", "0", nullptr, 30, 0},
        {"exactly 1", "T3", "30", "1", "0", nullptr, 30, 1},
        {"above 1", "T4", "30", "1,0002", "0", "MessageError__InvalidDiscountInputRange", 0, 0},
        {"below 0", "T5", "30", "-0,5", "0", "MessageError__InvalidDiscountInputRange", 0, 0},
        {"empty due days", "T6", "", "0,5", "7", nullptr, 0, 0.5},
        {"empty discount days", "T7", "30", "0,5", "", "MessageError__InvalidDiscountDaysInput", 0, 0},
        {"due days not a number", "T8", "3x", "0", "0", "MessageError__InvalidDueDaysInput", 0, 0},
        {"id of another workplace", "SAME", "15", "0,25", "3", nullptr, 15, 0.25},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // Each case uses a new dialog so no typed state carries over.
        TDialogEditPaymentTerm d(QString(), QString(), 0);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::keyClicks(d.edPaymentTermId, c.id);
        QTest::keyClicks(d.edDueDays, c.dueDays);
        QTest::keyClicks(d.edDiscountDays, c.discountDays);
        // The float edit is focused and pending events are handled before its keys are sent.
        d.edDiscount_Float->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(d.edDiscount_Float, c.discount);
        // The editor must keep exactly the typed characters, comma included.
        EXPECT_EQ(d.edDiscount_Float->text(), c.discount) << c.what;
        d.bAdd->click();
        const auto stored = terms->GetEntry("WP1", c.id);
        if (c.refusal) {
            EXPECT_EQ(boxes, QStringList({Text(c.refusal)})) << c.what;
            EXPECT_EQ(stored, nullptr) << c.what;
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << c.what << ": " << boxes.join(" | ").toStdString();
            ASSERT_NE(stored, nullptr) << c.what;
            EXPECT_EQ(stored->intDueDays, c.storedDueDays) << c.what;
            EXPECT_EQ(stored->decDiscount, c.storedDiscount) << c.what;
        }
    }
    // Adding SAME for WP1 did not touch the WP2 term with that id.
    EXPECT_EQ(terms->GetEntry("WP2", "SAME")->intDueDays, 30);  // the other workplace's term stays
}

TEST_F(PaymentTermScreens, DiscountEditorTakesItsDecimalPlacesFromTheSettings)
{
    auto* settings = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString key = "Common - discount decimal places";
    struct Case
    {
        const char* what;
        const char* stored;  // nullptr: no value and no default at all
        int places;
    };
    // The cases run in order. "four" is not an integer and falls back to 4. The last case deletes
    // the values the earlier cases wrote and blanks the default, so no level supplies one and 4 is
    // used again.
    const Case cases[] = {{"a stored value", "6", 6}, {"not an integer", "four", 4}, {"missing", nullptr, 4}};
    for (const Case& c : cases) {
        if (c.stored) {
            settings->UpdateConfig("TCommon", "WP1", key, c.stored);
        } else {
            Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szConfigId = 'Common - discount decimal places'");
            Exec("DELETE FROM CRV_SYS_ConfigurationGeneral WHERE szConfigId = 'Common - discount decimal places'");
            Exec(
                "UPDATE CRV_SYS_Configuration SET szDefaultValue = '' "
                "WHERE szConfigId = 'Common - discount decimal places'");
        }
        // The decimal places are read when the dialog is constructed, so it need not be shown.
        TDialogEditPaymentTerm d(QString(), QString(), 0);
        EXPECT_EQ(d.edDiscount_Float->DecimalPlaces(), c.places) << c.what;
    }
}

TEST_F(PaymentTermScreens, ListShowsOnlyTheUsersWorkplace)
{
    terms->AddEntry(Term("WP1", "NET30", 30, 0.02, 10));
    terms->AddEntry(Term("WP2", "NET45", 45, 0, 0));
    TFrameDataBrowserPaymentTerm frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // Only the WP1 term appears for the clerk.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_TRUE(frame.dbgBrowser->Locate("szPaymentTermId", "NET30"));
    EXPECT_FALSE(frame.dbgBrowser->Locate("szPaymentTermId", "NET45"));
    EXPECT_TRUE(frame.bEmpty->isHidden());

    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The hook answers Yes to the one confirmation, so only the selected WP1 term is deleted.
    EXPECT_EQ(boxes, QStringList({"Delete this payment term?"}));
    EXPECT_FALSE(terms->IsEntryExist("WP1", "NET30"));
    EXPECT_TRUE(terms->IsEntryExist("WP2", "NET45"));
}

TEST_F(PaymentTermScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    // Message boxes are not recorded in this test.
    TDialogs::SetAnswerHook(nullptr);
    TFrameDataBrowserPaymentTerm frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EntityRoundTrip::Run<TDialogEditPaymentTerm, TEntryPaymentTerm>(
        frame, kPaymentTermFields, "edPaymentTermId", [&](const QString& id) { return terms->GetEntry("WP1", id); },
        {{"edDueDays", "1.5"}, {"edDiscountDays", ""}, {"edDiscountDays", "x"}}, {"szWorkplaceId"}, true,
        [](QWidget* control, int n) {
            // Only the discount control is filled by this hook, and it reports whether it handled
            // the control. n % 64 / 64.0 is a multiple of 1/64 in [0, 1), exactly representable in
            // binary; n = 70 gives 6/64 = 0.09375. The value therefore reads back equal and stays
            // within the allowed range.
            auto* discount = qobject_cast<TFloatEdit*>(control);
            if (discount)
                discount->SetValue((n % 64) / 64.0);  // a fraction, exact in binary
            return discount != nullptr;
        });
}
