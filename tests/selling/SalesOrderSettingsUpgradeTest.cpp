/*
 * Checks that reloading the database converts the four "print on pre printed form" settings from
 * Boolean to integer settings with default 0. Stored 'True' or 'true' becomes 1 and 'False'
 * becomes 0, at both the general and the workplace level, while other PrintOut settings keep their
 * text. The test first puts the database back into the Boolean state, then calls LoadAgain, then
 * reads the converted rows.
 */
#include <gtest/gtest.h>

#include "tests/support/TestDatabase.h"

namespace {
// A database whose "print on pre printed form" settings are still Boolean settings.
class PrePrintedFormUpgrade : public TDatabaseTest
{
protected:
    // Drops the factory and connection before the load script runs, then opens a new connection.
    // The assertion comes last, so the fixture is reconnected even when the script fails.
    void LoadAgain()
    {
        factory.reset();
        connection.reset();
        const int exitCode =
            TTestDatabase::RunDbScript({QStringLiteral("load"), TTestDatabase::Instance().Params().database});
        connection = TTestDatabase::Instance().NewConnection();
        UseSectionTexts(nullptr);
        ASSERT_EQ(exitCode, 0);
    }
};

// A ready SQL list, substituted for %1 after IN in the statements below.
const char* const kKeys =
    "('PrintOut - delivery order - print on pre printed form', 'PrintOut - sales invoice - print on pre printed "
    "form', 'PrintOut - shipping list - print on pre printed form', 'PrintOut - sales order - print on pre printed "
    "form')";
}  // namespace

TEST_F(PrePrintedFormUpgrade, BooleanSettingsBecomeNumbersAndATrueStaysOn)
{
    AddWorkplaces({"W1", "W2"});
    Exec(QStringLiteral("UPDATE CRV_SYS_Configuration SET szDataTypeId = 'boolean', szDefaultValue = 'False' WHERE "
                        "szObjectId = 'TCommon' AND szConfigId IN %1")
             .arg(QLatin1String(kKeys)));
    // Removes the record of the sales order schema steps, so that the load runs them again on this
    // database.
    Exec("DELETE FROM CRV_SYS_SchemaStep WHERE szStepId LIKE 'SalesOrder-%'");
    Exec("DELETE FROM CRV_SYS_ConfigurationGeneral WHERE szObjectId = 'TCommon' AND szConfigId LIKE 'PrintOut - %'");
    Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = 'TCommon' AND szConfigId LIKE 'PrintOut - %'");
    Exec(
        "INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES "
        "('TCommon', 'PrintOut - sales order - print on pre printed form', 'True'), "
        "('TCommon', 'PrintOut - delivery order - print on pre printed form', 'False'), "
        "('TCommon', 'PrintOut - date format', 'True')");
    Exec(
        "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES "
        "('W2', 'TCommon', 'PrintOut - sales invoice - print on pre printed form', 'true')");

    LoadAgain();
    EXPECT_EQ(SelectText(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT(szDataTypeId, '/', szDefaultValue)) FROM "
                                        "CRV_SYS_Configuration WHERE szObjectId = 'TCommon' AND szConfigId IN %1")
                             .arg(QLatin1String(kKeys))),
              "integer/0");
    // Ordered by key: date format ('True', untouched), delivery order ('False' to 0), sales order
    // ('True' to 1). Rows with an empty value are left out.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(szValue ORDER BY szConfigId) FROM CRV_SYS_ConfigurationGeneral WHERE "
                         "szObjectId = 'TCommon' AND szConfigId LIKE 'PrintOut - %' AND szValue <> ''"),
              "True,0,1")
        << "the date format is no such setting and keeps its text";
    // The lower case 'true' stored for one workplace also becomes 1.
    EXPECT_EQ(SelectText("SELECT szValue FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId = 'W2' AND "
                         "szConfigId = 'PrintOut - sales invoice - print on pre printed form'"),
              "1");
}
