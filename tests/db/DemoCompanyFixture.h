/*
 * Gives each test its own scratch database loaded by the demo script, a connection to it, and an
 * object factory whose environment holds that connection and a fixed admin user of workplace HO.
 * Every helper read ends with a rollback, so reads leave no transaction open. FinancialYear and
 * Today pick a date inside the ledger's configured year, and ClassTotals splits the balance
 * sheet's first level into class 1 and everything else. TearDown releases the factory before it
 * rolls back and disconnects.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "framework/DbConnection.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/Query.h"
#include "framework/Sql.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/TestDatabase.h"

// A database loaded as scripts/run loads a new installation: the schema, then the demo company.
class TDemoCompanyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion here skips the test body, but TearDown still runs, possibly with
        // connection still null.
        ASSERT_TRUE(demo.Created());
        ASSERT_EQ(TTestDatabase::RunDbScript({QStringLiteral("demo"), demo.Name()}), 0);
        TConnectionParams params = TTestDatabase::Instance().Params();
        // Same server settings as the shared test database, only pointed at the scratch one.
        params.database = demo.Name();
        connection = std::make_unique<TDbConnection>();
        connection->SetParams(params);
        connection->Connect();
        user.szUserId = QStringLiteral("admin");
        user.szWorkplaceId = QStringLiteral("HO");
        TManagerEnvironment environment;
        environment.connection = connection.get();
        // The lambda returns the fixture's own user, so it stays valid only while the fixture
        // lives; TearDown releases the factory first.
        environment.currentUser = [this] { return &user; };
        factory = std::make_unique<TFactoryObject>(std::move(environment));
    }
    void TearDown() override
    {
        factory.reset();
        if (connection && connection->Connected()) {
            connection->Rollback();
            connection->Disconnect();
        }
    }

    QString SelectText(const QString& sql)
    {
        auto q = connection->Open(sql);
        const QString text = q->Eof() ? QString() : q->Fields(0).AsString();
        connection->Rollback();
        return text;
    }
    int FinancialYear()
    {
        // The workplace's own value wins over the default; an empty or non-numeric result gives 0.
        return SelectText(
                   "SELECT COALESCE((SELECT szValue FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId = 'HO' "
                   "AND szObjectId = 'TLedger' AND szConfigId = 'Ledger - financial year'), (SELECT szDefaultValue "
                   "FROM CRV_SYS_Configuration WHERE szObjectId = 'TLedger' AND szConfigId = 'Ledger - financial "
                   "year'))")
            .toInt();
    }
    // A date of the financial year the demo's books are open for.
    QDateTime Today()
    {
        QDate date = QDate::currentDate();
        if (date.year() != FinancialYear())
            date = QDate(FinancialYear(), 6, 1);
        return QDateTime(date, QTime(0, 0));
    }

    // The balance sheet's totals of class 1 and class 2, from its first level.
    std::pair<TAmount, TAmount> ClassTotals()
    {
        TMemTable sheet;
        factory->Get<ILedger>(TLedgerConstants::ManagerClassName())
            ->PrepareDataReportBalanceSheet(sheet, QStringLiteral("HO"), QString(), QString(), QString(), 0, 1);
        TAmount assets;
        TAmount liabilities;
        for (sheet.First(); !sheet.Eof(); sheet.Next()) {
            const QString id = sheet.FieldByName("szAccountId").AsString();
            (id.startsWith('1') ? assets : liabilities) += sheet.FieldByName("decBalance").AsAmount();
        }
        connection->Rollback();
        return {assets, liabilities};
    }

    TScratchDatabase demo{QStringLiteral("demo")};
    std::unique_ptr<TDbConnection> connection;
    std::unique_ptr<TFactoryObject> factory;
    TEntryUser user;
};
