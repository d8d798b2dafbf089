#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "ledger/InterfaceJournal.h"
#include "ui/Frame_DataBrowser.h"

class QLabel;
class QPushButton;
class TButtonEdit;
class TReportJournalTransfer;

// Moves journals that are not permanent to another user: the selected journals, or every
// journal of the users of the selected rows.
class TFrameDataBrowserJournalTransfer : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserJournalTransfer(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}
    void PrintPreview() override;

    QLabel* lblDestination;
    TButtonEdit* edDestinationUserId;
    QPushButton* bTransfer;
    QPushButton* bTransferByUserId;

    // The destination user id; raises (with the focus on the edit) when it is empty or unknown.
    QString CheckDestination();
    // The journals of the selected data rows; group rows are skipped.
    std::vector<std::unique_ptr<TEntryJournal>> GetSelectedJournals() const;
    // The owners of the selected rows, each once; raises when a group row is selected.
    QStringList GetSelectedUsers() const;
    // The printout of the list's journals within its date range (the preview shows it).
    std::unique_ptr<TReportJournalTransfer> MakeReport() const;

protected:
    void QueryAfterOpen() override;

private:
    void Transfer();
    void TransferByUserId();
    IJournal* Journal() const;
};
