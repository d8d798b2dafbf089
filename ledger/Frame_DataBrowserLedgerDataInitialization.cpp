/*
 * Maintains the opening balances of the current user's workplace and locks them. Rows are keyed by
 * account, but a calculated CompositeKey joins all eight identifying fields, and the scroll
 * handler stores the same fields as the remembered position. The constructor adds Lock and Lock
 * all buttons after Print and reads from configuration whether the user's groups may edit locked
 * rows. After each search, QueryAfterOpen sets the list-wide buttons, and EnableRowButtons narrows
 * edit, delete and lock for the current row. Delete, empty, lock and lock all each ask for
 * confirmation, call the ledger manager and search again.
 */
#include "ledger/Frame_DataBrowserLedgerDataInitialization.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "ledger/Dialog_EditLedgerDataInitialization.h"
#include "ledger/InterfaceLedger.h"
#include "ui/CellText.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameDataBrowserLedgerDataInitialization)

namespace {
// The order matters: QueryAfterScroll builds the remembered position from these fields in this
// order, matching the CompositeKey column built from the same list.
const QStringList kKeyFields = {"szWorkplaceId", "intYear",       "intMonth",    "szObjectWpId",
                                "szObjectId",    "szSubjectWpId", "szSubjectId", "szAccountId"};

ILedger* Ledger()
{
    return TAncestorBase::Manager<ILedger>(TLedgerConstants::ManagerClassName());
}

// Empty when there is no current user.
QString UserWorkplaceId()
{
    const TEntryUser* user = THelper::CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

TCalculatedColumn Pick(const QString& name, const QString& idField, const QString& nameField)
{
    // idField and nameField are captured by value, so the column does not depend on the caller's
    // strings.
    return {name, [idField, nameField](const TQuery& dataset, int row) {
                return THelper::PickText(CellText(dataset, row, idField), CellText(dataset, row, nameField));
            }};
}

TCalculatedColumn Flag(const QString& name, const QString& field)
{
    return {name,
            [field](const TQuery& dataset, int row) {
                // Any text that does not convert to a nonzero integer, empty text included, shows
                // as False.
                return CellText(dataset, row, field).toLongLong() != 0 ? QStringLiteral("True")
                                                                       : QStringLiteral("False");
            },
            TColumnKind::Boolean};
}
}  // namespace

TFrameDataBrowserLedgerDataInitialization::TFrameDataBrowserLedgerDataInitialization(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserLedgerDataInitialization"),
          {.keyFields = {"szAccountId"},
           .calculated = {{QStringLiteral("CompositeKey"), TCalculatedColumn::Concat(kKeyFields)},
                          Pick(QStringLiteral("Workplace"), "szWorkplaceId", "szWpName"),
                          Pick(QStringLiteral("Account"), "szAccountId", "szAccountName"),
                          Pick(QStringLiteral("Subject"), "szSubjectId", "szSubjectName"),
                          Pick(QStringLiteral("Object"), "szObjectId", "szObjectName"),
                          Flag(QStringLiteral("Locked"), "isLocked"),
                          Flag(QStringLiteral("Edited"), "isEdited")},
           .columns = {"intYear", "Account", "Object", "Subject", "decDebit", "decCredit", "Locked", "Edited"},
           .groupFields = {"Workplace"},
           .dialog = EditDialog<TDialogEditLedgerDataInitialization>(),
           .canEmpty = true},
          parent)
{
    bLock = NewNamed<QPushButton>(pnlAction, "bLock");
    bLockAll = NewNamed<QPushButton>(pnlAction, "bLockAll");
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        // Lock goes right after Print, and Lock all right after Lock.
        actions->insertWidget(actions->indexOf(bPrint) + 1, bLock);
        actions->insertWidget(actions->indexOf(bLock) + 1, bLockAll);
    }
    connect(bLock, &QPushButton::clicked, this, [this] { Guard(bLock, [this] { bLockClick(); }); });
    connect(bLockAll, &QPushButton::clicked, this, [this] { Guard(bLockAll, [this] { bLockAllClick(); }); });
    // Both start disabled; QueryAfterOpen decides their state after the first search.
    bLock->setEnabled(false);
    bLockAll->setEnabled(false);
    // Without a factory or a current user, the configuration is not read and MayEditLocked stays
    // false.
    if (Factory() && THelper::CurrentUser()) {
        const QString groups = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                   ->GetConfig(TLedgerConstants::ManagerClassName(), UserWorkplaceId(),
                                               TLedgerConstants::EditLockedDataUserGroupsKey());
        // The setting holds the groups allowed to edit locked rows; a match with any one of the
        // user's groups is enough.
        MayEditLocked = THelper::IsAnyGroupInList(THelper::CurrentUser()->Groups, groups);
    }
    InitializeBrowser();
    edWorkplace->setEnabled(false);  // always the user's own workplace
}

