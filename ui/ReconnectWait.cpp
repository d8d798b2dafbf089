#include "ui/ReconnectWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <memory>

#include "framework/DbConnection.h"
#include "framework/NameValueList.h"
#include "framework/ServerWait.h"
#include "ui/LanguageCaptions.h"

namespace {
void InstallServerWait(const TNameValueList& texts)
{
    const QString message = texts.Value(QStringLiteral("Message__WaitingForServer"));
    const QString stop = texts.Value(QStringLiteral("Caption__StopWaiting"));
    // A report known to run long shows how long it has run instead.
    const QString running = texts.Value(QStringLiteral("Message__ReportRunning"));
    const QString stopReport = texts.Value(QStringLiteral("Caption__StopReport"));
    auto window = std::make_shared<std::unique_ptr<QProgressDialog>>();
    SetServerWait([window, message, stop, running, stopReport](qint64 waitedMs, bool finished) {
        if (finished) {
            window->reset();
            return true;
        }
        const bool report = TLongStatements::Active();
        if (*window && report)
            (*window)->setLabelText(FormatText(running, {QString::number(waitedMs / 1000)}));
        if (!*window && waitedMs >= kServerWaitShowsAfterMs) {
            auto wait = std::make_unique<QProgressDialog>();
            wait->setObjectName(QStringLiteral("FormServerWait"));
            wait->setWindowModality(Qt::ApplicationModal);  // the one way on is to wait or to stop
            wait->setLabelText(report ? FormatText(running, {QString::number(waitedMs / 1000)}) : message);
            wait->setCancelButtonText(report ? stopReport : stop);
            wait->setRange(0, 0);
            wait->setMinimumDuration(0);
            wait->setAutoClose(false);
            wait->setAutoReset(false);
            wait->show();
            *window = std::move(wait);
        }
        // Before the window shows, input waits in the queue: a click must not start another
        // statement while this one is under way. The window itself takes input.
        QCoreApplication::processEvents(*window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        return !(*window && (*window)->wasCanceled());
    });
}
}  // namespace

void InstallReconnectWait(TDbConnection& connection, const TNameValueList& texts)
{
    const QString message = texts.Value(QStringLiteral("Message__ReconnectingToDatabase"));
    const QString giveUp = texts.Value(QStringLiteral("Caption__GiveUpReconnecting"));
    connection.SetReconnectWaiter([message, giveUp](int attempt, int waitMs) {
        QEventLoop loop;
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        // The first wait is the usual one before a connection opens: the program keeps painting,
        // input waits. The window comes when that attempt has failed.
        if (attempt == 1) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            return true;
        }
        QProgressDialog wait;
        wait.setObjectName(QStringLiteral("FormReconnectWait"));
        wait.setWindowModality(Qt::ApplicationModal);
        wait.setLabelText(FormatText(message, {QString::number(attempt)}));
        wait.setCancelButtonText(giveUp);
        wait.setRange(0, 0);
        wait.setMinimumDuration(0);
        wait.show();
        QObject::connect(&wait, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        loop.exec();
        return !wait.wasCanceled();
    });
    InstallServerWait(texts);
}
