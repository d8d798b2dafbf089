// Times [count] goods receipts (default 1,000) of five lines each, numbered and saved through
// IReceiptGood with their stock rows, against the mariadb client replaying the statements one such
// save sent (taken from the server's general log) as many times with numbers of its own. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_ReceiptGoodBench [count] [show]; scripts/db stop $D/db   (show: print the statements)
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#include "inventory/InterfaceReceiptGood.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/inventory/ReceiptGoodFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
class TReceiptGoodBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        AddWorkplaces({"W1", "W2"});
        ReceiptGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        receipts = factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
        Save();  // the first save loads the managers

        const auto [statements, number] = Capture();
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        const qint64 ours = Timed([&] {
            for (int i = 0; i < count; ++i)
                Save();
        });
        const qint64 client = Replay(statements, number, count);
        std::printf("%d receipts of 5 lines: IReceiptGood %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("stored %lld receipts, %lld lines, %lld stock rows\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGood")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGoodItem")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock")));
        TearDown();
    }

private:
    QString Save()
    {
        TEntryReceiptGood r = ReceiptGoodFixture::Receipt();
        for (int line = 0; line < 5; ++line)
            r.Items.push_back(line % 2
                                  ? ReceiptGoodFixture::Line("P2", 1.5 + line, "KG")
                                  : ReceiptGoodFixture::Line("P1", 10 + line, "PCS", QStringLiteral("L%1").arg(line)));
        receipts->AddEntry(r);
        return r.szReceiptId;
    }

    // The statements of one save as the server received them, in order, and the number it drew.
    std::pair<QStringList, QString> Capture()
    {
        QString number;
        const QStringList statements =
            CapturedStatements(SelectCount("SELECT CONNECTION_ID()"), [&] { number = Save(); });
        std::printf("one save: %lld statements, number %s\n", static_cast<long long>(statements.size()),
                    qPrintable(number));
        return {statements, number};
    }

    qint64 Replay(const QStringList& statements, const QString& number, int count)
    {
        const qint64 ms =
            ClientReplay(SelectText("SELECT @@SESSION.sql_mode"), statements, count, [&](QString s, int i) {
                return s.replace(QStringLiteral("'%1'").arg(number),
                                 QStringLiteral("'R-%1'").arg(i, 5, 10, QLatin1Char('0')));
            });
        std::printf("replayed: %lld of %d receipts stored by the client\n",
                    static_cast<long long>(
                        SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGood WHERE szReceiptId LIKE 'R-%'")),
                    count);
        return ms;
    }

    IReceiptGood* receipts = nullptr;
};

int ReceiptGoodBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TReceiptGoodBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kReceiptGoodBenchEntry("ReceiptGoodBench", ReceiptGoodBenchMain);
}  // namespace
