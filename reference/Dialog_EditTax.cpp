/*
 * Backs the dialog that adds or edits one tax: an id, a name, a value and a description. Unlike
 * the workplace-scoped dialogs, every tax manager call here uses the id alone. The constructor
 * applies the configured value places and format after InitializeForm. Validate refuses a blank
 * id, and a duplicate one only when adding. EntryLoaded locks the id.
 */
#include "reference/Dialog_EditTax.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ui/FloatEdit.h"
#include "ui/NamedControl.h"

TDialogEditTax::TDialogEditTax(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditTax"), entryKey, title, mode, kTaxFields)
{
    auto* form = new QFormLayout;
    edTaxId = NewNamed<QLineEdit>(this, "edTaxId");
    edTaxId->setMaxLength(25);
    edTaxName = NewNamed<QLineEdit>(this, "edTaxName");
    edTaxName->setMaxLength(100);
    edValue_Float = NewNamed<TFloatEdit>(this, "edValue_Float");
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    for (QWidget* w : QList<QWidget*>{edTaxId, edTaxName, edValue_Float, memoDescription})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edTaxId, &TEntryTax::szTaxId);
    Bind(edTaxName, &TEntryTax::szTaxName);
    Bind(edValue_Float, &TEntryTax::decValue);
    Bind(memoDescription, &TEntryTax::szDescription);

    InitializeForm();
    // After the form's general number format, which would otherwise override them.
    // Not an integer (missing included) counts as the default, so a bad setting cannot hide digits.
    int places = TCommonConstants::DefaultTaxDecimalPlaces();
    // Without a configuration manager, the default places still apply but no display format is
    // set.
    if (ConfigurationManager) {
        const QString owner = TCommonConstants::ConfigurationOwner();
        const TEntryUser* user = CurrentUser();
        const QString wp = user ? user->szWorkplaceId : QString();
        bool ok = false;
        // The value is trimmed first, so " 2 " yields 2 places; "abc" leaves the default.
        const int stored =
            ConfigurationManager->GetConfig(owner, wp, TCommonConstants::TaxDecimalPlacesKey()).trimmed().toInt(&ok);
        if (ok)
            places = stored;
        edValue_Float->SetDisplayFormat(
            ConfigurationManager->GetConfig(owner, wp, TCommonConstants::TaxViewFormatKey()));
    }
    edValue_Float->SetDecimalPlaces(places);
    BrowserFrame = FindBrowserFrame();
}

ITax* TDialogEditTax::Tax() const
{
    return Manager<ITax>(TTaxConstants::ManagerClassName());
}

TRefusal TDialogEditTax::Validate()
{
    const QString id = edTaxId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__TaxIdMustBeFilled"), edTaxId);
    // Only add mode can clash with an existing id, because editing locks the id.
    if (IsAddMode() && Tax()->IsEntryExist(id))
        return Refuse(QStringLiteral("MessageError__TaxIdAlreadyExist"), edTaxId);
    return Accepted();
}

std::unique_ptr<TEntryTax> TDialogEditTax::ReadEntry(const QString& key)
{
    // Taxes are looked up by id alone, with no workplace.
    return Tax()->GetEntry(key);
}

void TDialogEditTax::EntryLoaded(const TEntryTax&)
{
    // The id is the key and cannot change once an entry is loaded.
    edTaxId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}

void TDialogEditTax::SaveEntry(const TEntryTax& entry)
{
    if (IsAddMode())
        Tax()->AddEntry(entry);
    else
        Tax()->UpdateEntry(entry);
}
