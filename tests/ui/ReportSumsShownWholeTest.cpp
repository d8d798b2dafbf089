#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <optional>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/Amount.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "ledger/Frame_DataBrowserGeneralLedger.h"
#include "ledger/Frame_DataBrowserJournal.h"
#include "ledger/Frame_ReportBalanceSheet.h"
#include "ledger/Frame_ReportGeneralLedger.h"
#include "ledger/Frame_WrapperJournalizing.h"
#include "purchasing/Frame_ReportPayableAging.h"
#include "selling/Frame_ReportReceivableAging.h"
#include "selling/Frame_ReportSalesReportByCustomer.h"
#include "selling/Frame_ReportSalesReportByCustomerDetail.h"
#include "selling/Frame_ReportSalesReportBySupplier.h"
#include "selling/Frame_WrapperSalesReports.h"
#include "tests/selling/SalesReportFixture.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/QueryModel.h"

namespace {
// Blank the grid keeps at each side of a footer or group-row sum.
constexpr int kSumPadding = 3;

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

// What a user reads of a sum drawn right-aligned in a width: the text when it fits; otherwise
// the border takes its left part, as plain clipping does.
QString AsSeen(const QString& text, const QFontMetrics& metrics, int width)
{
    QString seen = text;
    while (!seen.isEmpty() && metrics.horizontalAdvance(seen) > width)
        seen.remove(0, 1);
    return seen;
}

// The number a shown text stands for; none when it is elided or no number.
std::optional<TAmount> ReadNumber(QString text)
{
    if (text.contains(QChar(0x2026)))
        return std::nullopt;
    text.remove(QStringLiteral("Rp")).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    TAmount amount;
    if (text.isEmpty() || !TAmount::TryParse(text, amount))
        return std::nullopt;
    return amount;
}

bool IsFigure(TColumnKind kind)
{
    return kind == TColumnKind::Currency || kind == TColumnKind::Float || kind == TColumnKind::Integer;
}

// The data rows under a group row (every shown row for the root), at any depth.
void RowsUnder(const TQueryModel& model, const QModelIndex& parent, QList<int>& rows)
{
    for (int i = 0; i < model.rowCount(parent); ++i) {
        const QModelIndex child = model.index(i, 0, parent);
        if (model.IsGroup(child))
            RowsUnder(model, child, rows);
        else
            rows << model.RowOf(child);
    }
}

TAmount SumOf(const TQueryModel& model, const QList<int>& rows, int column)
{
    TAmount sum;
    for (int row : rows)
        if (const auto value = model.Value(row, column); value) {
            TAmount a;
            if (TAmount::TryParse(*value, a))
                sum += a;
        }
    return sum;
}

// Reads every footer and group sum of the figure columns as the user sees it, and every figure
// of the rows, and compares each sum with the sum of its rows. Returns how many sums were read.
int CheckSums(TDataGrid& grid, const QString& window)
{
    QApplication::processEvents();
    const TQueryModel& model = *grid.Model();
    const QHeaderView* header = grid.View()->header();
    const QFontMetrics bold(Bold(grid.View()->font()));
    const QFontMetrics plain(grid.View()->font());
    QList<int> all;
    RowsUnder(model, QModelIndex(), all);
    int read = 0;
    for (int c = 0; c < model.DisplayColumnCount(); ++c) {
        const QString field = model.ColumnField(c);
        if (!IsFigure(model.ColumnKind(c)) || header->isSectionHidden(c))
            continue;
        const int room = header->sectionSize(c) - 2 * kSumPadding;
        auto check = [&](const QString& shown, const QList<int>& rows, const QString& where) {
            const QString seen = AsSeen(shown, bold, room);
            const TAmount expected = SumOf(model, rows, c).Rounded(2);
            const auto number = ReadNumber(seen);
            ++read;
            EXPECT_TRUE(number && *number == expected)
                << window.toStdString() << " " << field.toStdString() << " " << where.toStdString() << " reads \""
                << seen.toStdString() << "\" (drawn: \"" << shown.toStdString() << "\", column "
                << room + 2 * kSumPadding << " px) where its rows add up to " << expected.ToFixed(2).toStdString();
        };
        if (const QString footer = grid.FooterShownText(field); !footer.isEmpty())
            check(footer, all, QStringLiteral("footer"));
        for (const QModelIndex& group : model.GroupIndexes())
            if (const QString sum = grid.GroupSumShownText(group, field); !sum.isEmpty()) {
                QList<int> rows;
                RowsUnder(model, group, rows);
                check(sum, rows, QStringLiteral("group ") + model.GroupText(group));
            }
        // The figures of the rows are shown whole too (the cell keeps a margin at each side).
        for (int row : all) {
            const QString text = model.DisplayText(row, c);
            EXPECT_LE(plain.horizontalAdvance(text) + 6, header->sectionSize(c))
                << window.toStdString() << " " << field.toStdString() << " row " << row << " \"" << text.toStdString()
                << "\" is elided";
        }
    }
    return read;
}

// Every figure column lies whole inside the view, the list scrolled to its left.
void ExpectFiguresInSight(TDataGrid& grid, const QString& window)
{
    const QHeaderView* header = grid.View()->header();
    for (int c = 0; c < grid.Model()->DisplayColumnCount(); ++c)
        if (IsFigure(grid.Model()->ColumnKind(c)) && !header->isSectionHidden(c))
            EXPECT_LE(header->sectionPosition(c) + header->sectionSize(c), grid.View()->viewport()->width())
                << window.toStdString() << " " << grid.Model()->ColumnField(c).toStdString() << " is out of sight";
}

// The first frame of a class on the main window's current page.
template <class TFrame>
TFrame* OnCurrentPage(TFormMain& main)
{
    QWidget* page = main.PageControl->currentWidget();
    return page ? page->findChild<TFrame*>() : nullptr;
}
}  // namespace

