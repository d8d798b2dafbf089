// Times a sales invoice of [lines] lines (default 1,000) taken from a delivery order in its dialog:
// the delivery order's id left (lines, discounts and rate taken over), every unit price set, the
// negotiation rate changed once (all lines re-priced), saved, and the stored invoice printed to a
// PDF file. Prints the peak memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   QT_QPA_PLATFORM=offscreen build/bin/bench_SalesInvoiceDialogBench [lines]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "framework/InterfaceCommon.h"
#include "selling/Dialog_EditSalesInvoice.h"
#include "selling/PrintOut_SalesInvoice.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/selling/SalesOrderScreensFixture.h"
#include "tests/support/PdfTools.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/FloatEdit.h"

namespace {
class TSalesInvoiceDialogBench : public SellingScreens
{
public:
    // Google Test declares TestBody pure virtual, so this empty override is what lets the bench
    // create the fixture directly and call SetUp, Run and TearDown itself, outside any test
    // runner.
    void TestBody() override {}

    void Run(int lines)
    {
        SetUp();
        // Clears earlier invoices, stock prices and stock so that the single stock row inserted
        // below is the only one the delivery order lines can name.
        for (const char* table : {"CRV_AR_SalesInvoice", "CRV_INV_StockPrice", "CRV_INV_Stock"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(
            "UPDATE CRV_INV_Product SET szCategoryId_1 = 'KIND', szCategoryItemId_1 = 'Regular' "
            "WHERE szProductId IN ('P1', 'P2')");
        // The general setting is given the same "Regular" item that P1 and P2 were just put under
        // in category KIND.
        General(TCommonConstants::RegularProductQualifierKey(), "Regular");
        // One lot of 1,000,000 pieces is far more than the lines draw: 1,000 lines with quantities
        // cycling 1 to 7 take 142 × 28 + 21 = 3,997.
        Exec(
            "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
            "decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', 'P1', 'LOT-A', 'GOOD', '2026-02-01', 1000000, "
            "'COUNT', 'PCS')");
        // MAX finds the row just inserted, because the table was emptied above and the new row
        // takes the highest auto-increment id.
        const QString stock = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
        Exec(QStringLiteral("INSERT INTO CRV_INV_StockPrice (intStockId, szCurrencyId, decPurchasingPrice, "
                            "decMultiplier) VALUES (%1, 'USD', 14, 1)")
                 .arg(stock));
        // Replaces any existing SALESINVOICE key for W1 with a known format, so the number the
        // save draws does not depend on earlier rows.
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'SALESINVOICE'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
            "isReset, isLeadingZero) VALUES ('W1', 'SALESINVOICE', 'SI-@counter', 'SI-', 4, 0, 1)");
        // The sales order's remarks at 470 carry this tag as "NEGO=1.25", and the dialog later
        // changes the rate to 1.5.
        Config("TSalesOrder", "Negotiation exchange rate tag for auto identification", "NEGO");
        // Logs on before the managers are fetched, so they work as this clerk in W1.
        LogOn("clerk", "W1");
        auto* orders = dm->Factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        auto* deliveries = dm->Factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
        auto* invoices = dm->Factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
        auto so = SellingFixture::NewSalesOrder();
        so->dtmDate = QDate::currentDate().startOfDay();
        so->szRemarks = "NEGO=1.25";
        so->Items.push_back(SellingFixture::SoLine("P1", lines, "20"));
        orders->AddEntry(*so);
        auto order = SellingFixture::NewDeliveryOrder(so->Key);
        order->dtmDate = QDate::currentDate().startOfDay();
        order->szDeliveryAddress = "Jl. Raya 1";
        // Every line draws from the one stock row read above, with the second argument cycling 1
        // to 7.
        for (int i = 0; i < lines; ++i)
            order->Items.push_back(SellingFixture::DoLine("P1", 1 + i % 7, stock));
        // Only the delivery order save is timed; the sales order save above is setup.
        const qint64 stored = Timed([&] { deliveries->AddEntry(*order); });
        std::printf("delivery order of %d lines stored: %lld ms\n", lines, static_cast<long long>(stored));

        auto dialog = std::make_unique<TDialogEditSalesInvoice>(QString(), "Add", 0);
        Show(dialog.get());
        // Leaving the reference field for the tax invoice field is what makes the dialog take the
        // delivery order over, so the timing covers the whole takeover.
        const qint64 taken = Timed([&] {
            Type(dialog->edReferenceId, order->Key);
            Leave(dialog->edReferenceId, dialog->edTaxInvoiceId);
        });
        std::printf("delivery order taken: %d lines in %lld ms\n", dialog->tbmItems.RecordCount(),
                    static_cast<long long>(taken));
        // Table rows are numbered from 1, so the loop runs up to RecordCount inclusive and sets
        // every line's price before the timed rate change.
        for (int row = 1; row <= dialog->tbmItems.RecordCount(); ++row) {
            dialog->tbmItems.MoveTo(row);
            dialog->tbmItems.FieldByName("decUnitPrice").SetAsAmount(TAmount::Parse("20"));
        }
        const qint64 repriced = Timed([&] {
            Type(dialog->edNegotiationExchangeRate, "1.5");
            Leave(dialog->edNegotiationExchangeRate, dialog->edTaxInvoiceId);
        });
        std::printf("rate changed, all lines re-priced: %lld ms (amount %s)\n", static_cast<long long>(repriced),
                    qPrintable(dialog->edAmount_Resume->text()));
        // A click on bAdd saves; SavedInvoiceId is read afterward, and boxes holds the text of any
        // message shown during the save.
        const qint64 saved = Timed([&] { dialog->bAdd->click(); });
        const QString id = dialog->SavedInvoiceId;
        std::printf("saved %s: %lld ms (%s)\n", qPrintable(id), static_cast<long long>(saved),
                    boxes.isEmpty() ? "no message" : qPrintable(boxes.join(" | ")));
        // The dialog is destroyed before printing, so the PDF comes from the stored invoice that
        // GetEntry reads back.
        dialog.reset();

        const QString file = home.filePath("si.pdf");
        const qint64 printed = Timed([&] {
            auto invoice = invoices->GetEntry("W1", id);
            // If no invoice is found, nothing is printed and the time covers only the lookup.
            if (!invoice)
                return;
            auto printOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(invoice.get());
            printOut->ExportToPdf(file);
        });
        std::printf("printed to PDF: %lld ms, %d pages\n", static_cast<long long>(printed), PdfPages(file));
        std::printf("peak memory of this process: %ld kB\n", PeakMemoryKb());
        Exec("DELETE FROM CRV_AR_SalesInvoice");
        TearDown();
    }
};

int SalesInvoiceDialogBenchMain(int argc, char* argv[])
{
    // A platform already set by the caller is kept; otherwise offscreen lets the dialog be shown
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // std::atoi returns 0 for a non-numeric argument, which gives an invoice with no lines.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000;
    TSalesInvoiceDialogBench bench;
    bench.Run(lines);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kSalesInvoiceDialogBenchEntry("SalesInvoiceDialogBench", SalesInvoiceDialogBenchMain);
}  // namespace
