// Times [count] one-asset disposals (default 1,000), each numbered, checked against its approved
// request, booked by a cleared cash-in with its journal and closing the request, saved through
// IFixedAssetDisposal, against the mariadb client replaying the statements one such save sent
// (taken from the server's general log) as many times on requests and acquisitions of its own.
// Prints the peak memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_FixedAssetDisposalBench [count] [show]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/fixedassets/DisposalFixture.h"

namespace {
// Keys of the one captured save, chosen so that they appear nowhere else in its statements.
constexpr qint64 kCapturedDisposedAcquisition = 765432100;
// Set below as the AUTO_INCREMENT of CRV_FA_Disposal, so the captured save's disposal gets this
// id; Replayed swaps it for @did.
constexpr qint64 kCapturedDisposal = 876543210;
// Set as the AUTO_INCREMENT of CRV_CASH_CashIn, so the captured cash-in gets this id; Replayed
// swaps it for @tid.
constexpr qint64 kCapturedCashIn = 654321000;
// The journal counter is set one below this, so the captured save draws this sequence number;
// Replayed swaps it for @seq.
constexpr int kCapturedCashInJournal = 987654;
// The acquisitions of the program's saves and of the client's replay.
constexpr qint64 kOursBase = 100000;
// Our saves use ids 100001 up to 100000 + count + 1, and the replay uses 200001 up to 200000 +
// count, so the two ranges stay apart only while count is below 100,000.
constexpr qint64 kReplayBase = 200000;

class TFixedAssetDisposalBench : public DisposalTest
{
public:
    // Left empty: the bench does not run under the gtest runner, and Run calls SetUp and TearDown
    // itself.
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        // One more than count: acquisition count + 1 with request OR-(count+1) is spent by the
        // untimed first save, so the timed loop saves 1 to count.
        AddData(kOursBase, "OA-", "OR-", count + 1);
        // Replay n uses acquisition 200000 + n, asset RA-n and request RR-n, which are the names
        // Replayed writes in.
        AddData(kReplayBase, "RA-", "RR-", count);
        // The captured save disposes of this single acquisition, asset CAPASSET, through request
        // CAPREQ.
        AddData(kCapturedDisposedAcquisition, "CAPASSET", "CAPREQ", 1);
        Save(kOursBase + count + 1, "OR-" + QString::number(count + 1));  // loads the managers and settings

        QString documentId;
        // Capture must come after the first save, so the log holds a warm save and not the loading
        // of managers and settings.
        const QStringList statements = Capture(documentId);
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        std::printf("one save: %lld statements\n", static_cast<long long>(statements.size()));