// The reports of W1 (base currency IDR shown as Rp) at the main window's default size, on sums that
// run past 10^11 while every row stays below it: each sum is one digit wider than its rows.
class ReportSumsShownWhole : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        for (const char* table : {"CRV_AP_PayablePayment", "CRV_AP_Payable", "CRV_GL_Ledger"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        SalesReportFixture::Reset(exec);
        Exec("UPDATE CRV_GEN_Currency SET szSymbol = 'Rp' WHERE szCurrencyId = 'IDR'");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        SalesReportFixture::SetConfig(exec, TCommonConstants::ConfigurationOwner(),
                                      TCommonConstants::CurrencyDecimalPlacesForGridKey(), "2");
        LogOn("clerk", "W1");
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
        // The size the main window gives itself before a window manager maximizes it (this test's
        // screen is smaller than any desktop's).
        main = std::make_unique<TFormMain>();
        main->setWindowState(main->windowState() & ~Qt::WindowMaximized);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override
    {
        main.reset();
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Opens a window by its main-window button, as the user does.
    template <class TFrame>
    TFrame* Open(QToolButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        TFrame* frame = OnCurrentPage<TFrame>(*main);
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    QString Size() const { return QStringLiteral("%1x%2").arg(main->width()).arg(main->height()); }
    // The object 15 and the subject 11 of workplace W1, which the ledger and journal rows book to.
    void AddObjectAndSubject()
    {
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, "
            "intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
    }
    // Searches with the button, as the user does: the grid shows the rows, reads `sums` sums whole
    // and keeps every figure in sight.
    void SearchShowsWhole(QAbstractButton* search, TDataGrid& grid, const QString& window, int rows, int sums)
    {
        QTest::mouseClick(search, Qt::LeftButton);
        ASSERT_EQ(grid.RowCount(), rows) << boxes.join('\n').toStdString();
        EXPECT_EQ(CheckSums(grid, window + " at " + Size()), sums);
        ExpectFiguresInSight(grid, window + " at " + Size());
    }

    SalesReportFixture::TExec exec = [this](const QString& sql) { Exec(sql); };
    std::unique_ptr<TFormMain> main;
    QStringList boxes;
};

TEST_F(ReportSumsShownWhole, TheGeneralLedgerFooterReadsTheSumOfItsRows)
{
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('1101', 'Cash on hand', 1, '1', '1'), ('1110', 'Bank Central Asia', 1, '1', '1'), "
        "('1407', 'Receivables', 1, '1', '1'), ('1210', 'Petty cash', 1, '1', '1')");
    AddObjectAndSubject();
    Exec(
        "INSERT INTO CRV_GL_Ledger VALUES ('W1', 2026, 1, '1101', 'W1', '15', 'W1', '11', 87654321098.76, "
        "12345678901.23), ('W1', 2026, 1, '1110', 'W1', '15', 'W1', '11', 62345678901.24, 98765432109.87), "
        "('W1', 2026, 1, '1407', 'W1', '15', 'W1', '11', 24219515.00, 6449455.00), "
        "('W1', 2026, 1, '1210', 'W1', '15', 'W1', '11', 0, 39000000000.00)");
    auto* frame = Open<TFrameReportGeneralLedger>(main->bReportGeneralLedger);
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(SearchShowsWhole(frame->bSearchAdvance, *frame->dbgBrowser, "general ledger", 4, 3));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The ledger's balances and the balance sheet show the same figures whole.
    auto* balances = Open<TFrameDataBrowserGeneralLedger>(main->bGeneralLedger);
    ASSERT_NE(balances, nullptr);
    QTest::mouseClick(balances->bSearchDefault, Qt::LeftButton);
    EXPECT_GT(balances->dbgBrowser->RowCount(), 0) << boxes.join('\n').toStdString();
    CheckSums(*balances->dbgBrowser, "ledger balances at " + Size());
    auto* sheet = Open<TFrameReportBalanceSheet>(main->bReportBalanceSheet);
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->bSearchDefault, Qt::LeftButton);
    EXPECT_GT(sheet->dbgBrowser->RowCount(), 0) << boxes.join('\n').toStdString();
    CheckSums(*sheet->dbgBrowser, "balance sheet at " + Size());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ReportSumsShownWhole, TheAgingsReadTheSumsOfTheirRows)
{
    struct TOpen
    {
        const char* party;
        int days;
        const char* amount;
    };
    for (const TOpen& o : {TOpen{"S1", -3, "60000000000"}, TOpen{"S1", 45, "29999999999.99"},
                           TOpen{"S2", 0, "50000000000"}, TOpen{"S2", 130, "35000000000.01"}})
        Exec(
            TSql::Fill("INSERT INTO CRV_AP_Payable (szWorkplaceId, szSupplierId, szCurrencyId, decAmount, decBalance, "
                       "decBalanceInitial, dtmInvoiceDate, dtmPaidDateFiscal) VALUES ('W1', %s, 'IDR', %s, %s, %s, "
                       "DATE_SUB(CURDATE(), INTERVAL %s DAY), CURDATE())",
                       {TSql::Text(o.party), TSql::Text(o.amount), TSql::Text(o.amount), TSql::Text(o.amount),
                        TSql::Int(o.days)}));
    int invoice = 0;
    for (const TOpen& o : {TOpen{"C1", -3, "60000000000"}, TOpen{"C1", 45, "29999999999.99"},
                           TOpen{"C2", 0, "50000000000"}, TOpen{"C2", 130, "35000000000.01"}}) {
        const QString amount = QString::fromLatin1(o.amount);
        Exec(TSql::Fill(
            "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, szCustomerId, szCurrencyId, decAmount, "
            "decBalance, decBalanceInitial, decBalanceFiscal, decBalanceFiscalBase, decBalanceFiscalInitial, "
            "decBalanceFiscalBaseInitial, dtmInvoiceDate, dtmPaidDateFiscal) VALUES ('W1', %s, %s, 'IDR', %s, %s, "
            "%s, 0, 0, 0, 0, DATE_SUB(CURDATE(), INTERVAL %s DAY), CURDATE())",
            {TSql::Text(QStringLiteral("INV-%1").arg(++invoice)), TSql::Text(o.party), TSql::Text(amount),
             TSql::Text(amount), TSql::Text(amount), TSql::Int(o.days)}));
    }

    auto* payables = Open<TFrameReportPayableAging>(main->bPayableAging);
    ASSERT_NE(payables, nullptr);
    ASSERT_NO_FATAL_FAILURE(SearchShowsWhole(payables->bSearchDefault, *payables->dbgBrowser, "payable aging", 2, 7));

    auto* receivables = Open<TFrameReportReceivableAging>(main->bReceivableAging);
    ASSERT_NE(receivables, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        SearchShowsWhole(receivables->bSearchDefault, *receivables->dbgBrowser, "receivable aging", 2, 7));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ReportSumsShownWhole, TheSalesReportsReadTheSumsOfTheirRowsAndGroups)
{
    using SalesReportFixture::TInvoice;
    // Rupiah invoices: amounts that the reference rate of 12,500 divides, a quarter of each in cost.
    const TInvoice invoices[] = {
        {"W1", "SI-1", "C1", QDate(2026, 3, 2), "P1", 60000000000, "PCS", "Queue", false, "IDR", 1, "62500000000", "0",
         "15625000000"},
        {"W1", "SI-2", "C2", QDate(2026, 3, 9), "P1", 50000000000, "PCS", "Queue", false, "IDR", 1, "50000000000", "0",
         "12500000000"},
        {"W1", "SI-3", "C1", QDate(2025, 6, 1), "P1", 70000000000, "PCS", "Queue", false, "IDR", 1, "75000000000", "0",
         "18750000000"},
        {"W1", "SI-4", "C2", QDate(2025, 7, 1), "P1", 40000000000, "PCS", "Queue", false, "IDR", 1, "37500000000", "0",
         "9375000000"},
    };
    for (const TInvoice& i : invoices)
        SalesReportFixture::AddInvoice(exec, i);

    auto* wrapper = Open<TFrameWrapperSalesReports>(main->bSalesReports);
    ASSERT_NE(wrapper, nullptr);
    struct TPage
    {
        QWidget* page;
        TFrameReport* frame;
        const char* name;
        int sums;
    };
    for (const TPage& p :
         {TPage{wrapper->tsGroupedByCustomer, wrapper->FrameReportSalesReportByCustomer, "sales by customer", 150},
          TPage{wrapper->tsGroupedBySupplier, wrapper->FrameReportSalesReportBySupplier, "sales by supplier", 12},
          TPage{wrapper->tsGroupedByCustomerDetail, wrapper->FrameReportSalesReportByCustomerDetail,
                "sales by customer detail", 15}}) {
        SCOPED_TRACE(p.name);
        wrapper->pageControl->setCurrentWidget(p.page);
        QTest::mouseClick(p.frame->bSearchDefault, Qt::LeftButton);
        ASSERT_GT(p.frame->dbgBrowser->RowCount(), 0) << boxes.join('\n').toStdString();
        EXPECT_EQ(CheckSums(*p.frame->dbgBrowser, QString::fromLatin1(p.name) + " at " + Size()), p.sums);
    }
    // The sums show in their column's format, thousands separated like the values.
    EXPECT_EQ(wrapper->FrameReportSalesReportByCustomer->dbgBrowser->FooterShownText("decAmount_fy0"),
              "112,500,000,000.00");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A journal line whose annotation is as long as it may be beside figures of 10^11: the journal list keeps its
// debit and credit in sight and whole; the annotation shows elided.
TEST_F(ReportSumsShownWhole, TheJournalListKeepsDebitAndCreditInSightBesideALongAnnotation)
{
    Exec("DELETE FROM CRV_GL_Journal");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('1407', 'Receivables from customers of the head office', 1, '1', '1'), "
        "('1210', 'Petty cash', 1, '1', '1')");
    AddObjectAndSubject();
    Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal')");
    Exec(
        "INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence, "
        "isPosted, isManual, szUserId) VALUES ('W1', CURDATE(), 'W1', '15', 'GJ', 1, 0, 1, 'clerk')");
    const QString annotation =
        QStringLiteral("Sale to PT Sinar Cahaya Abadi of invoice INV-2612-00001 for the second delivery ")
            .repeated(3)
            .left(255);
    Exec(TSql::Fill(
        "INSERT INTO CRV_GL_JournalItem (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
        "intSequence, intItemSequence, szAccountId, szSubjectWpId, szSubjectId, szAnnotation, decDebit, decCredit) "
        "VALUES ('W1', CURDATE(), 'W1', '15', 'GJ', 1, 1, '1407', 'W1', '11', %s, 174219515000.00, 0), "
        "('W1', CURDATE(), 'W1', '15', 'GJ', 1, 2, '1210', 'W1', '11', %s, 0, 174219515000.00)",
        {TSql::Text(annotation), TSql::Text(annotation)}));
    auto* wrapper = Open<TFrameWrapperJournalizing>(main->bJournal);
    ASSERT_NE(wrapper, nullptr);
    TFrameDataBrowserJournal& journals = *wrapper->FrameDataBrowserJournal;
    QTest::mouseClick(journals.bSearchDefault, Qt::LeftButton);
    ASSERT_EQ(journals.dbgBrowser->RowCount(), 2) << boxes.join('\n').toStdString();
    CheckSums(*journals.dbgBrowser, "journal list at " + Size());
    ExpectFiguresInSight(*journals.dbgBrowser, "journal list at " + Size());
    const QHeaderView* header = journals.dbgBrowser->View()->header();
    int annotationColumn = -1;
    for (int c = 0; c < journals.dbgBrowser->Model()->DisplayColumnCount(); ++c)
        if (journals.dbgBrowser->Model()->ColumnField(c) == "szAnnotation")
            annotationColumn = c;
    ASSERT_GE(annotationColumn, 0);
    EXPECT_LT(header->sectionSize(annotationColumn),
              journals.dbgBrowser->View()->fontMetrics().horizontalAdvance(annotation));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}
