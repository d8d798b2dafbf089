/*
 * Tests the IUser manager directly against the database. It covers adding, editing and deleting
 * users, logon with expiry and logging, and salted password hashes with their history. It also
 * covers counting wrong passwords and locking, including tries made at once over separate
 * connections, access rights gathered from groups, and the list search. The fixture seeds
 * workplace WP1, employee E1 and groups CLERK and AUDIT with INSERT IGNORE, so repeated setups do
 * not fail. NewUser builds an entry that meets these references, and Rows and AllRowsOf count what
 * a user leaves in the user, password-history, info and group tables. Errors are compared by
 * message key through RaisedMessage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <thread>

#include "admin/InterfaceUser.h"
#include "admin/PasswordHash.h"
#include "framework/Sql.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/TestUsers.h"

namespace {
class User : public TAdminTest
{
protected:
    void SetUp() override
    {
        TAdminTest::SetUp();
        Exec("INSERT IGNORE INTO CRV_GEN_Workplace(szWorkplaceId, szWpName) VALUES('WP1', 'Head office')");
        // Users name existing employees only.
        Exec("INSERT IGNORE INTO CRV_EMPL_Employee(szEmployeeId, szEmployeeName) VALUES('E1', 'Employee one')");
        Exec(
            "INSERT IGNORE INTO CRV_SYS_Group(szGroupId, szDescription) VALUES('CLERK', 'Clerks'), "
            "('AUDIT', 'Auditors')");
    }
    IUser* Users() { return factory->Get<IUser>(TUserConstants::ManagerClassName()); }

    // The default expiry 9999-12-31 at midnight is what the screens show as unlimited. Each group
    // entry is keyed by the user id, so Logon below reports "ann/CLERK".
    static TEntryUser NewUser(const QString& id, const QStringList& groups, const QDate& expiry = QDate(9999, 12, 31))
    {
        TEntryUser u;
        u.szUserId = id;
        u.szName = "Name of " + id;
        u.szWorkplaceId = "WP1";
        u.szEmployeeId = "E1";
        u.dtmExpired = QDateTime(expiry, QTime(0, 0));
        for (const QString& g : groups) {
            auto group = std::make_unique<TEntryUserGroup>();
            group->Key = id;
            group->szGroupId = g;
            u.Groups.push_back(std::move(group));
        }
        return u;
    }
    qint64 Rows(const char* table, const QString& userId)
    {
        // The table name goes into the statement as given; only the user id is quoted, through
        // TSql::Text.
        return SelectCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE szUserId = ").arg(QLatin1String(table)) +
                           TSql::Text(userId).Text());
    }
    qint64 AllRowsOf(const QString& userId)
    {
        // Sum of the user's rows over all four tables, so zero means nothing of the user is left
        // anywhere.
        return Rows("CRV_SYS_User", userId) + Rows("CRV_SYS_UserPasswordHistory", userId) +
               Rows("CRV_SYS_UserInfo", userId) + Rows("CRV_SYS_UserGroup", userId);
    }
};
}  // namespace

TEST_F(User, AddedUserLogsOnAndChangesPasswordKeepingTheHistory)
{
    Users()->AddEntry(NewUser("ann", {"CLERK", "AUDIT"}), "s3cret");

    // The comparison is exact: the same password with one letter in another case is refused.
    EXPECT_TRUE(Users()->IsPasswordValid("ann", "s3cret"));
    EXPECT_FALSE(Users()->IsPasswordValid("ann", "S3cret"));
    const auto user = Users()->Logon("ann");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->szName, "Name of ann");
    // Logon fills in the workplace name from the workplace table.
    EXPECT_EQ(user->szWorkplaceName_J, "Head office");
    EXPECT_EQ(user->szEmployeeId, "E1");
    EXPECT_EQ(user->dtmExpired.date(), QDate(9999, 12, 31));
    QStringList groups;
    for (const auto& g : user->Groups)
        groups << g->Key + "/" + g->szGroupId;
    groups.sort();
    EXPECT_EQ(groups, QStringList({"ann/AUDIT", "ann/CLERK"}));

    // A change adds a history row, and the first password stops being valid.
    Users()->ChangePassword("ann", "s3cret", "n3w pass");
    EXPECT_FALSE(Users()->IsPasswordValid("ann", "s3cret"));
    EXPECT_TRUE(Users()->IsPasswordValid("ann", "n3w pass"));
    EXPECT_EQ(Rows("CRV_SYS_UserPasswordHistory", "ann"), 2);

    // A wrong old password raises, adds no row and leaves the current password in place.
    EXPECT_EQ(RaisedMessage([&] { Users()->ChangePassword("ann", "s3cret", "other"); }),
              "MessageError__InvalidOldPassword");
    EXPECT_EQ(Rows("CRV_SYS_UserPasswordHistory", "ann"), 2);
    EXPECT_TRUE(Users()->IsPasswordValid("ann", "n3w pass"));
}

// The current password is the one set last, not the row with the highest id: on a cluster each node
// hands out ids from its own offset, so the row of a later change can have a lower id.
TEST_F(User, TheLastPasswordSetCountsWhateverTheIdsOfItsRows)
{
    Users()->AddEntry(NewUser("quinn", {"CLERK"}), "first");
    Users()->ChangePassword("quinn", "first", "second");
    // Moves the oldest row, the one for "first", 100000 above the row for "second", so the highest
    // sequence number now belongs to the earlier password. "second" must still be the valid one.
    Exec(
        "UPDATE CRV_SYS_UserPasswordHistory SET intSequenceNumber = intSequenceNumber + 100000 "
        "WHERE szUserId = 'quinn' ORDER BY intSequenceNumber LIMIT 1");
    EXPECT_TRUE(Users()->IsPasswordValid("quinn", "second"));
    EXPECT_FALSE(Users()->IsPasswordValid("quinn", "first"));
    // A further change must also take "second" as the current password.
    Users()->ChangePassword("quinn", "second", "third");
    EXPECT_TRUE(Users()->IsPasswordValid("quinn", "third"));
    EXPECT_FALSE(Users()->IsPasswordValid("quinn", "second"));
    // intUserSequence numbers the user's passwords 1, 2, 3 in the order they were set, whatever
    // their sequence numbers.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(intUserSequence ORDER BY intUserSequence) FROM "
                         "CRV_SYS_UserPasswordHistory WHERE szUserId = 'quinn'"),
              "1,2,3");
}

TEST_F(User, PasswordIsStoredOnlyAsASaltedHash)
{
    Users()->AddEntry(NewUser("bea", {"CLERK"}), "same password");
    Users()->AddEntry(NewUser("bob", {"CLERK"}), "same password");
    const QString bea = SelectText("SELECT szHash FROM CRV_SYS_UserPasswordHistory WHERE szUserId = 'bea'");
    const QString bob = SelectText("SELECT szHash FROM CRV_SYS_UserPasswordHistory WHERE szUserId = 'bob'");
    // The stored form begins with its scheme name, and the clear password never appears in it.
    EXPECT_TRUE(bea.startsWith("pbkdf2-sha256$")) << bea.toStdString();
    EXPECT_FALSE(bea.contains("same password"));
    EXPECT_NE(bea, bob);  // a salt per user
    // No row holds a plain MD5 of the password.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserPasswordHistory WHERE szHash = MD5('same password')"), 0);

    // A hash of another form (an old unsalted MD5 row) never matches.
    Exec("INSERT INTO CRV_SYS_UserPasswordHistory(szUserId, szHash, dtmDate) VALUES('bob', MD5('x'), NOW())");
    EXPECT_FALSE(Users()->IsPasswordValid("bob", "x"));
}

TEST_F(User, NoPasswordReachesTheServerInAStatement)
{
    // The server's statement log, switched on for this test only.
    const QString logWas = SelectText("SELECT @@GLOBAL.general_log");
    const QString outputWas = SelectText("SELECT @@GLOBAL.log_output");
    // TABLE output sends every statement into mysql.general_log, where the counts below read it.
    Exec("SET GLOBAL log_output = 'TABLE'");
    Exec("SET GLOBAL general_log = 1");
    Users()->AddEntry(NewUser("nia", {"CLERK"}), "Pw-marker-1");
    Users()->IsPasswordValid("nia", "Pw-marker-1");
    Users()->IsPasswordValid("nia", "Pw-marker-2");
    Users()->ChangePassword("nia", "Pw-marker-1", "Pw-marker-3");
    // Logging goes back to its earlier state before the counting queries run. The output setting
    // is restored only after them, since they read the log table.
    Exec(TSql::Fill("SET GLOBAL general_log = %d", {TSql::Int(logWas.toLongLong())}));
    const qint64 statements = SelectCount("SELECT COUNT(*) FROM mysql.general_log WHERE argument LIKE '%nia%'");
    const qint64 leaks = SelectCount("SELECT COUNT(*) FROM mysql.general_log WHERE argument LIKE '%Pw-marker%'");
    Exec(TSql::Fill("SET GLOBAL log_output = %s", {TSql::Text(outputWas)}));
    // More than three statements naming nia prove the log captured the test's calls. Zero marker
    // hits then means none of the four calls put a password into a statement's text.
    EXPECT_GT(statements, 3);  // the log did record this test's statements
    EXPECT_EQ(leaks, 0);
}

TEST_F(User, PasswordHashRefusesDamagedForms)
{
    // Make builds a '$'-separated string of scheme, iteration count and two further fields; the
    // damaged forms below reuse the good third and fourth fields.
    const QString good = TPasswordHash::Make("pw", 1000);
    EXPECT_TRUE(TPasswordHash::Verify("pw", good));
    const QStringList parts = good.split('$');
    // In turn: empty, a bare word, an empty third field, zero iterations, a non-numeric count,
    // another scheme, a fifth field, and a fourth field that cannot be decoded. Each must give
    // false.
    const QString damaged[] = {"",
                               "pw",
                               "pbkdf2-sha256$1000$$" + parts[3],
                               "pbkdf2-sha256$0$" + parts[2] + "$" + parts[3],
                               "pbkdf2-sha256$x$" + parts[2] + "$" + parts[3],
                               "pbkdf2-sha1$1000$" + parts[2] + "$" + parts[3],
                               good + "$",
                               "pbkdf2-sha256$1000$" + parts[2] + "$!!!"};
    for (const QString& stored : damaged) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(TPasswordHash::Verify("pw", stored));
    }
}

TEST_F(User, EmptyPasswordLogsOnButABlankDoesNot)
{
    // An empty password is stored and accepted, but a blank is a different password.
    Users()->AddEntry(NewUser("cid", {"CLERK"}), "");
    EXPECT_TRUE(Users()->IsPasswordValid("cid", ""));
    EXPECT_FALSE(Users()->IsPasswordValid("cid", " "));
    EXPECT_FALSE(Users()->IsPasswordValid("nobody", ""));  // no history row never matches
}

TEST_F(User, FailedAddLeavesNothingBehind)
{
    // A group that does not exist makes the add throw, and no row of dan remains in any of the
    // four tables, so the add is undone as a whole.
    EXPECT_THROW(Users()->AddEntry(NewUser("dan", {"CLERK", "NO_SUCH_GROUP"}), "pw"), EDatabaseError);
    EXPECT_EQ(AllRowsOf("dan"), 0);

    Users()->AddEntry(NewUser("dan", {"CLERK"}), "pw");
    // A second add with the same id throws and keeps the first password and its single history
    // row.
    EXPECT_THROW(Users()->AddEntry(NewUser("dan", {"AUDIT"}), "other"), EDatabaseError);  // the id exists
    EXPECT_EQ(Rows("CRV_SYS_UserPasswordHistory", "dan"), 1);
    EXPECT_TRUE(Users()->IsPasswordValid("dan", "pw"));
}

TEST_F(User, DefaultUserIsNeverDeleted)
{
    Users()->AddEntry(NewUser("eve", {"CLERK"}), "pw");
    // The default flag is set directly in the table.
    Exec("UPDATE CRV_SYS_User SET isDefault = 1 WHERE szUserId = 'eve'");
    EXPECT_TRUE(Users()->IsDefaultUser("eve"));
    EXPECT_EQ(RaisedMessage([&] { Users()->DeleteEntry("eve"); }), "MessageError__DeleteFailedDefaultUser");
    // One row in each of the four tables remains after the refused delete.
    EXPECT_EQ(AllRowsOf("eve"), 4);

    Users()->AddEntry(NewUser("eva", {"CLERK"}), "pw");
    // DeleteAllEntries skips default users and removes every row of the others.
    Users()->DeleteAllEntries();
    EXPECT_TRUE(Users()->IsEntryExist("eve"));
    EXPECT_FALSE(Users()->IsEntryExist("eva"));
    EXPECT_EQ(AllRowsOf("eva"), 0);
}

TEST_F(User, DeletingAUserRemovesItsGroupsHistoryAndInfo)
{
    Users()->AddEntry(NewUser("fay", {"CLERK", "AUDIT"}), "pw");
    Users()->ChangePassword("fay", "pw", "pw2");
    // One user row, two history rows (add and change), one info row and two group rows.
    EXPECT_EQ(AllRowsOf("fay"), 1 + 2 + 1 + 2);
    Users()->DeleteEntry("fay");
    EXPECT_EQ(AllRowsOf("fay"), 0);
    // A deleted user is not reported as default.
    EXPECT_FALSE(Users()->IsDefaultUser("fay"));
}

TEST_F(User, ThreeWrongPasswordsThenTheLockHoldsByTheServerClock)
{
    Users()->AddEntry(NewUser("gus", {"CLERK"}), "pw");
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(Users()->IsPasswordValid("gus", "wrong"));
        Users()->IncrementWrongPassword("gus", Users()->GetWrongPasswordNumber("gus"), 1);
    }
    EXPECT_EQ(Users()->GetWrongPasswordNumber("gus"), 3);
    // Locks for 30 minutes. IsLocked reports the minutes left, 29 or 30 depending on where the
    // call falls within the minute, and locking resets the count to 0.
    Users()->LockEntry("gus", 30);
    qint64 minutes = -1;
    EXPECT_TRUE(Users()->IsLocked("gus", minutes));
    EXPECT_TRUE(minutes == 29 || minutes == 30) << minutes;
    EXPECT_EQ(Users()->GetWrongPasswordNumber("gus"), 0);

    // A lock that ended a minute ago by the server's clock no longer holds.
    Exec("UPDATE CRV_SYS_UserInfo SET dtmLocked = NOW() - INTERVAL 1 MINUTE WHERE szUserId = 'gus'");
    EXPECT_FALSE(Users()->IsLocked("gus", minutes));
    // An unknown user is never locked.
    EXPECT_FALSE(Users()->IsLocked("nobody", minutes));
}

TEST_F(User, WrongPasswordCountOfAnUnknownUserIsZero)
{
    EXPECT_EQ(Users()->GetWrongPasswordNumber("nobody"), 0);
    // Incrementing an unknown user writes no info row, and the count stays 0.
    Users()->IncrementWrongPassword("nobody", 0, 1);
    EXPECT_EQ(Users()->GetWrongPasswordNumber("nobody"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserInfo WHERE szUserId = 'nobody'"), 0);
}

TEST_F(User, LogonEndsARunOfWrongPasswordsAndIsRecorded)
{
    Users()->AddEntry(NewUser("hal", {"CLERK"}), "pw");
    Users()->IncrementWrongPassword("hal", 0, 2);
    // Logon resets the count of 2 to 0 and writes a log row.
    Users()->Logon("hal");
    EXPECT_EQ(Users()->GetWrongPasswordNumber("hal"), 0);
    Users()->RecordAction("hal", "FrameDataBrowserUser", "bAdd");
    Users()->Logoff("hal");
    // Log rows come in order of intLogId: Logon and Logoff with empty form and component, the
    // action with both.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(szAction, ':', szFormId, szComponentId) ORDER BY intLogId) "
                         "FROM CRV_SYS_UserLog WHERE szUserId = 'hal'"),
              "Logon:,Action:FrameDataBrowserUserbAdd,Logoff:");
}

TEST_F(User, ExpiryIsALogonRule)
{
    // Today is read from the server, since expiry is compared with the server's date.
    const QDate today = QDate::fromString(SelectText("SELECT CURRENT_DATE()"), Qt::ISODate);
    struct Case
    {
        const char* id;
        QDate expiry;
        bool logsOn;
    };
    // A user who expires today may still log on; only an expiry before today is refused.
    const Case cases[] = {
        {"exp_yesterday", today.addDays(-1), false},
        {"exp_today", today, true},
        {"exp_tomorrow", today.addDays(1), true},
        {"exp_unlimited", QDate(9999, 12, 31), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Users()->AddEntry(NewUser(c.id, {"CLERK"}, c.expiry), "pw");
        // RaisedMessage returns the error key, or an empty string when nothing is raised; the
        // EXPECT inside runs only when Logon returns.
        const QString raised = RaisedMessage([&] { EXPECT_NE(Users()->Logon(c.id), nullptr); });
        EXPECT_EQ(raised, c.logsOn ? QString() : QStringLiteral("MessageError__UserIdExpired"));
        // A refused logon writes no log row.
        EXPECT_EQ(
            SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_SYS_UserLog WHERE szUserId = %s", {TSql::Text(c.id)})),
            c.logsOn ? 1 : 0);
    }
}

TEST_F(User, LogonOfAMissingUserRaisesAndRecordsNothing)
{
    EXPECT_EQ(RaisedMessage([&] { Users()->Logon("ghost"); }), "MessageError__GetUserFailedWhenLogon");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserLog WHERE szUserId = 'ghost'"), 0);
}

TEST_F(User, UpdateReplacesGroupsAndKeepsThePassword)
{
    Users()->AddEntry(NewUser("ivy", {"CLERK"}), "pw");
    // The update carries a new group set, a new expiry and a name with a quote; no password is
    // passed.
    TEntryUser changed = NewUser("ivy", {"AUDIT"}, QDate(2030, 1, 31));
    changed.szName = "Ivy O'Neil";
    Users()->UpdateEntry(changed);
    auto user = Users()->GetEntry("ivy");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->szName, "Ivy O'Neil");
    EXPECT_EQ(user->dtmExpired.date(), QDate(2030, 1, 31));
    ASSERT_EQ(user->Groups.size(), 1u);
    EXPECT_EQ(user->Groups[0]->szGroupId, "AUDIT");
    // An update without a password keeps the stored one.
    EXPECT_TRUE(Users()->IsPasswordValid("ivy", "pw"));

    // An empty group list removes every group row of the user.
    Users()->UpdateEntry(NewUser("ivy", {}));
    EXPECT_TRUE(Users()->GetEntry("ivy")->Groups.empty());
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserGroup WHERE szUserId = 'ivy'"), 0);
}

TEST_F(User, AccessRightsAreTheUnionOfTheUsersGroups)
{
    // bOne of FormA is granted to both groups, and bThree to neither.
    Exec(
        "INSERT IGNORE INTO CRV_SYS_AccessRight VALUES('FormA', 'bOne', 'One'), ('FormA', 'bTwo', 'Two'), "
        "('FormA', 'bThree', 'Three'), ('FormB', 'bOne', 'B one')");
    Exec(
        "INSERT INTO CRV_SYS_GroupAccessRight VALUES('CLERK', 'FormA', 'bOne'), ('AUDIT', 'FormA', 'bOne'), "
        "('AUDIT', 'FormA', 'bTwo'), ('AUDIT', 'FormB', 'bOne')");
    Users()->AddEntry(NewUser("jon", {"CLERK", "AUDIT"}), "pw");
    Users()->AddEntry(NewUser("kim", {}), "pw");

    const auto rights = Users()->GetAccessRights("jon", "FormA");
    ASSERT_NE(rights, nullptr);
    QStringList lines;
    for (const auto& r : *rights)
        lines << r->szFormId + r->szAccessRightId + "=" + r->szAccessRightName;
    lines.sort();
    // jon gets bOne and bTwo of FormA, with bOne once although both groups grant it.
    EXPECT_EQ(lines, QStringList({"FormAbOne=One", "FormAbTwo=Two"}));

    const auto all = Users()->GetAccessRights("jon", "");
    ASSERT_NE(all, nullptr);
    // An empty form id means every form: FormA bOne and bTwo plus FormB bOne.
    EXPECT_EQ(all->size(), 3u);
    // A form with no rights, and a user with no groups, give null rather than an empty list.
    EXPECT_EQ(Users()->GetAccessRights("jon", "FormC"), nullptr);
    EXPECT_EQ(Users()->GetAccessRights("kim", "FormA"), nullptr);

    // The one-statement read of the window bases gives the same answers.
    auto linesOf = [](const std::unique_ptr<TGroupAccessRightList>& list) {
        QStringList out;
        if (list)
            for (const auto& r : *list)
                out << r->szFormId + r->szAccessRightId + "=" + r->szAccessRightName;
        out.sort();
        return out;
    };
    // 3 users by 4 forms give 12 combinations, including an unknown user and the empty form id,
    // which must agree on null and on content.
    for (const char* user : {"jon", "kim", "nobody"}) {
        for (const char* form : {"FormA", "FormB", "FormC", ""}) {
            SCOPED_TRACE(std::string(user) + "/" + form);
            const auto stepwise = Users()->GetAccessRights(user, form);
            const auto joined = Users()->GetFormAccessRights(user, form);
            EXPECT_EQ(joined == nullptr, stepwise == nullptr);
            EXPECT_EQ(linesOf(joined), linesOf(stepwise));
        }
    }
}

TEST_F(User, ListSearchesIdNameAndWorkplaceName)
{
    Users()->AddEntry(NewUser("lea", {"CLERK"}), "pw");
    TQuery list;
    // The keyword "Head off" matches part of lea's workplace name.
    Users()->PrepareDataBrowser(list, TBrowseFilter().SetKeyword("Head off"));
    EXPECT_TRUE(list.Locate("szUserId", "lea"));
    EXPECT_EQ(list.FieldByName("szWorkplaceName_J").AsString(), "Head office");
    Users()->PrepareDataBrowser(list, TBrowseFilter().SetKeyword("no such user"));
    EXPECT_TRUE(list.Eof());
}

TEST_F(User, IdsWithQuotesRoundTrip)
{
    // Both the id and the password contain quotes.
    Users()->AddEntry(NewUser("o'hara", {"CLERK"}), "it's");
    EXPECT_TRUE(Users()->IsEntryExist("o'hara"));
    EXPECT_TRUE(Users()->IsPasswordValid("o'hara", "it's"));
    EXPECT_EQ(Users()->GetEntry("o'hara")->Groups.size(), 1u);
}

TEST_F(User, TestSupportAddsAnAdministratorWhoHasEveryRight)
{
    AddTestUser(*factory, "admin", "Adm1n!");
    currentUser = LogOnTestUser(*factory, "admin");
    ASSERT_NE(currentUser, nullptr);
    const auto rights = Users()->GetAccessRights("admin", "");
    ASSERT_NE(rights, nullptr);
    // The admin holds exactly as many rights as ADMINISTRATOR has rows in
    // CRV_SYS_GroupAccessRight.
    EXPECT_EQ(static_cast<qint64>(rights->size()),
              SelectCount("SELECT COUNT(*) FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR'"));
}

TEST_F(User, APasswordWithOuterBlanksIsRefusedSinceTheLogonCouldNeverMatchIt)
{
    Users()->AddEntry(NewUser("ray", {"CLERK"}), "old");
    // Leading or trailing blanks, a tab included, are refused by both ChangePassword and AddEntry
    // before anything is written.
    for (const char* bad : {" pw 9 ", "pw9 ", " pw9", "\tpw9"}) {
        EXPECT_EQ(RaisedMessage([&] { Users()->ChangePassword("ray", "old", bad); }),
                  "MessageError__PasswordHasOuterBlanks")
            << bad;
        EXPECT_EQ(RaisedMessage([&] { Users()->AddEntry(NewUser("rex", {"CLERK"}), bad); }),
                  "MessageError__PasswordHasOuterBlanks")
            << bad;
    }
    EXPECT_TRUE(Users()->IsPasswordValid("ray", "old"));
    EXPECT_EQ(Rows("CRV_SYS_UserPasswordHistory", "ray"), 1);
    EXPECT_EQ(AllRowsOf("rex"), 0);
    // blanks inside are part of the password
    Users()->ChangePassword("ray", "old", "pw 9");
    EXPECT_TRUE(Users()->IsPasswordValid("ray", "pw 9"));
}

TEST_F(User, TheLastMemberOfADefaultGroupIsNeverDeleted)
{
    // Removing every user first leaves these three as the only members of ADMINISTRATOR and CLERK.
    Exec("DELETE FROM CRV_SYS_User");
    Users()->AddEntry(NewUser("root1", {"ADMINISTRATOR", "CLERK"}), "pw");
    Users()->AddEntry(NewUser("root2", {"ADMINISTRATOR"}), "pw");
    Users()->AddEntry(NewUser("clerk1", {"CLERK"}), "pw");

    Users()->DeleteEntry("root1");  // another administrator stays
    // root2 is now the only administrator.
    EXPECT_EQ(RaisedMessage([&] { Users()->DeleteEntry("root2"); }), "MessageError__DeleteFailedLastAdministrator");
    // Its four rows stay: user, history, info and its one group.
    EXPECT_EQ(AllRowsOf("root2"), 4);
    Users()->DeleteEntry("clerk1");  // the last clerk: not a default group
    EXPECT_FALSE(Users()->IsEntryExist("clerk1"));
}

// Wrong passwords typed at the same moment on ten machines: each reads the count before any of
// them writes it. Every try counts, so the one that reaches three locks the user.
TEST_F(User, WrongPasswordsTypedAtTheSameMomentAllCountAndLock)
{
    Users()->AddEntry(NewUser("zed", {"CLERK"}), "right");
    constexpr int kMachines = 10;
    // The barrier holds every thread until all ten have checked the password and read the count,
    // so every read sees 0.
    std::barrier readAll(kMachines);
    std::vector<int> seen(kMachines);
    std::vector<std::string> failures(kMachines);
    std::vector<std::thread> machines;
    for (int i = 0; i < kMachines; ++i)
        machines.emplace_back([&, i] {
            try {
                // Each thread uses its own connection and factory, like a separate machine, with
                // no user signed on there.
                auto connection = TTestDatabase::Instance().NewConnection();
                TManagerEnvironment environment;
                environment.connection = connection.get();
                environment.currentUser = [] { return static_cast<const TEntryUser*>(nullptr); };
                TFactoryObject machine(std::move(environment));
                IUser* users = machine.Get<IUser>(TUserConstants::ManagerClassName());
                const bool valid = users->IsPasswordValid("zed", "wrong");
                const int read = users->GetWrongPasswordNumber("zed");
                readAll.arrive_and_wait();
                if (!valid) {
                    // Every thread passes the 0 it read. The test passes only if the increments
                    // still add up in the stored count, so that at least one thread sees 3 or more
                    // and locks.
                    users->IncrementWrongPassword("zed", read, 1);
                    seen[i] = users->GetWrongPasswordNumber("zed");
                    if (seen[i] >= 3)
                        users->LockEntry("zed", 30);
                }
            } catch (const std::exception& e) {
                // Exceptions are caught because one leaving a std::thread would end the process;
                // the texts are checked after the join.
                failures[i] = e.what();
            }
        });
    for (auto& m : machines)
        m.join();
    for (const auto& f : failures)
        EXPECT_EQ(f, "");
    // Sorting puts the highest count seen last.
    std::sort(seen.begin(), seen.end());
    EXPECT_GE(seen.back(), 3) << "no try saw the limit";
    qint64 minutes = 0;
    EXPECT_TRUE(Users()->IsLocked("zed", minutes));
}

// Ten machines try wrong passwords for one user at the same moment. Each try is counted before its
// password is checked, in the statement that tells whether the user is locked: the third locks,
// and no later try gets its password checked whatever the timing.
TEST_F(User, TenTriesAtOnceCheckAtMostThreePasswordsAndTheRightOneIsThenRefused)
{
    Users()->AddEntry(NewUser("yve", {"CLERK"}), "right");
    constexpr int kMachines = 10;
    // The barrier makes all ten tries start together.
    std::barrier ready(kMachines);
    std::vector<TLogonTry> results(kMachines, TLogonTry::Accepted);
    std::vector<std::string> failures(kMachines);
    std::vector<std::thread> machines;
    for (int i = 0; i < kMachines; ++i)
        machines.emplace_back([&, i] {
            try {
                auto connection = TTestDatabase::Instance().NewConnection();
                TManagerEnvironment environment;
                environment.connection = connection.get();
                environment.currentUser = [] { return static_cast<const TEntryUser*>(nullptr); };
                TFactoryObject machine(std::move(environment));
                IUser* users = machine.Get<IUser>(TUserConstants::ManagerClassName());
                ready.arrive_and_wait();
                qint64 minutes = 0;
                // Each try uses a different wrong password, with a limit of 3 and a lock of 30
                // minutes.
                results[i] = users->TryLogon("yve", "wrong " + QString::number(i), 3, 30, minutes);
            } catch (const std::exception& e) {
                failures[i] = e.what();
            }
        });
    for (auto& m : machines)
        m.join();
    for (const auto& f : failures)
        EXPECT_EQ(f, "");
    const auto count = [&](TLogonTry kind) { return std::count(results.begin(), results.end(), kind); };
    // Whatever the timing, two tries are checked and refused, the third locks, and the remaining
    // seven are refused without a check.
    EXPECT_EQ(count(TLogonTry::Accepted), 0);
    EXPECT_EQ(count(TLogonTry::WrongPassword), 2) << "the first two tries had their passwords checked";
    EXPECT_EQ(count(TLogonTry::LockedNow), 1) << "the third locked";
    EXPECT_EQ(count(TLogonTry::Locked), kMachines - 3) << "the others were refused unchecked";
    qint64 minutes = 0;
    EXPECT_TRUE(Users()->IsLocked("yve", minutes));
    EXPECT_GE(minutes, 29);
    // Even the right password is refused while the lock lasts, and such refused tries are not
    // counted.
    EXPECT_EQ(Users()->TryLogon("yve", "right", 3, 30, minutes), TLogonTry::Locked);
    EXPECT_EQ(Users()->GetWrongPasswordNumber("yve"), 0) << "no try counts while the lock lasts";
}

// The try that reaches the limit locks before its password is checked; when the password is
// right, that lock is lifted again. An unknown user is never counted or locked.
TEST_F(User, ATryThatReachesTheLimitWithTheRightPasswordLogsOnAndLeavesNoLock)
{
    Users()->AddEntry(NewUser("amy", {"CLERK"}), "right");
    qint64 minutes = 0;
    EXPECT_EQ(Users()->TryLogon("amy", "wrong", 3, 30, minutes), TLogonTry::WrongPassword);
    EXPECT_EQ(Users()->TryLogon("amy", "wrong", 3, 30, minutes), TLogonTry::WrongPassword);
    EXPECT_EQ(Users()->GetWrongPasswordNumber("amy"), 2);
    // The third try reaches the limit but has the right password, so it is accepted and the lock
    // it set is lifted.
    EXPECT_EQ(Users()->TryLogon("amy", "right", 3, 30, minutes), TLogonTry::Accepted);
    EXPECT_FALSE(Users()->IsLocked("amy", minutes));
    // Logon clears the two counted tries.
    Users()->Logon("amy");
    EXPECT_EQ(Users()->GetWrongPasswordNumber("amy"), 0);
    EXPECT_EQ(Users()->TryLogon("amy", "right", 3, 30, minutes), TLogonTry::Accepted);

    // Four tries for an unknown user, one past the limit, all report a wrong password, and no info
    // row is made.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Users()->TryLogon("nobody", "x", 3, 30, minutes), TLogonTry::WrongPassword);
    EXPECT_FALSE(Users()->IsLocked("nobody", minutes));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserInfo WHERE szUserId = 'nobody'"), 0);
}
