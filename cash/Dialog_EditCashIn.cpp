/*
 * Enters a cash receipt with its lines on top of the shared cash dialog, which builds the
 * controls; this class binds them to the cash-in entry, checks them and writes through the cash-in
 * manager. The payer, grid and table members are aliases of the base's person, line-grid and
 * line-table controls, so either name reaches the same widget.
 */
#include "cash/Dialog_EditCashIn.h"

#include <QLineEdit>

#include "cash/InterfaceCashType.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

TDialogEditCashIn::TDialogEditCashIn(const QString& entryKey, const QString& title, int mode)
    : TDialogEditCash(
          QStringLiteral("DialogEditCashIn"), entryKey, title, mode, kCashInFields, kCashInItemFields,
          {TCashInConstants::ManagerClassName(), QStringLiteral("edPayerName"), QStringLiteral("dbgCashInSource"),
           QStringLiteral("navCashInSource"), QStringLiteral("MessageError__TransactionSourceIsNotYetDefined")}),
      edPayerName(edPersonName),
      dbgCashInSource(grdLines),
      tbmCashInSource(tbmLines)
{
    // Loaded in this order: the account sets the currency, the currency and the date propose a
    // rate, and the stored rate comes last.
    Bind(edCashAccount, &TEntryCashIn::szAccountId);
    Bind(edCashId, &TEntryCashIn::szCashInId);
    Bind(dateDate, &TEntryCashIn::dtmDate);
    Bind(edCurrencyId, &TEntryCashIn::szCurrencyId);
    Bind(edExchangeRate, &TEntryCashIn::decExchangeRate);
    Bind(edPayerName, &TEntryCashIn::szPayerId);
    Bind(edAnnotation, &TEntryCashIn::szAnnotation);
    Bind(edObjectId, &TEntryCashIn::szObjectId);
    Bind(edObjectName, &TEntryCashIn::szObjectName);
    Bind(edDocReference, &TEntryCashIn::szDocReference);
    Bind(dateDocDate, &TEntryCashIn::dtmDocDate);
    Bind(edGiroNumber, &TEntryCashIn::szGiroNumber);
    Bind(dateDueDate, &TEntryCashIn::dtmDueDate);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    StartCashForm();
}

ICashIn* TDialogEditCashIn::CashIn() const
{
    return Manager<ICashIn>(TCashInConstants::ManagerClassName());
}

// Checks run in a fixed order and the first refusal wins: the shared header, then, in add mode
// only, a number already used by another receipt, then giro and lines, and the rate last.
TRefusal TDialogEditCashIn::Validate()
{
    if (TRefusal header = ValidateHeader(); header.Refused())
        return header;
    if (IsAddMode() && CashIn()->IsCashInIdExist(edCashId->text().trimmed()))
        return Refuse(QStringLiteral("MessageError__CashIdAlreadyExisting"), edCashId);
    if (const std::optional<TRefusal> lines = ValidateGiroAndLines())
        return *lines;
    return ValidateRate();
}

std::unique_ptr<TEntryCashIn> TDialogEditCashIn::ReadEntry(const QString& key)
{
    // A key that is not a whole number, such as "12a", reads no entry rather than a wrong one.
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    return ok ? CashIn()->GetEntry(id) : nullptr;
}

void TDialogEditCashIn::WriteEntry(TEntryCashIn& entry)
{
    // The cash type is set to In on every save, so whatever type a loaded entry carried is
    // replaced before it is added or updated.
    entry.szCashTypeId = TCashTypeConstants::CashIn();
    if (IsAddMode())
        CashIn()->AddEntry(entry, true);
    else
        CashIn()->UpdateEntry(entry);
}
