#include "ui/ReconnectWait.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include "framework/DbConnection.h"
#include "framework/NameValueList.h"
#include "ui/LanguageCaptions.h"

void InstallReconnectWait(TDbConnection& connection, const TNameValueList& texts)
{
    const QString message = texts.Value(QStringLiteral("Message__ReconnectingToDatabase"));
    const QString giveUp = texts.Value(QStringLiteral("Caption__GiveUpReconnecting"));
    connection.SetReconnectWaiter([message, giveUp](int attempt, int waitMs) {
        // The first wait is the usual one before a connection opens; the window comes when that
        // attempt has failed.
        if (attempt == 1) {
            QThread::msleep(static_cast<unsigned long>(waitMs));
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
        QEventLoop loop;
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        QObject::connect(&wait, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        loop.exec();
        return !wait.wasCanceled();
    });
}
