#pragma once

#include "ui/Frame_DataBrowser.h"

class IWorkplace;

// The list of all workplaces (not filtered by the user's workplace).
class TFrameDataBrowserWorkplace : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserWorkplace(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override {}
    void LoadTexts() override;

    IWorkplace* Workplace = nullptr;

protected:
    void QueryAfterScroll() override;

private:
    QString fDeleteQuestion, fTitleAdd, fTitleEdit;
};
