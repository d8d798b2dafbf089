/*
 * Edits a document with two parts: a header (number, date, reference, employee, status, return
 * flag) and a grid of lines backed by tbmLines. The header controls are bound to
 * TEntryCustomDocument members. CreateForm opens the line table before the document base's
 * creation and fills the header afterwards. In edit mode LoadEntry locks the key fields before the
 * base load, and DocumentLoaded shows a loaded document's header, body and items. On save,
 * BeforeValidate adds the grid's row checks, CompleteDocument reads the controls into the entry,
 * and SaveDocument keeps part of the header in add mode. Focus-out filters on the date and the
 * employee id apply a default date and look up the employee's name.
 */
#include "ui/Dialog_EditCustomDocument.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "reference/InterfaceDocumentStatus.h"
#include "reference/InterfaceEmployee.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"

namespace {
QLabel* NewCaption(QWidget* parent, const char* name)
{
    return NewNamed<QLabel>(parent, name);
}
}  // namespace

TDialogEditCustomDocument::TDialogEditCustomDocument(const QString& name, const QString& entryKey, const QString& title,
                                                     int mode)
    : TDialogEditDocument(name, entryKey, title, mode, kCustomDocumentFields)
{
    AddBaseTexts(QStringLiteral("DialogEditCustomDocument"));

    lblDocumentId = NewCaption(this, "lblDocumentId");
    edDocumentId = NewNamed<QLineEdit>(this, "edDocumentId");
    // The number is never typed: it shows NewDocumentIdText in add mode and the document's key
    // once loaded.
    edDocumentId->setReadOnly(true);
    lblDate = NewCaption(this, "lblDate");
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    lblReferenceId = NewCaption(this, "lblReferenceId");
    edReferenceId = NewNamed<TButtonEdit>(this, "edReferenceId");
    lblEmployee = NewCaption(this, "lblEmployee");
    edEmployeeId = NewNamed<TButtonEdit>(this, "edEmployeeId");
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    // Filled by the employee lookup on leaving edEmployeeId, or from the loaded document.
    edEmployeeName->setReadOnly(true);
    lblDocumentStatus = NewCaption(this, "lblDocumentStatus");
    edDocumentStatus = NewNamed<QLineEdit>(this, "edDocumentStatus");
    edDocumentStatus->setReadOnly(true);
    checkIsReturn = NewNamed<QCheckBox>(this, "checkIsReturn");

    auto* left = new QFormLayout;
    left->addRow(lblDocumentId, edDocumentId);
    left->addRow(lblDate, dateDate);
    left->addRow(lblReferenceId, edReferenceId);
    auto* employee = new QHBoxLayout;
    employee->addWidget(edEmployeeId, 1);
    employee->addWidget(edEmployeeName, 2);
    auto* right = new QFormLayout;
    right->addRow(lblEmployee, employee);
    right->addRow(lblDocumentStatus, edDocumentStatus);
    right->addRow(QString(), checkIsReturn);
    auto* header = new QHBoxLayout;
    header->addLayout(left, 1);
    header->addLayout(right, 1);
    BodyLayout()->addLayout(header);

    grdLines = NewNamed<TLineGrid>(this, "grdLines");
    BodyLayout()->addWidget(grdLines, 1);
    SetLines(grdLines, &tbmLines);
    // dtmDate and szStatusId are members of TEntryDocument. The cast turns their member pointers
    // into TEntryCustomDocument ones, matching the other bindings.
    Bind(dateDate, static_cast<QDateTime TEntryCustomDocument::*>(&TEntryDocument::dtmDate));
    Bind(edReferenceId, &TEntryCustomDocument::szReferenceId);
    Bind(edEmployeeId, &TEntryCustomDocument::szEmployeeId);
    Bind(edEmployeeName, &TEntryCustomDocument::szEmployeeName);
    Bind(edDocumentStatus, static_cast<QString TEntryCustomDocument::*>(&TEntryDocument::szStatusId));
    Bind(checkIsReturn, &TEntryCustomDocument::isReturn);

    bvlSpacer = NewNamed<QFrame>(pnlAction, "bvlSpacer");
    bvlSpacer->setFrameShape(QFrame::VLine);
    bvlSpacer->setFrameShadow(QFrame::Sunken);
    bPrint = NewNamed<QPushButton>(pnlAction, "bPrint");
    bPrint->setAutoDefault(false);
    // Print starts hidden; InitHeader shows the spacer only if Print is no longer hidden by then.
    bPrint->hide();
    // Print sits apart from the closing buttons, at the left of the action panel.
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        // The base's layout holds a stretch and then Add, Save and Cancel. Inserting at 0 and 1
        // puts Print and the spacer before the stretch, so the closing buttons stay at the right.
        actions->insertWidget(0, bPrint);
        actions->insertWidget(1, bvlSpacer);
    }

    connect(bPrint, &QPushButton::clicked, this, &TDialogEditCustomDocument::bPrintClick);
    connect(checkIsReturn, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            ReturnChecked();
        else
            ReturnUnchecked();
    });
    // These filters make focus leaving either control run its exit handler in eventFilter.
    dateDate->installEventFilter(this);
    edEmployeeId->installEventFilter(this);

    if (IFactoryObject* factory = Factory()) {
        EmployeeManager = factory->Get<IEmployee>(TEmployeeConstants::ManagerClassName());
        DocumentStatusManager = factory->Get<IDocumentStatus>(TDocumentStatusConstants::ManagerClassName());
    }
    // Looked up once, on the page active at construction; RefreshBrowser uses it after a save
    // whose outcome is unknown.
    BrowserFrame = FindBrowserFrame();
}

