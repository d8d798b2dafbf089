#include "fixedassets/Dialog_EditFixedAssetDisposal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>

#include "fixedassets/FixedAssetScreenColours.h"
#include "fixedassets/InterfaceFixedAssetCondition.h"
#include "fixedassets/InterfaceFixedAssetDisposalMethod.h"
#include "fixedassets/InterfaceFixedAssetDisposalReason.h"
#include "fixedassets/InterfaceFixedAssetDisposalReceiver.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "reference/InterfaceDepartment.h"
#include "reference/InterfaceDivision.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/ControlValue.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
const QString kAcquisitionId = QStringLiteral("AcquisitionId");
const QString kAssetNo = QStringLiteral("AssetNo");
const QString kAssetName = QStringLiteral("AssetName");
const QString kBookValue = QStringLiteral("BookValue");
const QString kReasonId = QStringLiteral("ReasonId");
const QString kConditionId = QStringLiteral("ConditionId");
const QString kDisposalValue = QStringLiteral("DisposalValue");

IFixedAssetDisposal* Disposals()
{
    return TAncestorBase::Manager<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
}

IFixedAssetDisposalRequest* Requests()
{
    return TAncestorBase::Manager<IFixedAssetDisposalRequest>(TFixedAssetDisposalRequestConst::ManagerClassName());
}
}  // namespace

TDialogEditFixedAssetDisposal::TDialogEditFixedAssetDisposal(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditFixedAssetDisposal"), entryKey, title, mode,
                          kFixedAssetDisposalFields, &kFixedAssetDisposalItemFields)
{
    BuildLayout();
    // The department comes before its division: its change refills the divisions.
    Bind(edDisposedDate, &TEntryFixedAssetDisposal::DisposedDate);
    Bind(edDocumentId, &TEntryFixedAssetDisposal::DocumentId);
    Bind(edDisposedBy, &TEntryFixedAssetDisposal::DisposedBy);
    Bind(edReferenceId, &TEntryFixedAssetDisposal::ReferenceId);
    Bind(edDepartment_DropdownList, &TEntryFixedAssetDisposal::DepartmentId);
    Bind(edDivision_DropdownList, &TEntryFixedAssetDisposal::DivisionId);
    Bind(edDisposalMethod_DropdownList, &TEntryFixedAssetDisposal::DisposalMethodId);
    Bind(edReceiver_DropdownList, &TEntryFixedAssetDisposal::ReceiverId);
    Bind(edNotes, &TEntryFixedAssetDisposal::Notes);
    Bind(edAmount_Resume, &TEntryFixedAssetDisposal::DisposalValueTotal);
    BindColumn(QStringLiteral("dbgItemsAcquisitionId"), &TEntryFixedAssetDisposalItem::AcquisitionId);
    BindColumn(QStringLiteral("dbgItemsAssetNo"), &TEntryFixedAssetDisposalItem::AssetNo);
    BindColumn(QStringLiteral("dbgItemsAssetName"), &TEntryFixedAssetDisposalItem::AssetName);
    BindColumn(QStringLiteral("dbgItemsBookValue"), &TEntryFixedAssetDisposalItem::BookValue);
    BindColumn(QStringLiteral("dbgItemsReasonId"), &TEntryFixedAssetDisposalItem::ReasonId);
    BindColumn(QStringLiteral("dbgItemsConditionId"), &TEntryFixedAssetDisposalItem::ConditionId);
    BindColumn(QStringLiteral("dbgItemsDisposalValue"), &TEntryFixedAssetDisposalItem::DisposalValue);

    OnExit(edDisposedDate, [this] { edDisposedDateExit(); });
    OnExit(edReferenceId, [this] { Attempt([this] { edReferenceIdExit(); }); });
    connect(edDepartment_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { edDepartment_DropdownListChange(); }); });
    // A value below zero would pay money out of the cash account: refused in its cell.
    dbgItems->BeforePost = [this](TMemTable& table) -> std::optional<TLineRefusal> {
        if (table.FieldByName(kDisposalValue).AsAmount() < TAmount())
            return TLineRefusal{QStringLiteral("dbgItemsDisposalValue"),
                                FormTexts().Value(QStringLiteral("MsgErr__DisposalValueMustNotBeNegative"))};
        return std::nullopt;
    };

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    dbgItems->SetCaptions(FormTexts());
    dbgItems->SetNumberFormat(FormatNumber);
    if (Factory())
        Attempt([this] { FillLists(); });
    if (IsAddMode())
        StartNew();
    else
        edReferenceId->setReadOnly(true);
}

