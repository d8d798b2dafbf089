/*
 * Checks that exchange rates appear with four decimals and no currency symbol in the lists, edit
 * dialogs and printed overdue report, while amounts keep the grid's two-decimal "Rp" format. A
 * name-only test first checks which field and editor names TGridNumberFormat::IsRateName accepts.
 * The fixture seeds workplace W1 with one cash balance, cash initiation, exchange rate, receivable
 * and payable, all at kRate. It then sets rupiah as the base currency with its grid format, logs
 * on and opens the main form. Each window case clicks a main-form button, searches the list, reads
 * the rate columns, and then opens the edit dialog, where a zero-delay timer reads the rate
 * editors and rejects it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Frame_DataBrowserCashBalance.h"
#include "cash/Frame_DataBrowserCashInitiation.h"
#include "framework/InterfaceCommon.h"
#include "purchasing/Frame_DataBrowserPayable.h"
#include "reference/Frame_DataBrowserExchangeRate.h"
#include "reference/Frame_WrapperCurrency.h"
#include "reference/InterfaceCurrency.h"
#include "selling/Frame_DataBrowserReceivable.h"
#include "selling/Frame_ReportReceivableOverdue.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Form_Main.h"
#include "ui/QueryModel.h"
#include "ui/report/ReportPreview.h"

namespace {
// The rate every window below has stored, and how a rate of four decimals reads.
constexpr const char* kRate = "15123.4567";
// kRate with a thousands separator and all four decimals kept; an amount format would instead give
// "Rp 15,123.46", and the report test checks that "15,123.46" is absent.
const std::string kShown = "15,123.4567";
}  // namespace

// Which names hold an exchange rate: those show in the rate format, every other number as before.
TEST(RateNames, ExchangeRatesAreKnownByTheirNames)
{
    // One expectation: a grid field or dialog editor name, and whether IsRateName must answer true
    // for it.
    struct TCase
    {
        const char* name;
        bool rate;
    };
    // The cases mix grid names (dec prefix), editor names (ed prefix) and the _Float suffix.
    // decTaxRate must answer false although it ends in Rate, so the answer cannot rest on a plain
    // "Rate" suffix.
    for (const TCase& c : std::vector<TCase>{{"decExchangeRate", true},
                                             {"decTaxationExchangeRate", true},
                                             {"decNegotiationExchangeRate", true},
                                             {"ExchangeRate", true},
                                             {"decSellingRate_Float", true},
                                             {"decBuyingRate", true},
                                             {"decTaxationRate_Float", true},
                                             {"edExchangeRate_Float", true},
                                             {"edExchangeRateCurrent_Float", true},
                                             {"edOriginalNegotiationExchangeRate", true},
                                             {"decTaxRate", false},
                                             {"decAmount", false},
                                             {"decQty_Float", false},
                                             {"edDiscount_Float", false}})
        EXPECT_EQ(TGridNumberFormat::IsRateName(QString::fromLatin1(c.name)), c.rate) << c.name;
}

// W1 in rupiah (symbol Rp, grids' amounts "Rp #,##0.00"), a Euro account and a Euro receivable,
// each stored at 15,123.4567: every window that shows the rate shows all four decimals and no
// currency symbol, where an amount shows two and the symbol.
class RatesShownAsRates : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        // The symbol gives the amount format something to show, so a rate formatted as an amount
        // would be visible as "Rp" in its text.
        Exec("UPDATE CRV_GEN_Currency SET szSymbol = 'Rp' WHERE szCurrencyId = 'IDR'");
        // Clearing W1's rows makes each search below find exactly the one row inserted here; the
        // window test asserts a row count of 1.
        for (const char* table :
             {"CRV_CASH_CashInitiation", "CRV_CASH_CashBalance", "CRV_AR_Receivable", "CRV_GEN_ExchangeRate"})
            Exec(QStringLiteral("DELETE FROM %1 WHERE szWorkplaceId = 'W1'").arg(QLatin1String(table)));
        // INSERT IGNORE leaves customer K1 as it is if it already exists, since the customer table
        // is not cleared.
        Exec(
            "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName) VALUES ('W1', 'K1', "
            "'Karya')");
        // The rate goes into the SQL unquoted, as a numeric literal, so each DECIMAL column stores
        // it exactly.
        const QString rate = QString::fromLatin1(kRate);
        Exec(
            QStringLiteral("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) "
                           "VALUES ('W1', '1120', %1, 100)")
                .arg(rate));
        Exec(QStringLiteral("INSERT INTO CRV_CASH_CashInitiation (szWorkplaceId, szAccountId, dtmDate, decAmount, "
                            "szCurrencyId, decExchangeRate) VALUES ('W1', '1120', CURDATE(), 100, 'EUR', %1)")
                 .arg(rate));
        // The same value fills selling, buying and taxation rate, the three columns and three
        // editors that the exchange-rate case reads.
        Exec(QStringLiteral(
                 "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
                 "decSellingRate, decBuyingRate, decTaxationRate) VALUES ('W1', 'EUR', 'IDR', CURDATE(), "
                 "%1, %1, %1)")
                 .arg(rate));
        // The invoice is dated ten days before today; the overdue report case expects this
        // receivable as its one row.
        Exec(QStringLiteral(
                 "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, szCustomerId, szCurrencyId, "
                 "decExchangeRate, decTaxationExchangeRate, decAmount, decBalance, decBalanceInitial, dtmInvoiceDate) "
                 "VALUES ('W1', 'INV-1', 'K1', 'EUR', %1, %1, 100, 100, 100, DATE_SUB(CURDATE(), INTERVAL 10 DAY))")
                 .arg(rate));
        Exec("DELETE FROM CRV_AP_Payable WHERE szWorkplaceId = 'W1'");
        Exec(
            "INSERT IGNORE INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szCurrencyId) VALUES "
            "('W1', 'S1', 'Sumber', 'EUR')");
        Exec(QStringLiteral(
                 "INSERT INTO CRV_AP_Payable (szWorkplaceId, isManual, szSupplierId, szCurrencyId, decExchangeRate, "
                 "decTaxationExchangeRate, decAmount, decBalance, dtmInvoiceDate) VALUES ('W1', 1, 'S1', "
                 "'EUR', %1, %1, 100, 100, DATE_SUB(CURDATE(), INTERVAL 10 DAY))")
                 .arg(rate));
        // Removing the user first lets AddUser create clerk afresh on every run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        // Rupiah as the base currency, with a two-decimal "Rp" grid format: the amount format that
        // the rate fields must not take.
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyViewFormatForGridKey(), "Rp #,##0.00");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyDecimalPlacesForGridKey(), "2");
        Config(TCommonConstants::ConfigurationOwner(), "Common - cash and bank parent account id", "11");
        LogOn("clerk", "W1");
        // Every message box is recorded in boxes and answered OK without opening, so no box blocks
        // a click; boxes is attached to failure messages to explain them.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
        // The form is built only after the rows, settings and logon are in place, so every window
        // opened from it sees them.
        main = std::make_unique<TFormMain>();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override
    {
        // The form goes first, while the hook is still set, so any box raised while its windows
        // close is still recorded instead of shown modally.
        main.reset();
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        // Every setting is written for workplace W1 only, the workplace the clerk logs on to.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // The page widget that the last button click brought to the front of the main form's page
    // control.
    QWidget* CurrentPage() const { return main->PageControl->currentWidget(); }

    std::unique_ptr<TFormMain> main;
    QStringList boxes;
};

TEST_F(RatesShownAsRates, EveryListReportAndDialogShowsTheRateWithItsFourDecimals)
{
    struct TCase
    {
        const char* window;
        std::function<QToolButton*(TFormMain&)> button;
        // The list on the page the button opened, brought to the front.
        std::function<TFrameDataBrowser*(QWidget* page)> list;
        // Grid field names whose shown text must equal kShown; empty where only the dialog is
        // checked.
        QStringList fields;
        // The rate editors of the dialog the list's edit button opens; none: the list opens none.
        QStringList editors;
    };
    const std::vector<TCase> cases = {
        {"cash balance",
         [](TFormMain& m) { return m.bCashBalance; },
         [](QWidget* page) { return page->findChild<TFrameDataBrowserCashBalance*>(); },
         {"decExchangeRate"},
         {"edExchangeRate_Float"}},
        {"cash initiation",
         [](TFormMain& m) { return m.bCashInitiation; },
         [](QWidget* page) { return page->findChild<TFrameDataBrowserCashInitiation*>(); },
         {"decExchangeRate"},
         {"edExchangeRate_Float"}},
        {"receivable overdue",
         [](TFormMain& m) { return m.bReceivableOverdue; },
         [](QWidget* page) { return page->findChild<TFrameReportReceivableOverdue*>(); },
         {"decExchangeRate"},
         {}},
        {"receivables",
         [](TFormMain& m) { return m.bReceivable; },
         [](QWidget* page) { return page->findChild<TFrameDataBrowserReceivable*>(); },
         {},
         {"edExchangeRate", "edTaxationExchangeRate"}},
        {"payables",
         [](TFormMain& m) { return m.bPayable; },
         [](QWidget* page) { return page->findChild<TFrameDataBrowserPayable*>(); },
         {},
         {"edExchangeRate_Float", "edTaxationExchangeRate_Float"}},
        {"exchange rates",
         [](TFormMain& m) { return m.bCurrency; },
         [](QWidget* page) -> TFrameDataBrowser* {
             // Exchange rates sit on a tab of the currency wrapper, so that tab is brought to the
             // front before its list is searched.
             auto* wrapper = page->findChild<TFrameWrapperCurrency*>();
             if (!wrapper)
                 return nullptr;
             wrapper->pageControl->setCurrentWidget(wrapper->tsExchangeRate);
             return wrapper->FrameDataBrowserExchangeRate;
         },
         {"decSellingRate_Float", "decBuyingRate_Float", "decTaxationRate_Float"},
         {"edSellingRate", "edBuyingRate", "edTaxationRate"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.window);
        // Cleared per case, so a box shown in one window is not blamed on the next.
        boxes.clear();
        QTest::mouseClick(c.button(*main), Qt::LeftButton);
        ASSERT_NE(CurrentPage(), nullptr);
        TFrameDataBrowser* list = c.list(CurrentPage());
        ASSERT_NE(list, nullptr);
        // Lets queued events run after the page opens and before its search button is clicked.
        QApplication::processEvents();
        QTest::mouseClick(list->bSearchDefault, Qt::LeftButton);
        // One row shows the search found the seeded record; any box text recorded meanwhile
        // explains a failure.
        ASSERT_EQ(list->dbgBrowser->RowCount(), 1) << boxes.join('|').toStdString();
        const TQueryModel& model = *list->dbgBrowser->Model();
        // Maps the query's current record to the display row that DisplayText reads.
        const int row = model.RowOf(model.IndexOfRow(list->qryBrowser->CurrentRow()));
        for (const QString& field : c.fields) {
            // Stays -1 when no displayed column carries the field; with duplicates the last match
            // wins.
            int column = -1;
            for (int i = 0; i < model.DisplayColumnCount(); ++i)
                if (model.ColumnField(i) == field)
                    column = i;
            ASSERT_GE(column, 0) << field.toStdString() << " is not shown";
            const QString text = model.DisplayText(row, column);
            EXPECT_EQ(text.toStdString(), kShown) << field.toStdString();
            // Whole in its cell, which keeps a margin at each side.
            const QTreeView* view = list->dbgBrowser->View();
            // The text's pixel width in the view's font plus 6 must not exceed the column's header
            // section width.
            EXPECT_LE(view->fontMetrics().horizontalAdvance(text) + 6, view->header()->sectionSize(column))
                << field.toStdString();
        }
        // Cases with no editors, such as the overdue report, have no dialog to open.
        if (c.editors.isEmpty())
            continue;
        QStringList shown;
        // Owned here: a dialog that never opens leaves no timer behind pointing at this case.
        QTimer timer;
        timer.setSingleShot(true);
        // The zero-delay timer fires only once an event loop runs. The bEdit click opens the
        // dialog modally, so it fires inside the dialog's own loop, where the dialog is the active
        // modal widget.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "the dialog did not open";
                return;
            }
            for (const QString& name : c.editors)
                if (auto* edit = dialog->findChild<TFloatEdit*>(name))
                    shown << edit->text();
                else
                    ADD_FAILURE() << name.toStdString() << " is not in the dialog";
            // Rejecting closes the dialog without saving and ends its modal loop, so the
            // mouseClick below returns and shown can be checked.
            qobject_cast<QDialog*>(dialog)->reject();
        });
        timer.start(0);
        QTest::mouseClick(list->bEdit, Qt::LeftButton);
        // Fewer texts than editors covers both a dialog that never opened and editors missing from
        // it.
        ASSERT_EQ(shown.size(), c.editors.size()) << boxes.join('|').toStdString();
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].toStdString(), kShown) << c.editors[i].toStdString();
        // Any box shown while searching or editing counts as a failure.
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    }
}

// The printed overdue report shows the rate as the list does, not as an amount.
TEST_F(RatesShownAsRates, TheOverdueReportPrintsTheRateWithItsFourDecimals)
{
    QTest::mouseClick(main->bReceivableOverdue, Qt::LeftButton);
    auto* frame = CurrentPage()->findChild<TFrameReportReceivableOverdue*>();
    ASSERT_NE(frame, nullptr);
    QTest::mouseClick(frame->bSearchDefault, Qt::LeftButton);
    ASSERT_EQ(frame->dbgBrowser->RowCount(), 1) << boxes.join('|').toStdString();
    // The directory and the PDF inside it are removed when the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("overdue.pdf");
    // Set only if the preview appeared, so an unopened preview fails the assertion below.
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Another modal window is left alone, which leaves shown false.
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        shown = true;
        EXPECT_TRUE(preview->ExportToPdf(pdf));
        preview->reject();
    });
    timer.start(0);
    // The click opens the preview modally; the timer fires inside its loop, exports the PDF and
    // closes it.
    QTest::mouseClick(frame->tbPrintPreview, Qt::LeftButton);
    ASSERT_TRUE(shown);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromStdString(kShown))) << text.toStdString();
    // "15,123.46" is the rate rounded to two decimals, as an amount format would print it.
    EXPECT_FALSE(text.contains("15,123.46")) << text.toStdString();
}
