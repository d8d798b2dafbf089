#pragma once

#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "framework/Query.h"
#include "ui/Dialog_EditDocument.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDateEdit;
class TLineGrid;
class TLineNavigator;
class TPickEdit;

// Enters a disposal request of the user's workplace: the department asking, how the assets are to
// go and one line per acquisition with its reason and condition. A waiting request can be changed
// and approved; an approved one can only have its approval cancelled; a closed one (a disposal
// carried it out) is looked at only. After an add the next request starts with the same
// department, division and method.
class TDialogEditFixedAssetDisposalRequest
    : public TDialogEditDocument<TEntryFixedAssetDisposalRequest, TEntryFixedAssetDisposalRequestItem>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetDisposalRequest(const QString& entryKey, const QString& title, int mode);

    TDateEdit* edRequestedDate;
    QLineEdit* edDocumentNo;
    QLineEdit* edRequestBy;
    TDateEdit* edApprovedDate;
    QLineEdit* edApprovedBy;
    QPlainTextEdit* edNotes;
    TPickEdit* edDepartment_DropdownList;
    TPickEdit* edDivision_DropdownList;
    TPickEdit* edDisposalMethod_DropdownList;
    TLineGrid* dbgItems;
    TMemTable tbmItems;
    TLineNavigator* navItems;
    QPushButton* bApprove;
    QPushButton* bCancelApproval;

    void bApproveClick();
    void bCancelApprovalClick();
    void edDepartment_DropdownListChange();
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
    void FillLists();
    void StartNew();
    // The acquisition typed or looked up into a line fills its asset number, name and book value.
    void AcquisitionChanged(int row);
    // Approve and cancel approval: the question, then the manager's step; the dialog closes.
    void ChangeApproval(QPushButton* button, const QString& question,
                        const std::function<void(const QString& requestId)>& step);
    TRefusal RefuseLine(const QString& key, int row, const QString& column);
    QString UserWorkplaceId() const;
    QString UserId() const;

    QString fKeptDepartment, fKeptDivision, fKeptMethod;
};
