#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <iostream>
#include <memory>

#include "framework/DataModule.h"
#include "purchasing/Dialog_EditPurchaseOrder.h"
#include "tests/support/OpenStatements.h"
#include "tests/support/TestUsers.h"
#include "tests/support/WindowTest.h"
#include "ui/WindowRegistry.h"

namespace {
// The demo company, with a clerk of its head office who may use every window.
class DocumentWindowsOpen : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        ASSERT_EQ(TTestDatabase::RunDbScript({QStringLiteral("demo"), TTestDatabase::Instance().Params().database}), 0);
        AddTestUser(*dm->Factory, "clerk", "Pw-1", {QStringLiteral("ADMINISTRATOR")}, "HO");
        dm->CurrentUser = LogOnTestUser(*dm->Factory, "clerk");
        dm->Factory->FreeObjects();
    }

    static QStringList Open(const std::function<QWidget*()>& create) { return StatementsOfOpen(create); }
    static std::function<QWidget*()> Frame(const char* className)
    {
        return [className]() -> QWidget* {
            const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(className));
            EXPECT_TRUE(create) << className;
            return create ? create() : nullptr;
        };
    }
};
}  // namespace

// Over a branch's line every statement a window sends when it opens is a wait the user sees: the
// lists open in a handful, the document dialogs in a few more, and no open asks the same twice.
TEST_F(DocumentWindowsOpen, EachOpensInAFewStatementsAndNoneTwice)
{
    struct TCase
    {
        const char* window;
        std::function<QWidget*()> create;
        int limit;
        const char* list = nullptr;  // a dialog opens from its list, which opens first
    };
    const std::vector<TCase> cases = {
        {"purchase order list", Frame("TFrameDataBrowserPurchaseOrder"), 5},
        {"purchase order dialog, edit",
         []() -> QWidget* { return new TDialogEditPurchaseOrder("PO-HO-DEMO", "Edit", 1); }, 8,
         "TFrameDataBrowserPurchaseOrder"},
        {"goods receipt list", Frame("TFrameDataBrowserReceiptGood"), 5},
        {"goods delivery list", Frame("TFrameDataBrowserDeliveryGood"), 5},
        {"delivery order list", Frame("TFrameDataBrowserDeliveryOrder"), 5},
        {"stock position", Frame("TFrameWrapperStockCard"), 5},
        {"sales invoice list", Frame("TFrameDataBrowserSalesInvoice"), 5},
        {"receivable list", Frame("TFrameDataBrowserReceivable"), 5},
        {"payroll list", Frame("TFrameWrapperPayroll"), 5},
        {"acquisition list", Frame("TFrameDataBrowserFixedAssetAcquisition"), 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.window);
        // the first open after a log-on reads the session's facts; the second finds them kept
        dm->Factory->FreeObjects();
        if (c.list)
            Open(Frame(c.list));
        for (const char* open : {"first", "second"}) {
            SCOPED_TRACE(open);
            const QStringList texts = Open(c.create);
            std::cout << c.window << ", " << open << " open: " << texts.size() << " statements\n";
            EXPECT_LE(texts.size(), c.limit) << texts.join("\n").toStdString();
            EXPECT_TRUE(RepeatedStatements(texts).isEmpty()) << RepeatedStatements(texts).join("\n").toStdString();
        }
    }
}
