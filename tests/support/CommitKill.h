#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>

#include "framework/DbConnection.h"
#include "framework/ServerWait.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

// Ends the session of a save at its commit from a second connection, as an administrator or a
// failing server would. The commit is held first (a backup stage that blocks commits), so that the
// kill finds it under way; the save's statements before it run freely.
class TCommitKill
{
public:
    // `ask` reads one value on the saving session (through a manager, so that a session killed
    // after its commit answered is found gone and opened again, as the program would).
    explicit TCommitKill(std::function<QString(const QString&)> ask)
        : fAsk(std::move(ask)), fAdmin(TTestDatabase::Instance().NewConnection())
    {
    }
    ~TCommitKill()
    {
        SetServerWait({});
        Release();
    }

    // Runs the save with its commit held; when the commit waits, the session is killed. With
    // `releaseFirst` the commit is let through just before, so it may be taken and its answer lost.
    // Returns the message the save raised ("" for none).
    QString Run(const std::function<void()>& save, bool releaseFirst)
    {
        const QString id = fAsk("SELECT CONNECTION_ID()");
        bool armed = false, killed = false, inside = false;
        SetServerWait([&](qint64, bool finished) {
            // Only the save's own waits: the second connection's statements wait too.
            if (finished || !armed || killed || inside)
                return true;
            inside = true;
            // Only the commit waits here; any other slow statement goes on.
            const bool committing =
                fAdmin
                    ->Open("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = " + id +
                           " AND INFO = 'COMMIT'")
                    ->FieldByName("n")
                    .AsInteger() == 1;
            fAdmin->Rollback();
            if (committing) {
                if (releaseFirst)
                    Release();
                fAdmin->ExecSQL("KILL CONNECTION " + id);
                Release();
                killed = true;
            }
            inside = false;
            return true;
        });
        fAdmin->ExecSQL("BACKUP STAGE START");
        fHolding = true;
        fAdmin->ExecSQL("BACKUP STAGE BLOCK_COMMIT");
        armed = true;
        const QString message = RaisedMessage(save);
        armed = false;
        SetServerWait({});
        Release();
        EXPECT_TRUE(killed) << "the commit did not wait";
        return message;
    }

private:
    // Lets commits through again.
    void Release()
    {
        if (fHolding && fAdmin && fAdmin->Connected())
            fAdmin->ExecSQL("BACKUP STAGE END");
        fHolding = false;
    }

    std::function<QString(const QString&)> fAsk;
    std::unique_ptr<TDbConnection> fAdmin;
    bool fHolding = false;
};
