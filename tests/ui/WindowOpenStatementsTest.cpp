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
// What a cash-out list shows of the session: whether it may add, the base currency's symbol and
// the amounts' decimal places.
struct TSeen
{
    bool canAdd = false;
    QString symbol;
    int places = 0;
    bool operator==(const TSeen&) const = default;
};

void PrintTo(const TSeen& seen, std::ostream* out)
{
    *out << "add " << (seen.canAdd ? "yes" : "no") << ", symbol " << seen.symbol.toStdString() << ", places "
         << seen.places;
}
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

TEST_F(WindowOpenStatements, EachOpenSeesARightOrSettingChangedSinceTheLastOne)
{
    // What a window reads about the user is kept from one open to the next, yet a right or a
    // setting another workstation changes in between shows at the next open, as does one this
    // program writes.
    auto open = [] {
        std::unique_ptr<QWidget> frame(TWindowRegistry::FindFrame("TFrameDataBrowserCashOut")());
        auto* base = dynamic_cast<TAncestorBase*>(frame.get());
        EXPECT_NE(base, nullptr);
        if (!base)
            return TSeen{};
        return TSeen{!base->AccessRights.Value("FrameDataBrowserCashOutbAdd").isEmpty(),
                     base->BaseCurrency ? base->BaseCurrency->szSymbol : QString(),
                     base->FormatNumber.intCurrencyDecimalPlaces};
    };
    const QString places =
        "INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES "
        "('TCommon', 'Common - currency decimal places', '%1') ON DUPLICATE KEY UPDATE "
        "szValue = '%1'";
    const QString baseCurrency =
        "UPDATE CRV_SYS_ConfigurationWorkplace SET szValue = '%1' WHERE szWorkplaceId = "
        "'W1' AND szObjectId = 'TCurrency' AND szConfigId = 'Base currency id'";
    Exec(places.arg(2));
    ASSERT_EQ(open(), (TSeen{true, "Rp", 2}));

    // Each change is made by another workstation (a connection of its own) after an open that
    // kept the facts it changes, and the next open shows it.
    struct TCase
    {
        const char* change;
        QStringList statements;
        TSeen seen;
    };
    const std::vector<TCase> cases = {
        {"a right revoked",
         {"DELETE FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR' AND szFormId = "
          "'FrameDataBrowserCashOut' AND szAccessRightId = 'bAdd'"},
         {false, "Rp", 2}},
        {"a right granted",
         {"INSERT INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) VALUES ('ADMINISTRATOR', "
          "'FrameDataBrowserCashOut', 'bAdd')"},
         {true, "Rp", 2}},
        {"the user taken out of the group",
         {"DELETE FROM CRV_SYS_UserGroup WHERE szUserId = 'clerk'"},
         {false, "Rp", 2}},
        {"the user put back into the group",
         {"INSERT INTO CRV_SYS_UserGroup (szUserId, szGroupId) VALUES ('clerk', 'ADMINISTRATOR')"},
         {true, "Rp", 2}},
        {"a setting changed", {places.arg(3)}, {true, "Rp", 3}},
        {"the base currency changed", {baseCurrency.arg("USD")}, {true, "$", 3}},
        {"the base currency's symbol changed",
         {"UPDATE CRV_GEN_Currency SET szSymbol = 'US$' WHERE szCurrencyId = 'USD'"},
         {true, "US$", 3}},
        {"all back as it was",
         {places.arg(2), baseCurrency.arg("IDR"),
          "UPDATE CRV_GEN_Currency SET szSymbol = '$' WHERE szCurrencyId = 'USD'"},
         {true, "Rp", 2}},
    };
    auto other = TTestDatabase::Instance().NewConnection();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.change);
        for (const QString& statement : c.statements)
            other->ExecSQL(statement);
        other->Commit();
        const TSeen seen = open();
        EXPECT_EQ(seen, c.seen);
    }

    // this program's own write shows at the next open too; a unit that writes a setting and rolls
    // back leaves what the windows keep as it was
    Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "USD");
    EXPECT_EQ(open(), (TSeen{true, "$", 2}));
    auto* configuration = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    EXPECT_THROW(configuration->CommitOrRollback([&] {
        configuration->UpdateConfig_woc(TCurrencyConstants::ManagerClassName(), "W1",
                                        TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        EXPECT_EQ(open(), (TSeen{true, "Rp", 2}));
        throw EAppError("stopped");
    }),
                 EAppError);
    EXPECT_EQ(open(), (TSeen{true, "$", 2}));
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
