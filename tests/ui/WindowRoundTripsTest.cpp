#include <gtest/gtest.h>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/SessionFacts.h"
#include "reference/Frame_DataBrowserWorkplace.h"
#include "tests/support/WindowTest.h"

namespace {
// Counts the statements the program's connection sends. Each costs a ping and the statement
// itself, two round trips, which a slow branch link turns into a visible wait per window.
class WindowRoundTrips : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        AddWorkplaces({"WP1"});
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        Exec("DELETE FROM CRV_GEN_Currency WHERE szCurrencyId = 'TRT'");
        Exec("INSERT INTO CRV_GEN_Currency(szCurrencyId, szCurrencyName, szSymbol) VALUES('TRT', 'Test', 'T$')");
        LogOn("clerk", "WP1");
        Config()->UpdateConfig("TCurrency", "WP1", "Base currency id", "TRT");
    }
    IConfiguration* Config() { return dm->Factory->Get<IConfiguration>("TConfiguration"); }
    qint64 Questions()
    {
        return dm->DatabaseConnection.Open("SHOW SESSION STATUS LIKE 'Questions'")->FieldByName("Value").AsInt64();
    }
    // The statements `work` sends, without those of the counting itself.
    template <typename F>
    qint64 StatementsOf(F&& work)
    {
        const qint64 first = Questions();
        const qint64 overhead = Questions() - first;
        const qint64 before = Questions();
        work();
        return Questions() - before - overhead;
    }
};
}  // namespace

TEST_F(WindowRoundTrips, AListFrameOpensInAHandfulOfStatements)
{
    // The managers exist already, as they do once the first window of a session has opened.
    {
        TFrameDataBrowserWorkplace warmUp;
    }
    // What the bases read about the session is read afresh, as at the first open after a log-on.
    SessionFactsChanged();
    std::unique_ptr<TFrameDataBrowserWorkplace> frame;
    const qint64 statements = StatementsOf([&] { frame = std::make_unique<TFrameDataBrowserWorkplace>(); });
    // rights, settings, base currency (the window base); financial year, workplaces, the user's
    // workplace name (the list frame)
    EXPECT_LE(statements, 6);
    EXPECT_GE(statements, 3);
    // what the base read in those few statements is all there
    EXPECT_TRUE(frame->AccessRights.Contains("FrameDataBrowserWorkplacebAdd"));
    ASSERT_NE(frame->BaseCurrency, nullptr);
    EXPECT_EQ(frame->BaseCurrency->szSymbol, "T$");
    EXPECT_GT(frame->FormatNumber.intCurrencyDecimalPlaces, 0);
    // the next open finds them kept, and asks only whether they still stand
    std::unique_ptr<TFrameDataBrowserWorkplace> second;
    EXPECT_EQ(StatementsOf([&] { second = std::make_unique<TFrameDataBrowserWorkplace>(); }), 1);
    EXPECT_TRUE(second->AccessRights.Contains("FrameDataBrowserWorkplacebAdd"));
    ASSERT_NE(second->BaseCurrency, nullptr);
    EXPECT_EQ(second->BaseCurrency->szSymbol, "T$");
}
