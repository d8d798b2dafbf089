/*
 * Shows issued checks (giros) and lets the user set their status. TFrameDataBrowserChecks adds an
 * Apply button, hides add, edit, delete and empty, and looks up the giro status manager.
 * TFrameDataBrowserCashChecks adds the status list, enables it and Apply only when rows exist, and
 * runs the apply flow. The cash-in and cash-out frames supply the three hooks: filling the list,
 * reading a stored status and processing a giro, each through its own manager.
 */
#include "cash/Frame_DataBrowserCashChecks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "cash/CashDocument.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceGiroStatus.h"
#include "framework/Errors.h"
#include "ui/CellText.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
TCalculatedColumn WorkplaceColumn()
{
    // The heading is built from the row's workplace id and name.
    return {QStringLiteral("Workplace"), [](const TQuery& dataset, int row) {
                return THelper::PickText(CellText(dataset, row, "szWorkplaceId"), CellText(dataset, row, "szWpName"));
            }};
}

ICashIn* CashIn()
{
    return TAncestorBase::Manager<ICashIn>(TCashInConstants::ManagerClassName());
}

ICashOut* CashOut()
{
    return TAncestorBase::Manager<ICashOut>(TCashOutConstants::ManagerClassName());
}

// The question asked before a giro gets the status; empty for a status that is never applied.
QString ConfirmationKey(const QString& status)
{
    // Cleared is tested first, then rejected, then pending; any other status gets an empty key.
    if (TGiroStatusConstants::IsCleared(status))
        return QStringLiteral("Confirmation__CheckClearance");
    if (TGiroStatusConstants::IsRejected(status))
        return QStringLiteral("Confirmation__CheckRejected");
    if (TGiroStatusConstants::IsPending(status))
        return QStringLiteral("Confirmation__CheckPending");
    return {};
}
}  // namespace

TFrameDataBrowserChecks::TFrameDataBrowserChecks(const QString& name, const QString& keyField,
                                                 const QStringList& columns, QWidget* parent)
    : TFrameDataBrowser(name,
                        {.keyFields = {keyField},
                         .calculated = {WorkplaceColumn()},
                         .columns = columns,
                         .groupFields = {"Workplace"}},
                        parent)
{
    bApply = NewNamed<QPushButton>(pnlAction, "bApply");
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        actions->insertWidget(actions->indexOf(bPrint) + 1, bApply);
    bApply->setEnabled(false);
    connect(bApply, &QPushButton::clicked, this, [this] { Guard(bApply, [this] { bApplyClick(); }); });
    // Rows here are only viewed and given a status, so the editing buttons are hidden.
    for (QPushButton* b : {bAdd, bEdit, bDelete, bEmpty})
        b->hide();
    // Without a factory the status manager stays unset, and the status list stays empty.
    if (Factory())
        GiroStatusManager = Manager<IGiroStatus>(TGiroStatusConstants::ManagerClassName());
}

TFrameDataBrowserCashChecks::TFrameDataBrowserCashChecks(const QString& name, const QStringList& columns,
                                                         QWidget* parent)
    : TFrameDataBrowserChecks(name, QStringLiteral("intTransactionId"), columns, parent)
{
    edGiroStatusId = NewNamed<TPickEdit>(pnlAction, "edGiroStatusId");
    edGiroStatusId->SetDropDownList(true);
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        actions->insertWidget(actions->indexOf(bApply), edGiroStatusId);
    edGiroStatusId->setEnabled(false);
    if (GiroStatusManager) {
        const auto statuses = GiroStatusManager->GetEntryPairData();
        THelper::FillPickEdit(edGiroStatusId, statuses.get(), false);
    }
}

void TFrameDataBrowserCashChecks::Refresh()
{
    TBrowseFilter filter = Filter();
    // The workplace comes from CashDocument::UserWorkplace, as in the deposit dialogs.
    filter.SetWorkplace(CashDocument::UserWorkplace(CurrentUser()));
    PrepareIssuedChecks(filter);
}

void TFrameDataBrowserCashChecks::QueryAfterOpen()
{
    TFrameDataBrowserChecks::QueryAfterOpen();
    // With no rows, both the status list and Apply stay disabled.
    edGiroStatusId->setEnabled(qryBrowser->RecordCount() > 0);
    bApply->setEnabled(edGiroStatusId->isEnabled());
}

void TFrameDataBrowserCashChecks::bApplyClick()
{
    const QString status = THelper::GetPickKey(edGiroStatusId).trimmed();
    // With no status chosen, focus goes to the list and an error is raised.
    if (status.isEmpty()) {
        edGiroStatusId->setFocus();
        throw EAppError(fTexts.Value(QStringLiteral("MessageError__GiroStatusMustBeSelected")));
    }
    if (qryBrowser->Eof())
        return;
    const qint64 transactionId = Value(QStringLiteral("intTransactionId")).toLongLong();
    // The stored status is read fresh from the manager, not from the grid. If it already matches,
    // nothing is asked or saved.
    if (TGiroStatusConstants::IsStatus(StoredStatus(transactionId), status))
        return;
    const QString question = ConfirmationKey(status);
    // A status with no question is never applied, and anything but Yes cancels.
    if (question.isEmpty() || TDialogs::Confirm(fTexts.Value(question)) != TModalResult::mrYes)
        return;
    ProcessGiro(status, transactionId);
    // The list is read again so the grid shows the new status.
    RefreshAgain();
}

TFrameDataBrowserCashInChecks::TFrameDataBrowserCashInChecks(QWidget* parent)
    : TFrameDataBrowserCashChecks(
          QStringLiteral("FrameDataBrowserCashInChecks"),
          {"szCashInId", "dtmDueDate", "szGiroNumber", "szPayerId", "decAmount", "szCurrencyId", "szGiroStatusId"},
          parent)
{
    // Each leaf frame calls InitializeBrowser itself, after both base constructors have added
    // their controls.
    InitializeBrowser();
}

void TFrameDataBrowserCashInChecks::PrepareIssuedChecks(const TBrowseFilter& filter)
{
    // The cash-in side fills the list, reads a stored status and processes a giro through the
    // cash-in manager.
    CashIn()->PrepareDataBrowserIssuedChecks(*qryBrowser, filter);
}

QString TFrameDataBrowserCashInChecks::StoredStatus(qint64 transactionId)
{
    return CashIn()->GetGiroStatusId(transactionId);
}

void TFrameDataBrowserCashInChecks::ProcessGiro(const QString& status, qint64 transactionId)
{
    CashIn()->ProcessGiro(status, transactionId);
}

TFrameDataBrowserCashOutChecks::TFrameDataBrowserCashOutChecks(QWidget* parent)
    : TFrameDataBrowserCashChecks(
          QStringLiteral("FrameDataBrowserCashOutChecks"),
          {"szCashOutId", "dtmDueDate", "szGiroNumber", "szPayeeId", "decAmount", "szCurrencyId", "szGiroStatusId"},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCashOutChecks::PrepareIssuedChecks(const TBrowseFilter& filter)
{
    // The cash-out side does the same through the cash-out manager.
    CashOut()->PrepareDataBrowserIssuedChecks(*qryBrowser, filter);
}

QString TFrameDataBrowserCashOutChecks::StoredStatus(qint64 transactionId)
{
    return CashOut()->GetGiroStatusId(transactionId);
}

void TFrameDataBrowserCashOutChecks::ProcessGiro(const QString& status, qint64 transactionId)
{
    CashOut()->ProcessGiro(status, transactionId);
}
