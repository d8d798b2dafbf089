/*
 * Provides the unposted journal list, the posted journal list and the history list of one journal,
 * all on the shared data browser. Both journal lists derive from one base that builds their shape
 * with JournalShape, fills qryBrowser from the journal manager with a posted flag (false for the
 * unposted list, true for the posted one), and after each open or scroll enables its row buttons
 * and sends the current journal's key to a history frame found under its ancestors. The history
 * frame keeps that key, fills its workplace when empty, and reloads. Each action works on
 * CurrentKey, asks through Ask or a confirmation dialog, calls the journal manager and then
 * RefreshAgain.
 */
#include "ledger/Frame_DataBrowserJournal.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/DataModule.h"
#include "framework/EntryUser.h"
#include "ledger/Dialog_EditJournal.h"
#include "ledger/JournalReference.h"
#include "ledger/Report_Journal.h"
#include "ui/CellText.h"
#include "ui/Dialog_EditConfirmation.h"
#include "ui/Dialogs.h"
#include "ui/Form_Progress.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/NamedControl.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameDataBrowserJournal)
REGISTER_FRAME(TFrameDataBrowserJournalTransaction)
REGISTER_FRAME(TFrameDataBrowserJournalHistory)
static const bool wholeJournalGroupsDeclared = TWindowOpen::DeclareSetting(
    TJournalConstants::ManagerClassName(), TJournalConstants::ViewWholeJournalUserGroupsKey());

namespace {
// The journal reference of a line's row ("2026-03-05.GJ.15.1").
QString JournalIdOf(const TQuery& dataset, int row)
{
    return TJournalReference::Make(QDate::fromString(CellText(dataset, row, "dtmDate").left(10), Qt::ISODate),
                                   CellText(dataset, row, "szTranscTypeId"), CellText(dataset, row, "szObjectId"),
                                   CellText(dataset, row, "intSequence").toInt());
}

// Every part of one journal line, from workplace to item sequence, joined into CompositeKey;
// JournalId instead names the whole journal so its lines group together.
const QStringList kKeyParts = {"szWorkplaceId", "dtmDate",     "szObjectWpId",  "szObjectId",  "szTranscTypeId",
                               "intSequence",   "szAccountId", "szSubjectWpId", "szSubjectId", "intItemSequence"};

TBrowserShape JournalShape(QStringList columns)
{
    // Evaluated at each construction, so the user column follows the current user's groups when
    // the frame is built.
    if (!TFrameDataBrowserJournalBase::ViewsWholeJournal())
        columns.removeAll(QStringLiteral("szUserId"));
    // The row comes back after a search by the journal's sequence (the grid locates by one field).
    return {.keyFields = {"szWorkplaceId", "dtmDate", "szObjectId", "szTranscTypeId", "intSequence"},
            .calculated = {{"CompositeKey", TCalculatedColumn::Concat(kKeyParts)}, {"JournalId", JournalIdOf}},
            .columns = columns,
            .groupFields = {"JournalId"},
            .confirmFields = {"JournalId"},
            .dialog = TFrameDataBrowser::EditDialog<TDialogEditJournal>(),
            .canEmpty = true};
}

const QStringList kColumns = {"szUserId",      "dtmDate",      "szAccountId", "szAccountName", "szSubjectId",
                              "szSubjectName", "szAnnotation", "decDebit",    "decCredit"};

// The progress window stays while the whole run posts; it goes also when the run fails.
void WithProgress(const std::function<void()>& run)
{
    auto progress = std::make_unique<TFormProgress>();
    progress->show();
    run();
}

// The list prints: its preview button shows.
void ShowPrintPreview(TFrameDataBrowser& list)
{
    for (QAction* action : list.toolBar->actions())
        if (list.toolBar->widgetForAction(action) == list.tbPrintPreview)
            action->setVisible(true);
}
}  // namespace

// ---------------------------------------------------------------------------------------------

TFrameDataBrowserJournalBase::TFrameDataBrowserJournalBase(const QString& name, bool posted, QStringList columns,
                                                           QWidget* parent)
    : TFrameDataBrowser(name, JournalShape(std::move(columns)), parent), fPosted(posted)
{
}

