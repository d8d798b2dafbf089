#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

#include "framework/DataModule.h"
#include "tests/support/TestDatabase.h"

// A window test: a data module over this binary's database, its own configuration home and a
// language file of the test's own ("Test.lang", written with WriteLanguage). LogOn sets the
// current user the way the log-on dialog does; windows created afterwards see that user.
class TWindowTest : public TDatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void WriteLanguage(const QByteArray& text);
    // The language file the program ships (languages/English.lang) as the test's language.
    void WriteShippedLanguage();
    // Makes the user current and frees the managers, so that the next ones carry that user.
    void LogOn(const QString& userId, const QString& workplaceId);
    void LogOff();

    std::unique_ptr<TdmApp> dm;
    QTemporaryDir home;

private:
    QByteArray fOldHome;
};
