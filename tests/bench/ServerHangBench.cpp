// How long the window's thread goes without a timer tick while the database server hangs (SIGSTOP)
// during a read, for hangs of a few seconds up to past the connection's timeout; the user waits it
// out. The figures depend on the machine's load. Not a test.
//   build/bin/bench_ServerHangBench [seconds ...]   (default: 2 10 40)
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"
#include "framework/NameValueList.h"
#include "framework/ServerWait.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/support/PrivateServer.h"
#include "ui/ReconnectWait.h"

namespace {
class TServerHangProbe : public IManager
{
};
REGISTER_MANAGER(TServerHangProbe)

int ServerHangBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> hangs;
    for (int i = 1; i < argc; ++i)
        hangs.push_back(std::atoi(argv[i]));
    if (hangs.empty())
        hangs = {2, 10, 40};

    // The program's main window is up before any statement: styles and fonts are loaded.
    QWidget window;
    window.resize(800, 600);
    window.show();
    QCoreApplication::processEvents();

    TPrivateServer server;
    if (!server.Start("hangbench"))
        return 1;
    TDbConnection connection;
    connection.SetParams(server.Params());
    TNameValueList texts;
    texts.Add("Message__ReconnectingToDatabase", "Connecting to the database server (attempt %s) ...");
    texts.Add("Caption__GiveUpReconnecting", "Give up");
    texts.Add("Message__WaitingForServer", "The database server does not answer. Waiting for it ...");
    texts.Add("Caption__StopWaiting", "Stop waiting");
    InstallReconnectWait(connection, texts);
    TFactoryObject factory(TManagerEnvironment{&connection, nullptr, nullptr});
    auto* manager = factory.Get<IManager>("TServerHangProbe");

    for (int seconds : hangs) {
        manager->OpenQuery("SELECT 1");
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
            window.update();
        });
        // The server is continued from the window's own events, which the waits keep running.
        QTimer::singleShot(seconds * 1000, [&] { server.Resume(); });
        server.Hang();
        clock.start();
        tick.start();
        QString outcome = QStringLiteral("answered");
        try {
            manager->OpenQuery("SELECT 7 AS seven");
        } catch (const EAppError& e) {
            outcome = e.Message();
        }
        const qint64 took = clock.elapsed();
        longest = std::max(longest, took - last);
        tick.stop();
        server.Resume();
        std::printf("hang %2d s: the read took %6lld ms, longest stall of the window's thread %4lld ms (%s)\n", seconds,
                    static_cast<long long>(took), static_cast<long long>(longest), qPrintable(outcome));
        std::fflush(stdout);
    }
    SetServerWait({});
    factory.FreeObjects();
    connection.Disconnect();
    server.Stop();
    return 0;
}

const TBenchRegistrar kServerHangBenchEntry("ServerHangBench", ServerHangBenchMain);
}  // namespace
