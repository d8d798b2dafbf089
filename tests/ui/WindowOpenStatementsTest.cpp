#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <iostream>
#include <memory>

#include "cash/Dialog_EditCashOut.h"
#include "framework/StatementCount.h"
#include "tests/cash/CashScreensFixture.h"
#include "ui/WindowRegistry.h"

namespace {
// What one open of a window sent: the statements' texts, in order.
struct TOpenCost
{
    QStringList texts;
    QStringList Repeated() const
    {
        QStringList repeated;
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (texts.indexOf(texts[i]) < i && !repeated.contains(texts[i]))
                repeated << texts[i];
        return repeated;
    }
};

// Records the statements sent while it lives.
class TStatementRecorder
{
public:
    TStatementRecorder() { RecordStatementTexts(&fTexts); }
    ~TStatementRecorder() { RecordStatementTexts(nullptr); }
    QStringList Texts() const { return fTexts; }

private:
    QStringList fTexts;
};
}  // namespace

// Over a branch's slow line every statement a window sends when it opens is a wait the user sees:
// the windows most used open in a handful, and none asks the server the same thing twice.
class WindowOpenStatements : public TCashScreenTest
{
protected:
    // Opens the window as the main window does (or, for a dialog, as its list does), shows it and
    // lets it settle; closes it again.
    TOpenCost Open(const std::function<QWidget*()>& create)
    {
        TOpenCost cost;
        std::unique_ptr<QWidget> window;
        {
            TStatementRecorder recorder;
            const qint64 before = StatementsSent();
            window.reset(create());
            if (window) {
                window->show();
                QApplication::processEvents();
            }
            cost.texts = recorder.Texts();
            EXPECT_EQ(StatementsSent() - before, cost.texts.size());
        }
        return cost;
    }
    static std::function<QWidget*()> Frame(const char* className)
    {
        return [className]() -> QWidget* {
            const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(className));
            EXPECT_TRUE(create) << className;
            return create ? create() : nullptr;
        };
    }
    // A stored payment from 1112 with two lines on 6105; its key.
    QString StorePayment()
    {
        Layer("1112", "15500", "500");
        TDialogEditCashOut d(QString(), "Add", 0);
        Show(&d);
        PickAccount(d.edCashAccount, "1112");
        Type(d.edPayeeName, "Ms O'Hara");
        Leave(d.edPayeeName, d.edAnnotation);
        TypeLine(d, "6105", "Fees", "75.50");
        TypeLine(d, "6105", "Travel", "24.50");
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        return SelectText("SELECT MAX(intTransactionId) FROM CRV_CASH_CashOut");
    }
};

TEST_F(WindowOpenStatements, TheMostUsedWindowsOpenInAFewStatementsAndNoneTwice)
{
    const QString payment = StorePayment();
    ASSERT_FALSE(payment.isEmpty());
    struct TCase
    {
        const char* window;
        std::function<QWidget*()> create;
        int limit;
    };
    const std::vector<TCase> cases = {
        {"journal list", Frame("TFrameWrapperJournalizing"), 5},
        {"cash-out list", Frame("TFrameDataBrowserCashOut"), 5},
        {"chart of accounts", Frame("TFrameWrapperChartOfAccount"), 5},
        {"bank reconciliation", Frame("TFrameDataBrowserBankReconciliation"), 5},
        // the months and the chart's level range come in one read
        {"balance sheet", Frame("TFrameReportBalanceSheet"), 5},
        // the form's settings come with the bases' ones; the currency, its symbol and the lines'
        // names with the document
        {"cash-out dialog, edit", [payment]() -> QWidget* { return new TDialogEditCashOut(payment, "Edit", 1); }, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.window);
        Open(c.create);
        const TOpenCost cost = Open(c.create);
        std::cout << c.window << ": " << cost.texts.size() << " statements\n";
        EXPECT_LE(cost.texts.size(), c.limit) << cost.texts.join("\n").toStdString();
        EXPECT_TRUE(cost.Repeated().isEmpty()) << cost.Repeated().join("\n").toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(WindowOpenStatements, AWrittenSettingShowsAtTheNextOpenARightTakenElsewhereAtTheNextLogOn)
{
    // What a window reads about the user is kept for the session: a setting this program writes
    // shows at the next open; a right another workstation takes away, from the next log-on.
    auto open = [] {
        std::unique_ptr<QWidget> frame(TWindowRegistry::FindFrame("TFrameDataBrowserCashOut")());
        auto* base = dynamic_cast<TAncestorBase*>(frame.get());
        EXPECT_NE(base, nullptr);
        const bool canAdd = base && !base->AccessRights.Value("FrameDataBrowserCashOutbAdd").isEmpty();
        const QString symbol = base && base->BaseCurrency ? base->BaseCurrency->szSymbol : QString();
        return std::make_pair(canAdd, symbol);
    };
    EXPECT_EQ(open(), std::make_pair(true, QString("Rp")));

    Exec(
        "DELETE r FROM CRV_SYS_GroupAccessRight r INNER JOIN CRV_SYS_UserGroup g ON g.szGroupId = r.szGroupId "
        "WHERE g.szUserId = 'clerk' AND r.szFormId = 'FrameDataBrowserCashOut' AND r.szAccessRightId = 'bAdd'");
    EXPECT_EQ(open(), std::make_pair(true, QString("Rp")));
    LogOn("clerk", "W1");
    EXPECT_EQ(open(), std::make_pair(false, QString("Rp")));
    Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "USD");
    EXPECT_EQ(open(), std::make_pair(false, QString("$")));
    // a unit that writes a setting and rolls back leaves what the windows keep as it was
    auto* configuration = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    EXPECT_THROW(configuration->CommitOrRollback([&] {
        configuration->UpdateConfig_woc(TCurrencyConstants::ManagerClassName(), "W1",
                                        TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        EXPECT_EQ(open(), std::make_pair(false, QString("Rp")));
        throw EAppError("stopped");
    }),
                 EAppError);
    EXPECT_EQ(open(), std::make_pair(false, QString("$")));
}

TEST_F(WindowOpenStatements, FramesOfOneWindowHaveTheirOwnRightsAndTheSameWorkplace)
{
    std::unique_ptr<QWidget> window(Frame("TFrameWrapperJournalizing")());
    ASSERT_TRUE(window);
    const auto frames = window->findChildren<TFrameDataBrowser*>();
    ASSERT_EQ(frames.size(), 3);
    for (TFrameDataBrowser* frame : frames) {
        SCOPED_TRACE(frame->Name().toStdString());
        // each frame holds the rights of its own form only ("FrameDataBrowserJournal" not those
        // of "FrameDataBrowserJournalTransaction")
        ASSERT_FALSE(frame->AccessRights.IsEmpty());
        for (const auto& [key, name] : frame->AccessRights.Pairs()) {
            EXPECT_TRUE(key.startsWith(frame->Name(), Qt::CaseInsensitive)) << key.toStdString();
            for (TFrameDataBrowser* other : frames) {
                if (other->Name().size() > frame->Name().size()) {
                    EXPECT_FALSE(key.startsWith(other->Name(), Qt::CaseInsensitive)) << key.toStdString();
                }
            }
        }
        // the one read of the workplace list reached every frame
        EXPECT_GE(frame->edWorkplace->count(), 2);
        EXPECT_EQ(frame->FinancialYear, QDate::currentDate().year());
    }
}
