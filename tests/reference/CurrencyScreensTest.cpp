/*
 * Drives the currency and exchange-rate screens against the test database through the TWindowTest
 * fixture. SetUp empties both tables, adds workplaces WP1 and WP2, four currencies and a user
 * 'clerk' with the ADMINISTRATOR role, makes IDR the base currency of WP1 and logs on there. Each
 * message passed through the TDialogs answer hook is recorded in boxes instead of being shown, so
 * tests count and compare texts. A test builds a frame and shows it with Show. It registers the
 * dialog code with WhenDialogOpens before the click that opens the dialog, so that code runs while
 * the dialog is up.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "reference/Dialog_EditCurrency.h"
#include "reference/Dialog_EditExchangeRate.h"
#include "reference/Frame_DataBrowserCurrency.h"
#include "reference/Frame_DataBrowserExchangeRate.h"
#include "reference/Frame_WrapperCurrency.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// Fixture for all screen tests; SetUp fills boxes and currency, and the tests read them.
class CurrencyScreens : public TWindowTest
{
protected:
    // Order matters here: the hook and the base currency are in place before any frame is built,
    // and the clerk logs on only after the base currency is stored.
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Rates are deleted first, as rate rows refer to currencies, and the database refuses to
        // delete a currency that rates still use.
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        Exec("DELETE FROM CRV_GEN_Currency");
        AddWorkplaces({"WP1", "WP2"});
        // Removes any clerk row so that AddUser below does not meet an existing id.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        // Two real currencies for the rate tests and two numeric ids, 4000 and 4100, which the
        // currency round trip removes again.
        Exec(
            "INSERT INTO CRV_GEN_Currency VALUES ('IDR', 'Rupiah', 'Rp'), ('USD', 'US Dollar', '$'), "
            "('4000', 'Test 4000', 'T'), ('4100', 'Test 4100', 'U')");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        // Setting a base currency makes the database store a WP1 row of IDR to IDR dated
        // 1900-01-01, which the rate list must hide.
        SetBaseCurrency("IDR");
        LogOn("clerk", "WP1");
        currency = dm->Factory->Get<ICurrency>(TCurrencyConstants::ManagerClassName());
        // Confirmations are answered Yes, so deletes go ahead; every other box gets OK.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the fixture goes; otherwise a later
        // message would call into a destroyed fixture.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Writes the setting for WP1 only; an empty id leaves WP1 with no base currency.
    void SetBaseCurrency(const QString& id)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig("TCurrency", "WP1", "Base currency id", id);
    }
    // Works for any frame type; the assert stops the test unless the window system has shown the
    // frame before any click is sent.
    template <typename F>
    void Show(F& frame)
    {
        frame.resize(900, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // rates is pasted into the SQL as written, e.g. "15000, 14800, 14900" fills selling, buying
    // and taxation rate in that order.
    void AddRate(const char* workplace, const char* from, const char* to, const char* date, const char* rates)
    {
        Exec(QStringLiteral("INSERT INTO CRV_GEN_ExchangeRate VALUES ('%1', '%2', '%3', '%4', %5)")
                 .arg(workplace, from, to, date, rates));
    }
    // Texts of the messages raised since SetUp or the last clear, in order.
    QStringList boxes;
    ICurrency* currency = nullptr;
};

TEST_F(CurrencyScreens, TheButtonOpensTheWrapperWithBothListsInTabs)
{
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameWrapperCurrency"));  // the Currency button is live
    TFrameWrapperCurrency wrapper;
    Show(wrapper);
    // Tab 0 is the currency list and is shown first; tab 1 holds the rates.
    ASSERT_EQ(wrapper.pageControl->count(), 2);
    EXPECT_EQ(wrapper.pageControl->currentIndex(), 0);
    EXPECT_EQ(wrapper.pageControl->tabText(1), "Exchange rates");
    EXPECT_TRUE(wrapper.FrameDataBrowserCurrency->bEmpty->isHidden());
}

TEST_F(CurrencyScreens, EveryCurrencyFieldRoundTripsThroughListAndDialog)
{
    TDialogs::SetAnswerHook(nullptr);
    Exec("DELETE FROM CRV_GEN_Currency WHERE szCurrencyId LIKE '4%'");  // the ids the round trip types
    TFrameDataBrowserCurrency frame;
    Show(frame);
    // The id field is the key by which the round trip reads the stored entry back through
    // GetEntry; the extra inputs are an empty id and USD, an id SetUp already stored.
    EntityRoundTrip::Run<TDialogEditCurrency, TEntryCurrency>(frame, kCurrencyFields, "edCurrencyId",
                                                              [&](const QString& id) { return currency->GetEntry(id); },
                                                              {{"edCurrencyId", ""}, {"edCurrencyId", "USD"}});
}

TEST_F(CurrencyScreens, EveryRateFieldRoundTripsThroughListAndDialog)
{
    TDialogs::SetAnswerHook(nullptr);
    TFrameDataBrowserExchangeRate frame;
    Show(frame);
    // An entry is read back as the newest WP1 rate of that currency to IDR on or before
    // 9999-12-31. The extra from-currency inputs are empty, the base currency IDR, the same in
    // lower case, and an id with no currency row.
    EntityRoundTrip::Run<TDialogEditExchangeRate, TEntryExchangeRate>(
        frame, kExchangeRateFields, "edFromCurrencyId",
        [&](const QString& id) { return currency->GetEntryExchangeRate("WP1", id, "IDR", QDate(9999, 12, 31)); },
        {{"edFromCurrencyId", ""},
         {"edFromCurrencyId", "IDR"},
         {"edFromCurrencyId", "idr"},
         {"edFromCurrencyId", "NONE"}},
        {"szWorkplaceId"});
}

TEST_F(CurrencyScreens, AFailedSaveKeepsTheInputAndTheDialogOpen)
{
    TFrameDataBrowserCurrency frame;
    Show(frame);
    // Runs while the dialog opened by the add click below is shown.
    WhenDialogOpens<TDialogEditCurrency>([&](TDialogEditCurrency& d) {
        d.edCurrencyId->setText("EUR");
        // A name of exactly 100 characters, built from 101 and cut.
        d.edCurrencyName->setText(QString(101, QLatin1Char('x')).left(100));
        d.edSymbol->setText("€");
        Exec("INSERT INTO CRV_GEN_Currency VALUES ('EUR', 'Euro', 'E')");  // another user was faster
        // The row inserted above makes this add fail on a duplicate id.
        d.bAdd->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edCurrencyId->text(), "EUR");
        EXPECT_EQ(d.edSymbol->text(), "€");
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    // One message for the failed add, and the stored name is the inserted one, not the typed one.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(currency->GetCurrencyName("EUR"), "Euro");
}

TEST_F(CurrencyScreens, WithoutABaseCurrencyTheRateDialogDoesNotOpen)
{
    SetBaseCurrency("");
    LogOn("clerk", "WP1");
    TFrameDataBrowserExchangeRate frame;
    Show(frame);
    // With no base currency the dialog has no to currency to show; the click yields one message
    // naming the setting.
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("\"Base currency id\"")) << boxes[0].toStdString();
}

TEST_F(CurrencyScreens, RateDialogProposesTheTaxationRateAndKeepsTheBaseCurrencyForTheNextRate)
{
    // Two USD rates a day apart.
    AddRate("WP1", "USD", "IDR", "2024-03-09", "15000, 14800, 14900");
    AddRate("WP1", "USD", "IDR", "2024-03-10", "16000, 15800, 15950");
    TFrameDataBrowserExchangeRate frame;
    Show(frame);
    WhenDialogOpens<TDialogEditExchangeRate>([&](TDialogEditExchangeRate& d) {
        // Qt hands focus only to widgets of the active window, and the focus moves below are what
        // trigger the dialog's lookups.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.edToCurrencyId->text(), "IDR");
        EXPECT_EQ(d.edToCurrencyName->text(), "Rupiah");
        EXPECT_TRUE(d.edToCurrencyId->isReadOnly());
        EXPECT_EQ(d.dateDate->Date(), QDate::currentDate());
        d.dateDate->SetDate(QDate(2024, 3, 10));
        d.edFromCurrencyId->setFocus();
        // The id is typed and then left; the taxation rate proposed comes from the 2024-03-09 row,
        // not from the 2024-03-10 row of the chosen day.
        QTest::keyClicks(d.edFromCurrencyId, "USD");
        d.edSellingRate->setFocus();  // leaving the from currency
        EXPECT_EQ(d.edFromCurrencyName->text(), "US Dollar");
        EXPECT_DOUBLE_EQ(d.edTaxationRate->Value(), 14900);  // the day before
        // The database takes usd as the same key as the stored USD, so this add meets the
        // 2024-03-10 row.
        d.edFromCurrencyId->setText("usd");
        d.edSellingRate->SetValue(1);
        d.edBuyingRate->SetValue(1);
        d.bAdd->click();  // a rate of that day exists already: refused by the database, input kept
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(d.edFromCurrencyId->text(), "usd");

        // a rate of 0 or below would make every conversion 0
        boxes.clear();
        d.dateDate->SetDate(QDate(2024, 3, 11));
        // setText changes the id without the focus leaving it, so the taxation rate proposed
        // earlier stays in its field.
        d.edFromCurrencyId->setText("USD");
        // Both 0 and a negative buying rate are refused before saving, one message each, and focus
        // returns to the buying field.
        for (double bad : {0.0, -16050.0}) {
            d.edSellingRate->SetValue(16250);
            d.edBuyingRate->SetValue(bad);
            d.bAdd->click();
            EXPECT_EQ(d.focusWidget(), d.edBuyingRate);
        }
        EXPECT_EQ(boxes, QStringList(2, "The rate must be greater than 0."));
        // Nothing was stored for 2024-03-11: the newest row on or before that day is still the one
        // of 2024-03-10.
        EXPECT_EQ(currency->GetEntryExchangeRate("WP1", "USD", "IDR", QDate(2024, 3, 11))->dtmDate.date(),
                  QDate(2024, 3, 10));

        boxes.clear();
        // A valid add: no message, then the from currency and the rates are cleared for the next
        // rate while the date and the base currency stay.
        d.edBuyingRate->SetValue(16050);
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(d.edFromCurrencyId->text(), "");
        EXPECT_TRUE(d.edSellingRate->IsEmpty());
        EXPECT_EQ(d.dateDate->Date(), QDate(2024, 3, 11));
        EXPECT_EQ(d.edToCurrencyId->text(), "IDR");
        EXPECT_EQ(d.edToCurrencyName->text(), "Rupiah");

        // A date that is cleared and left is filled with today again.
        d.dateDate->clear();
        d.dateDate->setFocus();
        d.edSellingRate->setFocus();
        EXPECT_EQ(d.dateDate->Date(), QDate::currentDate());
    });
    // After the dialog code has run, the stored 2024-03-11 row holds the values of the one add
    // that succeeded.
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    const auto stored = currency->GetEntryExchangeRate("WP1", "USD", "IDR", QDate(2024, 3, 11));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->dtmDate.date(), QDate(2024, 3, 11));
    EXPECT_DOUBLE_EQ(stored->decSellingRate, 16250);
    EXPECT_DOUBLE_EQ(stored->decTaxationRate, 14900);  // proposed once, when the from currency was left
}

TEST_F(CurrencyScreens, RateListShowsTheOwnWorkplaceWithoutBaseRatesAndFindsAnEditedRateAgain)
{
    // Two WP1 rates to show, plus a WP1 row of IDR to IDR and a WP2 row that the list must leave
    // out.
    AddRate("WP1", "USD", "IDR", "2024-03-09", "15000, 14800, 14900");
    AddRate("WP1", "USD", "IDR", "2024-03-10", "16000, 15800, 15950");
    AddRate("WP1", "IDR", "IDR", "2024-01-01", "1, 1, 1");
    AddRate("WP2", "USD", "IDR", "2024-03-10", "1, 1, 1");
    TFrameDataBrowserExchangeRate frame;
    Show(frame);
    // Only rows of the logged-on workplace with differing currencies are listed, which also hides
    // the 1900-01-01 base row.
    frame.bSearchDefault->click();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 2);
    for (int row = 0; row < frame.qryBrowser->RowCount(); ++row) {
        frame.dbgBrowser->SetCurrentRow(row);
        EXPECT_EQ(frame.Value("szWorkplaceId"), "WP1");
        EXPECT_NE(frame.Value("szFromCurrencyId"), frame.Value("szToCurrencyId"));
    }
    // the older rate, edited, is the current row again after the list searched anew
    for (int row = 0; row < frame.qryBrowser->RowCount(); ++row)
        if (frame.dbgBrowser->SetCurrentRow(row) &&
            frame.qryBrowser->FieldByName("dtmDate").AsDate() == QDate(2024, 3, 9))
            break;
    WhenDialogOpens<TDialogEditExchangeRate>([&](TDialogEditExchangeRate& d) {
        // From currency and date are part of the key and read-only when editing, so only the rates
        // can change.
        EXPECT_TRUE(d.edFromCurrencyId->isReadOnly());
        EXPECT_TRUE(d.dateDate->isReadOnly());
        EXPECT_EQ(d.edFromCurrencyName->text(), "US Dollar");
        d.edBuyingRate->SetValue(14850);
        d.bSave->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // After saving, the list searched anew and made the edited row current again, showing the new
    // buying rate.
    EXPECT_EQ(frame.qryBrowser->FieldByName("dtmDate").AsDate(), QDate(2024, 3, 9));
    EXPECT_DOUBLE_EQ(frame.qryBrowser->FieldByName("decBuyingRate").AsFloat(), 14850);

    // The hook answers the delete confirmation with Yes, so the current 2024-03-09 row is removed.
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The base rate the schema gives WP1 (dated 1900-01-01) is not counted.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'WP1' AND dtmDate > "
                          "'1900-01-01'"),
              2);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_ExchangeRate WHERE dtmDate = '2024-03-09'"), 0);
}