void TDialogEditFixedAssetDisposal::BuildLayout()
{
    edDisposedDate = NewNamed<TDateEdit>(this, "edDisposedDate");
    edDocumentId = NewNamed<QLineEdit>(this, "edDocumentId");
    edDisposedBy = NewNamed<QLineEdit>(this, "edDisposedBy");
    edReferenceId = NewNamed<TButtonEdit>(this, "edReferenceId");
    edNotes = NewNamed<QPlainTextEdit>(this, "edNotes");
    edNotes->setMaximumHeight(60);
    edAmount_Resume = NewNamed<TCurrencyEdit>(this, "edAmount_Resume");
    edDepartment_DropdownList = NewNamed<TPickEdit>(this, "edDepartment_DropdownList");
    edDivision_DropdownList = NewNamed<TPickEdit>(this, "edDivision_DropdownList");
    edDisposalMethod_DropdownList = NewNamed<TPickEdit>(this, "edDisposalMethod_DropdownList");
    edReceiver_DropdownList = NewNamed<TPickEdit>(this, "edReceiver_DropdownList");
    for (TPickEdit* p :
         {edDepartment_DropdownList, edDivision_DropdownList, edDisposalMethod_DropdownList, edReceiver_DropdownList})
        p->SetDropDownList(true);
    for (QLineEdit* e : {edDocumentId, edDisposedBy, static_cast<QLineEdit*>(edAmount_Resume)})
        e->setReadOnly(true);

    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    for (QWidget* w : QList<QWidget*>{edReferenceId, edDepartment_DropdownList, edDivision_DropdownList,
                                      edDisposalMethod_DropdownList, edReceiver_DropdownList})
        AddCaptionedRow(left, w);
    for (QWidget* w : QList<QWidget*>{edDocumentId, edDisposedDate, edDisposedBy, edNotes})
        AddCaptionedRow(right, w);
    auto* header = new QHBoxLayout;
    header->addLayout(left, 3);
    header->addLayout(right, 2);
    BodyLayout()->addLayout(header);

    dbgItems = NewNamed<TLineGrid>(this, "dbgItems");
    SetLines(dbgItems, &tbmItems);
    dbgItems->SetDataSet(&tbmItems);
    const std::pair<const char*, QString> readOnly[] = {
        {"dbgItemsAcquisitionId", kAcquisitionId}, {"dbgItemsAssetNo", kAssetNo}, {"dbgItemsAssetName", kAssetName}};
    for (const auto& [name, field] : readOnly) {
        auto* column = dbgItems->AddColumn(QString::fromLatin1(name), field, TLineColumnKind::Text);
        column->ReadOnly = true;
        column->ReadOnlyLook = true;
    }
    auto* bookValue = dbgItems->AddColumn(QStringLiteral("dbgItemsBookValue"), kBookValue, TLineColumnKind::Money);
    bookValue->ReadOnly = true;
    bookValue->ReadOnlyLook = true;
    dbgItems->AddColumn(QStringLiteral("dbgItemsReasonId"), kReasonId, TLineColumnKind::Pick);
    dbgItems->AddColumn(QStringLiteral("dbgItemsConditionId"), kConditionId, TLineColumnKind::Pick);
    dbgItems->AddColumn(QStringLiteral("dbgItemsDisposalValue"), kDisposalValue, TLineColumnKind::Money);
    // The assets are the request's: none is added or removed here.
    dbgItems->SetLocked(true);
    new FixedAssetScreenColours::TColumnBackground(
        dbgItems, {QStringLiteral("dbgItemsReasonId"), QStringLiteral("dbgItemsConditionId")},
        FixedAssetScreenColours::PickColor());
    navItems = NewNamed<TLineNavigator>(this, "navItems");
    navItems->SetGrid(dbgItems);
    navItems->SetVisibleButtons(
        {TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext, TLineNavigator::nbLast});
    BodyLayout()->addWidget(navItems);
    BodyLayout()->addWidget(dbgItems, 1);
    auto* total = new QFormLayout;
    AddCaptionedRow(total, edAmount_Resume);
    BodyLayout()->addLayout(total);
    resize(900, 580);
}

