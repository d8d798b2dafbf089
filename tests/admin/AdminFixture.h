#pragma once

#include <QStringList>

#include "framework/FactoryObject.h"
#include "framework/NameValueList.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

// A database test whose managers read each message key as its own text, so that a test can
// tell which message an operation raised.
class TAdminTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        UseSectionTexts([](const QString&) {
            TNameValueList texts;
            for (const char* key :
                 {"MessageError__InvalidOldPassword", "MessageError__GetUserFailedWhenLogon",
                  "MessageError__DeleteFailedDefaultUser", "MessageError__UserIdExpired",
                  "MessageError__DeleteFailedDefaultGroup", "MessageError__DeleteFailedLastAdministrator",
                  "MessageError__PasswordHasOuterBlanks"})
                texts.Add(QString::fromLatin1(key), QString::fromLatin1(key));
            return texts;
        });
    }
};
