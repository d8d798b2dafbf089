/*
 * Lists deposits in transit and outstanding checks as cash flow rows grouped by account. The rows
 * come from the cash flow layer manager. The edit and delete buttons are turned on only for rows
 * of those two cash types, and this is checked again after every open and every scroll. Deleting
 * chooses the cash-in or the cash-out manager from the row's cash type, finds the document by its
 * cash id and then refreshes the list.
 */
#include "cash/Frame_DataBrowserCashOtherTransaction.h"

#include <QPushButton>

#include "cash/Dialog_EditCashOtherTransaction.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashType.h"
#include "ui/CellText.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameDataBrowserCashOtherTransaction)

namespace {
bool IsType(const QString& type, const QString& constant)
{
    // Surrounding spaces are trimmed and case is ignored, so "  abc " matches "ABC".
    return type.trimmed().compare(constant, Qt::CaseInsensitive) == 0;
}
}  // namespace

TFrameDataBrowserCashOtherTransaction::TFrameDataBrowserCashOtherTransaction(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserCashOtherTransaction"),
          {.keyFields = {"intCashFlowId"},
           .calculated = {{"Account",
                           [](const TQuery& dataset, int row) {
                               return THelper::PickText(CellText(dataset, row, "szAccountId"),
                                                        CellText(dataset, row, "szAccountName"));
                           }}},
           .columns = {"dtmDate", "szCashTypeId", "szCashId", "szAnnotation", "decDebit", "decCredit", "szCurrencyId"},
           .groupFields = {"Account"},
           .dialog = EditDialog<TDialogEditCashOtherTransaction>()},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCashOtherTransaction::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    // The rows come from the cash flow layer, not from the cash-in or cash-out managers.
    Manager<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName())
        ->PrepareDataBrowserOtherTransaction(*qryBrowser, filter);
}

void TFrameDataBrowserCashOtherTransaction::QueryAfterOpen()
{
    // The base handling runs first; the buttons are then set for the row that is now current.
    TFrameDataBrowser::QueryAfterOpen();
    EnableRowButtons();
}

void TFrameDataBrowserCashOtherTransaction::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    EnableRowButtons();
}

void TFrameDataBrowserCashOtherTransaction::EnableRowButtons()
{
    const QString type = Value(QStringLiteral("szCashTypeId"));
    // On an empty result (Eof) both buttons are turned off, whatever the type text is.
    const bool ours = !qryBrowser->Eof() && (IsType(type, TCashTypeConstants::OutstandingChecks()) ||
                                             IsType(type, TCashTypeConstants::DepositInTransit()));
    bEdit->setEnabled(ours);
    bDelete->setEnabled(ours);
}

void TFrameDataBrowserCashOtherTransaction::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    // Anything other than a "Yes" answer cancels the deletion.
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry"))) != TModalResult::mrYes)
        return;
    const QString type = Value(QStringLiteral("szCashTypeId"));
    const QString number = Value(QStringLiteral("szCashId"));
    // A deposit in transit is a cash-in document and an outstanding check is a cash-out one. A row
    // of any other type deletes nothing, but the list is still refreshed.
    if (IsType(type, TCashTypeConstants::DepositInTransit()))
        Manager<ICashIn>(TCashInConstants::ManagerClassName())->DeleteEntryByCashInId(number);
    else if (IsType(type, TCashTypeConstants::OutstandingChecks()))
        Manager<ICashOut>(TCashOutConstants::ManagerClassName())->DeleteEntryByCashOutId(number);
    RefreshAgain();
}
