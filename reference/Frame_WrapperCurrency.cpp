/*
 * Builds a two-tab wrapper holding the currency list and the exchange rate list. Each browser sits
 * in its own page through a vertical layout. Pages are created and added in tab order, and
 * InitializeWrapper runs only after both tabs are in pageControl.
 */
#include "reference/Frame_WrapperCurrency.h"

#include <QVBoxLayout>

#include "reference/Frame_DataBrowserCurrency.h"
#include "reference/Frame_DataBrowserExchangeRate.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperCurrency)

TFrameWrapperCurrency::TFrameWrapperCurrency(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperCurrency"), parent)
{
    tsCurrency = NewNamed<QWidget>(pageControl, "tsCurrency");
    FrameDataBrowserCurrency = new TFrameDataBrowserCurrency(tsCurrency);
    (new QVBoxLayout(tsCurrency))->addWidget(FrameDataBrowserCurrency);
    tsExchangeRate = NewNamed<QWidget>(pageControl, "tsExchangeRate");
    FrameDataBrowserExchangeRate = new TFrameDataBrowserExchangeRate(tsExchangeRate);
    (new QVBoxLayout(tsExchangeRate))->addWidget(FrameDataBrowserExchangeRate);
    pageControl->addTab(tsCurrency, QString());
    pageControl->addTab(tsExchangeRate, QString());
    InitializeWrapper();
}
