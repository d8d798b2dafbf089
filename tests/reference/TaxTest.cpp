/*
 * Tests the tax reference data in two ways. Taxes calls the ITax manager against the database, and
 * TaxScreens drives the browse frame and edit dialog as a clerk logged on at WP1. Taxes are global
 * and keyed by id alone, so browsing with a workplace filter still lists every tax. The tests
 * cover how the decimal value is stored, keyword search with quotes and backslashes, GetTaxValue
 * returning zero for empty or unknown ids, refused writes that leave no trace, the value editor
 * taking its decimal places from configuration, and delete confirmation through the answer hook.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "reference/Dialog_EditTax.h"
#include "reference/Frame_DataBrowserTax.h"
#include "reference/InterfaceTax.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"

namespace {
// Builds a tax whose description is its name plus a second line, so a read back shows the whole
// text with its line break.
TEntryTax Tax(const QString& id, const QString& name, double value)
{
    TEntryTax e;
    e.szTaxId = id;
    e.szTaxName = name;
    e.decValue = value;
    e.szDescription = name + "\nsecond line";
    return e;
}

class Taxes : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_GEN_Tax");
        taxes = factory->Get<ITax>(TTaxConstants::ManagerClassName());
    }
    // Passes WP1 as the workplace, which taxes ignore. The ids are sorted so results compare
    // without depending on row order.
    QStringList Browse(const QString& typed)
    {
        TQuery dataset;
        taxes->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace("WP1"));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szTaxId").AsString();
        ids.sort();
        return ids;
    }
    ITax* taxes = nullptr;
};
}  // namespace

TEST_F(Taxes, AddFindEditAndDelete)
{
    taxes->AddEntry(Tax("VAT", "Value added tax", 0.1));
    taxes->AddEntry(Tax("O'B\\1", "Quote \\ tax", 0.025));
    taxes->AddEntry(Tax("WHT", "Withholding", 0.02));
    const auto e = taxes->GetEntry("VAT");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->szTaxName, "Value added tax");
    EXPECT_EQ(e->decValue, 0.1);
    EXPECT_EQ(e->szDescription, "Value added tax\nsecond line");
    // The column keeps ten decimal places, as its text form shows.
    EXPECT_EQ(SelectText("SELECT decValue FROM CRV_GEN_Tax WHERE szTaxId = 'VAT'"), "0.1000000000");

    // global: no workplace filter applies
    EXPECT_EQ(Browse(""), QStringList({"O'B\\1", "VAT", "WHT"}));
    EXPECT_EQ(Browse("added"), QStringList({"VAT"}));
    EXPECT_EQ(Browse("O'B\\"), QStringList({"O'B\\1"}));
    // The search ignores case, matches the tax name as well as the id, and takes the backslash
    // literally.
    EXPECT_EQ(Browse("quote \\ t"), QStringList({"O'B\\1"}));
    // A keyword made of quotes and SQL syntax finds nothing rather than listing every tax.
    EXPECT_EQ(Browse("' OR 1=1 -- "), QStringList());

    taxes->UpdateEntry(Tax("VAT", "VAT 11", 0.11));
    EXPECT_EQ(taxes->GetEntry("VAT")->szTaxName, "VAT 11");
    // GetTaxValue returns the updated value, not the one first stored.
    EXPECT_EQ(taxes->GetTaxValue("VAT"), 0.11);

    taxes->DeleteEntry("O'B\\1");
    EXPECT_FALSE(taxes->IsEntryExist("O'B\\1"));
    EXPECT_TRUE(taxes->IsEntryExist("VAT"));
}

TEST_F(Taxes, TaxValueIsZeroForAnEmptyOrUnknownId)
{
    taxes->AddEntry(Tax("VAT", "Value added tax", 0.1));
    // Empty, blank and unknown ids all give 0 rather than an error.
    EXPECT_EQ(taxes->GetTaxValue(""), 0.0);
    EXPECT_EQ(taxes->GetTaxValue("   "), 0.0);
    EXPECT_EQ(taxes->GetTaxValue("NONE"), 0.0);
    EXPECT_EQ(taxes->GetTaxValue("VAT"), 0.1);
}

TEST_F(Taxes, PairsComeInTheViewsOrderAndNoTaxesGiveNoList)
{
    EXPECT_EQ(taxes->GetPairEntries(), nullptr);
    taxes->AddEntry(Tax("WHT", "Withholding", 0.02));
    taxes->AddEntry(Tax("VAT", "Value added tax", 0.1));
    const auto pairs = taxes->GetPairEntries();
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 2u);
    // VAT comes first although WHT was added first, so pairs follow the view's order rather than
    // insertion order. The pair's value is the tax name.
    EXPECT_EQ((*pairs)[0]->Key + "=" + (*pairs)[0]->Value, "VAT=Value added tax");
}

// A duplicate id, an empty id and an update of a missing tax each throw EDatabaseError. The one
// stored row keeps its value, and nothing is left pending on the connection.
TEST_F(Taxes, RefusedWritesRaiseAndLeaveTheDataAsItWas)
{
    taxes->AddEntry(Tax("VAT", "Value added tax", 0.1));
    EXPECT_THROW(taxes->AddEntry(Tax("VAT", "Other", 0.5)), EDatabaseError);
    EXPECT_THROW(taxes->AddEntry(Tax("", "No id", 0.5)), EDatabaseError);
    EXPECT_THROW(taxes->UpdateEntry(Tax("GHOST", "Ghost", 0.5)), EDatabaseError);
    EXPECT_EQ(taxes->GetEntry("VAT")->decValue, 0.1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Tax"), 1);
    EXPECT_FALSE(connection->HasPendingWrites());
}

namespace {
class TaxScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_GEN_Tax");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        AddWorkplaces({"WP1"});
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        taxes = dm->Factory->Get<ITax>(TTaxConstants::ManagerClassName());
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ITax* taxes = nullptr;
};
}  // namespace

TEST_F(TaxScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    TFrameDataBrowserTax frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EntityRoundTrip::Run<TDialogEditTax, TEntryTax>(
        frame, kTaxFields, "edTaxId", [&](const QString& id) { return taxes->GetEntry(id); }, {{"edTaxId", " "}});
}

TEST_F(TaxScreens, OnlyTheIdIsRequiredAndAnExistingIdIsRefused)
{
    QStringList boxes;
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrYes;
    });
    taxes->AddEntry(Tax("VAT", "Value added tax", 0.1));
    // The dialog is built directly rather than opened from the frame, so the test drives it
    // without a browse list.
    TDialogEditTax d(QString(), QString(), 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Only an id is typed. The add succeeds with no message and stores a value of 0.
    QTest::keyClicks(d.edTaxId, "FREE");
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_NE(taxes->GetEntry("FREE"), nullptr);
    EXPECT_EQ(taxes->GetEntry("FREE")->decValue, 0.0);

    // keyClicks appends text, so this step relies on the dialog having cleared the id after the
    // first add; otherwise the id would read FREEVAT.
    QTest::keyClicks(d.edTaxId, "VAT");
    QTest::keyClicks(d.edTaxName, "Twice");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList({"The tax already exists."}));
    EXPECT_EQ(taxes->GetEntry("VAT")->szTaxName, "Value added tax");
    // After the refusal the stored name is unchanged and focus is back on the id editor.
    EXPECT_EQ(d.focusWidget(), d.edTaxId);
}

TEST_F(TaxScreens, ValueEditorTakesItsDecimalPlacesFromTheSettings)
{
    auto* settings = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    struct Case
    {
        const char* what;
        const char* stored;  // nullptr: no value and no default at all
        int places;
    };
    // A stored 5 gives 5 places. A non-integer 2.5 and a setting with no value or default both
    // fall back to 2.
    const Case cases[] = {{"a stored value", "5", 5}, {"not an integer", "2.5", 2}, {"missing", nullptr, 2}};
    for (const Case& c : cases) {
        if (c.stored) {
            settings->UpdateConfig("TCommon", "WP1", "Common - tax decimal places", c.stored);
        } else {
            // Removing the workplace and general rows and blanking the default leaves the setting
            // with no value anywhere.
            Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szConfigId = 'Common - tax decimal places'");
            Exec("DELETE FROM CRV_SYS_ConfigurationGeneral WHERE szConfigId = 'Common - tax decimal places'");
            Exec(
                "UPDATE CRV_SYS_Configuration SET szDefaultValue = '' WHERE szConfigId = 'Common - tax decimal "
                "places'");
        }
        // A fresh dialog is built for each case, so it picks up the setting just written.
        TDialogEditTax d(QString(), QString(), 0);
        EXPECT_EQ(d.edValue_Float->DecimalPlaces(), c.places) << c.what;
    }
}

TEST_F(TaxScreens, DeleteAsksAndRemovesTheCurrentTax)
{
    taxes->AddEntry(Tax("VAT", "Value added tax", 0.1));
    taxes->AddEntry(Tax("WHT", "Withholding", 0.02));
    QStringList boxes;
    // The hook returns the current value of answer, captured by reference, so the test can switch
    // from No to Yes between the two clicks.
    int answer = TModalResult::mrNo;
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return answer;
    });
    TFrameDataBrowserTax frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 2);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szTaxId", "WHT"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_TRUE(taxes->IsEntryExist("WHT"));  // answered No
    answer = TModalResult::mrYes;
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // Both clicks asked for confirmation, but only the second one, answered Yes, deleted WHT. The
    // list then refreshes to a single row.
    EXPECT_EQ(boxes, QStringList({"Delete this tax?", "Delete this tax?"}));
    EXPECT_FALSE(taxes->IsEntryExist("WHT"));
    EXPECT_TRUE(taxes->IsEntryExist("VAT"));
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
}
