/*
 * Drives the stock price list frame and the price edit dialog in shown windows against a database
 * reset for each test. SetUp leaves one exchange rate, EUR to IDR on 1 March 2026 at selling 17420
 * and buying 17180, makes IDR the base currency and logs a clerk on. A dialog hook records every
 * message box and answers it. Each test receives stock rows through IStock, searches the frame
 * with Return, opens the dialog for a row with BrowserFrame pointing at the frame, and then checks
 * the fields, the stored price and the frame's columns. The proposed multiplier is the mean of the
 * selling and buying rates, e.g. (17420 + 17180) / 2 = 17300.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/Transaction.h"
#include "inventory/Dialog_EditStockPrice.h"
#include "inventory/Frame_DataBrowserStockPrice.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockPrice.h"
#include "tests/inventory/StockFixture.h"
#include "tests/support/WindowTest.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/PickEdit.h"

using namespace StockFixture;

namespace {
class StockPriceScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Reset runs the fixture's statements through this connection before the settings below
        // are laid on top.
        Reset([this](const QString& sql) { Exec(sql); });
        // Clearing both owners' workplace settings leaves only the base currency set below.
        Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId IN ('TStockPrice', 'TCurrency')");
        Exec("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'W1'");
        // The euro symbol is later looked for in the price field's display format.
        Exec("UPDATE CRV_GEN_Currency SET szSymbol = '€' WHERE szCurrencyId = 'EUR'");
        Setting("TCurrency", "Base currency id", "IDR");
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'EUR', 'IDR', '2026-03-01', 17420, 17180)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("clerk", "W1");
        // Every message is kept in boxes. Confirmations get Yes, so deletes go ahead, and other
        // boxes get OK, so no dialog blocks the test.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook is removed so it does not outlive this fixture's boxes list.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Setting(const QString& owner, const QString& key, const QString& value)
    {
        // ON DUPLICATE KEY UPDATE lets a setting be written again without a key error.
        Exec(
            TSql::Fill("INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) "
                       "VALUES ('W1', %s, %s, %s) ON DUPLICATE KEY UPDATE szValue = VALUES(szValue)",
                       {TSql::Text(owner), TSql::Text(key), TSql::Text(value)}));
    }
    // An incoming row received on 2 March 2026, written as a document would; its id.
    QString Receive(TEntryStock row, const QString& parent = QString())
    {
        // The id is read before Commit, inside the same transaction that wrote the row.
        IStock* stock = dm->Factory->Get<IStock>(TStockConstants::ManagerClassName());
        TTransaction scope(dm->DatabaseConnection);
        stock->AddEntry_woc(row, parent);
        const QString id = stock->GetLastStockId();
        scope.Commit();
        return id;
    }
    IStockPrice* Prices() { return dm->Factory->Get<IStockPrice>(TStockPriceConstants::ManagerClassName()); }
    static void Show(QWidget& window)
    {
        // Waiting for exposure makes the widgets ready for keys and clicks. A failing ASSERT here
        // ends only this helper, not the test.
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    static void Pick(TPickEdit* pick, const QString& key)
    {
        // Items are matched on their first pick part, the key, not on the display text.
        for (int i = 0; i < pick->count(); ++i)
            if (THelper::GetPickItemPart(pick->itemText(i), 0) == key) {
                pick->setCurrentIndex(i);
                return;
            }
        // A missing key fails the test but leaves the selection unchanged.
        ADD_FAILURE() << "no item " << key.toStdString() << " in " << pick->objectName().toStdString();
    }
    static QStringList Column(TFrameDataBrowserStockPrice& frame, const char* field)
    {
        QStringList values;
        // Walks the whole dataset and then rewinds it, so the frame's current record is the first
        // again afterwards.
        for (frame.qryBrowser->First(); !frame.qryBrowser->Eof(); frame.qryBrowser->Next())
            values << frame.qryBrowser->FieldByName(QString::fromLatin1(field)).AsString();
        frame.qryBrowser->First();
        return values;
    }

    // Messages shown since SetUp, in order; tests clear it themselves.
    QStringList boxes;
};
}  // namespace

TEST_F(StockPriceScreens, TheMultiplierFollowsTheMeanRateOfTheCurrencyOnTheReceiptDate)
{
    // Five pieces received on 2 March, the day after the only EUR rate.
    const QString id = Receive(Row(5, 0));
    TEntryStockPrice saved;
    saved.intStockId = id;
    saved.szCurrencyId = "USD";
    saved.decPurchasingPrice = TAmount::Parse("1.25");
    saved.decMultiplier = 15000;
    Prices()->AddEntry(saved);

    TFrameDataBrowserStockPrice frame;
    Show(frame);
    // Return in the keyword box runs the search that fills qryBrowser.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(Column(frame, "intStockId"), QStringList({id}));
    {
        // Scoped so the dialog is destroyed before the stored price and the frame are read.
        TDialogEditStockPrice d(id, "Edit", 1);
        d.BrowserFrame = &frame;
        Show(d);
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(d.dateReceiptDate->Date(), QDate(2026, 3, 2));
        EXPECT_TRUE(THelper::IsReadOnly(d.dateReceiptDate));
        EXPECT_EQ(d.edProductName->text(), "Primer");
        EXPECT_EQ(d.edUomId_DropdownList->Text(), "PCS ~ Piece") << "the price is per smallest unit";
        EXPECT_EQ(THelper::GetPickKey(d.edCurrency_DropdownList), "USD");
        // Loading the saved price keeps its multiplier; only a change of currency proposes a new
        // one.
        EXPECT_EQ(d.edMultiplier_Float->Value(), 15000) << "loading is no change of currency";
        EXPECT_EQ(d.edSavedMultiplier_Float->Value(), 15000);

        Pick(d.edCurrency_DropdownList, "EUR");
        EXPECT_EQ(d.edMultiplier_Float->Value(), 17300) << "(17,420 + 17,180) / 2 of 1 March";
        EXPECT_EQ(d.edSavedMultiplier_Float->Value(), 15000) << "the saved one stays visible";
        EXPECT_TRUE(d.edPurchasingPrice->DisplayFormat().contains("€"));
        Pick(d.edCurrency_DropdownList, "USD");
        EXPECT_EQ(d.edMultiplier_Float->Value(), 0) << "no rate for the dollar";
        Pick(d.edCurrency_DropdownList, "EUR");
        d.edPurchasingPrice->SetValue(TAmount::Parse("2.5"));
        d.bSave->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    }
    const auto stored = Prices()->GetEntry(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->szCurrencyId, "EUR");
    EXPECT_EQ(stored->decPurchasingPrice.ToString(), "2.5");
    EXPECT_EQ(stored->decMultiplier, 17300);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockPrice"), 1) << "edited, not added";
    // 2.5 EUR × 17300 = 43250 a piece in the base currency, shown in the refreshed frame.
    EXPECT_EQ(Column(frame, "decPurchasingPriceBase"), QStringList({"43250.0000"})) << "the list searched again";
}

TEST_F(StockPriceScreens, AnUnpricedRowGetsItsFirstPriceAndTheCurrencyMustBeChosen)
{
    // This row has no price, so the dialog opens without a currency.
    const QString id = Receive(Row(2, 0));
    TFrameDataBrowserStockPrice frame;
    Show(frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(Column(frame, "intStockId"), QStringList({id}));
    TDialogEditStockPrice d(id, "Edit", 1);
    d.BrowserFrame = &frame;
    Show(d);
    EXPECT_EQ(THelper::GetPickKey(d.edCurrency_DropdownList), "") << "no default currency is set";
    d.bSave->click();
    // Saving without a currency shows one message and writes no price.
    EXPECT_EQ(boxes, QStringList({"Choose the currency of the price."}));
    EXPECT_FALSE(Prices()->IsPurchasingPriceDefined(id));
    boxes.clear();
    Pick(d.edCurrency_DropdownList, "EUR");
    // The 1 March rate is not on or before 27 February, so nothing is proposed; on 2 March it is.
    d.dateReceiptDate->SetDate(QDate(2026, 2, 27));
    EXPECT_EQ(d.edMultiplier_Float->Value(), 0) << "no rate on or before that day";
    d.dateReceiptDate->SetDate(QDate(2026, 3, 2));
    EXPECT_EQ(d.edMultiplier_Float->Value(), 17300);
    d.edPurchasingPrice->SetValue(TAmount::Parse("3"));
    d.bSave->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // 3 × 17300 = 51900 a piece; 622800 is 12 × 51900, valuing a BOX as twelve pieces.
    EXPECT_EQ(Prices()->GetPurchasingPriceBase(id, "BOX").ToString(), "622800");
}

TEST_F(StockPriceScreens, PricesAreDeletedAfterAskingAndNeverAdded)
{
    // Only this first row is priced; the sample and the outgoing child row below must stay out of
    // the list.
    const QString id = Receive(Row(2, 0));
    TEntryStockPrice saved;
    saved.intStockId = id;
    saved.szCurrencyId = "EUR";
    saved.decPurchasingPrice = TAmount::Parse("1");
    saved.decMultiplier = 1;
    Prices()->AddEntry(saved);
    TEntryStock sample = Row(4, 0);
    sample.isSample = true;
    sample.szSampleKindId = "LAB";
    Receive(sample);
    // Row(0, 1) under id is an outgoing row drawing on the priced row.
    Receive(Row(0, 1), id);

    TFrameDataBrowserStockPrice frame;
    Show(frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(Column(frame, "intStockId"), QStringList({id})) << "samples and outgoing rows are not listed";
    EXPECT_TRUE(frame.bEmpty->isHidden());
    // Add shows no message box at all.
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << "Add does nothing";
    // The hook answers the confirmation Yes, so the price is deleted while the row stays listed.
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"Delete the price of the stock row " + id + " - Primer?"}));
    EXPECT_FALSE(Prices()->IsPurchasingPriceDefined(id));
    EXPECT_EQ(Column(frame, "intStockId"), QStringList({id})) << "the row stays, without a price";
}

// The multiplier keeps its four decimals whatever the shared float format says: a proposed rate
// shows them, and a typed one is rounded to them, not cut.
TEST_F(StockPriceScreens, TheMultiplierKeepsFourDecimals)
{
    // The mean becomes (17420.2468 + 17180) / 2 = 17300.1234, four decimals that the shared format
    // would cut to two.
    Exec(
        "UPDATE CRV_GEN_ExchangeRate SET decSellingRate = 17420.2468, decBuyingRate = 17180 WHERE szWorkplaceId = "
        "'W1'");
    const QString id = Receive(Row(5, 0));
    TFrameDataBrowserStockPrice frame;
    Show(frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    TDialogEditStockPrice d(id, "Edit", 1);
    d.BrowserFrame = &frame;
    Show(d);
    EXPECT_EQ(d.FormatNumber.intFloatDecimalPlaces, 2) << "the shared float format keeps two decimals";
    Pick(d.edCurrency_DropdownList, "EUR");
    EXPECT_DOUBLE_EQ(d.edMultiplier_Float->Value(), 17300.1234);
    EXPECT_EQ(d.edMultiplier_Float->text(), "17,300.1234");

    d.edPurchasingPrice->SetValue(TAmount::Parse("2"));
    // Focusing, selecting all and typing replaces the value. Moving focus away makes the field
    // round it: 15234.567891 → 15234.5679, where cutting would give 15234.5678.
    d.edMultiplier_Float->setFocus();
    QApplication::processEvents();
    d.edMultiplier_Float->selectAll();
    QTest::keyClicks(d.edMultiplier_Float, "15234.567891");
    d.edPurchasingPrice->setFocus();
    EXPECT_EQ(d.edMultiplier_Float->text(), "15,234.5679");
    d.bSave->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // The column keeps ten decimals, so the four kept ones are padded with zeros.
    EXPECT_EQ(SelectText("SELECT decMultiplier FROM CRV_INV_StockPrice WHERE intStockId = " + id), "15234.5679000000");
}

// A price in the base currency is worth itself: the multiplier is 1 without any rate row, and a
// price saved with another multiplier is stored with 1 all the same.
TEST_F(StockPriceScreens, APriceInTheBaseCurrencyHasTheMultiplierOne)
{
    // IDR must exist as a currency to be picked; INSERT IGNORE keeps an existing row.
    Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('IDR', 'Rupiah', 'Rp')");
    // With no IDR rate left, the 1 cannot come from a rate row.
    Exec("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'W1' AND szFromCurrencyId = 'IDR'");
    const QString id = Receive(Row(2, 0));
    TFrameDataBrowserStockPrice frame;
    Show(frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(Column(frame, "intStockId"), QStringList({id}));
    TDialogEditStockPrice d(id, "Edit", 1);
    d.BrowserFrame = &frame;
    Show(d);
    Pick(d.edCurrency_DropdownList, "IDR");
    EXPECT_EQ(d.edMultiplier_Float->Value(), 1);
    d.dateReceiptDate->SetDate(QDate(2026, 2, 27));
    EXPECT_EQ(d.edMultiplier_Float->Value(), 1) << "on any day";
    d.edPurchasingPrice->SetValue(TAmount::Parse("125000"));
    // A multiplier of 0 is set, yet saving in the base currency stores 1.
    d.edMultiplier_Float->SetValue(0);
    d.bSave->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(Prices()->GetEntry(id)->decMultiplier, 1);
    EXPECT_EQ(Prices()->GetPurchasingPriceBase(id, "PCS").ToString(), "125000");
    // 125000 × 1 = 125000 in the base currency, shown with four decimals in the frame.
    EXPECT_EQ(Column(frame, "decPurchasingPriceBase"), QStringList({"125000.0000"}));
}
