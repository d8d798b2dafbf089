/*
 * Edit dialog for a salary template: a header with a name and description, and a grid of lines,
 * each holding a salary component, an amount and a currency. The constructor binds header controls
 * to template fields and grid columns to line fields, then fills the component and currency pick
 * lists from their managers. CompleteDocument stamps the user's workplace on the template.
 * CompleteLine gives each line the template's id and cuts its pick text down to the id.
 * SaveDocument adds or updates through the template manager, depending on the mode.
 */
#include "payroll/Dialog_EditSalaryTemplate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "payroll/InterfaceSalaryComponent.h"
#include "reference/InterfaceCurrency.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"

namespace {
// Grid column names; each one maps onto the line field named beside it in AddColumn and
// BindColumn.
const QString kComponentColumn = QStringLiteral("dbgItemsszSalaryComponentId");
const QString kAmountColumn = QStringLiteral("dbgItemsdecAmount");
const QString kCurrencyColumn = QStringLiteral("dbgItemsszCurrencyId");
}  // namespace

TDialogEditSalaryTemplate::TDialogEditSalaryTemplate(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditSalaryTemplate"), entryKey, title, mode, kSalaryTemplateFields,
                          &kSalaryTemplateItemFields)
{
    auto* header = new QFormLayout;
    edTemplateName = NewNamed<QLineEdit>(this, "edTemplateName");
    edTemplateName->setMaxLength(100);
    edTemplateName->setReadOnly(!IsAddMode());
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    memoDescription->setMaximumHeight(80);
    AddCaptionedRow(header, edTemplateName);
    AddCaptionedRow(header, memoDescription);
    BodyLayout()->addLayout(header);

    tbmItems.AddField(QStringLiteral("intItemId"), TFieldType::Integer);
    dbgItems = NewNamed<TLineGrid>(this, "dbgItems");
    SetLines(dbgItems, &tbmItems);
    dbgItems->SetDataSet(&tbmItems);
    dbgItems->AddColumn(kComponentColumn, QStringLiteral("szSalaryComponentId"), TLineColumnKind::Pick);
    dbgItems->AddColumn(kAmountColumn, QStringLiteral("decAmount"), TLineColumnKind::Money);
    dbgItems->AddColumn(kCurrencyColumn, QStringLiteral("szCurrencyId"), TLineColumnKind::Pick);
    BindColumn(kComponentColumn, &TEntrySalaryTemplateItem::szSalaryComponentId);
    BindColumn(kAmountColumn, &TEntrySalaryTemplateItem::decAmount);
    BindColumn(kCurrencyColumn, &TEntrySalaryTemplateItem::szCurrencyId);
    // The grid offers an empty row for typing a new line and asks before a line is deleted.
    dbgItems->SetNewItemRow(true);
    dbgItems->ConfirmDelete = true;
    BodyLayout()->addWidget(dbgItems, 1);
    resize(640, 480);

    Bind(edTemplateName, &TEntrySalaryTemplate::szTemplateName);
    Bind(memoDescription, &TEntrySalaryTemplate::szDescription);
    InitializeForm();
    dbgItems->SetCaptions(FormTexts());
    BrowserFrame = FindBrowserFrame();
    // A new line is in the base currency until the user picks another.
    dbgItems->OnNewRecord = [this](TMemTable& table) {
        // If BaseCurrency is null, the currency cell of a new line stays empty.
        if (BaseCurrency)
            table.FieldByName(QStringLiteral("szCurrencyId")).SetAsString(BaseCurrency->szCurrencyId);
    };
    Attempt([this] { FillPickColumns(); });
}

TDialogEditSalaryTemplate::~TDialogEditSalaryTemplate() = default;

ISalaryTemplate* TDialogEditSalaryTemplate::Templates() const
{
    return Manager<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
}

void TDialogEditSalaryTemplate::FillPickColumns()
{
    auto* components = Manager<ISalaryComponent>(TSalaryComponentConstants::ManagerClassName());
    // Component picks come from the manager's pair entries, so a picked cell holds pick text that
    // CompleteLine later cuts to its first part.
    THelper::FillPickColumn(dbgItems->Column(kComponentColumn), components->GetPairDataEntries().get(), false);
    auto* currencies = Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
    QStringList ids;
    // A null currency list leaves the currency column with no items instead of failing.
    if (auto list = currencies->GetListCurrencyId())
        ids = *list;
    dbgItems->Column(kCurrencyColumn)->SetPickItems(ids);
}

TRefusal TDialogEditSalaryTemplate::Validate()
{
    const QString name = edTemplateName->text().trimmed();
    if (name.isEmpty())
        return Refuse(QStringLiteral("MsgErr__TemplateNameMustBeDefined"), edTemplateName);
    // Names are unique per workplace, so the check passes the user's workplace together with the
    // trimmed name. Edit mode skips it because the name field is read-only there.
    if (IsAddMode() && Templates()->IsEntryExist(CurrentUser()->szWorkplaceId, name))
        return Refuse(QStringLiteral("MsgErr__TemplateNameAlreadyExist"), edTemplateName);
    // A template needs at least one line.
    if (tbmItems.RecordCount() == 0)
        return Refuse(QStringLiteral("MsgErr__SalaryComponentMustBeDefined"), dbgItems);
    // A line of no component would load into a payroll as a line of nothing.
    for (int row = 0; row < tbmItems.RecordCount(); ++row) {
        // MoveTo takes row + 1, so row 0 moves to record 1. On a blank component the cell is
        // selected and the message gets the line number counted from 1; for example, the third
        // line reports 3.
        tbmItems.MoveTo(row + 1);
        if (tbmItems.FieldByName(QStringLiteral("szSalaryComponentId")).AsString().trimmed().isEmpty()) {
            dbgItems->SetCurrentCell(row, kComponentColumn);
            return Refuse(QStringLiteral("MsgErr__LineSalaryComponentMustBeDefined"), dbgItems,
                          {QString::number(row + 1)});
        }
    }
    return Accepted();
}

std::unique_ptr<TEntrySalaryTemplate> TDialogEditSalaryTemplate::ReadDocument(const QString& key)
{
    return Templates()->GetEntry(key);
}

void TDialogEditSalaryTemplate::SaveDocument(TEntrySalaryTemplate& document)
{
    if (IsAddMode())
        Templates()->AddEntry(document);
    else
        Templates()->UpdateEntry(document);
}

void TDialogEditSalaryTemplate::CompleteDocument(TEntrySalaryTemplate& document)
{
    // Every saved template is stamped with the saving user's workplace, in edit mode too.
    document.szWorkplaceId = CurrentUser()->szWorkplaceId;
}

void TDialogEditSalaryTemplate::CompleteLine(TEntrySalaryTemplateItem& line, const TEntrySalaryTemplate& document)
{
    line.intTemplateId = document.intTemplateId;
    // Pick cells hold the whole item text; part 0, trimmed, is the id, and only that is stored.
    line.szSalaryComponentId = THelper::GetPickItemPart(line.szSalaryComponentId, 0).trimmed();
    line.szCurrencyId = THelper::GetPickItemPart(line.szCurrencyId, 0).trimmed();
}
