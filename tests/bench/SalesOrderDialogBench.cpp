// Times a sales order of [lines] lines (default 2,000) in its dialog as a user works it: opened from
// the database, ten unit prices typed (each recounting the totals), saved, and printed to a PDF
// file. Prints the peak memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   QT_QPA_PLATFORM=offscreen build/bin/bench_SalesOrderDialogBench [lines]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "selling/Dialog_EditSalesOrder.h"
#include "selling/PrintOut_SalesOrder.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/selling/SalesOrderScreensFixture.h"
#include "tests/support/PdfTools.h"
#include "ui/CurrencyEdit.h"

namespace {
class TSalesOrderDialogBench : public SellingScreens
{
public:
    void TestBody() override {}

    void Run(int lines)
    {
        SetUp();
        auto* orders = dm->Factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        auto so = SellingFixture::NewSalesOrder();
        so->dtmDate = QDate::currentDate().startOfDay();
        // Every third line, counting from index 0, is a P2 line with no VAT; the rest are P1 lines
        // with VAT, and the second argument cycles 1 to 17.
        for (int i = 0; i < lines; ++i) {
            auto line = SellingFixture::SoLine(i % 3 ? "P1" : "P2", 1 + i % 17, "12.3456");
            line->isVATSubject = i % 3 != 0;
            so->Items.push_back(std::move(line));
        }
        // Only the manager's save is timed here; building the lines above is not.
        const qint64 stored = Timed([&] { orders->AddEntry(*so); });
        std::printf("order of %d lines stored through ISalesOrder: %lld ms\n", lines, static_cast<long long>(stored));

        auto dialog = std::make_unique<TDialogEditSalesOrder>(so->Key, "Edit", 1);
        // Showing the dialog loads the stored order, so this time covers reading and displaying
        // every line.
        const qint64 opened = Timed([&] { Show(dialog.get()); });
        std::printf("dialog opened with %d lines: %lld ms (totals %s)\n", dialog->tbmItems.RecordCount(),
                    static_cast<long long>(opened), qPrintable(dialog->edTotalAmount_Resume->text()));
        // The ten cells are spread evenly: with 2,000 lines they are rows 0, 200, …, 1,800. With
        // fewer than 10 lines, lines / 10 is 0, so all ten prices go into row 0.
        const qint64 typed = Timed([&] {
            for (int i = 0; i < 10; ++i)
                DocumentRoundTrip::TypeCell(dialog->dbgItems, i * (lines / 10), "decUnitPrice", "9.75");
        });
        std::printf("ten unit prices typed: %lld ms (%.1f ms each)\n", static_cast<long long>(typed), typed / 10.0);
        const qint64 saved = Timed([&] { dialog->bSave->click(); });
        std::printf("saved: %lld ms (%s)\n", static_cast<long long>(saved),
                    boxes.isEmpty() ? "no message" : qPrintable(boxes.join(" | ")));
        // The dialog is destroyed before printing, so the PDF reflects the order as read back from
        // the database.
        dialog.reset();

        const QString file = home.filePath("so.pdf");
        const qint64 printed = Timed([&] {
            auto order = orders->GetEntry("W1", so->Key);
            auto printOut = TPrintOutAncestor::New<TPrintOutSalesOrder>(order.get());
            printOut->ExportToPdf(file);
        });
        std::printf("printed to PDF: %lld ms, %d pages\n", static_cast<long long>(printed), PdfPages(file));
        std::printf("peak memory of this process: %ld kB\n", PeakMemoryKb());
        TearDown();
    }
};

int SalesOrderDialogBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As with std::atoi elsewhere, a non-numeric argument gives 0 lines.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 2000;
    TSalesOrderDialogBench bench;
    bench.Run(lines);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kSalesOrderDialogBenchEntry("SalesOrderDialogBench", SalesOrderDialogBenchMain);
}  // namespace