        // Only the loop of saves is timed; data setup and capture are left out.
        const qint64 ours = Timed([&] {
            for (int i = 1; i <= count; ++i)
                Save(kOursBase + i, "OR-" + QString::number(i));
        });
        rusage usage{};
        // Read before the replay, so the peak reported covers this process through its own saves.
        getrusage(RUSAGE_SELF, &usage);
        const qint64 client = Replay(statements, documentId, count);
        std::printf("%d one-asset disposals: IFixedAssetDisposal %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("peak memory of this process: %ld kB\n", usage.ru_maxrss);
        // Every save in the run is counted: the first save, the timed ones, the captured one and
        // the replay. With count 1,000, that is 2,002 disposals when each save stored one.
        std::printf("stored %lld disposals, %lld cash-ins, %lld journals, %lld closed requests\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_FA_Disposal")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_FA_DisposalRequest WHERE IsClosed")));
        TearDown();
    }

private:
    // `n` acquisitions of W1 with ids from base + 1 (asset numbers prefix + i), each in an
    // approved request numbered requestPrefix + i; one alone keeps the prefixes as they are.
    void AddData(qint64 base, const QString& assetPrefix, const QString& requestPrefix, int n)
    {
        // The captured acquisition is the only "one" case: it keeps CAPASSET and CAPREQ as literal
        // names instead of prefix + seq.
        const bool one = n == 1 && base == kCapturedDisposedAcquisition;
        const QString assetNo = one ? QStringLiteral("%1") : QStringLiteral("CONCAT(%1, seq)");
        const QString documentNo = one ? QStringLiteral("%2") : QStringLiteral("CONCAT(%2, seq)");
        // Starting at base - 1 makes the single row's id base - 1 + 1 = base exactly. Otherwise
        // ids run from base + 1 to base + n.
        const qint64 first = one ? base - 1 : base;
        // The arg calls fill the lowest placeholder first: %1 gets the asset number expression, %3
        // the first id and %4 n. The %s is left for TSql::Fill. For base 100000 and n 3, this
        // stores ids 100001 to 100003, numbered OA-1 to OA-3.
        Exec(TSql::Fill(QStringLiteral("INSERT INTO CRV_FA_AssetAcquisition (AcquisitionId, AcquisitionDate, "
                                       "StartUsageDate, AssetId, AssetNo, CurrencyId, ExchangeRate, AcquisitionCost, "
                                       "UsefulLife, DepreciationMethodId, WorkplaceId, DepartmentId, DivisionId, "
                                       "IsTangiable, FixedAssetAccountId, AccumulatedDepreciationCost, BookValue) "
                                       "SELECT %3 + seq, '2024-01-02', '2024-01-02', %s, %1, 'USD', 15000, 2000, 60, "
                                       "1, 'W1', 'D1', 'V1', 1, '1510', 450, 1550 FROM seq_1_to_%4")
                            .arg(assetNo.arg(TSql::Text(assetPrefix).Text()))
                            .arg(first)
                            .arg(n),
                        {TSql::Text(lathe)}));
        Exec(QStringLiteral("INSERT INTO CRV_FA_DisposalRequest (DocumentNo, RequestedDate, RequestedBy, WorkplaceId, "
                            "DepartmentId, DivisionId, DisposalMethodId, ApprovedDate, ApprovedBy) SELECT %1, "
                            "'2025-06-02', 'clerk', 'W1', 'D1', 'V1', 'SALE', '2025-06-03', 'boss' FROM seq_1_to_%2")
                 .arg(documentNo.arg(TSql::Text(requestPrefix).Text()))
                 .arg(n));
        // Each request is joined back to acquisition first + s.seq through its document number,
        // with seq renamed to s.seq. For example, request OR-2 links to acquisition 100002. In the
        // single case the name has no seq, so the join matches CAPREQ alone.
        Exec(QStringLiteral("INSERT INTO CRV_FA_DisposalRequestItem (RequestId, AcquisitionId, ReasonId, ConditionId) "
                            "SELECT r.RequestId, %1 + s.seq, 'OLD', 'BROKEN' FROM seq_1_to_%2 s JOIN "
                            "CRV_FA_DisposalRequest r ON r.DocumentNo = %3")
                 .arg(first)
                 .arg(n)
                 .arg(documentNo.arg(TSql::Text(requestPrefix).Text()).replace("seq", "s.seq")));
    }

    // The disposal is built by the fixture from the request number and one line for the
    // acquisition. Capture reads DocumentId from the returned entry after AddEntry.
    TEntryFixedAssetDisposal Save(qint64 acquisitionId, const QString& requestNo)
    {
        TEntryFixedAssetDisposal d = Disposal(requestNo, {{QString::number(acquisitionId), "25000000"}});
        disposals->AddEntry(d);
        return d;
    }

