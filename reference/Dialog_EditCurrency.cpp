/*
 * Dialog for one currency record, with id, name and symbol edits bound to the entry fields and
 * capped at 25, 100 and 10 characters. Validation, reading and saving go through the currency
 * manager, which Currency() looks up by class name on every call. A save calls AddEntry in add
 * mode and UpdateEntry otherwise.
 */
#include "reference/Dialog_EditCurrency.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/NamedControl.h"

TDialogEditCurrency::TDialogEditCurrency(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCurrency"), entryKey, title, mode, kCurrencyFields)
{
    auto* form = new QFormLayout;
    edCurrencyId = NewNamed<QLineEdit>(this, "edCurrencyId");
    edCurrencyId->setMaxLength(25);
    edCurrencyName = NewNamed<QLineEdit>(this, "edCurrencyName");
    edCurrencyName->setMaxLength(100);
    edSymbol = NewNamed<QLineEdit>(this, "edSymbol");
    edSymbol->setMaxLength(10);
    for (QWidget* w : QList<QWidget*>{edCurrencyId, edCurrencyName, edSymbol})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edCurrencyId, &TEntryCurrency::szCurrencyId);
    Bind(edCurrencyName, &TEntryCurrency::szCurrencyName);
    Bind(edSymbol, &TEntryCurrency::szSymbol);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

ICurrency* TDialogEditCurrency::Currency() const
{
    return Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}

TRefusal TDialogEditCurrency::Validate()
{
    // The id must be non-blank in both modes. Its uniqueness is checked only when adding, because
    // EntryLoaded locks a loaded record's id.
    const QString id = edCurrencyId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__CurrencyIdMustBeDefined"), edCurrencyId);
    if (IsAddMode() && Currency()->IsEntryExist(id))
        return Refuse(QStringLiteral("MessageError__CurrencyIdIsAlreadyExisting"), edCurrencyId);
    return Accepted();
}

std::unique_ptr<TEntryCurrency> TDialogEditCurrency::ReadEntry(const QString& key)
{
    return Currency()->GetEntry(key);
}

void TDialogEditCurrency::SaveEntry(const TEntryCurrency& entry)
{
    if (IsAddMode())
        Currency()->AddEntry(entry);
    else
        Currency()->UpdateEntry(entry);
}

void TDialogEditCurrency::EntryLoaded(const TEntryCurrency&)
{
    edCurrencyId->setReadOnly(true);
    PrepareControls(this, false);
}
