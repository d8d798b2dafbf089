// Times [count] acquisitions of the booked book (default 1,000), each numbered and paid by a
// cleared cash-out with its journal, saved through IFixedAssetAcquisition, against the mariadb
// client replaying the statements one such save sent (taken from the server's general log) as
// many times with numbers of its own. Prints the peak memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_FixedAssetAcquisitionBench [count] [show]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/cash/CashOutFixture.h"
#include "tests/fixedassets/AcquisitionFixture.h"

namespace {
// Keys of the one captured save, chosen so that they appear nowhere else in its statements.
constexpr qint64 kCapturedAcquisition = 765432100;
// The cash-out's first id and its journal's sequence number, which the replay turns into @id and
// @seq.
constexpr qint64 kCapturedPayment = 876543210;
constexpr int kCapturedPaymentJournal = 987654;

class TFixedAssetAcquisitionBench : public CashOut
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        // Numbering is set up before the manager is fetched.
        NumberFromCounter();
        acquisitions = factory->Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheObjectKey(), "15");
        Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::FlexibleKeyIdKey(),
               "ASSET");
        Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::UseFiscalDepreciationKey(),
               "False");
        asset = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        // The amount grows with count: 1,000 saves give "15900:20100".
        Layers(QStringLiteral("15900:%1").arg((count * 2 + 10) * 10));
        Save();  // the first save loads the managers and their settings

        QString assetNo, cashOutId;
        // The capture follows the warm-up save, so it holds only what a warm save sends.
        const QStringList statements = Capture(assetNo, cashOutId);
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        std::printf("one save: %lld statements\n", static_cast<long long>(statements.size()));

        const qint64 ours = Timed([&] {
            for (int i = 0; i < count; ++i)
                Save();
        });
        // ru_maxrss is the peak resident size, read before the replay builds its script.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const qint64 client = Replay(statements, assetNo, cashOutId, count);
        std::printf("%d booked acquisitions: IFixedAssetAcquisition %lld ms, mariadb client %lld ms, ratio %.2f\n",
                    count, static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("peak memory of this process: %ld kB\n", usage.ru_maxrss);
        // The totals include the warm-up save, the captured save, the timed saves and the client's
        // replayed rows.
        std::printf("stored %lld acquisitions, %lld cash-outs, %lld journals\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetAcquisition")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal")));
        TearDown();
    }

