#pragma once

#include <QTabWidget>

#include "ui/Frame_Ancestor.h"

// A frame holding several lists in tabs; the descendant places its lists on the pages and calls
// InitializeWrapper() at the end of its constructor.
class TFrameWrapper : public TFrameAncestor
{
    Q_OBJECT
public:
    explicit TFrameWrapper(const QString& name, QWidget* parent = nullptr);
    // Texts, controls and formats of the frame base, then the first tab in front.
    void InitializeWrapper();

    QTabWidget* pageControl;
};
