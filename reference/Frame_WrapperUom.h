#pragma once

#include "ui/Frame_Wrapper.h"

class TFrameDataBrowserUom;
class TFrameDataBrowserUomConversion;

// The units of measure and their conversions, each list in its tab.
class TFrameWrapperUom : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperUom(QWidget* parent = nullptr);

    QWidget* tsUom;
    TFrameDataBrowserUom* FrameDataBrowserUom;
    QWidget* tsUomConversion;
    TFrameDataBrowserUomConversion* FrameDataBrowserUomConversion;
};
