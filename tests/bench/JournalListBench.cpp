// Times the unposted journal list over [lines] journal lines (default 10^6, two lines a journal):
// the search with an empty keyword as the user runs it in the window (manager, dataset, grid
// grouped by journal), then a refresh, each with the process's peak memory, against the mariadb
// client fetching the same statement (its time and its own peak memory). Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_JournalListBench [lines]; scripts/db stop $D/db
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/EntryUser.h"
#include "framework/Sql.h"
#include "ledger/Frame_DataBrowserJournal.h"
#include "ledger/InterfaceJournal.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"

namespace {
// The client fetching the statement into its own buffer (as it does without --quick); its
// peak memory from the kernel's accounting of the children this process waited for.
qint64 ClientFetchWithPeak(const TConnectionParams& p, const QString& sql, long* peakMb)
{
    // Runs the client to completion and times it from start to exit, so the figure includes the
    // client's startup, connecting, fetching and writing every row.
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MYSQL_PWD", p.password);  // not on the command line
    client.setProcessEnvironment(env);
    // Rows the client prints go to the null device, so none of them reach this process or its
    // memory.
    client.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    // --no-defaults keeps option files from changing the client's behaviour, and --batch gives
    // plain tab-separated output.
    client.start("mariadb", {"--no-defaults", "--batch", "-h", p.host, "-P", QString::number(p.port), "-u", p.user,
                             p.database, "-e", sql});
    // A timeout of -1 waits however long the statement takes.
    client.waitForFinished(-1);
    const qint64 ms = t.elapsed();
    // A failing client is reported on stderr, but its elapsed time is still returned as if it had
    // run.
    if (client.exitCode() != 0)
        std::fprintf(stderr, "mariadb: %s\n", client.readAllStandardError().constData());
    rusage usage{};
    // RUSAGE_CHILDREN reports the largest ru_maxrss among all children waited for so far, so a
    // later call covers earlier runs too. On Linux ru_maxrss is in kilobytes, hence the division
    // by 1024 for MB.
    getrusage(RUSAGE_CHILDREN, &usage);
    *peakMb = usage.ru_maxrss / 1024;
    return ms;
}

class TJournalListBench : public TWindowTest
{
public:
    // TestBody must be overridden to make the class concrete; the bench does its work in Run
    // instead.
    void TestBody() override {}
    void Run(int lines)
    {
        // The fixture is not run by the gtest runner, so SetUp here and TearDown at the end are
        // called by hand and must stay paired.
        SetUp();
        WriteShippedLanguage();
        // A message box would wait for a click that never comes: show its text and go on.
        TDialogs::SetAnswerHook([](TDialogKind, const QString& message) {
            std::fprintf(stderr, "message: %s\n", qPrintable(message));
            return TModalResult::mrOk;
        });
        // Reference rows come first so every journal and line below points at an existing
        // workplace, department, subject, account and transaction type.
        AddWorkplaces({"W1"});
        const int year = QDate::currentDate().year();
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) SELECT 'W1', CONCAT('O', seq), CONCAT('Department ', seq), 'W1', '1', 1 "
            "FROM seq_1_to_20");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) SELECT 'W1', CONCAT('S', seq), CONCAT('Subject ', seq), 'W1', '1', 1 "
            "FROM seq_1_to_100");
        // Account ids are the prefix 1 + seq % 5 followed by seq padded to four digits. For
        // example, seq 22 gives '30022'.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "SELECT CONCAT(1 + seq % 5, LPAD(seq, 4, '0')), CONCAT('Account ', seq), 1, '1', '1' FROM seq_0_to_199");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal'), ('CO', 'Cash out')");
        // The user is removed first so AddUser does not collide with one left by an earlier run on
        // the same database.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'bench'");
        TUserSetup::AddUser(*dm->Factory, "bench", "secret", {"ADMINISTRATOR"}, "W1");
        // The ADMINISTRATOR group is configured under ViewWholeJournalUserGroupsKey for W1, and
        // the logged-on user is then given that group in memory.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(TJournalConstants::ManagerClassName(), "W1",
                           TJournalConstants::ViewWholeJournalUserGroupsKey(), "ADMINISTRATOR");
        LogOn("bench", "W1");
        auto group = std::make_unique<TEntryUserGroup>();
        group->Key = "bench";
        group->szGroupId = "ADMINISTRATOR";
        dm->CurrentUser->Groups.push_back(std::move(group));
        dm->Factory->FreeObjects();

        // The statement the list sends, captured from a search over no journals.
        QString statement;
        {
            // A throwaway window runs the same search before any journal exists, so the capture is
            // cheap. The statement it sends is kept for the client to run later over the full
            // data.
            TFrameDataBrowserJournal probe;
            probe.show();
            (void)QTest::qWaitForWindowExposed(&probe);
            probe.edKeyword->clear();
            // The connection id limits the captured statements to the ones this process's
            // connection sent.
            const qint64 id = dm->DatabaseConnection.Open("SELECT CONNECTION_ID() AS id")->Fields(0).AsInt64();
            const QStringList sent = CapturedStatements(id, [&] { QTest::keyClick(probe.edKeyword, Qt::Key_Return); });
            // If several statements mention the view, the last one wins. If none does, the
            // statement stays empty.
            for (const QString& s : sent)
                if (s.contains("View_Journal_JournalItem"))
                    statement = s;
        }

        // Two lines per journal, so an odd count rounds down. For example, 1,000,001 gives 500,000
        // journals and 1,000,000 lines.
        const int journals = lines / 2;
        // All journals are unposted and fall in the first 300 days of the current year. They
        // rotate over O1 to O20, and use 'CO' when seq is divisible by 3 and 'GJ' otherwise.
        Exec(TSql::Fill(
            "INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
            "intSequence, isPosted, isManual, szUserId, dtmDateSystem) SELECT 'W1', DATE_ADD(MAKEDATE(%d, 1), "
            "INTERVAL seq % 300 DAY), 'W1', CONCAT('O', 1 + seq % 20), IF(seq % 3, 'GJ', 'CO'), seq, 0, 1, 'bench', "
            "DATE_ADD(MAKEDATE(%d, 1), INTERVAL seq * 17 SECOND) FROM seq_1_to_%d",
            {TSql::Int(year), TSql::Int(year), TSql::Int(journals)}));
        Exec(
            "INSERT INTO CRV_GL_JournalItem (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
            "intSequence, intItemSequence, szAccountId, szSubjectWpId, szSubjectId, szAnnotation, decDebit, decCredit) "
            "SELECT j.szWorkplaceId, j.dtmDate, j.szObjectWpId, j.szObjectId, j.szTranscTypeId, j.intSequence, n.seq, "
            "CONCAT(1 + (j.intSequence * 7 + n.seq) % 5, LPAD((j.intSequence * 7 + n.seq) % 200, 4, '0')), 'W1', "
            "CONCAT('S', 1 + j.intSequence % 100), CONCAT('Payment for invoice INV/', j.intSequence), "
            "IF(n.seq = 1, 125.5 * (j.intSequence % 1000), 0), IF(n.seq = 2, 125.5 * (j.intSequence % 1000), 0) "
            "FROM CRV_GL_Journal j JOIN seq_1_to_2 n");
        Exec("INSERT IGNORE INTO CRV_GL_CoaCurrency SELECT szAccountId, 'IDR' FROM CRV_GL_ChartOfAccount");
        std::printf("journal lines: %lld\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem")));

        // The first run only warms the server, and its peak is overwritten by the second call.
        long clientPeak = 0;
        ClientFetchWithPeak(TTestDatabase::Instance().Params(), statement, &clientPeak);  // warms the server for both
        const qint64 client = ClientFetchWithPeak(TTestDatabase::Instance().Params(), statement, &clientPeak);
        std::printf("%-34s %7lld ms   peak %ld MB\n", "mariadb client", static_cast<long long>(client), clientPeak);

        {
            TFrameDataBrowserJournal list;
            list.resize(1200, 800);
            list.show();
            (void)QTest::qWaitForWindowExposed(&list);
            // Memory after the window opens is the baseline for the two searches below.
            std::printf("%-34s %7s      %s\n", "window open", "", qPrintable(Memory()));
            // Clearing the keyword and pressing Return runs the search as a user would. The
            // repaint and processEvents pull the painting of the filled grid into the timed span.
            auto search = [&] {
                list.edKeyword->clear();
                QTest::keyClick(list.edKeyword, Qt::Key_Return);
                list.repaint();
                QApplication::processEvents();
            };
            const qint64 first = Timed(search);
            std::printf("%-34s %7lld ms   %s  (%.2fx the client)\n", "search, empty keyword",
                        static_cast<long long>(first), qPrintable(Memory()), Ratio(first, client));
            // The second search runs on the same window, so it measures a refresh over a grid that
            // already holds the rows.
            const qint64 again = Timed(search);
            std::printf("%-34s %7lld ms   %s  (%.2fx the first)\n", "refresh (search again)",
                        static_cast<long long>(again), qPrintable(Memory()), Ratio(again, first));
            std::printf("rows in the grid: %d\n", list.dbgBrowser->RowCount());
        }
        // The hook is removed so later code gets real message boxes again.
        TDialogs::SetAnswerHook(nullptr);
        TearDown();
    }
};

int JournalListBenchMain(int argc, char* argv[])
{
    // Without a display the offscreen platform is used, unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    TJournalListBench bench;
    bench.Run(lines);
    // The bench database is dropped after the run, whatever the run printed.
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kJournalListBenchEntry("JournalListBench", JournalListBenchMain);
}  // namespace