bool TFrameDataBrowserJournalBase::ViewsWholeJournal()
{
    // With no current user the answer is false; otherwise the groups configured for the user's
    // workplace are matched against the user's groups.
    const TEntryUser* user = CurrentUser();
    if (!user)
        return false;
    const QString groups =
        WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()), user->szWorkplaceId,
                      TJournalConstants::ManagerClassName(), TJournalConstants::ViewWholeJournalUserGroupsKey());
    return THelper::IsAnyGroupInList(user->Groups, groups);
}

IJournal* TFrameDataBrowserJournalBase::Journal() const
{
    return Manager<IJournal>(TJournalConstants::ManagerClassName());
}

TJournalKey TFrameDataBrowserJournalBase::CurrentKey() const
{
    // The workplace comes from the current user, not the row, and the date from the first ten
    // characters of dtmDate read as an ISO date.
    return {CurrentUser()->szWorkplaceId, QDate::fromString(Value("dtmDate").left(10), Qt::ISODate),
            Value("szObjectId"), Value("szTranscTypeId"), Value("intSequence").toInt()};
}

void TFrameDataBrowserJournalBase::Refresh()
{
    Journal()->PrepareDataBrowserJournalItem(*CurrentUser(), fPosted, *qryBrowser, Filter());
}

bool TFrameDataBrowserJournalBase::Ask(const char* key, const QStringList& values) const
{
    return TDialogs::Confirm(FormatText(fTexts.Value(QString::fromLatin1(key)), values)) == TModalResult::mrYes;
}

QPushButton* TFrameDataBrowserJournalBase::AddActionButton(const char* name, const std::function<void()>& action)
{
    auto* button = NewNamed<QPushButton>(pnlAction, name);
    // New buttons start disabled until EnableRowButtons runs and sit just before bPrint. A click
    // runs the action through Guard only while the button is both enabled and visible.
    button->setEnabled(false);
    if (auto* row = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        row->insertWidget(row->indexOf(bPrint), button);
    connect(button, &QPushButton::clicked, this, [this, button, action] {
        if (button->isEnabled() && button->isVisible())
            Guard(button, action);
    });
    return button;
}

void TFrameDataBrowserJournalBase::QueryAfterOpen()
{
    // The base step runs first, then the buttons follow the new row, then the history, with
    // ShowHistory run through Attempt.
    TFrameDataBrowser::QueryAfterOpen();
    EnableRowButtons();
    Attempt([this] { ShowHistory(); });
}

void TFrameDataBrowserJournalBase::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    EnableRowButtons();
    Attempt([this] { ShowHistory(); });
}

void TFrameDataBrowserJournalBase::ShowHistory()
{
    // Climbs from the parent until an ancestor has a descendant history frame with this object
    // name; with none found, nothing is shown.
    QWidget* page = parentWidget();
    while (page && !page->findChild<TFrameDataBrowserJournalHistory*>(QStringLiteral("FrameDataBrowserJournalHistory")))
        page = page->parentWidget();
    if (!page)
        return;
    auto* history = page->findChild<TFrameDataBrowserJournalHistory*>(QStringLiteral("FrameDataBrowserJournalHistory"));
    // With no row the history gets an empty key.
    history->ShowHistory(qryBrowser->Eof() || dbgBrowser->RowCount() == 0 ? TJournalKey{} : CurrentKey());
}

// ---------------------------------------------------------------------------------------------

TFrameDataBrowserJournal::TFrameDataBrowserJournal(QWidget* parent)
    : TFrameDataBrowserJournalBase(QStringLiteral("FrameDataBrowserJournal"), false, kColumns, parent)
{
    bPosting = AddActionButton("bPosting", [this] { Posting(); });
    bPostingAll = AddActionButton("bPostingAll", [this] { PostingAll(); });
    // Unlike the other new buttons, bPostingAll is enabled from the start, as it does not depend
    // on a row.
    bPostingAll->setEnabled(true);
    bPostingAll->hide();  // offered by its access right and the keyboard, not in the layout
    InitializeBrowser();
    ShowPrintPreview(*this);
}

