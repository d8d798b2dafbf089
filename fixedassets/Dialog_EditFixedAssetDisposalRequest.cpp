#include "fixedassets/Dialog_EditFixedAssetDisposalRequest.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>

#include "fixedassets/FixedAssetScreenColours.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "fixedassets/InterfaceFixedAssetCondition.h"
#include "fixedassets/InterfaceFixedAssetDisposalMethod.h"
#include "fixedassets/InterfaceFixedAssetDisposalReason.h"
#include "reference/InterfaceDepartment.h"
#include "reference/InterfaceDivision.h"
#include "ui/ControlExit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
using C = TFixedAssetDisposalRequestConst;

const QString kAcquisitionId = QStringLiteral("AcquisitionId");
const QString kAssetNo = QStringLiteral("AssetNo");
const QString kAssetName = QStringLiteral("AssetName");
const QString kBookValue = QStringLiteral("BookValue");
const QString kReasonId = QStringLiteral("ReasonId");
const QString kConditionId = QStringLiteral("ConditionId");

IFixedAssetDisposalRequest* Requests()
{
    return TAncestorBase::Manager<IFixedAssetDisposalRequest>(C::ManagerClassName());
}

}  // namespace

TDialogEditFixedAssetDisposalRequest::TDialogEditFixedAssetDisposalRequest(const QString& entryKey,
                                                                           const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditFixedAssetDisposalRequest"), entryKey, title, mode,
                          kFixedAssetDisposalRequestFields, &kFixedAssetDisposalRequestItemFields)
{
    BuildLayout();
    // The department comes before its division: its change refills the divisions.
    Bind(edRequestedDate, &TEntryFixedAssetDisposalRequest::RequestedDate);
    Bind(edDocumentNo, &TEntryFixedAssetDisposalRequest::DocumentNo);
    Bind(edRequestBy, &TEntryFixedAssetDisposalRequest::RequestedBy);
    Bind(edDepartment_DropdownList, &TEntryFixedAssetDisposalRequest::DepartmentId);
    Bind(edDivision_DropdownList, &TEntryFixedAssetDisposalRequest::DivisionId);
    Bind(edDisposalMethod_DropdownList, &TEntryFixedAssetDisposalRequest::DisposalMethodId);
    Bind(edApprovedDate, &TEntryFixedAssetDisposalRequest::ApprovedDate);
    Bind(edApprovedBy, &TEntryFixedAssetDisposalRequest::ApprovedBy);
    Bind(edNotes, &TEntryFixedAssetDisposalRequest::Notes);
    BindColumn(QStringLiteral("dbgItemsAcquisitionId"), &TEntryFixedAssetDisposalRequestItem::AcquisitionId);
    BindColumn(QStringLiteral("dbgItemsAssetNo"), &TEntryFixedAssetDisposalRequestItem::AssetNo);
    BindColumn(QStringLiteral("dbgItemsAssetName"), &TEntryFixedAssetDisposalRequestItem::AssetName);
    BindColumn(QStringLiteral("dbgItemsBookValue"), &TEntryFixedAssetDisposalRequestItem::BookValue);
    BindColumn(QStringLiteral("dbgItemsReasonId"), &TEntryFixedAssetDisposalRequestItem::ReasonId);
    BindColumn(QStringLiteral("dbgItemsConditionId"), &TEntryFixedAssetDisposalRequestItem::ConditionId);

    OnExit(edRequestedDate, [this] { edRequestedDateExit(); });
    connect(edDepartment_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { edDepartment_DropdownListChange(); }); });
    connect(dbgItems->Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (IsLoading() || from.row() != to.row() || from.column() != to.column())
                    return;
                if (dbgItems->Columns()[from.column()]->FieldName() == kAcquisitionId)
                    Attempt([&] { AcquisitionChanged(from.row()); });
            });
    connect(bApprove, &QPushButton::clicked, this, &TDialogEditFixedAssetDisposalRequest::bApproveClick);
    connect(bCancelApproval, &QPushButton::clicked, this, &TDialogEditFixedAssetDisposalRequest::bCancelApprovalClick);

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // Adding and saving are guarded by the dialog's own rights as well.
    CheckAccessOnSave = true;
    dbgItems->SetCaptions(FormTexts());
    dbgItems->SetNumberFormat(FormatNumber);
    bApprove->setEnabled(false);
    bCancelApproval->setEnabled(false);
    if (Factory())
        Attempt([this] { FillLists(); });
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
    edNotes = NewNamed<QPlainTextEdit>(this, "edNotes");
    edNotes->setMaximumHeight(60);
    edDepartment_DropdownList = NewNamed<TPickEdit>(this, "edDepartment_DropdownList");
    edDivision_DropdownList = NewNamed<TPickEdit>(this, "edDivision_DropdownList");
    edDisposalMethod_DropdownList = NewNamed<TPickEdit>(this, "edDisposalMethod_DropdownList");
    for (TPickEdit* p : {edDepartment_DropdownList, edDivision_DropdownList, edDisposalMethod_DropdownList})
        p->SetDropDownList(true);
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

    dbgItems = NewNamed<TLineGrid>(this, "dbgItems");
    SetLines(dbgItems, &tbmItems);
    dbgItems->SetDataSet(&tbmItems);
    dbgItems->AddColumn(QStringLiteral("dbgItemsAcquisitionId"), kAcquisitionId, TLineColumnKind::Button);
    for (const auto& [name, field] :
         {std::pair{"dbgItemsAssetNo", kAssetNo}, std::pair{"dbgItemsAssetName", kAssetName}}) {
        auto* column = dbgItems->AddColumn(QString::fromLatin1(name), field, TLineColumnKind::Text);
        column->ReadOnly = true;
        column->ReadOnlyLook = true;
    }
    auto* bookValue = dbgItems->AddColumn(QStringLiteral("dbgItemsBookValue"), kBookValue, TLineColumnKind::Money);
    bookValue->ReadOnly = true;
    bookValue->ReadOnlyLook = true;
    dbgItems->AddColumn(QStringLiteral("dbgItemsReasonId"), kReasonId, TLineColumnKind::Pick);
    dbgItems->AddColumn(QStringLiteral("dbgItemsConditionId"), kConditionId, TLineColumnKind::Pick);
    dbgItems->SetNewItemRow(true);
    dbgItems->ConfirmDelete = true;
    new FixedAssetScreenColours::TColumnBackground(
        dbgItems, {QStringLiteral("dbgItemsReasonId"), QStringLiteral("dbgItemsConditionId")},
        FixedAssetScreenColours::PickColor());
    navItems = NewNamed<TLineNavigator>(this, "navItems");
    navItems->SetGrid(dbgItems);
    navItems->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                 TLineNavigator::nbLast, TLineNavigator::nbDelete});
    BodyLayout()->addWidget(navItems);
    BodyLayout()->addWidget(dbgItems, 1);

    bApprove = NewNamed<QPushButton>(pnlAction, "bApprove");
    bCancelApproval = NewNamed<QPushButton>(pnlAction, "bCancelApproval");
    for (QPushButton* b : {bApprove, bCancelApproval}) {
        b->setAutoDefault(false);
        if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
            actions->insertWidget(actions->count() - 3, b);
    }
    resize(860, 560);
}

