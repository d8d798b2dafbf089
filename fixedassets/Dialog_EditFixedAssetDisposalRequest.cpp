/*
 * Runs the disposal request dialog for the user's workplace. The constructor builds the header and
 * the asset grid, binds the fields, and wires the date exit, the grid's acquisition column and the
 * two approval buttons. On load, DocumentLoaded uses the approval and closed state to decide what
 * may still change. On save, CompleteDocument and CompleteLine fill in the workplace, the date and
 * the line keys before SaveDocument adds or updates the request; PrepareNext then refills the
 * header from the picks SaveDocument kept.
 */
#include "fixedassets/Dialog_EditFixedAssetDisposalRequest.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "ui/ControlExit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"

namespace {
using namespace DisposalDialog;
using C = TFixedAssetDisposalRequestConst;

// Looks up the request manager by class name on every call; reading, saving and both approval
// steps use it.
IFixedAssetDisposalRequest* Requests()
{
    return TAncestorBase::Manager<IFixedAssetDisposalRequest>(C::ManagerClassName());
}

}  // namespace

TDialogEditFixedAssetDisposalRequest::TDialogEditFixedAssetDisposalRequest(const QString& entryKey,
                                                                           const QString& title, int mode)
    : TDialogEditDisposalDocument(QStringLiteral("DialogEditFixedAssetDisposalRequest"), entryKey, title, mode,
                                  kFixedAssetDisposalRequestFields, &kFixedAssetDisposalRequestItemFields)
{
    BuildLayout();
    Bind(edRequestedDate, &TEntryFixedAssetDisposalRequest::RequestedDate);
    Bind(edDocumentNo, &TEntryFixedAssetDisposalRequest::DocumentNo);
    Bind(edRequestBy, &TEntryFixedAssetDisposalRequest::RequestedBy);
    BindPicks();
    Bind(edApprovedDate, &TEntryFixedAssetDisposalRequest::ApprovedDate);
    Bind(edApprovedBy, &TEntryFixedAssetDisposalRequest::ApprovedBy);
    Bind(edNotes, &TEntryFixedAssetDisposalRequest::Notes);
    BindAssetColumns();

    OnExit(edRequestedDate, [this] { edRequestedDateExit(); });
    // Model edits reach AcquisitionChanged only for a single cell of the acquisition column, and
    // never while a request is loading, so the asset fields of loaded lines are not rewritten.
    connect(dbgItems->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (IsLoading() || from.row() != to.row() || from.column() != to.column())
                    return;
                if (dbgItems->Columns()[from.column()]->FieldName() == kAcquisitionId)
                    Attempt([&] { AcquisitionChanged(from.row()); });
            });
    connect(bApprove, &QPushButton::clicked, this, &TDialogEditFixedAssetDisposalRequest::bApproveClick);
    connect(bCancelApproval, &QPushButton::clicked, this, &TDialogEditFixedAssetDisposalRequest::bCancelApprovalClick);

    InitializeDisposalForm();
    // Adding and saving are guarded by the dialog's own rights as well.
    CheckAccessOnSave = true;
    // Both approval buttons stay off until DocumentLoaded sets them from a loaded request, so a
    // request that has not been saved cannot be approved.
    bApprove->setEnabled(false);
    bCancelApproval->setEnabled(false);
    if (IsAddMode())
        StartNew();
}

void TDialogEditFixedAssetDisposalRequest::BuildLayout()
{
    edRequestedDate = NewNamed<TDateEdit>(this, "edRequestedDate");
    edDocumentNo = NewNamed<QLineEdit>(this, "edDocumentNo");
    edRequestBy = NewNamed<QLineEdit>(this, "edRequestBy");
    edApprovedDate = NewNamed<TDateEdit>(this, "edApprovedDate");
    edApprovedBy = NewNamed<QLineEdit>(this, "edApprovedBy");
    CreateNotes();
    CreatePicks();
    // These fields are only shown: the requester is filled with the user id, and the number shows
    // a caption until the request is saved.
    for (QLineEdit* e : {edDocumentNo, edRequestBy, edApprovedBy})
        e->setReadOnly(true);
    edApprovedDate->setReadOnly(true);

    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    for (QWidget* w : QList<QWidget*>{edDocumentNo, edRequestedDate, edRequestBy, edApprovedDate, edApprovedBy})
        AddCaptionedRow(right, w);
    for (QWidget* w :
         QList<QWidget*>{edDepartment_DropdownList, edDivision_DropdownList, edDisposalMethod_DropdownList, edNotes})
        AddCaptionedRow(left, w);
    auto* header = new QHBoxLayout;
    header->addLayout(left, 3);
    header->addLayout(right, 2);
    BodyLayout()->addLayout(header);

    CreateItemGrid(TAcquisitions::Typed);
    // The grid offers an empty row for a new line and asks before a line is deleted.
    dbgItems->SetNewItemRow(true);
    dbgItems->ConfirmDelete = true;
    AddItemGrid({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext, TLineNavigator::nbLast,
                 TLineNavigator::nbDelete});

    bApprove = NewNamed<QPushButton>(pnlAction, "bApprove");
    bCancelApproval = NewNamed<QPushButton>(pnlAction, "bCancelApproval");
    for (QPushButton* b : {bApprove, bCancelApproval}) {
        b->setAutoDefault(false);
        // Each button goes in before the last three widgets of the action bar. For example, with
        // three widgets bApprove lands at 0 and bCancelApproval at 1, so approve comes first.
        if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
            actions->insertWidget(actions->count() - 3, b);
    }
    resize(860, 560);
}