QString TDialogEditFixedAssetDisposal::UserWorkplaceId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

QString TDialogEditFixedAssetDisposal::UserId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szUserId : QString();
}

void TDialogEditFixedAssetDisposal::FillLists()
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
    // The receiver is optional: a blank first item.
    const auto receivers = Manager<IFixedAssetDisposalReceiver>(TFixedAssetDisposalReceiverConst::ManagerClassName())
                               ->GetEntryPairData(wp);
    if (receivers)
        THelper::FillPickEdit(edReceiver_DropdownList, receivers.get(), true);
    else
        edReceiver_DropdownList->addItem(QString());
    THelper::FillPickColumn(dbgItems->Column(QStringLiteral("dbgItemsReasonId")),
                            Manager<IFixedAssetDisposalReason>(TFixedAssetDisposalReasonConst::ManagerClassName())
                                ->GetEntryPairData()
                                .get(),
                            false);
    THelper::FillPickColumn(
        dbgItems->Column(QStringLiteral("dbgItemsConditionId")),
        Manager<IFixedAssetCondition>(TFixedAssetConditionConst::ManagerClassName())->GetEntryPairData().get(), false);
    for (TPickEdit* p :
         {edDepartment_DropdownList, edDivision_DropdownList, edDisposalMethod_DropdownList, edReceiver_DropdownList})
        p->ClearText();
}

void TDialogEditFixedAssetDisposal::StartNew()
{
    edDisposedDate->SetDate(QDate::currentDate());
    edDisposedBy->setText(UserId());
    edDocumentId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    LinesChanged();
}

void TDialogEditFixedAssetDisposal::ResetDialog()
{
    PrepareControls(this, true);
    tbmItems.EmptyTable();
    dbgItems->Reload();
    StartNew();
}

// ---- handlers

void TDialogEditFixedAssetDisposal::edReferenceIdExit()
{
    // A saved disposal keeps its request; in add mode only a number other than the one shown is
    // taken over, so that leaving the field keeps the values entered.
    if (!IsAddMode() || edReferenceId->isReadOnly())
        return;
    const QString typed = edReferenceId->text().trimmed();
    if (typed == fTakenReference)
        return;
    fTakenReference = typed;
    if (typed.isEmpty()) {
        ResetDialog();
        return;
    }
    const auto request = Requests()->GetEntryByDocumentId(UserWorkplaceId(), typed);
    if (!request) {
        ResetDialog();
        edReferenceId->setText(typed);
        return;
    }
    const QDate date = edDisposedDate->Date();
    SetControlValue(edDepartment_DropdownList, request->DepartmentId);
    SetControlValue(edDivision_DropdownList, request->DivisionId);
    SetControlValue(edDisposalMethod_DropdownList, request->DisposalMethodId);
    edNotes->setPlainText(request->Notes);
    tbmItems.EmptyTable();
    for (const auto& item : request->Items) {
        tbmItems.Append();
        tbmItems.FieldByName(kAcquisitionId).SetAsString(item->AcquisitionId);
        tbmItems.FieldByName(kAssetNo).SetAsString(item->AssetNo);
        tbmItems.FieldByName(kAssetName).SetAsString(item->AssetName);
        tbmItems.FieldByName(kReasonId).SetAsString(item->ReasonId);
        tbmItems.FieldByName(kConditionId).SetAsString(item->ConditionId);
        tbmItems.FieldByName(kBookValue).SetAsAmount(item->BookValue);
        tbmItems.FieldByName(kDisposalValue).SetAsAmount(TAmount());
    }
    tbmItems.First();
    dbgItems->Reload();
    edDisposedDate->SetDate(date.isValid() ? date : QDate::currentDate());
    edDisposedBy->setText(UserId());
    edDocumentId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    edReferenceId->setText(typed);
    LinesChanged();
}

