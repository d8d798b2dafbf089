/*
 * Hooks a fetch-progress callback onto a connection. Once a load has lasted showAfterMs, the
 * callback shows an application-modal busy window with the row count and a cancel button. Its
 * timer and window live in state shared by every call; a finished call closes the window and
 * resets the timer for the next load.
 */
#include "ui/LoadProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProgressDialog>
#include <memory>

#include "framework/DbConnection.h"
#include "framework/NameValueList.h"
#include "ui/LanguageCaptions.h"

void InstallLoadProgress(TDbConnection& connection, const TNameValueList& texts, int showAfterMs)
{
    struct TState
    {
        QElapsedTimer clock;
        std::unique_ptr<QProgressDialog> window;
    };
    auto state = std::make_shared<TState>();
    const QString message = texts.Value(QStringLiteral("Message__LoadingList"));
    const QString cancel = texts.Value(QStringLiteral("Caption__CancelLoading"));
    connection.SetFetchProgress([state, message, cancel, showAfterMs](qint64 rows, bool finished) {
        if (finished) {
            state->window.reset();
            state->clock.invalidate();
            return true;
        }
        // The first call of a load starts the clock; with showAfterMs 500, calls in the first 500
        // ms return true without a window.
        if (!state->clock.isValid())
            state->clock.start();
        if (!state->window && state->clock.elapsed() >= showAfterMs) {
            state->window = std::make_unique<QProgressDialog>();
            state->window->setObjectName(QStringLiteral("FormLoadProgress"));
            state->window->setWindowModality(Qt::ApplicationModal);  // no other statement while rows arrive
            state->window->setCancelButtonText(cancel);
            state->window->setRange(0, 0);
            state->window->setMinimumDuration(0);
            state->window->show();
        }
        if (!state->window)
            return true;
        state->window->setLabelText(FormatText(message, {QLocale().toString(rows)}));
        // Lets the window paint and a Cancel click register; a false result asks the connection to
        // stop.
        QCoreApplication::processEvents();
        return !state->window->wasCanceled();
    });
}