void TDialogEditFixedAssetDisposalRequest::StartNew()
{
    edRequestedDate->SetDate(QDate::currentDate());
    edRequestBy->setText(UserId());
    // CompleteDocument clears this caption, so it never reaches the saved request.
    edDocumentNo->setText(FormTexts().Value(QStringLiteral("Caption__DocumentNoNew")));
}

// ---- handlers

void TDialogEditFixedAssetDisposalRequest::edRequestedDateExit()
{
    DefaultToToday(*edRequestedDate);
}

void TDialogEditFixedAssetDisposalRequest::AcquisitionChanged(int row)
{
    if (row < 0 || row >= tbmItems.RecordCount())
        return;
    // The table counts records from 1: grid row 0 is record 1.
    tbmItems.MoveTo(row + 1);
    const QString id = tbmItems.FieldByName(kAcquisitionId).AsString().trimmed();
    // An empty id skips the lookup; a found acquisition of another workplace is dropped below, so
    // it empties the line just like an unknown id.
    auto acquisition =
        id.isEmpty() ? nullptr
                     : Manager<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName())->GetEntry(id);
    // Another workplace's acquisition is not one this workplace can dispose of.
    if (acquisition && acquisition->WorkplaceId.compare(UserWorkplaceId(), Qt::CaseInsensitive) != 0)
        acquisition.reset();
    tbmItems.MoveTo(row + 1);
    // An id that names no acquisition empties the asset fields, so that the check refuses the line
    // instead of saving it under the asset it showed before.
    tbmItems.FieldByName(kAssetNo).SetAsString(acquisition ? acquisition->AssetNo : QString());
    tbmItems.FieldByName(kAssetName).SetAsString(acquisition ? acquisition->AssetName : QString());
    // The book value is shown in base currency: BookValue times ExchangeRate, rounded half to
    // even. For example, 200 at a rate of 1.5 gives 300.
    if (acquisition)
        tbmItems.FieldByName(kBookValue)
            .SetAsAmount(acquisition->BookValue.MultipliedHalfEven(acquisition->ExchangeRate));
    else
        tbmItems.FieldByName(kBookValue).Clear();
    dbgItems->View()->viewport()->update();
}

void TDialogEditFixedAssetDisposalRequest::bApproveClick()
{
    // Approving records the current user id as the approver.
    ChangeApproval(bApprove, QStringLiteral("Confirmation__Approval"),
                   [this](const QString& id) { Requests()->Approve(id, UserId()); });
}

void TDialogEditFixedAssetDisposalRequest::bCancelApprovalClick()
{
    ChangeApproval(bCancelApproval, QStringLiteral("Confirmation__CancelApproval"),
                   [](const QString& id) { Requests()->CancelApproval(id); });
}

// A missing right, a refusal of the manager or a database error is shown and the dialog stays
// open: the user must learn that nothing happened.
void TDialogEditFixedAssetDisposalRequest::ChangeApproval(QPushButton* button, const QString& question,
                                                          const std::function<void(const QString&)>& step)
{
    // done becomes true only once step returns, so the dialog closes with mrOk only after a
    // completed step; a declined question or a missing request leaves it open.
    bool done = false;
    Guard(button, [&] {
        if (!Loaded())
            return;
        if (TDialogs::Confirm(FormTexts().Value(question)) != TModalResult::mrYes)
            return;
        step(Loaded()->RequestId);
        done = true;
        // The browser list is refreshed before the dialog closes, so it shows the new approval
        // state.
        RefreshBrowser();
    });
    if (done)
        this->done(TModalResult::mrOk);
}

