/*
 * The open-payables list. PayableShape keys rows by intPayableId, groups them by a "id ~ name"
 * supplier column, adds a Boolean return column, edits in the payable dialog and restricts the
 * document statuses to the open one. The public constructor registers the frame under its own
 * name; the protected one gives a derived frame the same shape and setup under another name. After
 * each open and scroll EnableByManual sets Add and Edit from the current row's isManual flag.
 */
#include "purchasing/Frame_DataBrowserPayable.h"

#include <QColor>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "purchasing/Dialog_EditPayable.h"
#include "purchasing/InterfacePayable.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IPayable* Payables()
{
    return TAncestorBase::Manager<IPayable>(TPayableConstants::ManagerClassName());
}

// Any non-empty value other than "0" counts as set.
bool IsSet(const TQuery& dataset, int row, const char* field)
{
    const QString flag = CellText(dataset, row, field);
    return !flag.isEmpty() && flag != QLatin1String("0");
}

TBrowserShape PayableShape()
{
    return {.keyFields = {"intPayableId"},
            .calculated = {{"Supplier",
                            [](const TQuery& dataset, int row) {
                                // The group label joins id and name with " ~ ".
                                return CellText(dataset, row, "szSupplierId") + QStringLiteral(" ~ ") +
                                       CellText(dataset, row, "szSupplierName");
                            }},
                           {"Return",
                            [](const TQuery& dataset, int row) {
                                return IsSet(dataset, row, "isReturn") ? QStringLiteral("True")
                                                                       : QStringLiteral("False");
                            },
                            TColumnKind::Boolean}},
            .columns = {"dtmInvoiceDate", "szPOId", "szSupplierId", "szSupplierName", "decAmount", "szCurrencyId",
                        "decBaseAmount", "Return"},
            .groupFields = {"Supplier"},
            .dialog = TFrameDataBrowser::EditDialog<TDialogEditPayable>(),
            .document = {.statuses = {TPayableConstants::OpenStatus()}}};
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserPayable)

TFrameDataBrowserPayable::TFrameDataBrowserPayable(QWidget* parent)
    : TFrameDataBrowserPayable(QStringLiteral("FrameDataBrowserPayable"), parent)
{
}

// Shared by both constructors, so the viewer below the payment list gets the same shape, setting
// and colours.
TFrameDataBrowserPayable::TFrameDataBrowserPayable(const QString& name, QWidget* parent)
    : TFrameDataBrowser(name, PayableShape(), parent)
{
    // The older-entries setting is read only with a factory and a user; its trimmed text is parsed
    // as a Boolean.
    if (Factory() && CurrentUser()) {
        const QString allow = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TPayableConstants::ManagerClassName(), CurrentUser()->szWorkplaceId,
                                              TPayableConstants::ViewOlderEntriesKey())
                                  .trimmed();
        AllowOlderDates = TUtils::ParseBoolean(allow);
    }
    InitializeBrowser();
    bEmpty->hide();
    // The footer counts the currency ids and sums the base amounts.
    dbgBrowser->SetSummaries(
        {{QStringLiteral("szCurrencyId"), TSummaryKind::Count}, {QStringLiteral("decBaseAmount"), TSummaryKind::Sum}});
    // Returns stand out; the list grid colours a row's text, so a red that reads well.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsSet(*qryBrowser, row, "isReturn") ? QColor(176, 0, 0) : QColor(); });
}

// The workplace, the date range and the open state go to the manager as values.
void TFrameDataBrowserPayable::Refresh()
{
    TBrowseFilter filter = Filter();
    // Without a user the workplace is empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Payables()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserPayable::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    // Searching again drops the deleted row from the list.
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserPayable::DeleteRecord()
{
    // Deletes by the row's own workplace and journal reference as well as the payable id, not by
    // the user's workplace.
    Payables()->DeleteEntry(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szJournalReferenceId")),
                            Value(QStringLiteral("intPayableId")).toLongLong());
}

void TFrameDataBrowserPayable::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    EnableByManual();
}

void TFrameDataBrowserPayable::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    EnableByManual();
}

// Payables made by the purchasing documents change there; the list adds and edits by hand only
// next to one a user entered.
void TFrameDataBrowserPayable::EnableByManual()
{
    // At the end of the dataset the buttons keep whatever state they last had.
    if (qryBrowser->Eof())
        return;
    const QString manual = Value(QStringLiteral("isManual"));
    // Same flag rule as IsSet: empty or "0" means entered by a document, so both buttons go off.
    const bool on = !manual.isEmpty() && manual != QLatin1String("0");
    bAdd->setEnabled(on);
    bEdit->setEnabled(on);
}
