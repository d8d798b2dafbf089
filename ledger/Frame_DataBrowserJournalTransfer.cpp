/*
 * Lists journals for transfer to another user and moves them on request. The browser config keys
 * each row by object, transaction type, date and sequence, derives a Year and a JournalId column
 * from them, and groups rows by year and then by owner. The constructor adds a destination edit
 * and two transfer buttons to the action row, hides the add, edit, delete and empty buttons, and
 * turns on multi-select. Each transfer checks the destination first, then reads the selection,
 * calls the journal manager and searches again. QueryAfterOpen enables the transfer controls only
 * when the grid has rows.
 */
#include "ledger/Frame_DataBrowserJournalTransfer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "admin/InterfaceUser.h"
#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "ledger/JournalReference.h"
#include "ledger/Report_Journal.h"
#include "ui/ButtonEdit.h"
#include "ui/CellText.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameDataBrowserJournalTransfer)

namespace {
QDate RowDate(const TQuery& dataset, int row)
{
    // Only the first ten characters are parsed, so a date-time text keeps just its ISO date part;
    // text that does not parse gives an invalid QDate, whose year() is 0.
    return QDate::fromString(CellText(dataset, row, "dtmDate").left(10), Qt::ISODate);
}

// The list prints: its preview button shows.
void ShowPrintPreview(TFrameDataBrowser& list)
{
    // A widget on a QToolBar is shown through the QAction that wraps it, so the action is found by
    // comparing widgetForAction with tbPrintPreview.
    for (QAction* action : list.toolBar->actions())
        if (list.toolBar->widgetForAction(action) == list.tbPrintPreview)
            action->setVisible(true);
}
}  // namespace

TFrameDataBrowserJournalTransfer::TFrameDataBrowserJournalTransfer(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserJournalTransfer"),
          {.keyFields = {"szObjectId", "szTranscTypeId", "dtmDate", "intSequence"},
           .calculated = {{"Year", [](const TQuery& d, int row) { return QString::number(RowDate(d, row).year()); }},
                          {"JournalId",
                           [](const TQuery& d, int row) {
                               // JournalId is built from the same four values the rows are keyed
                               // by, each read as text from the row, with the sequence converted
                               // to an int.
                               return TJournalReference::Make(RowDate(d, row), CellText(d, row, "szTranscTypeId"),
                                                              CellText(d, row, "szObjectId"),
                                                              CellText(d, row, "intSequence").toInt());
                           }}},
           .columns = {"JournalId"},
           .groupFields = {"Year", "szUserId"},
           .simpleSearchOnly = true},
          parent)
{
    lblDestination = NewNamed<QLabel>(pnlAction, "lblDestination");
    edDestinationUserId = NewNamed<TButtonEdit>(pnlAction, "edDestinationUserId");
    bTransfer = NewNamed<QPushButton>(pnlAction, "bTransfer");
    bTransferByUserId = NewNamed<QPushButton>(pnlAction, "bTransferByUserId");
    if (auto* row = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        // Each widget goes in at the index Print had, and the index then moves on, so the four
        // land in their listed order just before Print; if the layout is not a QHBoxLayout they
        // are created but not placed.
        int at = row->indexOf(bPrint);
        for (QWidget* w : QList<QWidget*>{lblDestination, edDestinationUserId, bTransfer, bTransferByUserId})
            row->insertWidget(at++, w);
    }
    // The handler acts only when the button is both enabled and visible, and it runs the transfer
    // through Guard with that button.
    connect(bTransfer, &QPushButton::clicked, this, [this] {
        if (bTransfer->isEnabled() && bTransfer->isVisible())
            Guard(bTransfer, [this] { Transfer(); });
    });
    connect(bTransferByUserId, &QPushButton::clicked, this, [this] {
        if (bTransferByUserId->isEnabled() && bTransferByUserId->isVisible())
            Guard(bTransferByUserId, [this] { TransferByUserId(); });
    });
    InitializeBrowser();
    ShowPrintPreview(*this);
    // AddEntry, EditEntry and DeleteEntry are empty overrides here, so their buttons are hidden.
    for (QWidget* w : QList<QWidget*>{bAdd, bEdit, bDelete, bEmpty})
        w->hide();
    dbgBrowser->SetMultiSelect(true);
    // Sorting is on the calculated JournalId, highest first.
    dbgBrowser->SortBy(QStringLiteral("JournalId"), Qt::DescendingOrder);
    // Called once here so that the transfer controls start enabled or disabled according to the
    // first result.
    QueryAfterOpen();
}

IJournal* TFrameDataBrowserJournalTransfer::Journal() const
{
    return Manager<IJournal>(TJournalConstants::ManagerClassName());
}

