// The statements and the time each of the most used windows takes to open, on the server direct
// and through a line that delays every packet by [delay] ms each way (default 50, a branch's WAN
// line), by a small TCP relay between the program and the server. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_WindowOpenBench [delay]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "cash/Dialog_EditCashOut.h"
#include "framework/StatementCount.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/cash/CashScreensFixture.h"
#include "ui/WindowRegistry.h"

namespace {
using TClock = std::chrono::steady_clock;

// Relays TCP connections from a local port to the server; every chunk read on one side is written
// to the other [delay] after it arrived, in order, so the line's latency is added and its
// bandwidth is not cut.
class TDelayRelay
{
public:
    // Binds a listener to the loopback address with port 0, so the system picks a free port, and
    // getsockname reads that port back into fLocalPort for Port(). The accept thread starts last,
    // after every field it reads has been set.
    TDelayRelay(QString host, int port, std::chrono::milliseconds delay)
        : fHost(std::move(host)), fPort(port), fDelay(delay)
    {
        fListener = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(fListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose any free port; a fixed port could clash with another
        // process or a second relay.
        address.sin_port = 0;
        bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fListener, 8);
        socklen_t size = sizeof address;
        getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &size);
        fLocalPort = ntohs(address.sin_port);
        fAccepting = std::thread([this] { Accept(); });
    }
    // The order matters. fStopping is set and the listener shut down first, so the blocked accept
    // returns and Accept ends. Only after that join are fSockets and fThreads read, because Accept
    // still appends to them until it returns. Shutting the sockets makes blocked reads return 0,
    // so every pipe thread ends and can be joined. The descriptors are closed last, so no thread
    // is still using a closed number.
    ~TDelayRelay()
    {
        fStopping = true;
        shutdown(fListener, SHUT_RDWR);
        close(fListener);
        fAccepting.join();
        for (int s : fSockets)
            shutdown(s, SHUT_RDWR);
        for (auto& t : fThreads)
            t.join();
        for (int s : fSockets)
            close(s);
    }
    int Port() const { return fLocalPort; }

private:
    struct TChunk
    {
        // The time the chunk may leave: its arrival time plus fDelay.
        TClock::time_point due;
        std::vector<char> bytes;
    };
    // One direction of one connection, shared by its reader and writer threads. closed is set by
    // the reader at end of input, and the writer still sends the chunks queued before it.
    struct TLine
    {
        std::mutex lock;
        std::condition_variable ready;
        std::deque<TChunk> chunks;
        bool closed = false;
    };

    // Opens a new connection to the server for each accepted client and starts two pipes, so each
    // connection uses four threads. If the server connection fails, both sockets are closed and
    // the loop waits for the next client.
    void Accept()
    {
        for (;;) {
            const int client = accept(fListener, nullptr, nullptr);
            // accept fails once the destructor shuts the listener down; the fStopping check also
            // catches a client accepted during shutdown.
            if (client < 0 || fStopping)
                return;
            const int server = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(fPort));
            inet_pton(AF_INET, fHost == "localhost" ? "127.0.0.1" : qPrintable(fHost), &address.sin_addr);
            if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                close(client);
                close(server);
                continue;
            }
            int on = 1;
            // Without TCP_NODELAY, Nagle's algorithm could hold back small packets, adding wait
            // beyond the chosen delay and skewing the timings.
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            fSockets.push_back(client);
            fSockets.push_back(server);
            Pipe(client, server);
            Pipe(server, client);
        }
    }
    // Each direction uses two threads. The reader stamps each chunk with its due time and never
    // waits for the writer, which sleeps until each chunk is due. With a 50 ms delay, chunks read
    // at 0 ms and 10 ms leave at 50 ms and 60 ms. Latency is added, but throughput is not cut.
    void Pipe(int from, int to)
    {
        // Shared, because both threads keep the line after Pipe returns.
        auto line = std::make_shared<TLine>();
        fThreads.emplace_back([this, from, line] {
            std::vector<char> buffer(65536);
            for (;;) {
                const ssize_t n = read(from, buffer.data(), buffer.size());
                const std::lock_guard<std::mutex> guard(line->lock);
                // End of input or a read error: the line is marked closed so the writer can send
                // what is queued and then pass the close on.
                if (n <= 0) {
                    line->closed = true;
                    line->ready.notify_one();
                    return;
                }
                line->chunks.push_back({TClock::now() + fDelay, std::vector<char>(buffer.begin(), buffer.begin() + n)});
                line->ready.notify_one();
            }
        });
        fThreads.emplace_back([from, to, line] {
            for (;;) {
                TChunk chunk;
                {
                    std::unique_lock<std::mutex> guard(line->lock);
                    // Wakes for a new chunk or for the close. An empty queue after waking can only
                    // mean the line is closed.
                    line->ready.wait(guard, [&] { return line->closed || !line->chunks.empty(); });
                    if (line->chunks.empty()) {
                        // Half-closes the other side, so it sees end of stream only after every
                        // earlier chunk has been written.
                        shutdown(to, SHUT_WR);
                        return;
                    }
                    chunk = std::move(line->chunks.front());
                    line->chunks.pop_front();
                }
                // Chunks are taken in arrival order, so their due times rise and the order is
                // kept.
                std::this_thread::sleep_until(chunk.due);
                for (size_t sent = 0; sent < chunk.bytes.size();) {
                    const ssize_t n = write(to, chunk.bytes.data() + sent, chunk.bytes.size() - sent);
                    // When the other side can no longer be written, the source's read side is shut
                    // so its reader gets 0 and this direction ends too.
                    if (n <= 0) {
                        shutdown(from, SHUT_RD);
                        return;
                    }
                    sent += static_cast<size_t>(n);
                }
            }
        });
    }

    QString fHost;
    int fPort;
    std::chrono::milliseconds fDelay;
    int fListener = -1;
    int fLocalPort = 0;
    std::atomic<bool> fStopping{false};
    std::thread fAccepting;
    // fSockets and fThreads are filled only by the accept thread and read by the destructor only
    // after that thread is joined.
    std::vector<int> fSockets;
    std::vector<std::thread> fThreads;
};

