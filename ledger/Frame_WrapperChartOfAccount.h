/*
 * Declares the wrapper whose constructor creates the three tab pages and the data browser held on
 * each one.
 */
#pragma once

#include "ui/Frame_Wrapper.h"

// The members are only pointers, so forward declarations are enough.
class TFrameDataBrowserChartOfAccount;
class TFrameDataBrowserChartOfAccountCurrency;
class TFrameDataBrowserChartOfAccountCashFlowType;

// The chart-of-accounts page: the accounts, their currencies and their cash-flow types.
class TFrameWrapperChartOfAccount : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperChartOfAccount(QWidget* parent = nullptr);

    // Each page holds the browser of the same position in the list below; both are set once by the
    // constructor.
    QWidget* tsChart;
    QWidget* tsAccountCurrency;
    QWidget* tsAccountCashFlowType;
    TFrameDataBrowserChartOfAccount* FrameDataBrowserChartOfAccount;
    TFrameDataBrowserChartOfAccountCurrency* FrameDataBrowserChartOfAccountCurrency;
    TFrameDataBrowserChartOfAccountCashFlowType* FrameDataBrowserChartOfAccountCashFlowType;
};
