/*
 * Implements the payable and receivable giro tabs. The shared base builds a new filter from only
 * the keyword and the user's workplace, and each subclass fills the query from its own manager.
 * The apply button is turned on only for a pending giro, and this is checked again after every
 * open and every scroll. Applying asks the user, sets the giro to the cleared status through the
 * subclass's manager and refreshes. Each subclass constructor gives its own columns and then
 * initializes the browser.
 */
#include "cash/Frame_DataBrowserPaymentChecks.h"

#include <QPushButton>

#include "cash/CashDocument.h"
#include "cash/InterfaceGiroStatus.h"
#include "purchasing/InterfacePayable.h"
#include "selling/InterfaceReceivable.h"
#include "ui/Dialogs.h"

TFrameDataBrowserPaymentChecks::TFrameDataBrowserPaymentChecks(const QString& name, const QStringList& columns,
                                                               QWidget* parent)
    : TFrameDataBrowserChecks(name, QStringLiteral("intPaymentId"), columns, parent)
{
}

void TFrameDataBrowserPaymentChecks::Refresh()
{
    // Only the workplace and the keyword: a giro is followed up whenever it is due.
    TBrowseFilter filter;
    // A new filter is used so that the date range and any other conditions are dropped; only the
    // keyword is carried over.
    filter.SetKeyword(Filter().Keyword());
    filter.SetWorkplace(CashDocument::UserWorkplace(CurrentUser()));
    PrepareIssuedCheck(filter);
}

void TFrameDataBrowserPaymentChecks::QueryAfterOpen()
{
    TFrameDataBrowserChecks::QueryAfterOpen();
    EnableApply();
}

void TFrameDataBrowserPaymentChecks::QueryAfterScroll()
{
    TFrameDataBrowserChecks::QueryAfterScroll();
    EnableApply();
}

void TFrameDataBrowserPaymentChecks::EnableApply()
{
    // On an empty result (Eof) the button is off; otherwise it is on only when the giro status
    // counts as pending.
    bApply->setEnabled(!qryBrowser->Eof() && TGiroStatusConstants::IsPending(Value(QStringLiteral("szGiroStatusId"))));
}

void TFrameDataBrowserPaymentChecks::bApplyClick()
{
    // With no selected row nothing happens.
    if (qryBrowser->Eof())
        return;
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__CheckClearance"))) != TModalResult::mrYes)
        return;
    // The cleared status is the only status this tab sets; the payment id is converted to a 64-bit
    // integer.
    ProcessGiro(TGiroStatusConstants::Cleared(), Value(QStringLiteral("intPaymentId")).toLongLong());
    RefreshAgain();
}

TFrameDataBrowserPayableChecks::TFrameDataBrowserPayableChecks(QWidget* parent)
    : TFrameDataBrowserPaymentChecks(
          QStringLiteral("FrameDataBrowserPayableChecks"),
          {"szPOId", "dtmDueDate", "szGiroNumber", "szBankId", "szGiroId", "decGiroAmount", "szGiroStatusId"}, parent)
{
    // The browser is initialized here, after the base constructor has been given this tab's
    // columns.
    InitializeBrowser();
}

void TFrameDataBrowserPayableChecks::PrepareIssuedCheck(const TBrowseFilter& filter)
{
    Manager<IPayable>(TPayableConstants::ManagerClassName())->PrepareDataBrowserIssuedCheck(*qryBrowser, filter);
}

void TFrameDataBrowserPayableChecks::ProcessGiro(const QString& status, qint64 paymentId)
{
    Manager<IPayable>(TPayableConstants::ManagerClassName())->ProcessGiro(status, paymentId);
}

TFrameDataBrowserReceivableChecks::TFrameDataBrowserReceivableChecks(QWidget* parent)
    : TFrameDataBrowserPaymentChecks(
          QStringLiteral("FrameDataBrowserReceivableChecks"),
          {"szInvoiceId", "dtmDueDate", "szGiroNumber", "szBankId", "szGiroId", "decGiroAmount", "szGiroStatusId"},
          parent)
{
    // Same order as the payable tab: the columns are given first, then the browser is initialized.
    InitializeBrowser();
}

void TFrameDataBrowserReceivableChecks::PrepareIssuedCheck(const TBrowseFilter& filter)
{
    Manager<IReceivable>(TReceivableConstants::ManagerClassName())->PrepareDataBrowserIssuedCheck(*qryBrowser, filter);
}

void TFrameDataBrowserReceivableChecks::ProcessGiro(const QString& status, qint64 paymentId)
{
    Manager<IReceivable>(TReceivableConstants::ManagerClassName())->ProcessGiro(status, paymentId);
}