    // The statements of one save as the server received them, in order, with the number it drew.
    QStringList Capture(QString& documentId)
    {
        // Pinning the next keys makes the captured statements hold known numbers that Replayed can
        // find and replace.
        Exec(QStringLiteral("ALTER TABLE CRV_FA_Disposal AUTO_INCREMENT = %1").arg(kCapturedDisposal));
        Exec(QStringLiteral("ALTER TABLE CRV_CASH_CashIn AUTO_INCREMENT = %1").arg(kCapturedCashIn));
        // The upsert works whether or not the first save already created the counter row.
        Exec(QStringLiteral("INSERT INTO CRV_GL_JournalCounter VALUES ('W1', '2025-06-10', '15', 'CI', %1) "
                            "ON DUPLICATE KEY UPDATE intLastSequence = %1")
                 .arg(kCapturedCashInJournal - 1));
        // This session's thread id, used to keep only the program's statements from the general
        // log.
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        // The logging switches run on a second connection, so they appear under another thread id
        // and are filtered out.
        auto admin = TTestDatabase::Instance().NewConnection();
        // Logging to a table lets the captured statements be read back with SELECT.
        admin->ExecSQL("SET GLOBAL log_output = 'TABLE'");
        // Emptied so the log holds nothing but this save.
        admin->ExecSQL("TRUNCATE TABLE mysql.general_log");
        admin->ExecSQL("SET GLOBAL general_log = 1");
        const TEntryFixedAssetDisposal saved = Save(kCapturedDisposedAcquisition, "CAPREQ");
        admin->ExecSQL("SET GLOBAL general_log = 0");
        documentId = saved.DocumentId;
        auto q = admin->Open(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) AS sql_text "
                                            "FROM mysql.general_log WHERE thread_id = %1 ORDER BY event_time")
                                 .arg(self));
        // The log also shows the statements inside the stored routines called.
        const QRegularExpression inner(QStringLiteral("NAME_CONST\\(|\\bINTO v"));
        QStringList statements;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString text = q->Fields(1).AsString();
            // Only plain Query entries are kept. Entries that match inner are dropped because they
            // run inside stored routines, and calling the routine again replays them.
            if (q->Fields(0).AsString() == QLatin1String("Query") && !text.contains(inner))
                statements << text;
        }
        return statements;
    }

    // The captured save with its server-given keys read into variables and data of its own.
    static QString Replayed(const QStringList& statements, const QString& documentId, int n)
    {
        QString script;
        const QString acquisition = QString::number(kReplayBase + n);
        // The captured cash-in journal reference, built from the counter row set in Capture and
        // its drawn sequence.
        const QString reference = QStringLiteral("'2025-06-10.CI.15.%1'").arg(kCapturedCashInJournal);
        for (QString s : statements) {
            // Calls that return server-drawn ids are turned into assignments, so later statements
            // can use the ids drawn in that replay.
            s.replace(QStringLiteral("SELECT FixedAssetDisposal_GetLastId()"),
                      QStringLiteral("SELECT @did := FixedAssetDisposal_GetLastId()"));
            s.replace(QStringLiteral("SELECT CashIn_GetLastTransactionId()"),
                      QStringLiteral("SELECT @tid := CashIn_GetLastTransactionId()"));
            s.replace(QStringLiteral("SELECT Journal_TakeSequenceNumbers("),
                      QStringLiteral("SELECT @seq := Journal_TakeSequenceNumbers("));
            // Must run before the @seq swap below. Otherwise @seq would land inside a quoted
            // literal as plain text rather than as the variable.
            s.replace(reference, QStringLiteral("CONCAT('2025-06-10.CI.15.', @seq)"));
            // Handled on its own because \b finds no boundary between S and the digits, so the
            // next line would skip FDIS-prefixed ids.
            s.replace(QStringLiteral("FDIS%1").arg(kCapturedDisposedAcquisition), QStringLiteral("FDIS") + acquisition);
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedDisposedAcquisition)), acquisition);
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedDisposal)), QStringLiteral("@did"));
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedCashIn)), QStringLiteral("@tid"));
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedCashInJournal)),
                      QStringLiteral("@seq"));
            s.replace(QStringLiteral("CAPASSET"), QStringLiteral("RA-%1").arg(n));
            s.replace(QStringLiteral("'CAPREQ'"), QStringLiteral("'RR-%1'").arg(n));
            // The program's document id becomes RD-n, which Replay counts with LIKE 'RD-%'.
            s.replace(QStringLiteral("'%1'").arg(documentId), QStringLiteral("'RD-%1'").arg(n));
            script += s + QStringLiteral(";\n");
        }
        return script;
    }

    qint64 Replay(const QStringList& statements, const QString& documentId, int count)
    {
        QTemporaryFile file;
        file.open();
        // The client gets the program connection's sql_mode, so both sides parse and store values
        // under the same rules.
        const QString mode = SelectText("SELECT @@SESSION.sql_mode");
        QString script = QStringLiteral(
                             "SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
                             "SET NAMES utf8mb4;\nSET SESSION sql_mode = '%1';\n")
                             .arg(mode);
        // All count copies go into one file and run in a single client call.
        for (int i = 1; i <= count; ++i)
            script += Replayed(statements, documentId, i);
        file.write(script.toUtf8());
        // Flushed so the client reads the whole script from the file.
        file.flush();

        const qint64 ms = ClientRunFile(TTestDatabase::Instance().Params(), file.fileName());
        std::printf("replayed: %lld of %d disposals stored by the client\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_FA_Disposal WHERE DocumentId LIKE "
                                                       "'RD-%'")),
                    count);
        return ms;
    }
};

int FixedAssetDisposalBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and count 0 leaves only the first save and the
    // capture.
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TFixedAssetDisposalBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    // Removes the bench database once the run is over.
    TTestDatabase::Instance().Drop();
    return 0;
}

// The static registrar makes the bench runnable under this name.
const TBenchRegistrar kFixedAssetDisposalBenchEntry("FixedAssetDisposalBench", FixedAssetDisposalBenchMain);
}  // namespace
