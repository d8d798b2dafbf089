/*
 * Edits a payroll template as a document whose items are the employees it holds. The grid shows
 * the in-memory table tbmEmployees, which has one row per active employee of the workplace and a
 * tick column. FillEmployees rebuilds those rows and ticks the ones the document holds;
 * CompleteDocument turns the ticks back into items before SaveDocument adds or updates the
 * template. Rows can only be ticked, never added or deleted by hand.
 */
#include "payroll/Dialog_EditPayrollTemplate.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "reference/InterfaceEmployee.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"

namespace {
const QString kEmployeeId = QStringLiteral("szEmployeeId");
const QString kEmployeeName = QStringLiteral("szEmployeeName");
const QString kSelected = QStringLiteral("IsSelected");
}  // namespace

TDialogEditPayrollTemplate::TDialogEditPayrollTemplate(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditPayrollTemplate"), entryKey, title, mode, kPayrollTemplateFields)
{
    auto* header = new QFormLayout;
    edPayrollTemplateId = NewNamed<QLineEdit>(this, "edPayrollTemplateId");
    // Ids longer than 25 characters cannot be typed.
    edPayrollTemplateId->setMaxLength(25);
    AddCaptionedRow(header, edPayrollTemplateId);
    BodyLayout()->addLayout(header);

    tbmEmployees.AddField(kEmployeeId, TFieldType::String);
    tbmEmployees.AddField(kEmployeeName, TFieldType::String);
    // The three fields are declared before Open, and the grid columns below refer to them by the
    // same names.
    tbmEmployees.AddField(kSelected, TFieldType::Boolean);
    tbmEmployees.Open();
    dbgEmployees = NewNamed<TLineGrid>(this, "dbgEmployees");
    dbgEmployees->SetDataSet(&tbmEmployees);
    dbgEmployees->AddColumn(kEmployeeId, kEmployeeId, TLineColumnKind::Text)->ReadOnly = true;
    dbgEmployees->AddColumn(kEmployeeName, kEmployeeName, TLineColumnKind::Text)->ReadOnly = true;
    dbgEmployees->AddColumn(kSelected, kSelected, TLineColumnKind::Check);
    for (QToolButton* b : {dbgEmployees->bAddLine, dbgEmployees->bInsertLine, dbgEmployees->bDeleteLine})
        b->hide();
    // Refuses every delete, so no employee row can be removed from the grid.
    dbgEmployees->BeforeDelete = [](TMemTable&) { return false; };
    // Section 1 is the name column, which takes up the spare width.
    dbgEmployees->View()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    SetLines(dbgEmployees, &tbmEmployees);
    BodyLayout()->addWidget(dbgEmployees, 1);
    resize(560, 480);

    Bind(edPayrollTemplateId, &TEntryPayrollTemplate::szPayrollTemplateId);
    InitializeForm();
    dbgEmployees->SetCaptions(FormTexts());
    BrowserFrame = FindBrowserFrame();
    // In add mode the grid starts with every active employee unticked; in edit mode DocumentLoaded
    // fills it with the loaded document's ticks.
    if (IsAddMode())
        Attempt([this] { FillEmployees(nullptr); });
}

TDialogEditPayrollTemplate::~TDialogEditPayrollTemplate() = default;

IPayrollTemplate* TDialogEditPayrollTemplate::Templates() const
{
    return Manager<IPayrollTemplate>(TPayrollTemplateConstants::ManagerClassName());
}

QString TDialogEditPayrollTemplate::WorkplaceId() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

void TDialogEditPayrollTemplate::FillEmployees(const TEntryPayrollTemplate* document)
{
    auto* employees = Manager<IEmployee>(TEmployeeConstants::ManagerClassName());
    const auto active = employees->GetPairDataEntries(WorkplaceId());
    // The table is emptied first, so calling this again replaces the rows instead of adding
    // duplicates.
    tbmEmployees.EmptyTable();
    if (active) {
        for (const auto& pair : *active) {
            bool selected = false;
            if (document)
                for (const auto& item : document->Items)
                    selected = selected || item->szEmployeeId.compare(pair->Key, Qt::CaseInsensitive) == 0;
            tbmEmployees.Append();
            tbmEmployees.FieldByName(kEmployeeId).SetAsString(pair->Key);
            tbmEmployees.FieldByName(kEmployeeName).SetAsString(pair->Value);
            tbmEmployees.FieldByName(kSelected).SetAsBoolean(selected);
        }
    }
    // The cursor returns to the first row before the grid reloads.
    tbmEmployees.First();
    dbgEmployees->Reload();
}

TRefusal TDialogEditPayrollTemplate::Validate()
{
    if (edPayrollTemplateId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__PayrollTemplateIdMustBeDefined"), edPayrollTemplateId);
    return Accepted();
}

std::unique_ptr<TEntryPayrollTemplate> TDialogEditPayrollTemplate::ReadDocument(const QString& key)
{
    return Templates()->GetEntry(WorkplaceId(), key);
}

void TDialogEditPayrollTemplate::SaveDocument(TEntryPayrollTemplate& document)
{
    // The mode alone picks the call; a duplicate id on add is not checked here.
    if (IsAddMode())
        Templates()->AddEntry(document);
    else
        Templates()->UpdateEntry(document);
}

// The ticked rows in row order, then the template's employees who have no row (no longer active
// in the workplace): the user never saw them, so saving must not drop them.
void TDialogEditPayrollTemplate::CompleteDocument(TEntryPayrollTemplate& document)
{
    document.szWorkplaceId = WorkplaceId();
    QStringList shown;
    TEntryList<TEntryPayrollTemplateItem> items;
    auto addItem = [&](const QString& employeeId) {
        auto item = std::make_unique<TEntryPayrollTemplateItem>();
        item->szWorkplaceId = document.szWorkplaceId;
        item->szPayrollTemplateId = document.szPayrollTemplateId;
        item->szEmployeeId = employeeId;
        items.push_back(std::move(item));
    };
    for (tbmEmployees.First(); !tbmEmployees.Eof(); tbmEmployees.Next()) {
        const QString employeeId = tbmEmployees.FieldByName(kEmployeeId).AsString().trimmed();
        if (employeeId.isEmpty())
            continue;  // a row the grid's keys added: no employee
        // Ids are stored lowercased so the check below ignores case.
        shown << employeeId.toLower();
        if (tbmEmployees.FieldByName(kSelected).AsBoolean())
            addItem(employeeId);
    }
    // document.Items still holds the loaded items at this point. For example, if the template held
    // A and B, A is shown unticked and B has no row, the result holds only B.
    for (const auto& kept : document.Items)
        if (!shown.contains(kept->szEmployeeId.toLower()))
            addItem(kept->szEmployeeId);
    // The rebuilt list replaces the old one completely, so an unticked employee who has a row is
    // dropped.
    document.Items = std::move(items);
}

void TDialogEditPayrollTemplate::DocumentLoaded(const TEntryPayrollTemplate& document)
{
    // The id is the template's key, so it cannot change after loading.
    edPayrollTemplateId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
    FillEmployees(&document);
}

void TDialogEditPayrollTemplate::PrepareNext(const TEntryPayrollTemplate&)
{
    // After each add the grid goes back to all active employees unticked, ready for the next
    // template.
    FillEmployees(nullptr);
}
