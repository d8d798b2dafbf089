#pragma once

#include "fixedassets/Dialog_EditDisposalDocument.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"

class QLineEdit;
class QPushButton;
class TDateEdit;

// Enters a disposal request of the user's workplace: the department asking, how the assets are to
// go and one line per acquisition with its reason and condition. A waiting request can be changed
// and approved; an approved one can only have its approval cancelled; a closed one (a disposal
// carried it out) is looked at only. After an add the next request starts with the same
// department, division and method.
class TDialogEditFixedAssetDisposalRequest
    : public TDialogEditDisposalDocument<TEntryFixedAssetDisposalRequest, TEntryFixedAssetDisposalRequestItem>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetDisposalRequest(const QString& entryKey, const QString& title, int mode);

    TDateEdit* edRequestedDate;
    QLineEdit* edDocumentNo;
    QLineEdit* edRequestBy;
    TDateEdit* edApprovedDate;
    QLineEdit* edApprovedBy;
    QPushButton* bApprove;
    QPushButton* bCancelApproval;

    void bApproveClick();
    void bCancelApprovalClick();
    void edRequestedDateExit();

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryFixedAssetDisposalRequest> ReadDocument(const QString& key) override;
    void SaveDocument(TEntryFixedAssetDisposalRequest& request) override;
    void CompleteDocument(TEntryFixedAssetDisposalRequest& request) override;
    void CompleteLine(TEntryFixedAssetDisposalRequestItem& item,
                      const TEntryFixedAssetDisposalRequest& request) override;
    void DocumentLoaded(const TEntryFixedAssetDisposalRequest& request) override;
    bool IsReadOnlyDocument(const TEntryFixedAssetDisposalRequest& request) const override;
    void PrepareNext(const TEntryFixedAssetDisposalRequest& saved) override;

private:
    void BuildLayout();
    void StartNew();
    // The acquisition typed or looked up into a line fills its asset number, name and book value.
    void AcquisitionChanged(int row);
    // Approve and cancel approval: the question, then the manager's step; the dialog closes.
    void ChangeApproval(QPushButton* button, const QString& question,
                        const std::function<void(const QString& requestId)>& step);

    QString fKeptDepartment, fKeptDivision, fKeptMethod;
};