TDialogEditCustomDocument::~TDialogEditCustomDocument() = default;

void TDialogEditCustomDocument::LoadTexts()
{
    TDialogEditDocument::LoadTexts();
    NewDocumentIdText = FormTexts().Value(QStringLiteral("Caption__DocumentIdNew"));
}

void TDialogEditCustomDocument::CreateForm()
{
    // Opened only if not already active, and before the grid is given it and before the base's
    // creation runs.
    if (!tbmLines.Active())
        tbmLines.Open();
    grdLines->SetDataSet(&tbmLines);
    TDialogEditDocument::CreateForm();
    grdLines->SetCaptions(FormTexts());
    // NewDocumentIdText is read by LoadTexts during the base's CreateForm, so InitHeader must come
    // after it.
    InitHeader();
}

void TDialogEditCustomDocument::InitHeader()
{
    // A new document starts dated today, with the new-number caption and the queue status. The
    // return flag can be changed only in add mode.
    if (IsAddMode()) {
        dateDate->SetDate(QDate::currentDate());
        edDocumentId->setText(NewDocumentIdText);
        edDocumentStatus->setText(TDocumentStatusConstants::StatusQueue());
    }
    checkIsReturn->setEnabled(IsAddMode());
    bvlSpacer->setVisible(!bPrint->isHidden());
}

void TDialogEditCustomDocument::LoadEntry()
{
    // Runs from the base's showEvent in edit mode, so the key fields are locked before the record
    // fills them.
    dateDate->setReadOnly(true);
    edDocumentId->setReadOnly(true);
    edReferenceId->setReadOnly(true);
    PrepareControls(this, true);  // the read-only look
    TDialogEditDocument::LoadEntry();
}

void TDialogEditCustomDocument::DocumentLoaded(const TEntryCustomDocument& document)
{
    edDocumentId->setText(document.Key);
    ShowHeader(document);
    ShowBody(document);
    ShowItems(document);
}

bool TDialogEditCustomDocument::IsReadOnlyDocument(const TEntryCustomDocument& document) const
{
    return DocumentDialog::IsFinishedStatus(document.szStatusId);
}

bool TDialogEditCustomDocument::BeforeValidate()
{
    // Short-circuits: the grid rows are checked only when the base agrees. Either false stops the
    // save before Validate.
    return TDialogEditDocument::BeforeValidate() && grdLines->ValidateRows();
}

void TDialogEditCustomDocument::CompleteDocument(TEntryCustomDocument& document)
{
    ReadHeader(document);
    ReadBody(document);
    ReadItems(document);
}

void TDialogEditCustomDocument::SaveDocument(TEntryCustomDocument& document)
{
    // In add mode the status and employee are kept so RestoreHeaderState can put them back for the
    // next document.
    if (IsAddMode())
        SaveHeaderState();
    // The cast selects the const-reference overload, so this call does not recurse.
    SaveDocument(static_cast<const TEntryCustomDocument&>(document));
}

