/*
 * Records the disposal of assets against a disposal request of the user's workplace. In add mode,
 * typing a request number copies the request's department, division, method, notes and asset lines
 * into the item grid, and each line's disposal value starts at zero. The user enters a value on
 * each line; LinesChanged sums these into the read-only total, and a negative value is refused in
 * its cell. A loaded disposal keeps its request, and after a save PrepareNext starts an empty
 * document.
 */
#include "fixedassets/Dialog_EditFixedAssetDisposal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>

#include "fixedassets/InterfaceFixedAssetDisposalReceiver.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/ControlValue.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"

namespace {
using namespace DisposalDialog;
// This column name is shared by the grid column, the negative-value check, the copy from a request
// and the total.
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

// BuildLayout must run first, because every Bind and OnExit call needs the controls it creates.
TDialogEditFixedAssetDisposal::TDialogEditFixedAssetDisposal(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDisposalDocument(QStringLiteral("DialogEditFixedAssetDisposal"), entryKey, title, mode,
                                  kFixedAssetDisposalFields, &kFixedAssetDisposalItemFields)
{
    BuildLayout();
    Bind(edDisposedDate, &TEntryFixedAssetDisposal::DisposedDate);
    Bind(edDocumentId, &TEntryFixedAssetDisposal::DocumentId);
    Bind(edDisposedBy, &TEntryFixedAssetDisposal::DisposedBy);
    Bind(edReferenceId, &TEntryFixedAssetDisposal::ReferenceId);
    BindPicks();
    Bind(edReceiver_DropdownList, &TEntryFixedAssetDisposal::ReceiverId);
    Bind(edNotes, &TEntryFixedAssetDisposal::Notes);
    Bind(edAmount_Resume, &TEntryFixedAssetDisposal::DisposalValueTotal);
    BindAssetColumns();
    BindColumn(QStringLiteral("dbgItemsDisposalValue"), &TEntryFixedAssetDisposalItem::DisposalValue);

    OnExit(edDisposedDate, [this] { edDisposedDateExit(); });
    OnExit(edReferenceId, [this] { Attempt([this] { edReferenceIdExit(); }); });
    // A value below zero would pay money out of the cash account: refused in its cell.
    dbgItems->BeforePost = [this](TMemTable& table) -> std::optional<TLineRefusal> {
        if (table.FieldByName(kDisposalValue).AsAmount() < TAmount())
            return TLineRefusal{QStringLiteral("dbgItemsDisposalValue"),
                                FormTexts().Value(QStringLiteral("MsgErr__DisposalValueMustNotBeNegative"))};
        return std::nullopt;
    };

    InitializeDisposalForm();
    // A new disposal gets today's date and the user, while an edited one may not change its
    // request.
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
    CreateNotes();
    edAmount_Resume = NewNamed<TCurrencyEdit>(this, "edAmount_Resume");
    CreatePicks();
    edReceiver_DropdownList = NewNamed<TPickEdit>(this, "edReceiver_DropdownList");
    edReceiver_DropdownList->SetDropDownList(true);
    // The cast gives the braced list one element type. The document number is drawn at save, the
    // disposer is the user, and the total is computed, so none of them is typed.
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
    // The stretch factors give the left column three fifths of the header width.
    header->addLayout(left, 3);
    header->addLayout(right, 2);
    BodyLayout()->addLayout(header);

    CreateItemGrid(TAcquisitions::FromRequest);
    dbgItems->AddColumn(QStringLiteral("dbgItemsDisposalValue"), kDisposalValue, TLineColumnKind::Money);
    // The assets are the request's: none is added or removed here.
    dbgItems->SetLocked(true);
    // The navigator only moves between lines and has no insert or delete button, which matches the
    // locked grid.
    AddItemGrid({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext, TLineNavigator::nbLast});
    auto* total = new QFormLayout;
    AddCaptionedRow(total, edAmount_Resume);
    BodyLayout()->addLayout(total);
    resize(900, 580);
}

void TDialogEditFixedAssetDisposal::FillLists()
{
    TDialogEditDisposalDocument::FillLists();
    // The receiver is optional: a blank first item.
    const auto receivers = Manager<IFixedAssetDisposalReceiver>(TFixedAssetDisposalReceiverConst::ManagerClassName())
                               ->GetEntryPairData(UserWorkplaceId());
    // If no receiver list comes back, a single blank item still gives the picker something to
    // show.
    if (receivers)
        THelper::FillPickEdit(edReceiver_DropdownList, receivers.get(), true);
    else
        edReceiver_DropdownList->addItem(QString());
    // The text is cleared so that no receiver is preselected.
    edReceiver_DropdownList->ClearText();
}

void TDialogEditFixedAssetDisposal::StartNew()
{
    edDisposedDate->SetDate(QDate::currentDate());
    edDisposedBy->setText(UserId());
    // This caption stands in until the save draws a real number, which is why Validate does not
    // check the number when adding.
    edDocumentId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    // The table may be empty here, and an empty table gives a total of zero.
    LinesChanged();
}

void TDialogEditFixedAssetDisposal::ResetDialog()
{
    PrepareControls(this, true);
    // The lines of a request taken earlier are dropped before the fields restart.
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
    // For example, leaving the field while it still shows the number already taken keeps any
    // disposal values typed into the grid.
    if (typed == fTakenReference)
        return;
    // The number is stored even if no request matches, so leaving the field again without a change
    // does nothing.
    fTakenReference = typed;
    if (typed.isEmpty()) {
        ResetDialog();
        return;
    }
    const auto request = Requests()->GetEntryByDocumentId(UserWorkplaceId(), typed);
    if (!request) {
        ResetDialog();
        // The reset clears the field, so the typed number is put back for the user to correct.
        edReferenceId->setText(typed);
        return;
    }
    // The date is read before the fields are filled and written back afterwards; an invalid date
    // becomes today.
    const QDate date = edDisposedDate->Date();
    SetControlValue(edDepartment_DropdownList, request->DepartmentId);
    SetControlValue(edDivision_DropdownList, request->DivisionId);
    SetControlValue(edDisposalMethod_DropdownList, request->DisposalMethodId);
    edNotes->setPlainText(request->Notes);
    // The request's lines replace any current lines rather than being added to them.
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
    // The cursor moves back to the first row before the grid is redrawn.
    tbmItems.First();
    dbgItems->Reload();
    edDisposedDate->SetDate(date.isValid() ? date : QDate::currentDate());
    edDisposedBy->setText(UserId());
    edDocumentId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    edReferenceId->setText(typed);
    LinesChanged();
}

void TDialogEditFixedAssetDisposal::edDisposedDateExit()
{
    DefaultToToday(*edDisposedDate);
}

void TDialogEditFixedAssetDisposal::LinesChanged()
{
    TAmount total;
    // For example, lines of 100.00 and 250.50 give a total of 350.50. A row whose cell is missing
    // adds a default amount.
    for (int row = 0; row < tbmItems.RowCount(); ++row) {
        TAmount value;
        if (const auto cell = tbmItems.Cell(row, tbmItems.FieldIndex(kDisposalValue)))
            TAmount::TryParse(*cell, value);
        total += value;
    }
    edAmount_Resume->SetValue(total);
}

// ---- checks

TRefusal TDialogEditFixedAssetDisposal::Validate()
{
    // Checks run in order and stop at the first failure, and the picks and assets are checked
    // last.
    if (edDisposedDate->IsEmpty() || !edDisposedDate->Date().isValid())
        return Refuse(QStringLiteral("MsgErr__DisposalDateMustBeDefined"), edDisposedDate);
    if (edDisposedBy->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DisposedByMustBeFilled"), edDisposedBy);
    if (!IsAddMode() && edDocumentId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DocumentIdMustBeFilled"), edDocumentId);
    const QString reference = edReferenceId->text().trimmed();
    if (reference.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ReferenceIdMustBeDefined"), edReferenceId);
    // The request must exist in this workplace, not just anywhere.
    if (!Requests()->IsEntryExist(UserWorkplaceId(), reference))
        return Refuse(QStringLiteral("MsgErr__ReferenceDoesNotExist"), edReferenceId);
    return ValidatePicksAndAssets();
}

// ---- loading and saving

std::unique_ptr<TEntryFixedAssetDisposal> TDialogEditFixedAssetDisposal::ReadDocument(const QString& key)
{
    return ReadOfWorkplace(key, QStringLiteral("DisposalId"),
                           [](const QString& id) { return Disposals()->GetEntry(id); });
}

void TDialogEditFixedAssetDisposal::DocumentLoaded(const TEntryFixedAssetDisposal& disposal)
{
    edReferenceId->setReadOnly(true);
    // Storing the loaded reference means that leaving the field finds no change.
    fTakenReference = disposal.ReferenceId;
    PrepareControls(this, false);
}

void TDialogEditFixedAssetDisposal::CompleteDocument(TEntryFixedAssetDisposal& disposal)
{
    disposal.WorkplaceId = UserWorkplaceId();
    disposal.ReferenceId = disposal.ReferenceId.trimmed();
    if (IsAddMode()) {
        // A new disposal is saved without its ids, so that nothing entered or shown in the dialog
        // carries over into them.
        disposal.DisposalId.clear();
        disposal.DocumentId.clear();  // drawn when saved
    }
    // The stored total is read from the field that LinesChanged keeps up to date, not summed again
    // here.
    disposal.DisposalValueTotal = edAmount_Resume->Value();
}

void TDialogEditFixedAssetDisposal::CompleteLine(TEntryFixedAssetDisposalItem& item,
                                                 const TEntryFixedAssetDisposal& disposal)
{
    // Each line takes the document's DisposalId, and its acquisition id is trimmed in the same way
    // as the reference.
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
    // Without this, typing the previous request number again would match the stored one and be
    // ignored.
    fTakenReference.clear();
    StartNew();
}
