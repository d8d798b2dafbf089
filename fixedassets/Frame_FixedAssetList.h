#pragma once

#include "ui/Frame_DataBrowser.h"

// A fixed-asset list: asks the delete question its own screen names, not the one the base derives
// from the frame's name.
class TFrameFixedAssetList : public TFrameDataBrowser
{
    Q_OBJECT
public:
    TFrameFixedAssetList(const QString& name, TBrowserShape shape, const QString& deleteQuestionKey, QWidget* parent);

    void DeleteEntry() override;

protected:
    QString UserWorkplaceId() const;

private:
    QString fDeleteQuestionKey;
};
