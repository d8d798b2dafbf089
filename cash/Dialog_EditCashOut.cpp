#include "cash/Dialog_EditCashOut.h"

#include <QLineEdit>

#include "cash/InterfaceCashType.h"

#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

TDialogEditCashOut::TDialogEditCashOut(const QString& entryKey, const QString& title, int mode)
    : TDialogEditCash(QStringLiteral("DialogEditCashOut"), entryKey, title, mode, kCashOutFields, kCashOutItemFields,
                      {TCashOutConstants::ManagerClassName(), QStringLiteral("edPayeeName"),
                       QStringLiteral("dbgCashOutAllocation"), QStringLiteral("navCashOutAllocation"),
                       QStringLiteral("MessageError__TransactionAllocationIsNotYetDefined")}),
      edPayeeName(edPersonName),
      dbgCashOutAllocation(grdLines),
      tbmCashOutAllocation(tbmLines)
{
    // Loaded in this order: the account sets the currency, the currency and the date propose a
    // rate, and the stored rate comes last.
    Bind(edCashAccount, &TEntryCashOut::szAccountId);
    Bind(edCashId, &TEntryCashOut::szCashOutId);
    Bind(dateDate, &TEntryCashOut::dtmDate);
    Bind(edCurrencyId, &TEntryCashOut::szCurrencyId);
    Bind(edExchangeRate, &TEntryCashOut::decExchangeRate);
    Bind(edPayeeName, &TEntryCashOut::szPayeeId);
    Bind(edAnnotation, &TEntryCashOut::szAnnotation);
    Bind(edObjectId, &TEntryCashOut::szObjectId);
    Bind(edObjectName, &TEntryCashOut::szObjectName);
    Bind(edDocReference, &TEntryCashOut::szDocReference);
    Bind(dateDocDate, &TEntryCashOut::dtmDocDate);
    Bind(edGiroNumber, &TEntryCashOut::szGiroNumber);
    Bind(dateDueDate, &TEntryCashOut::dtmDueDate);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    StartCashForm();
}

ICashOut* TDialogEditCashOut::CashOut() const
{
    return Manager<ICashOut>(TCashOutConstants::ManagerClassName());
}

TRefusal TDialogEditCashOut::Validate()
{
    if (TRefusal header = ValidateHeader(); header.Refused())
        return header;
    const std::optional<TRefusal> lines = ValidateGiroAndLines();
    // A total of 0 or less is told even after a giro or line refusal: the user reads both boxes.
    if (LinesTotal() <= TAmount()) {
        if (lines)
            ShowRefusal(*lines);
        return Refuse(QStringLiteral("MessageError__NoValueToSave"), grdLines);
    }
    if (lines)
        return *lines;
    return ValidateRate();
}

std::unique_ptr<TEntryCashOut> TDialogEditCashOut::ReadEntry(const QString& key)
{
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    return ok ? CashOut()->GetEntry(id) : nullptr;
}

void TDialogEditCashOut::WriteEntry(TEntryCashOut& entry)
{
    entry.szCashTypeId = TCashTypeConstants::CashOut();
    try {
        if (IsAddMode())
            CashOut()->AddEntry(entry, true);
        else
            CashOut()->UpdateEntry(entry);
    } catch (const ECashOutInsufficient& e) {
        // The user needs the figure to fix the payment: the balance goes on a line of its own.
        const QString held =
            e.CurrencyId() + QLatin1Char(' ') + TCurrencyEdit::FormatAmount(CurrencyViewFormat, 2, e.Available());
        throw EAppError(
            e.Message() + QLatin1Char('\n') +
            FormTexts().Value(QStringLiteral("Message__AvailableCashBalance")).replace(QStringLiteral("%s"), held));
    }
}
