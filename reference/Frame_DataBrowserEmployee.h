#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;

// Every employee of the company, grouped by the workplace each is mapped to, with the mapping
// button and the delete-all.
class TFrameDataBrowserEmployee : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserEmployee(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;
    void EmptyEntries() override;

    QPushButton* bMapping;

public slots:
    void bMappingClick();

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
};