// ---- checks

TRefusal TDialogEditFixedAssetDisposalRequest::Validate()
{
    // In add mode the number field holds only the caption, so this check applies only to saved
    // requests.
    if (!IsAddMode() && edDocumentNo->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DocumentNoMustBeDefined"), edDocumentNo);
    return ValidatePicksAndAssets();
}

// ---- loading and saving

std::unique_ptr<TEntryFixedAssetDisposalRequest> TDialogEditFixedAssetDisposalRequest::ReadDocument(const QString& key)
{
    return ReadOfWorkplace(key, QStringLiteral("RequestId"),
                           [](const QString& id) { return Requests()->GetEntry(id); });
}

void TDialogEditFixedAssetDisposalRequest::DocumentLoaded(const TEntryFixedAssetDisposalRequest& request)
{
    // Only a waiting request changes; an approved one may have its approval cancelled until a
    // disposal closes it.
    const bool waiting = !request.ApprovedDate.isValid() && !request.IsClosed;
    // No approval date and not closed means waiting: approve on, cancel off. Approved but open
    // turns cancel on. Closed turns both off and leaves everything read-only.
    bApprove->setEnabled(waiting);
    bCancelApproval->setEnabled(!bApprove->isEnabled() && !request.IsClosed);
    bSave->setEnabled(waiting);
    edRequestedDate->setReadOnly(!waiting);
    for (TPickEdit* p : {edDepartment_DropdownList, edDivision_DropdownList, edDisposalMethod_DropdownList})
        p->SetReadOnly(!waiting);
    edNotes->setReadOnly(!waiting);
    dbgItems->SetLocked(!waiting);
    if (!request.ApprovedDate.isValid())
        edApprovedDate->ClearDate();
}

bool TDialogEditFixedAssetDisposalRequest::IsReadOnlyDocument(const TEntryFixedAssetDisposalRequest& request) const
{
    // Any status other than waiting for approval makes the loaded request read-only.
    return request.Status() != C::StatusWaitForApproved();
}

void TDialogEditFixedAssetDisposalRequest::CompleteDocument(TEntryFixedAssetDisposalRequest& request)
{
    // Every saved request is stamped with the user's workplace, in edit mode too.
    request.WorkplaceId = UserWorkplaceId();
    if (IsAddMode()) {
        // A new request goes out with no id, so no value left in the entry is reused.
        request.RequestId.clear();
        request.DocumentNo.clear();  // drawn when saved
    }
    // Saved without leaving the date field: the field's rule still holds.
    if (!request.RequestedDate.isValid())
        request.RequestedDate = QDate::currentDate();
}

void TDialogEditFixedAssetDisposalRequest::CompleteLine(TEntryFixedAssetDisposalRequestItem& item,
                                                        const TEntryFixedAssetDisposalRequest& request)
{
    // Each line takes the id of the request it is saved with.
    item.RequestId = request.RequestId;
    // Spaces around the acquisition id are dropped, matching the trimmed id that
    // AcquisitionChanged looked up.
    item.AcquisitionId = item.AcquisitionId.trimmed();
}

void TDialogEditFixedAssetDisposalRequest::SaveDocument(TEntryFixedAssetDisposalRequest& request)
{
    if (IsAddMode()) {
        Requests()->AddEntry(request);
        // The three picks are kept for PrepareNext only after AddEntry returns; an update keeps
        // nothing.
        fKeptDepartment = edDepartment_DropdownList->Text();
        fKeptDivision = edDivision_DropdownList->Text();
        fKeptMethod = edDisposalMethod_DropdownList->Text();
    } else {
        Requests()->UpdateEntry(request);
    }
}

// The next request starts with the same department, division and method and no assets.
void TDialogEditFixedAssetDisposalRequest::PrepareNext(const TEntryFixedAssetDisposalRequest&)
{
    // The requester and the number caption are set again as in StartNew, but unlike StartNew the
    // date is not set here.
    edRequestBy->setText(UserId());
    edDocumentNo->setText(FormTexts().Value(QStringLiteral("Caption__DocumentNoNew")));
    edDepartment_DropdownList->SetText(fKeptDepartment);
    edDivision_DropdownList->SetText(fKeptDivision);
    edDisposalMethod_DropdownList->SetText(fKeptMethod);
}