// Reuses the cash-screen fixture's setup, helpers and database. The benchmark calls SetUp and
// TearDown itself instead of going through a gtest run.
class TWindowOpenBench : public TCashScreenTest
{
public:
    // Empty because gtest requires every test object to have a body; Run does the work.
    void TestBody() override {}

    // Each window is opened twice on the direct connection, and only the second open is kept. The
    // connection is then reopened through the relay, and each window is opened once more. The
    // printed statement count comes from that delayed open.
    void Run(int delayMs)
    {
        SetUp();
        // Saves one cash-out first, so the edit dialog has a stored payment to load.
        const QString payment = StorePayment();
        struct TWindow
        {
            const char* name;
            std::function<QWidget*()> create;
        };
        const std::vector<TWindow> windows = {
            {"journal list", Frame("TFrameWrapperJournalizing")},
            {"cash-out list", Frame("TFrameDataBrowserCashOut")},
            {"chart of accounts", Frame("TFrameWrapperChartOfAccount")},
            {"bank reconciliation", Frame("TFrameDataBrowserBankReconciliation")},
            {"balance sheet", Frame("TFrameReportBalanceSheet")},
            {"cash-out dialog, edit", [payment]() -> QWidget* { return new TDialogEditCashOut(payment, "Edit", 1); }},
        };
        std::printf("%-24s %10s %12s %14s\n", "window", "statements", "direct ms", "delayed ms");
        std::vector<std::pair<qint64, qint64>> direct;
        for (const TWindow& w : windows) {
            Open(w.create);  // the managers are there, as after the first window of a session
            direct.push_back(Open(w.create));
        }
        // Relays to the server's own host and port. The relay lives until the end of Run, after
        // the disconnect at its end.
        TDelayRelay relay(TTestDatabase::Instance().Params().host, TTestDatabase::Instance().Params().port,
                          std::chrono::milliseconds(delayMs));
        TConnectionParams params = TTestDatabase::Instance().Params();
        params.host = QStringLiteral("127.0.0.1");
        params.port = relay.Port();
        // Reconnecting with the relay's address sends every later statement through the delay.
        dm->DatabaseConnection.Disconnect();
        dm->DatabaseConnection.SetParams(params);
        dm->DatabaseConnection.Connect();
        for (size_t i = 0; i < windows.size(); ++i) {
            const auto delayed = Open(windows[i].create);
            std::printf("%-24s %10lld %12lld %14lld\n", windows[i].name, static_cast<long long>(delayed.first),
                        static_cast<long long>(direct[i].second), static_cast<long long>(delayed.second));
        }
        dm->DatabaseConnection.Disconnect();
        TearDown();
    }

private:
    // Statements and milliseconds of one open: created, shown, settled, closed.
    std::pair<qint64, qint64> Open(const std::function<QWidget*()>& create)
    {
        // The statement count and the clock both start before the window is created, so the
        // window's construction is counted too.
        const qint64 before = StatementsSent();
        QElapsedTimer clock;
        clock.start();
        // The unique_ptr deletes the window when Open returns. A null result, such as an
        // unregistered frame name, is timed as an empty open.
        std::unique_ptr<QWidget> window(create());
        if (window) {
            window->show();
            // Lets queued events, such as loading started after show, run once before the clock is
            // read.
            QApplication::processEvents();
        }
        const qint64 ms = clock.elapsed();
        return {StatementsSent() - before, ms};
    }
    // Looks up the frame creator by class name each time the window is opened. An unknown name
    // gives nullptr.
    static std::function<QWidget*()> Frame(const char* className)
    {
        return [className]() -> QWidget* {
            const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(className));
            return create ? create() : nullptr;
        };
    }
    // Enters a cash-out from account 1112 the way a user would, with two lines of 75.50 and 24.50,
    // and returns the highest stored transaction id as text.
    QString StorePayment()
    {
        Layer("1112", "15500", "500");
        TDialogEditCashOut d(QString(), "Add", 0);
        Show(&d);
        PickAccount(d.edCashAccount, "1112");
        Type(d.edPayeeName, "Ms O'Hara");
        Leave(d.edPayeeName, d.edAnnotation);
        TypeLine(d, "6105", "Fees", "75.50");
        TypeLine(d, "6105", "Travel", "24.50");
        d.bAdd->click();
        return SelectText("SELECT MAX(intTransactionId) FROM CRV_CASH_CashOut");
    }
};

int WindowOpenBenchMain(int argc, char* argv[])
{
    // Uses the offscreen platform when none is set, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi returns 0 for text that is not a number, so the relay then adds no delay.
    const int delay = argc > 1 ? std::atoi(argv[1]) : 50;
    TWindowOpenBench bench;
    bench.Run(delay);  // its tear-down drops the database
    return 0;
}

const TBenchRegistrar kWindowOpenBenchEntry("WindowOpenBench", WindowOpenBenchMain);
}  // namespace
