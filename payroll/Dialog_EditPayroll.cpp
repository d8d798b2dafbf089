/*
 * A dialog for adding or editing one payroll of the current user's workplace, made of a date, a
 * read-only payroll id and a note. The constructor builds the form and, in add mode, dates the
 * payroll today and puts the caption text from LoadTexts into the id box; Record then sends that
 * text as szPayrollId. LoadEntry fills the form from the entry, and AddEntry and UpdateEntry both
 * build their record through Record. Save puts the caption back after each add, so the next
 * payroll starts the same way.
 */
#include "payroll/Dialog_EditPayroll.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "payroll/InterfacePayroll.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/NamedControl.h"

namespace {
IPayroll* Payrolls()
{
    return TAncestorBase::Manager<IPayroll>(TPayrollConstants::ManagerClassName());
}
}  // namespace

TDialogEditPayroll::TDialogEditPayroll(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditPayroll"), entryKey, title, mode)
{
    auto* form = new QFormLayout;
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edPayrollId = NewNamed<QLineEdit>(this, "edPayrollId");
    edPayrollId->setReadOnly(true);
    memoNote = NewNamed<QPlainTextEdit>(this, "memoNote");
    AddCaptionedRow(form, dateDate);
    AddCaptionedRow(form, edPayrollId);
    AddCaptionedRow(form, memoNote);
    BodyLayout()->addLayout(form);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    if (IsAddMode()) {
        dateDate->SetDate(QDate::currentDate());
        // fDocumentIdNew is a plain QString, so this shows an empty id unless LoadTexts has filled
        // it by the time the constructor gets here.
        edPayrollId->setText(fDocumentIdNew);
    }
}

void TDialogEditPayroll::LoadTexts()
{
    fInsertionSucceeded = FormTexts().Value(QStringLiteral("Info__InsertionSucceeded"));
    fDocumentIdNew = FormTexts().Value(QStringLiteral("Caption__DocumentIdNew"));
}

void TDialogEditPayroll::LoadEntry()
{
    auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
    // The payroll list's current szPayrollId wins over EntryKey; EntryKey is used only when
    // BrowserFrame is not a TFrameDataBrowser.
    const auto entry = Payrolls()->GetEntry(Workplace(), list ? list->Value(QStringLiteral("szPayrollId")) : EntryKey);
    if (!entry)
        throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
    edPayrollId->setText(entry->szPayrollId);
    dateDate->SetDate(entry->dtmDate.date());
    memoNote->setPlainText(entry->szNote);
}

namespace {
TEntryPayroll Record(const TDialogEditPayroll& d, const QString& workplaceId)
{
    TEntryPayroll entry;
    entry.szWorkplaceId = workplaceId;
    // The time is fixed at midnight, so the stored value carries only the chosen day.
    entry.dtmDate = QDateTime(d.dateDate->Date(), QTime(0, 0));
    entry.szPayrollId = d.edPayrollId->text().trimmed();
    entry.szNote = d.memoNote->toPlainText().trimmed();
    return entry;
}
}  // namespace

void TDialogEditPayroll::AddEntry()
{
    TEntryPayroll entry = Record(*this, Workplace());
    Payrolls()->AddEntry(entry);
    TDialogs::Information(fInsertionSucceeded);
}

void TDialogEditPayroll::UpdateEntry()
{
    Payrolls()->UpdateEntry(Record(*this, Workplace()));
    RefreshBrowser();
}

void TDialogEditPayroll::Save()
{
    TDialogEdit::Save();
    // Only add mode resets the id box to the caption; in edit mode the loaded id stays.
    if (IsAddMode())
        edPayrollId->setText(fDocumentIdNew);
}

QString TDialogEditPayroll::Workplace() const
{
    // With no current user the workplace id is empty, and every lookup and record built with it
    // uses the empty workplace.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}
