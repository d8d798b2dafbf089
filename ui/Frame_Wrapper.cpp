/*
 * Builds a tab widget that fills the frame's layout; InitializeWrapper runs the base's
 * initialization, then brings the first tab, if any, to the front.
 */
#include "ui/Frame_Wrapper.h"

TFrameWrapper::TFrameWrapper(const QString& name, QWidget* parent) : TFrameAncestor(name, parent)
{
    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    pageControl->setTabPosition(QTabWidget::North);
    FrameLayout()->addWidget(pageControl, 1);
}

void TFrameWrapper::InitializeWrapper()
{
    InitializeFrame();
    if (pageControl->count() > 0)
        pageControl->setCurrentIndex(0);
}
