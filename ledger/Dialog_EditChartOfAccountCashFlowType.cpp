/*
 * Maps one account to a cash-flow type. The account's name follows its id, and Validate reads an
 * empty name as an unknown id, so that check relies on the textChanged handler set up here. After
 * an add, the type just used is kept, and OnSaved puts it back into the pick, ready for the next
 * account.
 */
#include "ledger/Dialog_EditChartOfAccountCashFlowType.h"

#include <QFormLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCashFlowType.h"
#include "ui/ButtonEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditChartOfAccountCashFlowType::TDialogEditChartOfAccountCashFlowType(const QString& entryKey,
                                                                             const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditChartOfAccountCashFlowType"), entryKey, title, mode,
                       kCoaCashFlowTypeFields)
{
    auto* form = new QFormLayout;
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountId->setMaxLength(30);
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edAccountName->setReadOnly(true);
    edCashFlowType = NewNamed<TPickEdit>(this, "edCashFlowType");
    edCashFlowType->SetDropDownList(true);
    for (QWidget* w : QList<QWidget*>{edAccountId, edAccountName, edCashFlowType})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edAccountId, &TEntryCoaCashFlowType::szAccountId);
    Bind(edAccountName, &TEntryCoaCashFlowType::szAccountName);
    Bind(edCashFlowType, &TEntryCoaCashFlowType::szCashFlowTypeId);

    // The name follows every change of the id (typed, pasted or picked), so that the check of an
    // existing account never reads a stale name.
    connect(edAccountId, &QLineEdit::textChanged, this, [this] {
        if (Factory())
            edAccountName->setText(Coa()->GetAccountName(edAccountId->text().trimmed()));
    });
    // After each save the pick shows fLastCashFlowType, which only an add sets, so consecutive
    // adds keep the last type.
    OnSaved = [this](TDialogEdit*) { edCashFlowType->SetText(fLastCashFlowType); };

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // When mode is 1 the account id cannot be changed.
    edAccountId->setReadOnly(mode == 1);
    PrepareControls(this, false);
    // LookupAdditional is set only when there is a current user, from the configuration of that
    // user's workplace.
    if (Factory()) {
        // The lookup of the account offers the accounts under the cash-and-bank parent.
        if (const TEntryUser* user = CurrentUser())
            LookupAdditional = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                   ->GetConfig(TCommonConstants::ConfigurationOwner(), user->szWorkplaceId,
                                               TCommonConstants::CashAndBankParentAccountIdKey());
        // The pick is filled only when GetEntryPairData returns a list; either way no type is
        // selected at the start.
        if (const auto list = Manager<ICashFlowType>(TCashFlowTypeConstants::ManagerClassName())->GetEntryPairData())
            THelper::FillPickEdit(edCashFlowType, list.get(), false);
        edCashFlowType->SetText(QString());
    }
}

ICoa* TDialogEditChartOfAccountCashFlowType::Coa() const
{
    return Manager<ICoa>(TCoaConstants::ManagerClassName());
}

// The checks run in order and the first that fails refuses; an existing mapping is refused only in
// add mode.
TRefusal TDialogEditChartOfAccountCashFlowType::Validate()
{
    const QString id = edAccountId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdMustBeFilled"), edAccountId);
    if (IsAddMode() && Coa()->IsEntryCashFlowTypeExist(id))
        return Refuse(QStringLiteral("MessageError__AccountIdIsAlreadyUsed"), edAccountId);
    // An empty name means GetAccountName found no account for the id.
    if (edAccountName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdDoesNotExist"), edAccountId);
    if (edCashFlowType->Text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__CashFlowTypeIdMustBeSpecified"), edCashFlowType);
    return Accepted();
}

std::unique_ptr<TEntryCoaCashFlowType> TDialogEditChartOfAccountCashFlowType::ReadEntry(const QString& key)
{
    return Coa()->GetEntryCashFlowType(key);
}

void TDialogEditChartOfAccountCashFlowType::SaveEntry(const TEntryCoaCashFlowType& entry)
{
    // Only an add remembers the chosen type for OnSaved; an update leaves it as it was.
    if (IsAddMode()) {
        Coa()->AddEntryCashFlowType(entry);
        fLastCashFlowType = edCashFlowType->Text();
    } else {
        Coa()->UpdateEntryCashFlowType(entry);
    }
}

void TDialogEditChartOfAccountCashFlowType::AddEntry()
{
    SaveEntry(Entry());
}
