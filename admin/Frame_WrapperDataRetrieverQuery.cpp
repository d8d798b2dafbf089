/*
 * Shows the lookup templates above and the WHERE variants of the selected template below, in a
 * vertical splitter that takes the place of the hidden tab control.
 */
#include "admin/Frame_WrapperDataRetrieverQuery.h"

#include <QSplitter>

#include "admin/Frame_DataBrowserDataRetrieverQueryTemplate.h"
#include "admin/Frame_DataBrowserDataRetrieverQueryWhere.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperDataRetrieverQuery)

TFrameWrapperDataRetrieverQuery::TFrameWrapperDataRetrieverQuery(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperDataRetrieverQuery"), parent)
{
    pageControl->hide();
    Splitter1 = NewNamed<QSplitter>(this, "Splitter1");
    Splitter1->setOrientation(Qt::Vertical);
    FrameDataBrowserDataRetrieverQueryTemplate = new TFrameDataBrowserDataRetrieverQueryTemplate(Splitter1);
    FrameDataBrowserDataRetrieverQueryWhere = new TFrameDataBrowserDataRetrieverQueryWhere(Splitter1);
    Splitter1->addWidget(FrameDataBrowserDataRetrieverQueryTemplate);
    Splitter1->addWidget(FrameDataBrowserDataRetrieverQueryWhere);
    // With factors 3 and 2, the templates get three fifths of any height the splitter gains and
    // the variants get two fifths.
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 2);
    FrameLayout()->addWidget(Splitter1, 1);
    InitializeWrapper();
}