void TFrameDataBrowserJournalTransfer::Refresh()
{
    // The list is bounded by the fiscal year, not by the date range.
    TBrowseFilter filter = Filter();
    // Both ends are null, so the filter passed on carries no date range, while MakeReport still
    // uses Filter() unchanged.
    filter.SetDateRange(QDate(), QDate());
    Journal()->PrepareDataBrowserJournalTransfer(*CurrentUser(), *qryBrowser, filter);
}

void TFrameDataBrowserJournalTransfer::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // This is the grid's row count; with no rows, the label, the destination edit and both
    // transfer buttons are disabled.
    const bool rows = dbgBrowser->RowCount() > 0;
    for (QWidget* w : QList<QWidget*>{lblDestination, edDestinationUserId, bTransfer, bTransferByUserId})
        w->setEnabled(rows);
}

QString TFrameDataBrowserJournalTransfer::CheckDestination()
{
    const QString id = edDestinationUserId->text().trimmed();
    QString key;
    // An empty id and an id the user manager does not know each give their own message key; a
    // known id is returned trimmed.
    if (id.isEmpty())
        key = QStringLiteral("Exception__DestinationUserIdMustBeDefined");
    else if (!Manager<IUser>(TUserConstants::ManagerClassName())->IsEntryExist(id))
        key = QStringLiteral("Exception__DestinationUserIdDoestNotExist");
    if (!key.isEmpty()) {
        // Focus moves to the edit before the throw, so the user lands on the field to correct.
        edDestinationUserId->setFocus();
        throw EAppError(fTexts.Value(key));
    }
    return id;
}

std::vector<std::unique_ptr<TEntryJournal>> TFrameDataBrowserJournalTransfer::GetSelectedJournals() const
{
    std::vector<std::unique_ptr<TEntryJournal>> journals;
    for (const int row : dbgBrowser->SelectedRows()) {
        auto j = std::make_unique<TEntryJournal>();
        // The workplace comes from the current user, not from the row; the other four fields are
        // the row's key.
        j->szWorkplaceId = CurrentUser()->szWorkplaceId;
        j->dtmDate = RowDate(*qryBrowser, row);
        j->szObjectId = CellText(*qryBrowser, row, "szObjectId");
        j->szTranscTypeId = CellText(*qryBrowser, row, "szTranscTypeId");
        j->intSequence = CellText(*qryBrowser, row, "intSequence").toInt();
        journals.push_back(std::move(j));
    }
    return journals;
}

QStringList TFrameDataBrowserJournalTransfer::GetSelectedUsers() const
{
    const QList<int> rows = dbgBrowser->SelectedRows();
    // A selected group row has no journal, so no owner.
    if (dbgBrowser->View()->selectionModel()->selectedRows().size() != rows.size())
        throw EAppError(fTexts.Value(QStringLiteral("Exception__InvalidSelectedRow")));
    // Users are kept in first-seen order without repeats: rows owned by A, B and A give A, B.
    QStringList users;
    for (const int row : rows) {
        const QString user = CellText(*qryBrowser, row, "szUserId");
        if (!users.contains(user))
            users << user;
    }
    return users;
}

void TFrameDataBrowserJournalTransfer::Transfer()
{
    // The destination is checked before the selection is read, so an empty or unknown id stops the
    // transfer with nothing sent.
    const QString destination = CheckDestination();
    const auto journals = GetSelectedJournals();
    // The manager receives non-owning pointers; journals keeps ownership until this method
    // returns.
    std::vector<const TEntryJournal*> entries;
    for (const auto& j : journals)
        entries.push_back(j.get());
    Journal()->TransferEntries(entries, destination, CurrentUser()->szUserId);
    RefreshAgain();
}

void TFrameDataBrowserJournalTransfer::TransferByUserId()
{
    const QString destination = CheckDestination();
    const QStringList users = GetSelectedUsers();
    // Only the owners and the current user's workplace are passed, not the selected rows
    // themselves.
    Journal()->TransferEntriesByUserId(CurrentUser()->szWorkplaceId, users, destination, CurrentUser()->szUserId);
    RefreshAgain();
}

std::unique_ptr<TReportJournalTransfer> TFrameDataBrowserJournalTransfer::MakeReport() const
{
    // The printout keeps to the list's date range, unlike the list's own search.
    auto report = std::make_unique<TReportJournalTransfer>(Filter());
    // The report gets the grid's shown-rows filter and filter text, so it follows what the grid
    // shows, together with the keyword text.
    report->Create(fTexts.Value(QStringLiteral("ReportJournalTransfer__Title")), dbgBrowser->ShownRowsFilter(),
                   dbgBrowser->FilterText(), KeywordText);
    return report;
}

void TFrameDataBrowserJournalTransfer::PrintPreview()
{
    // Each preview builds a new report, which is destroyed as soon as PreparePageCount returns.
    MakeReport()->PreparePageCount();
}
