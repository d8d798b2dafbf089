#pragma once

#include "ui/Frame_Wrapper.h"

class QSplitter;
class TFrameDataBrowserDataRetrieverQueryTemplate;
class TFrameDataBrowserDataRetrieverQueryWhere;

// The DRQ Editor page: the stored lookup templates above, the WHERE variants of the selected one below.
class TFrameWrapperDataRetrieverQuery : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperDataRetrieverQuery(QWidget* parent = nullptr);

    QSplitter* Splitter1;
    TFrameDataBrowserDataRetrieverQueryTemplate* FrameDataBrowserDataRetrieverQueryTemplate;
    TFrameDataBrowserDataRetrieverQueryWhere* FrameDataBrowserDataRetrieverQueryWhere;
};
