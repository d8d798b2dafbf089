#pragma once

#include <functional>

#include "ui/Frame_DataBrowser.h"

class QPushButton;

// The stock counts of the user's workplace (no date range). Four buttons move the current count
// through its states, each enabled only in the state it starts from and guarded by its right.
class TFrameDataBrowserStockOpname : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserStockOpname(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the count and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

    QPushButton* bApprove;
    QPushButton* bCancelApproval;
    QPushButton* bWriteOff;
    QPushButton* bCancelWriteOff;
    // The three status ids of the user's workplace.
    QString WaitingStatus;
    QString ApprovedStatus;
    QString ClosedStatus;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void EnableStateButtons();
    // The confirmation of the key filled with the quoted number; on Yes the step, then a new search.
    void Step(const QString& questionKey,
              const std::function<void(const QString& workplaceId, const QString& sopId)>& step);
};