QString TDialogEditFixedAssetDisposalRequest::UserWorkplaceId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

QString TDialogEditFixedAssetDisposalRequest::UserId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szUserId : QString();
}

void TDialogEditFixedAssetDisposalRequest::FillLists()
{
    const QString wp = UserWorkplaceId();
    THelper::FillPickEdit(edDepartment_DropdownList,
                          Manager<IDepartment>(TDepartmentConstants::ManagerClassName())->GetEntryPairData(wp).get(),
                          false);
    THelper::FillPickEdit(edDisposalMethod_DropdownList,
                          Manager<IFixedAssetDisposalMethod>(TFixedAssetDisposalMethodConst::ManagerClassName())
                              ->GetEntryPairData()
                              .get(),
                          false);
    THelper::FillPickColumn(dbgItems->Column(QStringLiteral("dbgItemsReasonId")),
                            Manager<IFixedAssetDisposalReason>(TFixedAssetDisposalReasonConst::ManagerClassName())
                                ->GetEntryPairData()
                                .get(),
                            false);
    THelper::FillPickColumn(
        dbgItems->Column(QStringLiteral("dbgItemsConditionId")),
        Manager<IFixedAssetCondition>(TFixedAssetConditionConst::ManagerClassName())->GetEntryPairData().get(), false);
    for (TPickEdit* p : {edDepartment_DropdownList, edDivision_DropdownList, edDisposalMethod_DropdownList})
        p->ClearText();
}

void TDialogEditFixedAssetDisposalRequest::StartNew()
{
    edRequestedDate->SetDate(QDate::currentDate());
    edRequestBy->setText(UserId());
    edDocumentNo->setText(FormTexts().Value(QStringLiteral("Caption__DocumentNoNew")));
}

// ---- handlers

void TDialogEditFixedAssetDisposalRequest::edDepartment_DropdownListChange()
{
    if (!Factory())
        return;
    edDivision_DropdownList->clear();
    const QString department = THelper::GetPickKey(edDepartment_DropdownList);
    if (!department.isEmpty())
        THelper::FillPickEdit(edDivision_DropdownList,
                              Manager<IDivision>(TDivisionConstants::ManagerClassName())
                                  ->GetEntryPairData(UserWorkplaceId(), department)
                                  .get(),
                              false);
    edDivision_DropdownList->ClearText();
}

void TDialogEditFixedAssetDisposalRequest::edRequestedDateExit()
{
    if (!edRequestedDate->isReadOnly() && edRequestedDate->IsEmpty())
        edRequestedDate->SetDate(QDate::currentDate());
}

