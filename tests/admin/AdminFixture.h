#pragma once

#include <QStringList>

#include "framework/FactoryObject.h"
#include "framework/NameValueList.h"
#include "tests/support/TestDatabase.h"

// A database test whose managers read each message key as its own text, so that a test can
// tell which message an operation raised.
class TAdminTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        TManagerEnvironment environment;
        environment.connection = connection.get();
        environment.currentUser = [this] { return currentUser.get(); };
        environment.sectionTexts = [](const QString&) {
            TNameValueList texts;
            for (const char* key : {"MessageError__InvalidOldPassword", "MessageError__GetUserFailedWhenLogon",
                                    "MessageError__DeleteFailedDefaultUser", "MessageError__UserIdExpired",
                                    "MessageError__DeleteFailedDefaultGroup"})
                texts.Add(QString::fromLatin1(key), QString::fromLatin1(key));
            return texts;
        };
        factory = std::make_unique<TFactoryObject>(std::move(environment));
    }

    // Runs a statement on the test's connection and commits it (test data set up behind the managers).
    void Exec(const QString& sql)
    {
        connection->ExecSQL(sql);
        connection->Commit();
    }
};

// The message of the EAppError the call raises; "" when it raises none.
template <typename F>
QString RaisedMessage(F&& call)
{
    try {
        call();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}
