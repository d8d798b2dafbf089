/*
 * Builds the issued-checks page as four tabs: cash-in, cash-out, payable and receivable checks.
 * Each tab holds its check frame only when its manager is registered; otherwise it shows a
 * centered label. After the wrapper is initialized, every such label gets the
 * "Hint__AreaNotAvailable" text.
 */
#include "cash/Frame_WrapperIssuedChecks.h"

#include <QLabel>
#include <QVBoxLayout>

#include "cash/Frame_DataBrowserCashChecks.h"
#include "cash/Frame_DataBrowserPaymentChecks.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/FactoryObject.h"
#include "purchasing/InterfacePayable.h"
#include "selling/InterfaceReceivable.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperIssuedChecks)

template <typename TFrame>
QWidget* TFrameWrapperIssuedChecks::AddTab(const char* tabName, const QString& managerClass, TFrame*& frame)
{
    // Each page is a named child of pageControl with a vertical layout.
    auto* page = NewNamed<QWidget>(pageControl, tabName);
    auto* layout = new QVBoxLayout(page);
    // When the manager is not registered, the frame pointer is left unchanged and no frame is
    // created.
    if (TManagerRegistry::Find(managerClass)) {
        frame = new TFrame(page);
        layout->addWidget(frame);
    } else {
        auto* label = NewNamed<QLabel>(page, "lblNotAvailable");
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // The tab is added with an empty caption.
    pageControl->addTab(page, QString());
    return page;
}

TFrameWrapperIssuedChecks::TFrameWrapperIssuedChecks(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperIssuedChecks"), parent)
{
    tsCashInChecks = AddTab("tsCashInChecks", TCashInConstants::ManagerClassName(), FrameDataBrowserCashInChecks);
    tsCashOutChecks = AddTab("tsCashOutChecks", TCashOutConstants::ManagerClassName(), FrameDataBrowserCashOutChecks);
    tsPayableChecks = AddTab("tsPayableChecks", TPayableConstants::ManagerClassName(), FrameDataBrowserPayableChecks);
    tsReceivableChecks =
        AddTab("tsReceivableChecks", TReceivableConstants::ManagerClassName(), FrameDataBrowserReceivableChecks);
    // The labels' text is set after InitializeWrapper, from fTexts.
    InitializeWrapper();
    // Finds every "lblNotAvailable" label, one for each tab whose manager is missing.
    for (auto* label : findChildren<QLabel*>(QStringLiteral("lblNotAvailable")))
        label->setText(fTexts.Value(QStringLiteral("Hint__AreaNotAvailable")));
}
