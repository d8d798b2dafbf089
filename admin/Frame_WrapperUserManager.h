#pragma once

#include "ui/Frame_Wrapper.h"

class TFrameDataBrowserGroup;
class TFrameDataBrowserUser;

// User management: the users in the first tab, the groups in the second.
class TFrameWrapperUserManager : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperUserManager(QWidget* parent = nullptr);

    QWidget* tsUser;
    TFrameDataBrowserUser* FrameDataBrowserUser;
    QWidget* tsGroup;
    TFrameDataBrowserGroup* FrameDataBrowserGroup;
};
