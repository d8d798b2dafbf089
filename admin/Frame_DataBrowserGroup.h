#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;

// The user groups; from here the rights of a group are granted form by form.
class TFrameDataBrowserGroup : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserGroup(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override;

    QPushButton* bDefineAccessRight;

protected:
    void QueryAfterOpen() override;

private:
    void OpenGroupDialog(const QString& titleKey, int mode);
    void DefineAccessRight();
};