void TDialogEditFixedAssetDisposal::edDepartment_DropdownListChange()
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

void TDialogEditFixedAssetDisposal::edDisposedDateExit()
{
    if (!edDisposedDate->isReadOnly() && edDisposedDate->IsEmpty())
        edDisposedDate->SetDate(QDate::currentDate());
}

void TDialogEditFixedAssetDisposal::LinesChanged()
{
    TAmount total;
    for (int row = 0; row < tbmItems.RowCount(); ++row) {
        TAmount value;
        if (const auto cell = tbmItems.Cell(row, tbmItems.FieldIndex(kDisposalValue)))
            TAmount::TryParse(*cell, value);
        total += value;
    }
    edAmount_Resume->SetValue(total);
}

// ---- checks

TRefusal TDialogEditFixedAssetDisposal::RefuseLine(const QString& key, int row, const QString& column)
{
    dbgItems->SetCurrentCell(row, column);
    tbmItems.MoveTo(row + 1);
    return Refuse(key, dbgItems->View());
}

TRefusal TDialogEditFixedAssetDisposal::Validate()
{
    if (edDisposedDate->IsEmpty() || !edDisposedDate->Date().isValid())
        return Refuse(QStringLiteral("MsgErr__DisposalDateMustBeDefined"), edDisposedDate);
    if (edDisposedBy->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DisposedByMustBeFilled"), edDisposedBy);
    if (!IsAddMode() && edDocumentId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DocumentIdMustBeFilled"), edDocumentId);
    const QString reference = edReferenceId->text().trimmed();
    if (reference.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ReferenceIdMustBeDefined"), edReferenceId);
    if (!Requests()->IsEntryExist(UserWorkplaceId(), reference))
        return Refuse(QStringLiteral("MsgErr__ReferenceDoesNotExist"), edReferenceId);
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

std::unique_ptr<TEntryFixedAssetDisposal> TDialogEditFixedAssetDisposal::ReadDocument(const QString& key)
{
    QString id = key;
    if (id.isEmpty())
        if (auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame))
            id = list->Value(QStringLiteral("DisposalId"));
    auto disposal = Disposals()->GetEntry(id);
    // Another workplace's disposal is not this list's.
    if (disposal && disposal->WorkplaceId.compare(UserWorkplaceId(), Qt::CaseInsensitive) != 0)
        return nullptr;
    return disposal;
}

void TDialogEditFixedAssetDisposal::DocumentLoaded(const TEntryFixedAssetDisposal& disposal)
{
    edReferenceId->setReadOnly(true);
    fTakenReference = disposal.ReferenceId;
    PrepareControls(this, false);
}

void TDialogEditFixedAssetDisposal::CompleteDocument(TEntryFixedAssetDisposal& disposal)
{
    disposal.WorkplaceId = UserWorkplaceId();
    disposal.ReferenceId = disposal.ReferenceId.trimmed();
    if (IsAddMode()) {
        disposal.DisposalId.clear();
        disposal.DocumentId.clear();  // drawn when saved
    }
    disposal.DisposalValueTotal = edAmount_Resume->Value();
}

void TDialogEditFixedAssetDisposal::CompleteLine(TEntryFixedAssetDisposalItem& item,
                                                 const TEntryFixedAssetDisposal& disposal)
{
    item.DisposalId = disposal.DisposalId;
    item.AcquisitionId = item.AcquisitionId.trimmed();
}

void TDialogEditFixedAssetDisposal::SaveDocument(TEntryFixedAssetDisposal& disposal)
{
    if (IsAddMode())
        Disposals()->AddEntry(disposal);
    else
        Disposals()->UpdateEntry(disposal);
}

// The next disposal starts empty but for the date and the user; its request fills the rest.
void TDialogEditFixedAssetDisposal::PrepareNext(const TEntryFixedAssetDisposal&)
{
    fTakenReference.clear();
    StartNew();
}