void TFrameDataBrowserJournal::EnableRowButtons()
{
    // A row exists only when the grid has rows and the query is not at end of data; Posting works
    // on any row, while edit and delete need the row's isManual to read nonzero.
    const bool row = dbgBrowser->RowCount() > 0 && !qryBrowser->Eof();
    // Journals built by documents are changed and deleted through their documents only.
    const bool manual = row && Value("isManual").toInt() != 0;
    bPosting->setEnabled(row);
    bEdit->setEnabled(manual);
    bDelete->setEnabled(manual);
}

void TFrameDataBrowserJournal::OpenDialog(int mode)
{
    const QString title = fTexts.Value(mode == 0 ? QStringLiteral("DialogEditJournal__TitleAdd")
                                                 : QStringLiteral("DialogEditJournal__TitleEdit"));
    TDialogEditJournal dialog(QString(), title, mode);
    dialog.BrowserFrame = this;
    // Mode 0 adds with an empty key; any other mode edits the current journal through EditKey.
    if (mode != 0)
        dialog.EditKey = CurrentKey();
    dialog.exec();
}

void TFrameDataBrowserJournal::AddEntry()
{
    OpenDialog(0);
    // RefreshAgain runs after the dialog closes, whatever its result.
    RefreshAgain();
}

void TFrameDataBrowserJournal::EditEntry()
{
    // Only a manual journal opens; EditEntry itself does not call RefreshAgain.
    if (!qryBrowser->Eof() && Value("isManual").toInt() != 0)
        OpenDialog(1);
}

void TFrameDataBrowserJournal::DeleteEntry()
{
    // The checks run in order, so the question is asked only for a manual journal at a real row.
    if (qryBrowser->Eof() || Value("isManual").toInt() == 0 ||
        !Ask("Confirmation__DeleteJournalEntry", {CurrentKey().Reference()}))
        return;
    Journal()->DeleteEntry(CurrentKey());
    RefreshAgain();
}

void TFrameDataBrowserJournal::EmptyEntries()
{
    if (!Ask("Confirmation__EmptyJournalList", {}))
        return;
    // The manager is given only the current user's id.
    Journal()->DeleteAllEntries(CurrentUser()->szUserId);
    RefreshAgain();
}

void TFrameDataBrowserJournal::Posting()
{
    if (qryBrowser->Eof() || !Ask("Confirmation__JournalPostingJournal", {CurrentKey().Reference()}))
        return;
    // true posts; the posted list's Unpost calls the same method with false.
    Journal()->PostingEntry(CurrentKey(), true, CurrentUser()->szUserId);
    RefreshAgain();
}

void TFrameDataBrowserJournal::PostingAll()
{
    if (!Ask("Conf__PostingAll", {}))
        return;
    // Posts every entry of the user's workplace while the progress window shows, then refreshes.
    WithProgress([this] { Journal()->PostingAllEntries(CurrentUser()->szWorkplaceId, true); });
    RefreshAgain();
}

void TFrameDataBrowserJournal::PrintPreview()
{
    // Prints with the list's Filter and the grid's shown rows, filter text and keyword.
    TReportJournal report(Filter());
    report.Create(fTexts.Value(QStringLiteral("ReportJournal__Title")), dbgBrowser->ShownRowsFilter(),
                  dbgBrowser->FilterText(), KeywordText);
    report.PreparePageCount();
}

// ---------------------------------------------------------------------------------------------

TFrameDataBrowserJournalTransaction::TFrameDataBrowserJournalTransaction(QWidget* parent)
    : TFrameDataBrowserJournalBase(QStringLiteral("FrameDataBrowserJournalTransaction"), true,
                                   kColumns + QStringList{"isPermanent"}, parent)
{
    bUnpost = AddActionButton("bUnpost", [this] { Unpost(); });
    bUnPostAll = AddActionButton("bUnPostAll", [this] { UnpostAll(); });
    // Unpost-all works without a row, so it is enabled from the start.
    bUnPostAll->setEnabled(true);
    bPermanent = AddActionButton("bPermanent", [this] { Permanent(); });
    InitializeBrowser();
    for (QWidget* w : QList<QWidget*>{bAdd, bEdit, bDelete, bEmpty})
        w->hide();
}

