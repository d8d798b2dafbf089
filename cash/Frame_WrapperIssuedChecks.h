#pragma once

#include "ui/Frame_Wrapper.h"

class QLabel;
class TFrameDataBrowserCashInChecks;
class TFrameDataBrowserCashOutChecks;
class TFrameDataBrowserPayableChecks;
class TFrameDataBrowserReceivableChecks;

// The follow-up of giros: cash-in, cash-out, payable and receivable giros, each in its tab. A tab
// whose manager this build does not have shows the "not available yet" text instead of its list
// (its frame member stays nullptr).
class TFrameWrapperIssuedChecks : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperIssuedChecks(QWidget* parent = nullptr);

    QWidget* tsCashInChecks;
    TFrameDataBrowserCashInChecks* FrameDataBrowserCashInChecks = nullptr;
    QWidget* tsCashOutChecks;
    TFrameDataBrowserCashOutChecks* FrameDataBrowserCashOutChecks = nullptr;
    QWidget* tsPayableChecks;
    TFrameDataBrowserPayableChecks* FrameDataBrowserPayableChecks = nullptr;
    QWidget* tsReceivableChecks;
    TFrameDataBrowserReceivableChecks* FrameDataBrowserReceivableChecks = nullptr;

private:
    // The tab's page holding the list made by create, or the text when the manager is missing.
    template <typename TFrame>
    QWidget* AddTab(const char* tabName, const QString& managerClass, TFrame*& frame);
};
