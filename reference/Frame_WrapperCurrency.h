#pragma once

#include "ui/Frame_Wrapper.h"

class TFrameDataBrowserCurrency;
class TFrameDataBrowserExchangeRate;

// The currencies and the exchange rates of the user's workplace, each list in its tab.
class TFrameWrapperCurrency : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperCurrency(QWidget* parent = nullptr);

    QWidget* tsCurrency;
    TFrameDataBrowserCurrency* FrameDataBrowserCurrency;
    QWidget* tsExchangeRate;
    TFrameDataBrowserExchangeRate* FrameDataBrowserExchangeRate;
};
