/*
 * Builds the chart-of-accounts wrapper as three tab pages, each holding one data browser that
 * fills it, then hands over to InitializeWrapper. REGISTER_FRAME registers the frame class.
 */
#include "ledger/Frame_WrapperChartOfAccount.h"

#include <QVBoxLayout>

#include "ledger/Frame_DataBrowserChartOfAccount.h"
#include "ledger/Frame_DataBrowserChartOfAccountCashFlowType.h"
#include "ledger/Frame_DataBrowserChartOfAccountCurrency.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperChartOfAccount)

namespace {
// A tab page holding one list that fills it.
QWidget* AddPage(QTabWidget* pages, const char* name, QWidget* list)
{
    auto* page = NewNamed<QWidget>(pages, name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Because the list is reparented to the page, the page owns it; its layout has no margins, so
    // the list fills the page.
    list->setParent(page);
    layout->addWidget(list);
    // The tab text is left empty here.
    pages->addTab(page, QString());
    return page;
}
}  // namespace

TFrameWrapperChartOfAccount::TFrameWrapperChartOfAccount(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperChartOfAccount"), parent)
{
    // The browsers are created without a parent; AddPage gives each one its page.
    FrameDataBrowserChartOfAccount = new TFrameDataBrowserChartOfAccount;
    FrameDataBrowserChartOfAccountCurrency = new TFrameDataBrowserChartOfAccountCurrency;
    FrameDataBrowserChartOfAccountCashFlowType = new TFrameDataBrowserChartOfAccountCashFlowType;
    tsChart = AddPage(pageControl, "tsChart", FrameDataBrowserChartOfAccount);
    tsAccountCurrency = AddPage(pageControl, "tsAccountCurrency", FrameDataBrowserChartOfAccountCurrency);
    tsAccountCashFlowType = AddPage(pageControl, "tsAccountCashFlowType", FrameDataBrowserChartOfAccountCashFlowType);
    // This runs only after all three pages are in pageControl.
    InitializeWrapper();
}
