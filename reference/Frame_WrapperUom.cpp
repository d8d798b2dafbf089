/*
 * Builds a two-tab wrapper for the unit of measure list and the unit conversion list, each browser
 * laid out in its own page with a vertical layout.
 */
#include "reference/Frame_WrapperUom.h"

#include <QVBoxLayout>

#include "reference/Frame_DataBrowserUom.h"
#include "reference/Frame_DataBrowserUomConversion.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperUom)

TFrameWrapperUom::TFrameWrapperUom(QWidget* parent) : TFrameWrapper(QStringLiteral("FrameWrapperUom"), parent)
{
    tsUom = NewNamed<QWidget>(pageControl, "tsUom");
    FrameDataBrowserUom = new TFrameDataBrowserUom(tsUom);
    (new QVBoxLayout(tsUom))->addWidget(FrameDataBrowserUom);
    tsUomConversion = NewNamed<QWidget>(pageControl, "tsUomConversion");
    FrameDataBrowserUomConversion = new TFrameDataBrowserUomConversion(tsUomConversion);
    (new QVBoxLayout(tsUomConversion))->addWidget(FrameDataBrowserUomConversion);
    pageControl->addTab(tsUom, QString());
    pageControl->addTab(tsUomConversion, QString());
    // Called last, so both pages are already tabs of pageControl when it runs.
    InitializeWrapper();
}
