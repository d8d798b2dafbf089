/*
 * Declares the currency list frame, which fills its rows and deletes through the currency manager.
 */
#pragma once

#include "ui/Frame_DataBrowser.h"

// The list of all currencies.
class TFrameDataBrowserCurrency : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCurrency(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
