/*
 * Tests the acquisition dialog, the acquisition list frame, the main-page button and the
 * depreciation run through the screens, logged on as clerk1 of W1. SetUp empties the cash, rate
 * and journal tables, builds the shared acquisition data, adds a USD rate and a cash balance of
 * 10,000 USD on 1112, and writes the settings the dialog and the cash-out read. Tests either type
 * into the dialog with FillLathe or add entries through the manager with AcquisitionData::Lathe,
 * then check the stored rows, the message-box texts collected in boxes, and the list's contents
 * and colours. PaintedCorner lets the list test see the row colour the grid delegate actually
 * paints.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include "admin/Dialog_DataRetriever.h"
#include "admin/Frame_DataRetriever.h"
#include "admin/InterfaceConfiguration.h"
#include "fixedassets/Dialog_EditFixedAssetAcquisition.h"
#include "fixedassets/Frame_DataBrowserFixedAssetAcquisition.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/fixedassets/AcquisitionFixture.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "tests/support/UserInput.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Form_Main.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
using UserInput::Pick;
using UserInput::Type;

// The colour the grid paints in the corner of a cell that is not selected, on a white ground.
QColor PaintedCorner(QTreeView* view, const QModelIndex& index)
{
    // A 120 by 24 white image stands in for one cell. Whatever the delegate leaves unpainted stays
    // white.
    QImage image(120, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = image.rect();
    // Selection is cleared so the highlight does not hide the row colour under test.
    option.state &= ~QStyle::State_Selected;
    QPainter painter(&image);
    // Only the delegate paints here, not the view, so the colour comes from the model's data for
    // this index.
    view->itemDelegate()->paint(&painter, option, index);
    painter.end();
    // Pixel (1,1) sits in the corner, away from where the cell's text is drawn.
    return image.pixelColor(1, 1);
}

const QString kDialog = "DialogEditFixedAssetAcquisition";

// clerk1 of W1 buys in USD (worth 15,880 / 15,920 from 2024 on) from 1112, which holds 10,000
// USD at 15,900; EUR has no rate; the base currency is IDR and the commercial book is booked.
class AcquisitionScreens : public TFixedAssetScreens
{
protected:
    // Cash, rate and journal tables are emptied first, so the balance and counts below start from
    // this test's rows alone.
    void SetUp() override
    {
        TFixedAssetScreens::SetUp();
        for (const char* table : {"CRV_CASH_CashOut", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer",
                                  "CRV_GEN_ExchangeRate", "CRV_GL_Journal", "CRV_GL_JournalCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', NULL, NULL, 0)");
        // The only rate in the table: USD to IDR from 2024 on, selling 15920 and buying 15880. EUR
        // has no rate.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2024-01-01', 15920, 15880)");
        // 10,000 USD on 1112 at 15900. The tests compare the balance left after a payment with
        // this figure.
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15900, 10000)");
        using C = TFixedAssetAcquisitionConst;
        const QString common = TCommonConstants::ConfigurationOwner();
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        // The financial year is the current year, read from the clock when the test runs.
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(),
               QString::number(QDate::currentDate().year()));
        Config(common, TCommonConstants::DefaultIdForTheObjectKey(), "15");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        // VAT id set to an empty value.
        Config(common, TCommonConstants::ValueAddedTaxVATIdKey(), "");
        Config("TCashOut", "Transaction type id for cash out", "CO");
        Config("TCashOut", "Flexible key id for cash out", "CASHOUT");
        Config(C::ManagerClassName(), C::FlexibleKeyIdKey(), "ASSET");
        Config(C::ManagerClassName(), C::UseFiscalDepreciationKey(), "False");
        // Parent accounts 15 and 11 bound the account pickers. The defaults 1510 and 1112 are what
        // the dialog shows at first.
        for (const QString& key : {C::ParentDepreciationAccountIdKey(), C::ParentAmortizationAccountIdKey()})
            Config(C::ManagerClassName(), key, "15");
        for (const QString& key :
             {C::ParentDepreciationOpponentAccountIdKey(), C::ParentAmortizationOpponentAccountIdKey()})
            Config(C::ManagerClassName(), key, "11");
        Config(C::ManagerClassName(), C::DefaultDepreciationAccountIdKey(), "1510");
        Config(C::ManagerClassName(), C::DefaultDepreciationOpponentAccountIdKey(), "1112");
        // Logged on only after every setting is written.
        LogOn("clerk1", "W1");
        // The asset ids come from the database, because the assets are inserted without an id.
        lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        truck = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Truck");
    }
    void TearDown() override
    {
        // The asset fixture deletes the assets the acquisitions name.
        Exec("DELETE FROM CRV_FA_AssetDepreciation");
        // Depreciations are deleted first, then acquisitions, before the base teardown runs.
        Exec("DELETE FROM CRV_FA_AssetAcquisition");
        TFixedAssetScreens::TearDown();
    }
    // Every setting is written for workplace W1, the clerk's workplace.
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())->UpdateConfig(owner, "W1", key, value);
    }
    IFixedAssetAcquisition* Acquisitions()
    {
        // Looks the manager up by its class name, as the other managers are.
        return Manager<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
    }
    QString Key(const char* key) { return Text(kDialog, QString::fromLatin1(key)); }

    static void ShowDialog(QWidget& d)
    {
        // Shows the dialog and makes it the active window. The tests rely on focus, since refusals
        // are checked through QApplication::focusWidget.
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // A complete lathe acquisition of 4,800 USD on 14 March 2025, typed in.
    void FillLathe(TDialogEditFixedAssetAcquisition& d)
    {
        // Dates are set directly rather than typed. With 14 March 2025 the asset number comes out
        // as FA-2503-00001.
        d.edAcquistionDate->SetDate(QDate(2025, 3, 14));
        d.edStartUsageDate->SetDate(QDate(2025, 3, 14));
        Type(d.edAssetId, lathe, d.edReferenceNo);
        Type(d.edReferenceNo, "INV-77", d.edAssetNo);
        Pick(d.edDepartment_DropdownList, "D1");
        Pick(d.edDivision_DropdownList, "V1");
        // Unchecked explicitly, so the fill does not depend on the book the dialog proposes.
        d.checkFiscalAsset->setChecked(false);
        Pick(d.edDepreciationMethod_DropdownList, "1");
        Pick(d.edCurrencyId_DropdownList, "USD");
        Type(d.edAcquisitionCost, "4800", d.edSalvageValue);
        Type(d.edSalvageValue, "300", d.edNotes);
    }

    QString lathe, truck;
};
}  // namespace

TEST_F(AcquisitionScreens, AnAddedAcquisitionIsPaidAndTheNextStartsFromTheSamePickers)
{
    TDialogEditFixedAssetAcquisition d(QString(), "Add", 0);
    ShowDialog(d);
    // A new entry shows "(new)" in the read-only number field until saving numbers it.
    EXPECT_EQ(d.edAssetNo->text(), "(new)");
    EXPECT_TRUE(d.edAssetNo->isReadOnly());
    EXPECT_FALSE(d.checkFiscalAsset->isChecked()) << "the commercial book is the booked one";
    EXPECT_TRUE(d.checkIsTangiable->isChecked());
    // The pickers start on the default accounts written in SetUp, shown as id ~ name.
    EXPECT_EQ(d.edFixedAssetAccountId_DropdownList->Text(), "1510 ~ Equipment");
    EXPECT_EQ(d.edFixedAssetOpponentAccountId_DropdownList->Text(), "1112 ~ Bank USD");

    FillLathe(d);
    EXPECT_EQ(d.edAssetName->text(), "Lathe");
    // The category's 60 months show as 5 years.
    EXPECT_EQ(d.edUsefulLifeYears->value(), 5);
    EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 15900);
    // Base amounts are the USD amount times the rate: 4,800 × 15,900 = 76,320,000 and 300 × 15,900
    // = 4,770,000.
    EXPECT_EQ(d.edAcquisitionCostBase->Value(), TAmount::Parse("76320000"));
    EXPECT_EQ(d.edSalvageValueBase->Value(), TAmount::Parse("4770000"));
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

    // FA-2503-00001 follows the W1 ASSET format: FA-, year 25, month 03, a dash, then the first
    // counter padded to 5 digits. UsefulLife is stored as 60 with YEAR as its unit.
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', AssetNo, AcquisitionCost, SalvageValue, ExchangeRate, UsefulLife, "
                         "UomId, IsFiscal, FixedAssetOpponentAccountId, ReferenceNo) FROM CRV_FA_AssetAcquisition"),
              "FA-2503-00001|4800.0000|300.0000|15900.0000000000|60|YEAR|0|1112|INV-77");
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', szCashTypeId, szGiroStatusId, decAmount) FROM CRV_CASH_CashOut"),
              "FixedAssetAcquisition|CLEARED|4800.0000");
    // The payment leaves 10,000 − 4,800 = 5,200 USD on 1112.
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '1112'"), "5200.0000");

    // The dialog stays open for the next asset with the pickers, rate and life as they were.
    EXPECT_TRUE(d.isVisible());
    // After saving, the dialog is reset for the next entry: a new number and an empty asset id,
    // with the pickers, rate and life kept.
    EXPECT_EQ(d.edAssetNo->text(), "(new)");
    EXPECT_TRUE(d.edAssetId->text().isEmpty());
    EXPECT_EQ(THelper::GetPickKey(d.edDivision_DropdownList), "V1");
    EXPECT_EQ(d.edCurrencyId_DropdownList->Text(), "USD");
    EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 15900);
    EXPECT_EQ(d.edUsefulLifeYears->value(), 5);
    EXPECT_EQ(d.edFixedAssetOpponentAccountId_DropdownList->Text(), "1112 ~ Bank USD");
}

TEST_F(AcquisitionScreens, EachRefusalNamesItsKeyShowsItsPageAndFocusesItsControl)
{
    // Each case holds the message key, the change that provokes it, the control that must get
    // focus, and the tab page that must be shown, or nothing when no page is checked.
    struct Case
    {
        const char* key;
        std::function<void(TDialogEditFixedAssetAcquisition&)> change;
        std::function<QWidget*(TDialogEditFixedAssetAcquisition&)> focus;
        std::function<QWidget*(TDialogEditFixedAssetAcquisition&)> page;
        bool atExit = false;  // refused on leaving the field, not on saving
    };
    using D = TDialogEditFixedAssetAcquisition;
    // For controls not on a tab page, no page is checked.
    const auto none = [](D&) -> QWidget* { return nullptr; };
    const Case cases[] = {
        {"MsgErr__InvalidAssetId", [](D& d) { Type(d.edAssetId, "3b", d.edReferenceNo); },
         [](D& d) -> QWidget* { return d.edAssetId; }, none, true},
        {"MsgErr__AssetIdDoesNotExist", [&](D& d) { Type(d.edAssetId, truck, d.edReferenceNo); },
         [](D& d) -> QWidget* { return d.edAssetId; }, none},
        {"MsgErr__InvalidAcquisitionCostRangeValue", [](D& d) { d.edAcquisitionCost->SetValue(TAmount::Parse("-5")); },
         [](D& d) -> QWidget* { return d.edAcquisitionCost; }, [](D& d) -> QWidget* { return d.tsDepreciationDetail; }},
        {"MsgErr__InvalidExchangeRateRangeValue", [](D& d) { d.edExchangeRate_Float->SetValue(0); },
         [](D& d) -> QWidget* { return d.edExchangeRate_Float; },
         [](D& d) -> QWidget* { return d.tsDepreciationDetail; }},
        {"MsgErr__InvalidSalvageValueRangeValue", [](D& d) { Type(d.edSalvageValue, "5000", d.edNotes); },
         [](D& d) -> QWidget* { return d.edSalvageValue; }, [](D& d) -> QWidget* { return d.tsDepreciationDetail; }},
        {"MsgErr__FixedAssetOpponentAccountCurrencyDoesNotMatch",
         [](D& d) { Pick(d.edFixedAssetOpponentAccountId_DropdownList, "1120"); },
         [](D& d) -> QWidget* { return d.edFixedAssetOpponentAccountId_DropdownList; },
         [](D& d) -> QWidget* { return d.tsAccountDetail; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Boxes are cleared so each case sees only its own single message.
        boxes.clear();
        D d(QString(), "Add", 0);
        ShowDialog(d);
        FillLathe(d);
        // The notes page is shown first, so a refusal must visibly switch to the page of the
        // control at fault.
        d.pgcDetail->setCurrentWidget(d.tsNotes);
        c.change(d);
        if (!c.atExit)
            d.bAdd->click();
        // Exactly one box, and its text must be the dialog's text for this key.
        ASSERT_EQ(boxes, QStringList{Key(c.key)});
        EXPECT_EQ(QApplication::focusWidget(), c.focus(d));
        if (QWidget* page = c.page(d)) {
            EXPECT_EQ(d.pgcDetail->currentWidget(), page);
        }
    }
    // No case may save anything.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetAcquisition"), 0);
}

TEST_F(AcquisitionScreens, TheRateFollowsTheCurrencyAndTheOtherBookNeedsNoAccounts)
{
    TDialogEditFixedAssetAcquisition d(QString(), "Add", 0);
    ShowDialog(d);
    FillLathe(d);
    EXPECT_FALSE(d.edExchangeRate_Float->isReadOnly());

    // The base currency IDR forces a rate of 1 and locks the field.
    Pick(d.edCurrencyId_DropdownList, "IDR");
    EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 1);
    EXPECT_TRUE(d.edExchangeRate_Float->isReadOnly());
    // A currency without a rate gets 0, not the rate the previous one had.
    Pick(d.edCurrencyId_DropdownList, "USD");
    // Picking USD again brings back 15900.
    EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 15900);
    Pick(d.edCurrencyId_DropdownList, "EUR");
    EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 0);
    EXPECT_FALSE(d.edExchangeRate_Float->isReadOnly());

    // The base-currency box picks IDR itself and locks the rate at 1. Unchecking it and picking
    // USD unlocks the field again.
    d.checkUseBaseCurrencyId->setChecked(true);
    EXPECT_EQ(d.edCurrencyId_DropdownList->Text(), "IDR");
    EXPECT_TRUE(d.edExchangeRate_Float->isReadOnly());
    EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 1);
    d.checkUseBaseCurrencyId->setChecked(false);
    Pick(d.edCurrencyId_DropdownList, "USD");
    EXPECT_FALSE(d.edExchangeRate_Float->isReadOnly());

    // The fiscal book is not booked: no accounts are asked for and nothing is paid.
    d.checkFiscalAsset->setChecked(true);
    // Both account pickers are emptied, so a save that still required accounts would show a
    // refusal box.
    d.edFixedAssetAccountId_DropdownList->ClearText();
    d.edFixedAssetOpponentAccountId_DropdownList->ClearText();
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    // COALESCE turns a NULL account into "-", so "1|-" means a fiscal entry stored without an
    // asset account.
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', IsFiscal, COALESCE(FixedAssetAccountId, '-')) FROM "
                         "CRV_FA_AssetAcquisition"),
              "1|-");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
}

TEST_F(AcquisitionScreens, TheListShowsOneBookExpiredRowsLightRedAndNoDisposedRow)
{
    // Adds a lathe acquisition through the manager. A fiscal entry is given no accounts, matching
    // what the dialog allows.
    auto add = [&](bool fiscal, const char* reference) {
        TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(lathe);
        e.IsFiscal = fiscal;
        e.ReferenceNo = reference;
        if (fiscal) {
            e.FixedAssetAccountId.clear();
            e.FixedAssetOpponentAccountId.clear();
        }
        Acquisitions()->AddEntry(e);
        return e;
    };
    // Three paid commercial entries of 4,800 USD each come to 14,400, more than the 10,000 SetUp
    // holds, so the balance is raised first.
    Exec("UPDATE CRV_CASH_CashBalance SET decBalance = 100000");
    const auto fiscal = add(true, "F");
    const auto booked = add(false, "C");
    const auto expired = add(false, "X");
    const auto disposed = add(false, "D");
    // One entry is marked expired and one disposed directly in the table, after adding them.
    Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET IsExpired = 1 WHERE AcquisitionId = %s",
                    {TSql::Int(expired.AcquisitionId.toLongLong())}));
    Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET DisposedDate = '2025-06-01' WHERE AcquisitionId = %s",
                    {TSql::Int(disposed.AcquisitionId.toLongLong())}));

    TFrameDataBrowserFixedAssetAcquisition frame;
    Show(frame);
    // The frame opens with the advanced search showing, a start date of 1 January 1900, and the
    // fiscal view checked.
    EXPECT_TRUE(frame.pnlSearch->isHidden());
    EXPECT_FALSE(frame.pnlSearchAdvance->isHidden());
    EXPECT_EQ(frame.dateFrom->Date(), QDate(1900, 1, 1));
    EXPECT_TRUE(frame.checkViewFiscal->isChecked());
    // With the fiscal view, only the fiscal entry is listed, grouped under its department and then
    // its division.
    frame.bSearchAdvance->click();
    EXPECT_EQ(Column(*frame.dbgBrowser, "AssetNo"), QStringList{fiscal.AssetNo});
    const QStringList groups = Groups(*frame.dbgBrowser);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups[0].endsWith("D1 ~ Production")) << groups[0].toStdString();
    EXPECT_TRUE(groups[1].endsWith("V1 ~ Machining")) << groups[1].toStdString();
    // Life shown as years/months: 60 months gives 5/0.
    EXPECT_EQ(Column(*frame.dbgBrowser, "UsefulLifeComposite"), QStringList{"5/0"});
    EXPECT_EQ(Column(*frame.dbgBrowser, "Uom"), QStringList{"YEAR/MONTH"});

    // Switching to the commercial book shows the booked and the expired entry. The disposed one is
    // left out.
    frame.checkViewFiscal->click();
    QStringList commercial = Column(*frame.dbgBrowser, "AssetNo");
    // Sorted, because the grid's order is not part of what is checked.
    commercial.sort();
    EXPECT_EQ(commercial, QStringList({booked.AssetNo, expired.AssetNo}));

    TQueryModel& model = *frame.dbgBrowser->Model();
    int checked = 0;
    // Walk calls the first callback for group rows, ignored here, and the second for data rows.
    // Each data row is matched against the expired entry by AcquisitionId.
    model.Walk([](int, const QString&) {},
               [&](int, int row) {
                   const bool isExpired =
                       frame.qryBrowser->Cell(row, frame.qryBrowser->FieldIndex("AcquisitionId")).value_or(QString()) ==
                       expired.AcquisitionId;
                   // An invalid QColor means the row has no background of its own. Only the
                   // expired row gets light red, 255/204/204.
                   EXPECT_EQ(frame.RowBackground(row), isExpired ? QColor(255, 204, 204) : QColor());
                   // What the grid paints under every cell of the row, unless it is selected.
                   for (int c = 0; c < model.DisplayColumnCount(); ++c)
                       EXPECT_EQ(PaintedCorner(frame.dbgBrowser->View(), model.IndexOfRow(row, c)),
                                 isExpired ? QColor(255, 204, 204) : QColor(Qt::white));
                   ++checked;
               });
    // Two data rows visited, the booked and the expired one, so the checks above did run.
    EXPECT_EQ(checked, 2);
}

TEST_F(AcquisitionScreens, AfterARunTheDialogChangesTheNotesOnly)
{
    TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(lathe);
    Acquisitions()->AddEntry(e);
    // A last depreciation date marks the entry as already depreciated, which locks everything in
    // the dialog but the notes.
    Exec("UPDATE CRV_FA_AssetAcquisition SET LastDepreciationDate = '2025-04-30'");

    TFrameDataBrowserFixedAssetAcquisition frame;
    Show(frame);
    // The list starts on the fiscal book. Clicking switches to the commercial one, where this
    // entry is.
    frame.checkViewFiscal->click();
    ASSERT_EQ(Column(*frame.dbgBrowser, "AssetNo"), QStringList{e.AssetNo});
    bool opened = false;
    // Registers a handler for the dialog that the Edit button opens. The handler runs while that
    // dialog is up, checks it, then saves.
    WhenDialogOpens<TDialogEditFixedAssetAcquisition>([&](TDialogEditFixedAssetAcquisition& d) {
        opened = true;
        EXPECT_EQ(d.edAssetName->text(), "Lathe");
        EXPECT_EQ(d.edAcquisitionCost->Value(), TAmount::Parse("4800"));
        EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 15900);
        EXPECT_EQ(d.pgcDetail->currentWidget(), d.tsNotes);
        for (QWidget* w :
             QList<QWidget*>{d.edAcquistionDate, d.edAssetId, d.edAcquisitionCost, d.edExchangeRate_Float,
                             d.edUsefulLifeYears, d.edFixedAssetOpponentAccountId_DropdownList, d.checkIsTangiable})
            EXPECT_TRUE(THelper::IsReadOnly(w)) << w->objectName().toStdString();
        EXPECT_FALSE(d.edNotes->isReadOnly());
        d.edNotes->setPlainText("Moved to hall 5");
        d.bSave->click();
    });
    // The handler must have run during this click, which the opened flag checks afterwards.
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    // The new notes are stored and the cost is unchanged.
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', Notes, AcquisitionCost) FROM CRV_FA_AssetAcquisition"),
              "Moved to hall 5|4800.0000");
}

// The Acquisition button of the Fixed Assets page opens the acquisition list under its title.
TEST_F(AcquisitionScreens, TheAcquisitionButtonOpensTheList)
{
    int found = 0;
    // Exactly one main-page button may carry this name. The window registry must know its target
    // class and build the list frame from it.
    for (const auto& row : TFormMain::Buttons()) {
        if (QLatin1String(row.button) != QLatin1String("bFixedAssetAcquisition"))
            continue;
        ++found;
        const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
        ASSERT_TRUE(create);
        std::unique_ptr<QWidget> frame(create());
        EXPECT_NE(qobject_cast<TFrameDataBrowserFixedAssetAcquisition*>(frame.get()), nullptr);
        const auto* title = frame->findChild<QLabel*>("lblTitle");
        ASSERT_NE(title, nullptr);
        // The title must be the frame's own text for lblTitle, and not empty.
        EXPECT_EQ(title->text(), Text("FrameDataBrowserFixedAssetAcquisition", "lblTitle"));
        EXPECT_FALSE(title->text().isEmpty());
    }
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

TEST_F(AcquisitionScreens, DeletingFromTheListAsksFirstAndTakesThePaymentWithIt)
{
    TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(lathe);
    Acquisitions()->AddEntry(e);
    // The manager's add also records one cash-out, which the delete must take away.
    ASSERT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 1);

    TFrameDataBrowserFixedAssetAcquisition frame;
    Show(frame);
    frame.checkViewFiscal->click();
    ASSERT_EQ(Column(*frame.dbgBrowser, "AssetNo"), QStringList{e.AssetNo});
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The only box is the delete confirmation. The rows are gone afterwards, so the delete went
    // ahead after it.
    EXPECT_EQ(boxes, QStringList{Text("FrameDataBrowserFixedAssetAcquisition", "Conf__DeleteEntry")});
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetAcquisition"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
    // Deleting the payment restores 1112 to its 10,000 USD.
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '1112'"), "10000.0000");
    EXPECT_TRUE(Column(*frame.dbgBrowser, "AssetNo").isEmpty());
}

TEST_F(AcquisitionScreens, TheAssetLookupOffersTheAssetsOfTheUsersWorkplace)
{
    TDialogEditFixedAssetAcquisition d(QString(), "Add", 0);
    ShowDialog(d);
    QStringList offered;
    // Queued before the lookup opens. A zero timeout fires once events are processed, which
    // happens inside the lookup's modal loop, so the callback sees the lookup as the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* lookup = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr);
        // Return may close and delete the lookup. The QPointer goes null in that case, so the
        // lookup is cancelled only if it is still open.
        QPointer<TDialogDataRetriever> guard(lookup);
        TQueryModel* rows = lookup->FrameDataRetriever->dsRetriever;
        // Collects column 1 of every offered row, then picks the first row, if there is one.
        for (int r = 0; r < rows->DataRowCount(); ++r)
            offered << rows->DisplayText(r, 1);
        if (rows->DataRowCount() > 0)
            lookup->FrameDataRetriever->dbgRetriever->SetCurrentRow(0);
        QTest::keyClick(lookup->FrameDataRetriever->dbgRetriever->View(), Qt::Key_Return);
        if (guard && guard->isVisible())
            guard->done(TModalResult::mrCancel);
    });
    d.edAssetId->setFocus();
    d.edAssetId->ClickButton();
    QApplication::processEvents();
    // Only W1's lathe is offered, not W2's truck.
    EXPECT_EQ(offered, QStringList{"Lathe"});
    EXPECT_EQ(d.edAssetId->text(), lathe);
    // Back in the field the lookup filled, the user moves on.
    QApplication::setActiveWindow(&d);
    d.edAssetId->setFocus();
    QApplication::processEvents();
    d.edReferenceNo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.edAssetName->text(), "Lathe");
}

namespace {
TEST_F(AcquisitionScreens, DepreciateAsksRunsTheDaysAndRefusesASecondRunTheSameDay)
{
    using C = TFixedAssetAcquisitionConst;
    Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('FA', 'Fixed-asset depreciation')");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('3330', 'Depreciation', 1, '1', '1'), ('1710', 'Accumulated depreciation', 1, '1', '1')");
    // A single run row with no last date, so the first click has something to do.
    Exec("DELETE FROM CRV_FA_DepreciationRun");
    Exec("INSERT INTO CRV_FA_DepreciationRun (RunId, LastRunDate) VALUES (1, NULL)");
    for (const auto& [key, value] :
         std::initializer_list<std::pair<QString, QString>>{{C::StraightLineQualifierKey(), "1"},
                                                            {C::DecliningBalanceQualifierKey(), "2"},
                                                            {C::DepreciationObjectIdKey(), "15"},
                                                            {C::DepreciationTransactionTypeIdKey(), "FA"},
                                                            {C::TangibleDepreciationCostAccountIdKey(), "3330"},
                                                            {C::AccumulatedDepreciationAccountIdKey(), "1710"},
                                                            {C::IntangibleDepreciationCostAccountIdKey(), "3330"},
                                                            {C::AmortizationAccountIdKey(), "1710"}})
        Config(C::ManagerClassName(), key, value);
    TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(lathe);
    Acquisitions()->AddEntry(e);
    // Set on the application's connection, the one the run uses, because the timestamp is per
    // session. NOW() reads 17 March 2025 10:00 until it is reset at the end.
    dm->DatabaseConnection.ExecSQL("SET timestamp = UNIX_TIMESTAMP('2025-03-17 10:00:00')");
    // No delay before the progress window closes, so the Progress checks below can expect none
    // left.
    THelper::SetProgressCloseDelay(0);

    TFrameDataBrowserFixedAssetAcquisition frame;
    Show(frame);
    boxes.clear();
    QTest::mouseClick(frame.bDepreciate, Qt::LeftButton);
    const QString list = "FrameDataBrowserFixedAssetAcquisition";
    EXPECT_EQ(boxes, QStringList({Text(list, "Conf__FixedAssetDepreciation"),
                                  Text(list, "Info__FixedAssetDepreciationSucceeded")}));
    // Three depreciation rows and three journals, one for each of the 17 − 14 = 3 days since the
    // acquisition on 14 March.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetDepreciation"), 3);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szTranscTypeId = 'FA'"), 3);
    EXPECT_EQ(THelper::Progress(), nullptr);

    boxes.clear();
    // A second run on the same day is asked for again, then refused with the manager's
    // already-up-to-date text, and adds no rows.
    QTest::mouseClick(frame.bDepreciate, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], Text(list, "Conf__FixedAssetDepreciation"));
    EXPECT_EQ(boxes[1], Text(C::ManagerClassName(), C::DepreciationAlreadyUptodateKey()));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetDepreciation"), 3);
    EXPECT_EQ(THelper::Progress(), nullptr);
    // Restores the session clock and the progress delay for later tests.
    dm->DatabaseConnection.ExecSQL("SET timestamp = DEFAULT");
    THelper::SetProgressCloseDelay(2000);
}

TEST_F(AcquisitionScreens, DepreciateWithoutItsRightSaysSoAndRunsNothing)
{
    const QString right = "szFormId = 'FrameDataBrowserFixedAssetAcquisition' AND szAccessRightId = 'bDepreciate'";
    // The right must exist for removing it to mean anything.
    ASSERT_GT(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE " + right), 0);
    // The group rights are kept in a temporary table and put back after the click.
    Exec("CREATE TEMPORARY TABLE SavedRights AS SELECT * FROM CRV_SYS_GroupAccessRight WHERE " + right);
    Exec("DELETE FROM CRV_SYS_GroupAccessRight WHERE " + right);
    Exec("DELETE FROM CRV_FA_DepreciationRun");
    Exec("INSERT INTO CRV_FA_DepreciationRun (RunId, LastRunDate) VALUES (1, NULL)");
    TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(lathe);
    Acquisitions()->AddEntry(e);
    {
        TFrameDataBrowserFixedAssetAcquisition frame;
        Show(frame);
        boxes.clear();
        QTest::mouseClick(frame.bDepreciate, Qt::LeftButton);
        // The refusal text is looked up under the FrameDataBrowser section with the
        // access-violation key.
        EXPECT_EQ(boxes, QStringList{Text("FrameDataBrowser", TAncestorBase::AccessViolationKey())});
    }
    Exec("INSERT INTO CRV_SYS_GroupAccessRight SELECT * FROM SavedRights");
    Exec("DROP TEMPORARY TABLE SavedRights");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetDepreciation"), 0);
    // COALESCE shows a NULL last date as "none": the run never started.
    EXPECT_EQ(SelectText("SELECT COALESCE(LastRunDate, 'none') FROM CRV_FA_DepreciationRun"), "none");
}
}  // namespace
