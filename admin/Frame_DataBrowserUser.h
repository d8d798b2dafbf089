#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;

// Every user of the system, with the change-password button; the first tab of the user management.
class TFrameDataBrowserUser : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserUser(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override;

    QPushButton* bChangePassword;

public slots:
    void bChangePasswordClick();

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
};