private:
    // Capture reads AssetNo and CashOutReferenceId from the entry returned here.
    TEntryFixedAssetAcquisition Save()
    {
        TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(asset);
        e.AcquisitionCost = M("10");
        e.SalvageValue = M("0");
        acquisitions->AddEntry(e);
        return e;
    }

    // The statements of one save as the server received them, in order, with the asset number
    // and the cash-out number that save drew.
    QStringList Capture(QString& assetNo, QString& cashOutId)
    {
        // The server keeps an AUTO_INCREMENT no lower than the highest stored id plus one, so the
        // captured keys hold only while existing ids stay below them.
        Exec(QStringLiteral("ALTER TABLE CRV_FA_AssetAcquisition AUTO_INCREMENT = %1").arg(kCapturedAcquisition));
        Exec(QStringLiteral("ALTER TABLE CRV_CASH_CashOut AUTO_INCREMENT = %1").arg(kCapturedPayment));
        // The last sequence is set one below, so the captured save's journal for W1, 2025-03-14,
        // object 15 and type CO takes kCapturedPaymentJournal.
        Exec(QStringLiteral("INSERT INTO CRV_GL_JournalCounter VALUES ('W1', '2025-03-14', '15', 'CO', %1) "
                            "ON DUPLICATE KEY UPDATE intLastSequence = %1")
                 .arg(kCapturedPaymentJournal - 1));
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        // A second connection switches the global log on and off, and the query keeps only this
        // connection's thread.
        auto admin = TTestDatabase::Instance().NewConnection();
        // The log goes to a table so it can be read with SELECT; the truncate removes entries from
        // earlier saves.
        admin->ExecSQL("SET GLOBAL log_output = 'TABLE'");
        admin->ExecSQL("TRUNCATE TABLE mysql.general_log");
        admin->ExecSQL("SET GLOBAL general_log = 1");
        const TEntryFixedAssetAcquisition saved = Save();
        admin->ExecSQL("SET GLOBAL general_log = 0");
        assetNo = saved.AssetNo;
        cashOutId = cashOut->GetEntry(saved.CashOutReferenceId.toLongLong())->szCashOutId;
        auto q = admin->Open(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) AS sql_text "
                                            "FROM mysql.general_log WHERE thread_id = %1 ORDER BY event_time")
                                 .arg(self));
        // The log also shows the statements inside the stored routines called.
        const QRegularExpression inner(QStringLiteral("NAME_CONST\\(|\\bINTO v"));
        QStringList statements;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString text = q->Fields(1).AsString();
            // Only Query commands are kept, and the inner routine statements matched above are
            // dropped.
            if (q->Fields(0).AsString() == QLatin1String("Query") && !text.contains(inner))
                statements << text;
        }
        return statements;
    }

    // The captured save with its server-given keys read into variables and numbers of its own.
    static QString Replayed(const QStringList& statements, const QString& assetNo, const QString& cashOutId, int n)
    {
        QString script;
        const QString reference = QStringLiteral("'2025-03-14.CO.15.%1'").arg(kCapturedPaymentJournal);
        for (QString s : statements) {
            // The ids returned by the functions are stored in session variables, so later
            // statements use the ids this replay drew.
            s.replace(QStringLiteral("SELECT FixedAssetAcquisition_GetLastId()"),
                      QStringLiteral("SELECT @aid := FixedAssetAcquisition_GetLastId()"));
            s.replace(QStringLiteral("SELECT CashOut_GetLastTransactionId()"),
                      QStringLiteral("SELECT @id := CashOut_GetLastTransactionId()"));
            s.replace(QStringLiteral("SELECT Journal_TakeSequenceNumbers("),
                      QStringLiteral("SELECT @seq := Journal_TakeSequenceNumbers("));
            // This must run before the bare-number replacements. Otherwise the sequence inside the
            // quoted reference would become the literal text '@seq'.
            s.replace(reference, QStringLiteral("CONCAT('2025-03-14.CO.15.', @seq)"));
            // \b keeps longer numbers untouched. It also skips 'FACQ765432100', since Q and 7
            // leave no boundary between them, which is why that literal has its own replacement.
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedAcquisition)), QStringLiteral("@aid"));
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedPayment)), QStringLiteral("@id"));
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedPaymentJournal)),
                      QStringLiteral("@seq"));
            // Each replay gets its own numbers; replay 3 writes 'RA-3' and 'RC-3'.
            s.replace(QStringLiteral("'%1'").arg(assetNo), QStringLiteral("'RA-%1'").arg(n));
            s.replace(QStringLiteral("'%1'").arg(cashOutId), QStringLiteral("'RC-%1'").arg(n));
            s.replace(QStringLiteral("'FACQ%1'").arg(kCapturedAcquisition), QStringLiteral("CONCAT('FACQ', @aid)"));
            script += s + QStringLiteral(";\n");
        }
        return script;
    }

    qint64 Replay(const QStringList& statements, const QString& assetNo, const QString& cashOutId, int count)
    {
        // The script goes to a file the client reads, and the file is removed when this function
        // returns.
        QTemporaryFile file;
        file.open();
        const QString mode = SelectText("SELECT @@SESSION.sql_mode");
        // The session matches the bench connection's isolation level, character set and sql_mode,
        // so the client's statements behave as they did when captured.
        QString script = QStringLiteral(
                             "SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
                             "SET NAMES utf8mb4;\nSET SESSION sql_mode = '%1';\n")
                             .arg(mode);
        for (int i = 1; i <= count; ++i)
            script += Replayed(statements, assetNo, cashOutId, i);
        file.write(script.toUtf8());
        // Flushed so the client reads the whole script.
        file.flush();

        const qint64 ms = ClientRunFile(TTestDatabase::Instance().Params(), file.fileName());
        // Counts the rows with the RA- prefix, so a replay that stored nothing shows up.
        std::printf("replayed: %lld of %d acquisitions stored by the client\n",
                    static_cast<long long>(
                        SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetAcquisition WHERE AssetNo LIKE 'RA-%'")),
                    count);
        return ms;
    }

    IFixedAssetAcquisition* acquisitions = nullptr;
    QString asset;
};

int FixedAssetAcquisitionBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TFixedAssetAcquisitionBench bench;
    // The statements of the captured save are printed only when the second argument is exactly
    // "show".
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kFixedAssetAcquisitionBenchEntry("FixedAssetAcquisitionBench", FixedAssetAcquisitionBenchMain);
}  // namespace
