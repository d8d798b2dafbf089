/*
 * Puts the user browser in the first tab and the group browser in the second, each filling its tab
 * without margins.
 */
#include "admin/Frame_WrapperUserManager.h"

#include <QVBoxLayout>

#include "admin/Frame_DataBrowserGroup.h"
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
    // The tab is added with an empty caption; this constructor does not set one.
    pageControl->addTab(tsUser, QString());
    tsGroup = NewNamed<QWidget>(pageControl, "tsGroup");
    FrameDataBrowserGroup = new TFrameDataBrowserGroup(tsGroup);
    auto* groups = new QVBoxLayout(tsGroup);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->addWidget(FrameDataBrowserGroup);
    pageControl->addTab(tsGroup, QString());
    InitializeWrapper();
}
