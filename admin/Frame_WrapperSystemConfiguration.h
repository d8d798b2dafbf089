#pragma once

#include "ui/Frame_Wrapper.h"

class QFrame;
class QLabel;
class TFrameDataBrowserSystemConfigurationGeneral;
class TFrameDataBrowserSystemConfigurationWorkplace;
class TPickEdit;

// The System Configuration page: the settings of one owner at a time, general and per workplace.
class TFrameWrapperSystemConfiguration : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperSystemConfiguration(QWidget* parent = nullptr);

    // The page that holds the widget, or nullptr.
    static TFrameWrapperSystemConfiguration* Of(const QWidget* widget);
    // The owner chosen in cbObjectId, trimmed ("" when none).
    QString ObjectId() const;
    // Reads the owners again, keeping the chosen one when it is still there.
    void RefreshObjectIds();

    QFrame* Panel1;
    QLabel* lblObjectId;
    TPickEdit* cbObjectId;
    QWidget* tsGeneral;
    QWidget* tsWorkplace;
    TFrameDataBrowserSystemConfigurationGeneral* FrameDataBrowserSystemConfigurationGeneral;
    TFrameDataBrowserSystemConfigurationWorkplace* FrameDataBrowserSystemConfigurationWorkplace;
};
