#include <gtest/gtest.h>

#include <functional>

#include "framework/ServerWait.h"
#include "tests/cash/CashDocumentsFixture.h"
#include "tests/support/CommitKill.h"
#include "tests/support/Raised.h"

namespace {
const QString kMaybeSaved =
    "The connection to the database was lost while the changes of this operation were being saved. The server may "
    "have saved them: look them up before you enter them again.";
}  // namespace

// The session of a save is killed at its commit, as an administrator or a failing server would end it.
class CommitLost : public CashDocuments
{
protected:
    void TearDown() override
    {
        kill.reset();
        CashDocuments::TearDown();
    }

    // Returns the message the save raised ("" for none); checks that it was raised as a lost commit.
    QString SaveKilledAtCommit(const std::function<void()>& save, bool releaseFirst)
    {
        if (!kill)
            kill = std::make_unique<TCommitKill>([this](const QString& sql) { return Ask(sql); });
        bool outcomeUnknown = false;
        const QString message = kill->Run(
            [&] {
                try {
                    save();
                } catch (const ESaveOutcomeUnknown&) {
                    outcomeUnknown = true;
                    throw;
                }
            },
            releaseFirst);
        EXPECT_EQ(outcomeUnknown, !message.isEmpty()) << message.toStdString();
        return message;
    }

    QString Ask(const QString& sql) { return cashOut->OpenQuery(sql)->Fields(0).AsString(); }

    std::unique_ptr<TCommitKill> kill;
};

TEST_F(CommitLost, TheMessageNeverSaysNotSavedForADocumentThatWasSaved)
{
    struct TKind
    {
        const char* name;
        std::function<void(int run)> save;
        std::function<QString(int run)> stored;  // how many of it the database holds
    };
    const TKind kinds[] = {
        {"cash-out",
         [&](int run) {
             TEntryCashOut e = Document("CO-" + QString::number(run), "10", "CLEARED");
             cashOut->AddEntry(e, false);
         },
         [&](int run) {
             return Ask("SELECT COUNT(*) FROM CRV_CASH_CashOut WHERE szCashOutId = 'CO-" + QString::number(run) + "'");
         }},
        {"cash-in",
         [&](int run) {
             TEntryCashIn e = Receipt("10", 15600, "CI-" + QString::number(run));
             cashIn->AddEntry(e, false);
         },
         [&](int run) {
             return Ask("SELECT COUNT(*) FROM CRV_CASH_CashIn WHERE szCashInId = 'CI-" + QString::number(run) + "'");
         }},
        {"transfer",
         [&](int run) {
             TEntryCashTransfer e = Transfer("10", 15600);
             e.szNote = "Run " + QString::number(run);
             transfers->AddEntry(e);
         },
         [&](int run) {
             return Ask("SELECT COUNT(*) FROM CRV_CASH_CashTransfer WHERE szNote = 'Run " + QString::number(run) + "'");
         }},
        {"journal",
         [&](int run) {
             auto j = Journal(QDate(2025, 5, 6), "GJ", {{"1407", A("10"), A("0")}, {"3110", A("0"), A("10")}});
             j.Items[0]->szAnnotation = "Run " + QString::number(run);
             journals->AddEntry(j, "clerk");
         },
         [&](int run) {
             return Ask("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szAnnotation = 'Run " + QString::number(run) +
                        "'");
         }},
    };
    struct Moment
    {
        const char* name;
        bool releaseFirst;
    };
    // While the commit waits the server has not taken it: the session goes with it. Released first,
    // the commit may be taken before the session goes, and its answer lost with it.
    const Moment moments[] = {{"killed while the commit waits", false}, {"killed as the commit goes through", true}};
    int run = 0;
    for (const TKind& d : kinds) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(std::string(d.name) + ", " + m.name);
            ++run;
            const QString message = SaveKilledAtCommit([&] { d.save(run); }, m.releaseFirst);
            const QString stored = d.stored(run);
            if (stored != "0") {
                EXPECT_FALSE(message.contains("not saved")) << message.toStdString();
            }
            // Whatever the server did, a lost answer to a commit is told as such.
            if (!message.isEmpty()) {
                EXPECT_EQ(message, kMaybeSaved);
            }
            // Held at the commit and killed, the save is lost and told as maybe saved. On a busy
            // server the commit can still slip through first; then it is saved and says nothing else.
            if (!m.releaseFirst && stored == "0") {
                EXPECT_EQ(message, kMaybeSaved);
            }
            // The next save works on a new session.
            EXPECT_EQ(RaisedMessage([&] { d.save(1000 + run); }), "");
            EXPECT_EQ(d.stored(1000 + run), "1");
        }
    }
}