void TDialogEditFixedAssetDisposalRequest::AcquisitionChanged(int row)
{
    if (row < 0 || row >= tbmItems.RecordCount())
        return;
    tbmItems.MoveTo(row + 1);
    const QString id = tbmItems.FieldByName(kAcquisitionId).AsString().trimmed();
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
    if (acquisition)
        tbmItems.FieldByName(kBookValue)
            .SetAsAmount(acquisition->BookValue.MultipliedHalfEven(acquisition->ExchangeRate));
    else
        tbmItems.FieldByName(kBookValue).Clear();
    dbgItems->View()->viewport()->update();
}

void TDialogEditFixedAssetDisposalRequest::bApproveClick()
{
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
    bool done = false;
    Guard(button, [&] {
        if (!Loaded())
            return;
        if (TDialogs::Confirm(FormTexts().Value(question)) != TModalResult::mrYes)
            return;
        step(Loaded()->RequestId);
        done = true;
        RefreshBrowser();
    });
    if (done)
        this->done(TModalResult::mrOk);
}

// ---- checks

TRefusal TDialogEditFixedAssetDisposalRequest::RefuseLine(const QString& key, int row, const QString& column)
{
    dbgItems->SetCurrentCell(row, column);
    tbmItems.MoveTo(row + 1);
    return Refuse(key, dbgItems->View());
}

TRefusal TDialogEditFixedAssetDisposalRequest::Validate()
{
    if (!IsAddMode() && edDocumentNo->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DocumentNoMustBeDefined"), edDocumentNo);
    if (THelper::GetPickKey(edDepartment_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__DepartmentMustbePicked"), edDepartment_DropdownList);
    if (THelper::GetPickKey(edDivision_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__DivisionMustBePicked"), edDivision_DropdownList);
    if (THelper::GetPickKey(edDisposalMethod_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__DisposalMethodMustBePicked"), edDisposalMethod_DropdownList);
    if (tbmItems.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__NoAssetDefined"), dbgItems->View());
    QSet<QString> seen;
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        tbmItems.MoveTo(row + 1);
        const QString id = tbmItems.FieldByName(kAcquisitionId).AsString().trimmed();
        if (seen.contains(id))
            return RefuseLine(QStringLiteral("MsgErr__EntryAlreadyExist"), row,
                              QStringLiteral("dbgItemsAcquisitionId"));
        seen.insert(id);
        if (tbmItems.FieldByName(kAssetNo).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgMrr__AcquisitionIdDoesNotExist"), row,
                              QStringLiteral("dbgItemsAcquisitionId"));
        if (tbmItems.FieldByName(kReasonId).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__ReasonMustBeDefined"), row, QStringLiteral("dbgItemsReasonId"));
        if (tbmItems.FieldByName(kConditionId).AsString().trimmed().isEmpty())
            return RefuseLine(QStringLiteral("MsgErr__ConditionMustBeDefined"), row,
                              QStringLiteral("dbgItemsConditionId"));
    }
    return Accepted();
}

// ---- loading and saving

std::unique_ptr<TEntryFixedAssetDisposalRequest> TDialogEditFixedAssetDisposalRequest::ReadDocument(const QString& key)
{
    QString id = key;
    if (id.isEmpty())
        if (auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame))
            id = list->Value(QStringLiteral("RequestId"));
    auto request = Requests()->GetEntry(id);
    // Another workplace's request is not this list's.
    if (request && request->WorkplaceId.compare(UserWorkplaceId(), Qt::CaseInsensitive) != 0)
        return nullptr;
    return request;
}

void TDialogEditFixedAssetDisposalRequest::DocumentLoaded(const TEntryFixedAssetDisposalRequest& request)
{
    // Only a waiting request changes; an approved one may have its approval cancelled until a
    // disposal closes it.
    const bool waiting = !request.ApprovedDate.isValid() && !request.IsClosed;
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
    return request.Status() != C::StatusWaitForApproved();
}

void TDialogEditFixedAssetDisposalRequest::CompleteDocument(TEntryFixedAssetDisposalRequest& request)
{
    request.WorkplaceId = UserWorkplaceId();
    if (IsAddMode()) {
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
    item.RequestId = request.RequestId;
    item.AcquisitionId = item.AcquisitionId.trimmed();
}

void TDialogEditFixedAssetDisposalRequest::SaveDocument(TEntryFixedAssetDisposalRequest& request)
{
    if (IsAddMode()) {
        Requests()->AddEntry(request);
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
    edRequestBy->setText(UserId());
    edDocumentNo->setText(FormTexts().Value(QStringLiteral("Caption__DocumentNoNew")));
    edDepartment_DropdownList->SetText(fKeptDepartment);
    edDivision_DropdownList->SetText(fKeptDivision);
    edDisposalMethod_DropdownList->SetText(fKeptMethod);
}
