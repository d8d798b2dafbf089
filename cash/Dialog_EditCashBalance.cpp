#include "cash/Dialog_EditCashBalance.h"

#include <QFormLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/FloatEdit.h"
#include "ui/NamedControl.h"

TDialogEditCashBalance::TDialogEditCashBalance(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCashBalance"), entryKey, title, mode, kCashBalanceFields)
{
    auto* form = new QFormLayout;
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountId->setMaxLength(30);
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edAccountName->setReadOnly(true);
    edExchangeRate_Float = NewNamed<TFloatEdit>(this, "edExchangeRate_Float");
    edBalance = NewNamed<TCurrencyEdit>(this, "edBalance");
    for (QWidget* w : QList<QWidget*>{edAccountId, edAccountName, edExchangeRate_Float, edBalance})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edAccountId, &TEntryCashBalance::szAccountId);
    Bind(edAccountName, &TEntryCashBalance::szAccountName);
    Bind(edExchangeRate_Float, &TEntryCashBalance::decExchangeRate);
    Bind(edBalance, &TEntryCashBalance::decBalance);

    // The name follows every change of the id (typed, pasted or picked), so that the check of an
    // existing account never reads a stale name.
    connect(edAccountId, &QLineEdit::textChanged, this, [this] {
        if (Factory())
            edAccountName->setText(Coa()->GetAccountName(edAccountId->text().trimmed()));
    });

    InitializeForm();
    // Every decimal the layer key keeps (after the user's number format): fewer would name, and
    // change, a neighbouring layer.
    edExchangeRate_Float->SetDecimalPlaces(TCashBalanceConstants::kRateDecimals);
    BrowserFrame = FindBrowserFrame();
    if (Factory())
        if (const TEntryUser* user = CurrentUser())
            LookupAdditional = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                   ->GetConfig(TCommonConstants::ConfigurationOwner(), user->szWorkplaceId,
                                               TCommonConstants::CashAndBankParentAccountIdKey());
}

ICashBalance* TDialogEditCashBalance::CashBalance() const
{
    return Manager<ICashBalance>(TCashBalanceConstants::ManagerClassName());
}

ICoa* TDialogEditCashBalance::Coa() const
{
    return Manager<ICoa>(TCoaConstants::ManagerClassName());
}

TRefusal TDialogEditCashBalance::Validate()
{
    if (edAccountId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__AccountIdMustBeFilled"), edAccountId);
    if (edAccountName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__AccountIdDoestnotExist"), edAccountId);
    // A layer without a rate would be skipped by every removal: its money could be spent twice.
    if (!(TCashBalanceConstants::KeyRate(edExchangeRate_Float->Value()) > 0))
        return Refuse(QStringLiteral("MsgErr__ExchangeRateMustBeDefined"), edExchangeRate_Float);
    if (edBalance->Value() < TAmount())
        return Refuse(QStringLiteral("MsgErr__BalanceMustBePositive"), edBalance);
    return Accepted();
}

// Opened without its list the dialog only adds: a layer is chosen by its row.
std::unique_ptr<TEntryCashBalance> TDialogEditCashBalance::ReadEntry(const QString&)
{
    return nullptr;
}

void TDialogEditCashBalance::SaveEntry(const TEntryCashBalance& entry)
{
    if (IsAddMode())
        CashBalance()->AddEntry(entry);
    else
        CashBalance()->UpdateBalance(entry);
}

void TDialogEditCashBalance::NewEntry(TEntryCashBalance& entry)
{
    entry.szWorkplaceId = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

void TDialogEditCashBalance::EntryLoaded(const TEntryCashBalance&)
{
    edAccountId->setReadOnly(true);
    edExchangeRate_Float->setReadOnly(true);
    PrepareControls(this, false);
}
