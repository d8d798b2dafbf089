#include "admin/Frame_WrapperUserManager.h"

#include <QVBoxLayout>

#include "admin/Frame_DataBrowserUser.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperUserManager)

TFrameWrapperUserManager::TFrameWrapperUserManager(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperUserManager"), parent)
{
    tsUser = NewNamed<QWidget>(pageControl, "tsUser");
    FrameDataBrowserUser = new TFrameDataBrowserUser(tsUser);
    auto* users = new QVBoxLayout(tsUser);
    users->setContentsMargins(0, 0, 0, 0);
    users->addWidget(FrameDataBrowserUser);
    pageControl->addTab(tsUser, QString());
    // GROUPS TAB: TFrameDataBrowserGroup (admin/Frame_DataBrowserGroup.h) goes into a page "tsGroup" here.
    InitializeWrapper();
}
