/*
 * Lists the stock counts of the current user's workplace and adds four buttons that approve,
 * cancel approval, write off and reopen the current count. Each button goes through Guard and then
 * Step. Step asks for confirmation naming the quoted count id and, on Yes, calls the matching
 * manager method and searches again. After every open and scroll, EnableStateButtons compares the
 * row's status with the three status ids read from the workplace configuration and enables only
 * the buttons, and Delete, that fit it.
 */
#include "inventory/Frame_DataBrowserStockOpname.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "inventory/Dialog_EditStockOpname.h"
#include "inventory/InterfaceStockOpname.h"
#include "ui/Dialogs.h"
#include "ui/LanguageCaptions.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

namespace {
IStockOpname* Counts()
{
    return TAncestorBase::Manager<IStockOpname>(TStockOpnameConstants::ManagerClassName());
}

// Status ids are matched without regard to case, so "approved" equals "APPROVED".
bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserStockOpname)

TFrameDataBrowserStockOpname::TFrameDataBrowserStockOpname(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserStockOpname"),
                        {.keyFields = {"szWorkplaceId", "szSOpId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szSOpId"})}},
                         .columns = {"dtmDate", "szSOpId", "szWarehouseName"},
                         .dialog = EditDialog<TDialogEditStockOpname>()},
                        parent)
{
    bApprove = NewNamed<QPushButton>(pnlAction, "bApprove");
    bCancelApproval = NewNamed<QPushButton>(pnlAction, "bCancelApproval");
    bWriteOff = NewNamed<QPushButton>(pnlAction, "bWriteOff");
    bCancelWriteOff = NewNamed<QPushButton>(pnlAction, "bCancelWriteOff");
    // The buttons go right after Print, in this order. If Print is not in the layout, indexOf
    // gives -1 and they start at position 0. Without a horizontal layout the buttons are created
    // but not placed.
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        int at = actions->indexOf(bPrint) + 1;
        for (QPushButton* b : {bApprove, bCancelApproval, bWriteOff, bCancelWriteOff})
            actions->insertWidget(at++, b);
    }
    // They stay off until EnableStateButtons has seen a row.
    for (QPushButton* b : {bApprove, bCancelApproval, bWriteOff, bCancelWriteOff})
        b->setEnabled(false);
    // Each button runs through Guard with itself, then passes Step the question key and the
    // manager call to make on workplace and count id.
    connect(bApprove, &QPushButton::clicked, this, [this] {
        Guard(bApprove, [this] {
            Step(QStringLiteral("Confirmation__Approval"),
                 [](const QString& wp, const QString& id) { Counts()->ApproveDocument(wp, id); });
        });
    });
    connect(bCancelApproval, &QPushButton::clicked, this, [this] {
        Guard(bCancelApproval, [this] {
            Step(QStringLiteral("Confirmation__ApprovalCancelation"),
                 [](const QString& wp, const QString& id) { Counts()->CancelDocumentApproval(wp, id); });
        });
    });
    connect(bWriteOff, &QPushButton::clicked, this, [this] {
        Guard(bWriteOff, [this] {
            Step(QStringLiteral("Confirmation__WriteOff"),
                 [](const QString& wp, const QString& id) { Counts()->WriteOff(wp, id); });
        });
    });
    // Guarded like the other three: undoing a write-off removes rows and journals.
    connect(bCancelWriteOff, &QPushButton::clicked, this, [this] {
        Guard(bCancelWriteOff, [this] {
            Step(QStringLiteral("Confirmation__ReopenDocument"),
                 [](const QString& wp, const QString& id) { Counts()->CancelWriteOff(wp, id); });
        });
    });
    if (Factory() && CurrentUser()) {
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString wp = CurrentUser()->szWorkplaceId;
        AllowOlderDates = TUtils::ParseBoolean(
            config
                ->GetConfig(TStockOpnameConstants::ManagerClassName(), wp, TStockOpnameConstants::ViewOlderEntriesKey())
                .trimmed());
        const QString owner = TStockOpnameStatusConstants::ConfigurationOwner();
        const QStringList statuses = config->GetConfigs(wp, {{owner, TStockOpnameStatusConstants::WaitingStatusKey()},
                                                             {owner, TStockOpnameStatusConstants::ApprovedStatusKey()},
                                                             {owner, TStockOpnameStatusConstants::ClosedStatusKey()}});
        // QStringList::value gives an empty string for any status the configuration did not
        // return.
        WaitingStatus = statuses.value(0);
        ApprovedStatus = statuses.value(1);
        ClosedStatus = statuses.value(2);
    }
    InitializeBrowser();
    bEmpty->hide();
}

void TFrameDataBrowserStockOpname::Refresh()
{
    // The list has no date range: the keyword and the user's workplace only.
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    // With no user the workplace is left empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Counts()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserStockOpname::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserStockOpname::DeleteRecord()
{
    Counts()->DeleteEntry(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szSOpId")));
}

void TFrameDataBrowserStockOpname::Step(
    const QString& questionKey, const std::function<void(const QString& workplaceId, const QString& sopId)>& step)
{
    if (qryBrowser->Eof())
        return;
    const QString id = Value(QStringLiteral("szSOpId"));
    // The id is wrapped in single quotes before it fills the question, so SO-01 shows as 'SO-01';
    // No stops here.
    if (!ConfirmDelete(fTexts.Value(questionKey), {QLatin1Char('\'') + id + QLatin1Char('\'')}))
        return;
    // The step gets the current row's workplace and the id shown in the question. RefreshAgain
    // then reloads so the new status reaches the buttons.
    step(Value(QStringLiteral("szWorkplaceId")), id);
    RefreshAgain();
}

void TFrameDataBrowserStockOpname::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Runs after the base so the state buttons reflect the freshly opened rows.
    EnableStateButtons();
}

void TFrameDataBrowserStockOpname::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    EnableStateButtons();
}

void TFrameDataBrowserStockOpname::EnableStateButtons()
{
    // With no rows or at Eof, the status is left empty and every state button and Delete is turned
    // off.
    const bool rows = dbgBrowser->RowCount() > 0 && !qryBrowser->Eof();
    const QString status = rows ? Value(QStringLiteral("szStatusId")) : QString();
    // Waiting allows Delete and Approve, Approved allows cancelling approval and writing off, and
    // Closed allows reopening; any other status disables all five.
    bDelete->setEnabled(rows && Same(status, WaitingStatus));
    bApprove->setEnabled(rows && Same(status, WaitingStatus));
    bCancelApproval->setEnabled(rows && Same(status, ApprovedStatus));
    bWriteOff->setEnabled(rows && Same(status, ApprovedStatus));
    bCancelWriteOff->setEnabled(rows && Same(status, ClosedStatus));
}