void TFrameDataBrowserLedgerDataInitialization::Refresh()
{
    Ledger()->PrepareDataBrowserDataInitialization(*qryBrowser, Filter());
}

void TFrameDataBrowserLedgerDataInitialization::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Re-read after every search, so a lock made since the last search is counted.
    AllLocked = Ledger()->IsAllDataInitializationPermanent(UserWorkplaceId());
    const bool hasRows = qryBrowser->RecordCount() > 0;
    // Empty and Lock all need rows and at least one unlocked balance; Lock needs only rows here,
    // and EnableRowButtons then disables it on a locked row.
    bEmpty->setEnabled(hasRows && !AllLocked);
    bLockAll->setEnabled(hasRows && !AllLocked);
    bLock->setEnabled(hasRows);
    EnableRowButtons();
}

void TFrameDataBrowserLedgerDataInitialization::QueryAfterScroll()
{
    // The whole key: one account has a balance per year, object and subject.
    if (!qryBrowser->Eof()) {
        // Stores CompositeKey as the key and the concatenated values as the value; this is skipped
        // at Eof, so the last valid position is kept.
        LastPosition->Key = QStringLiteral("CompositeKey");
        LastPosition->Value.clear();
        for (const QString& field : kKeyFields)
            LastPosition->Value += Value(field);
    }
    EnableRowButtons();
}

void TFrameDataBrowserLedgerDataInitialization::EnableRowButtons()
{
    // At Eof the buttons keep their last state.
    if (qryBrowser->Eof())
        return;
    const bool locked = Value("isLocked").toLongLong() != 0;
    // A locked row can be edited only by the allowed groups and can never be deleted or locked
    // again: isLocked 1 with MayEditLocked false disables all three buttons, and with
    // MayEditLocked true only Edit stays on.
    bEdit->setEnabled(!locked || MayEditLocked);
    bDelete->setEnabled(!locked);
    bLock->setEnabled(!locked);
}

void TFrameDataBrowserLedgerDataInitialization::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry"))) != TModalResult::mrYes)
        return;
    // The row is identified by workplace, year, month, account, object and subject; the object and
    // subject workplace fields are not passed.
    Ledger()->DeleteEntryDataInitialization(Value("szWorkplaceId"), Value("intYear").toInt(), Value("intMonth").toInt(),
                                            Value("szAccountId"), Value("szObjectId"), Value("szSubjectId"));
    RefreshAgain();
}

void TFrameDataBrowserLedgerDataInitialization::EmptyEntries()
{
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__DeleteAllEntry"))) != TModalResult::mrYes)
        return;
    // Deletes every balance of the user's workplace, not just the rows the filter shows.
    Ledger()->DeleteAllEntriesDataInitialization(UserWorkplaceId());
    RefreshAgain();
}

void TFrameDataBrowserLedgerDataInitialization::bLockClick()
{
    if (qryBrowser->Eof())
        return;
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__LockEntry"))) != TModalResult::mrYes)
        return;
    TEntryDataInitialization entry;
    entry.szWorkplaceId = Value("szWorkplaceId");
    entry.intYear = Value("intYear").toInt();
    // The month is stored as a qint16.
    entry.intMonth = static_cast<qint16>(Value("intMonth").toInt());
    entry.szAccountId = Value("szAccountId");
    entry.szObjectId = Value("szObjectId");
    entry.szSubjectId = Value("szSubjectId");
    // The amounts are parsed from the row's text, so the entry carries the balance as the grid
    // shows it.
    entry.decDebit = TAmount::Parse(Value("decDebit"));
    entry.decCredit = TAmount::Parse(Value("decCredit"));
    Ledger()->LockEntryDataInitialization(entry);
    RefreshAgain();
}

void TFrameDataBrowserLedgerDataInitialization::bLockAllClick()
{
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__LockAllEntries"))) != TModalResult::mrYes)
        return;
    // Locks the whole workplace, whatever the filter shows.
    Ledger()->LockAllEntriesDataInitialization(UserWorkplaceId());
    RefreshAgain();
}
