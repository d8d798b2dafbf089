/*
 * Maps one account to its currency. The account's name follows its id through a textChanged
 * handler, and Validate takes an empty name as an unknown id. The currency pick starts at the base
 * currency, and after each add OnSaved puts back the currency just used.
 */
#include "ledger/Dialog_EditChartOfAccountCurrency.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/ButtonEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditChartOfAccountCurrency::TDialogEditChartOfAccountCurrency(const QString& entryKey, const QString& title,
                                                                     int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditChartOfAccountCurrency"), entryKey, title, mode, kCoaCurrencyFields)
{
    auto* form = new QFormLayout;
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountId->setMaxLength(30);
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edAccountName->setReadOnly(true);
    edCurrency = NewNamed<TPickEdit>(this, "edCurrency");
    edCurrency->SetDropDownList(true);
    for (QWidget* w : QList<QWidget*>{edAccountId, edAccountName, edCurrency})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edAccountId, &TEntryCoaCurrency::szAccountId);
    Bind(edAccountName, &TEntryCoaCurrency::szAccountName);
    Bind(edCurrency, &TEntryCoaCurrency::szCurrencyId);

    // The name follows every change of the id (typed, pasted or picked), so that the check of an
    // existing account never reads a stale name.
    connect(edAccountId, &QLineEdit::textChanged, this, [this] {
        if (Factory())
            edAccountName->setText(Coa()->GetAccountName(edAccountId->text().trimmed()));
    });
    // After each save the pick shows the currency of the last add made in this dialog, since only
    // an add sets fLastCurrency.
    OnSaved = [this](TDialogEdit*) { edCurrency->SetText(fLastCurrency); };

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // When mode is 1 the account id is read-only.
    edAccountId->setReadOnly(mode == 1);
    PrepareControls(this, false);
    if (Factory()) {
        if (const auto list = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetEntryPairData())
            THelper::FillPickEdit(edCurrency, list.get(), false);
        // With a base currency the pick starts at its id and name joined by THelper::PickText;
        // without one it starts empty.
        edCurrency->SetText(BaseCurrency ? THelper::PickText(BaseCurrency->szCurrencyId, BaseCurrency->szCurrencyName)
                                         : QString());
    }
}

ICoa* TDialogEditChartOfAccountCurrency::Coa() const
{
    return Manager<ICoa>(TCoaConstants::ManagerClassName());
}

// The first failing check refuses; a mapping that already exists is refused only in add mode.
TRefusal TDialogEditChartOfAccountCurrency::Validate()
{
    const QString id = edAccountId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdMustBeFilled"), edAccountId);
    if (IsAddMode() && Coa()->IsEntryCurrencyExist(id))
        return Refuse(QStringLiteral("MessageError__AccountIdIsAlreadyUsed"), edAccountId);
    // The name is empty when GetAccountName found no account for the id.
    if (edAccountName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdDoesNotExist"), edAccountId);
    if (edCurrency->Text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__CurrencyIdMustBeSpecified"), edCurrency);
    return Accepted();
}

std::unique_ptr<TEntryCoaCurrency> TDialogEditChartOfAccountCurrency::ReadEntry(const QString& key)
{
    return Coa()->GetEntryCurrency(key);
}

void TDialogEditChartOfAccountCurrency::SaveEntry(const TEntryCoaCurrency& entry)
{
    // The chosen currency is remembered for OnSaved only after an add.
    if (IsAddMode()) {
        Coa()->AddEntryCurrency(entry);
        fLastCurrency = edCurrency->Text();
    } else {
        Coa()->UpdateEntryCurrency(entry);
    }
}

void TDialogEditChartOfAccountCurrency::AddEntry()
{
    SaveEntry(Entry());
}
