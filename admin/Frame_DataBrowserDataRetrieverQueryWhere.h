#pragma once

#include "ui/Frame_DataBrowser.h"

// The WHERE variants of the template selected in the template list of the same page.
class TFrameDataBrowserDataRetrieverQueryWhere : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDataRetrieverQueryWhere(QWidget* parent = nullptr);

    // Shows the variants of that template (none when the form id is empty).
    void ShowTemplate(const QString& formId, const QString& retrieverId, const QString& templateId);
    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override;
    // The list has no search of its own: it reads the variants of its template again.
    void RefreshAgain() override { Search(); }

protected:
    void QueryAfterOpen() override;

private:
    QString fFormId, fRetrieverId, fTemplateId;
};