void TDialogEditCustomDocument::ReadHeader(TEntryCustomDocument& document)
{
    if (const TEntryUser* user = CurrentUser())
        document.szWorkplaceId = user->szWorkplaceId;
    document.szStatusId = edDocumentStatus->text().trimmed();
    document.isReturn = checkIsReturn->isChecked();
    // Saved without leaving the date box: the exit's rule still holds.
    const QDate date = dateDate->Date().isValid() ? dateDate->Date() : QDate::currentDate();
    document.dtmDate = date.startOfDay();
    document.szReferenceId = edReferenceId->text().trimmed();
    document.szEmployeeId = edEmployeeId->text().trimmed();
    document.szUomTypeId = UomTypeId;
}

void TDialogEditCustomDocument::ShowHeader(const TEntryCustomDocument& document)
{
    // The read-only state is lifted around SetDate and then restored, so a locked date box still
    // shows the document's date.
    const bool readOnly = dateDate->isReadOnly();
    dateDate->setReadOnly(false);
    dateDate->SetDate(document.dtmDate.date());
    dateDate->setReadOnly(readOnly);
    edDocumentStatus->setText(document.szStatusId);
    checkIsReturn->setChecked(document.isReturn);
    edReferenceId->setText(document.szReferenceId);
    edEmployeeId->setText(document.szEmployeeId);
    edEmployeeName->setText(document.szEmployeeName);
    // Kept so ReadHeader writes the document's unit type back unchanged.
    UomTypeId = document.szUomTypeId;
    // The lines' product lookups offer only units of the document's type.
    LookupAdditionalEx = TSql::Text(UomTypeId);
    // A document in a finished status cannot be saved again from edit mode.
    if (!IsAddMode())
        bSave->setEnabled(!DocumentDialog::IsFinishedStatus(document.szStatusId));
}

void TDialogEditCustomDocument::SaveHeaderState()
{
    KeptStatus = edDocumentStatus->text().trimmed();
    KeptEmployeeId = edEmployeeId->text().trimmed();
    KeptEmployeeName = edEmployeeName->text().trimmed();
}

void TDialogEditCustomDocument::RestoreHeaderState()
{
    edDocumentStatus->setText(KeptStatus);
    edEmployeeId->setText(KeptEmployeeId);
    edEmployeeName->setText(KeptEmployeeName);
    edDocumentId->setText(NewDocumentIdText);
}

void TDialogEditCustomDocument::bPrintClick()
{
    // A failure to record or print is shown by Attempt and does not leave the slot.
    Attempt([this] {
        RecordAction(bPrint);
        PrintDocument();
    });
    // Printing never closes the dialog.
    setResult(TModalResult::mrNone);
}

QString TDialogEditCustomDocument::EmployeeName(const QString& employeeId)
{
    QString name;
    // With no manager or an empty id no lookup is made and the name is empty. Only the name filled
    // by GetEmployeeName is used.
    if (EmployeeManager && !employeeId.isEmpty())
        EmployeeManager->GetEmployeeName(employeeId, name);
    return name;
}

bool TDialogEditCustomDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == dateDate)
            dateDateExit();
        else if (watched == edEmployeeId)
            edEmployeeIdExit();
    }
    // The focus-out is never consumed here; the base's filter still decides.
    return TDialogEditDocument::eventFilter(watched, event);
}

void TDialogEditCustomDocument::dateDateExit()
{
    // An empty date shows as "0000-00-00"; it is replaced by today's date only while the box is
    // editable.
    if (!dateDate->isReadOnly() && dateDate->DateText() == QStringLiteral("0000-00-00"))
        dateDate->SetDate(QDate::currentDate());
}

void TDialogEditCustomDocument::edEmployeeIdExit()
{
    // A read-only box keeps the name shown with the document.
    if (edEmployeeId->isReadOnly())
        return;
    const QString id = edEmployeeId->text().trimmed();
    // If the lookup throws, Attempt shows the error before setText runs, so the previous name
    // stays.
    Attempt([this, &id] { edEmployeeName->setText(id.isEmpty() ? QString() : EmployeeName(id)); });
}

void TDialogEditCustomDocument::SetLineValue(const QString& fieldName, const QVariant& value)
{
    // Writes to the line table's current record through DocumentDialog::SetField; ReloadLines
    // makes the grid read the table again.
    DocumentDialog::SetField(tbmLines.FieldByName(fieldName), value);
}

void TDialogEditCustomDocument::ReloadLines()
{
    grdLines->Reload();
}