void TFrameDataBrowserJournalTransaction::EnableRowButtons()
{
    // Unpost and permanent need a row whose isPermanent reads 0; a locked journal keeps both
    // disabled.
    const bool open = dbgBrowser->RowCount() > 0 && !qryBrowser->Eof() && Value("isPermanent").toInt() == 0;
    bUnpost->setEnabled(open);
    bPermanent->setEnabled(open);
}

void TFrameDataBrowserJournalTransaction::Unpost()
{
    if (qryBrowser->Eof() || !Ask("Confirmation__Unpost", {CurrentKey().Reference()}))
        return;
    Journal()->PostingEntry(CurrentKey(), false, CurrentUser()->szUserId);
    RefreshAgain();
}

void TFrameDataBrowserJournalTransaction::UnpostAll()
{
    if (!Ask("Conf__UnPostingAll", {}))
        return;
    WithProgress([this] { Journal()->PostingAllEntries(CurrentUser()->szWorkplaceId, false); });
    RefreshAgain();
}

void TFrameDataBrowserJournalTransaction::SaveLockQuestionChoice(bool showInFuture)
{
    TdmApp* dm = TdmApp::Instance();
    // Stored as "1" to keep asking or "0" to skip the question, then the Application section is
    // saved.
    dm->ApplicationSettings.SetValue(ConfirmationKey(), showInFuture ? QStringLiteral("1") : QStringLiteral("0"));
    dm->SaveConfiguration(TdmApp::TSection::Application);
}

void TFrameDataBrowserJournalTransaction::Permanent()
{
    if (qryBrowser->Eof())
        return;
    // Only a stored "0" skips the question: a missing or unreadable value asks.
    const QString stored = TdmApp::Instance()->ApplicationSettings.Value(ConfirmationKey()).trimmed();
    if (stored != QLatin1String("0")) {
        TDialogEditConfirmation confirmation;
        // The choice is saved only when the user answers Yes; the lock itself follows below only
        // if Execute also returns Yes.
        confirmation.OnResult = [this](int result, bool showInFuture) {
            if (result == TModalResult::mrYes)
                SaveLockQuestionChoice(showInFuture);
        };
        const QString text =
            FormatText(fTexts.Value(QStringLiteral("Confirmation__JournalFixed")), {CurrentKey().Reference()});
        if (confirmation.Execute(text) != TModalResult::mrYes)
            return;
    }
    // Locks the journal in the current user's name.
    Journal()->LockEntry(CurrentKey(), CurrentUser()->szUserId);
    RefreshAgain();
}

// ---------------------------------------------------------------------------------------------

TFrameDataBrowserJournalHistory::TFrameDataBrowserJournalHistory(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserJournalHistory"),
          {.keyFields = {"intRecordNumber"},
           .calculated = {{"Date", [](const TQuery& dataset,
                                      int row) { return CellText(dataset, row, "dtmRecorded").left(19); }}},
           .columns = {"Date", "szUserId", "szJournalActionId"},
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
    // The history only displays: its action and search panels are hidden, and its Date column is
    // dtmRecorded cut to its first 19 characters.
    pnlAction->hide();
    pnlSearch->hide();
    pnlSearchAdvance->hide();
}

void TFrameDataBrowserJournalHistory::ShowHistory(const TJournalKey& key)
{
    fKey = key;
    // An empty key's workplace is filled with the user's, or left empty with no user.
    if (fKey.szWorkplaceId.isEmpty())
        fKey.szWorkplaceId = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    // Refresh fills the query with the stored key, then the grid's Reload runs.
    Refresh();
    dbgBrowser->Reload();
}

void TFrameDataBrowserJournalHistory::Refresh()
{
    // The key stored by ShowHistory selects the rows; the search Filter is not used.
    Manager<IJournal>(TJournalConstants::ManagerClassName())->PrepareDataBrowserJournalHistory(fKey, *qryBrowser);
}
