/*
 * Backs the dialog that adds or edits one payment term of the user's workplace: an id, a
 * description, due days, a discount and discount days. The constructor builds and binds the
 * widgets, then applies the configured discount places and format after InitializeForm. Validate
 * checks the id and the numeric fields. EntryLoaded keeps the loaded workplace and id, and
 * SaveEntry passes them to UpdateEntry as the row to replace.
 */
#include "reference/Dialog_EditPaymentTerm.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"

TDialogEditPaymentTerm::TDialogEditPaymentTerm(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditPaymentTerm"), entryKey, title, mode, kPaymentTermFields)
{
    auto* form = new QFormLayout;
    edPaymentTermId = NewNamed<QLineEdit>(this, "edPaymentTermId");
    edPaymentTermId->setMaxLength(50);
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    edDueDays = NewNamed<QLineEdit>(this, "edDueDays");
    edDiscount_Float = NewNamed<TFloatEdit>(this, "edDiscount_Float");
    edDiscountDays = NewNamed<QLineEdit>(this, "edDiscountDays");
    for (QWidget* w : QList<QWidget*>{edPaymentTermId, memoDescription, edDueDays, edDiscount_Float, edDiscountDays})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edPaymentTermId, &TEntryPaymentTerm::szPaymentTermId);
    Bind(memoDescription, &TEntryPaymentTerm::szDescription);
    Bind(edDueDays, &TEntryPaymentTerm::intDueDays);
    Bind(edDiscount_Float, &TEntryPaymentTerm::decDiscount);
    Bind(edDiscountDays, &TEntryPaymentTerm::intDiscountDays);

    InitializeForm();
    // After the form's general number format, which would otherwise override them.
    // Not an integer (missing included) counts as the default, so a bad setting cannot hide digits.
    int places = TCommonConstants::DefaultDiscountDecimalPlaces();
    // Without a configuration manager, the default places still apply but no display format is
    // set.
    if (ConfigurationManager) {
        const QString owner = TCommonConstants::ConfigurationOwner();
        const QString wp = UserWorkplaceId();
        bool ok = false;
        // The value is trimmed first, so " 3 " yields 3 places; "abc" leaves the default.
        const int stored = ConfigurationManager->GetConfig(owner, wp, TCommonConstants::DiscountDecimalPlacesKey())
                               .trimmed()
                               .toInt(&ok);
        if (ok)
            places = stored;
        edDiscount_Float->SetDisplayFormat(
            ConfigurationManager->GetConfig(owner, wp, TCommonConstants::DiscountViewFormatKey()));
    }
    edDiscount_Float->SetDecimalPlaces(places);
    BrowserFrame = FindBrowserFrame();
}

IPaymentTerm* TDialogEditPaymentTerm::PaymentTerm() const
{
    return Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName());
}

TRefusal TDialogEditPaymentTerm::Validate()
{
    const QString id = edPaymentTermId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__PaymentTermIdMustBeFilled"), edPaymentTermId);
    // Duplicates are checked only when adding, since editing locks the id.
    if (IsAddMode() && PaymentTerm()->IsEntryExist(UserWorkplaceId(), id))
        return Refuse(QStringLiteral("MessageError__PaymentTermIdAlreadyExist"), edPaymentTermId);
    const QString dueDays = edDueDays->text().trimmed();
    // Due days may be empty; any other text must be an integer.
    if (!dueDays.isEmpty() && !THelper::IsValidValue(dueDays, QStringLiteral("integer")))
        return Refuse(QStringLiteral("MessageError__InvalidDueDaysInput"), edDueDays);
    // Text that the float edit reports as empty could not be parsed as a number.
    if (!edDiscount_Float->text().trimmed().isEmpty() && edDiscount_Float->IsEmpty())
        return Refuse(QStringLiteral("MessageError__InvalidDiscountInput"), edDiscount_Float);
    const double discount = edDiscount_Float->Value();
    // The discount is accepted only from 0 through 1: 0.02 passes, 2 is refused.
    if (discount < 0 || discount > 1)
        return Refuse(QStringLiteral("MessageError__InvalidDiscountInputRange"), edDiscount_Float);
    if (!THelper::IsValidValue(edDiscountDays->text(), QStringLiteral("integer")))
        return Refuse(QStringLiteral("MessageError__InvalidDiscountDaysInput"), edDiscountDays);
    return Accepted();
}

std::unique_ptr<TEntryPaymentTerm> TDialogEditPaymentTerm::ReadEntry(const QString& key)
{
    return PaymentTerm()->GetEntry(UserWorkplaceId(), key);
}

void TDialogEditPaymentTerm::NewEntry(TEntryPaymentTerm& entry)
{
    entry.szWorkplaceId = UserWorkplaceId();
}

void TDialogEditPaymentTerm::EntryLoaded(const TEntryPaymentTerm& entry)
{
    // These keys are kept so that SaveEntry can name the stored row to update.
    fOldWorkplaceId = entry.szWorkplaceId;
    fOldPaymentTermId = entry.szPaymentTermId;
    edPaymentTermId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}

void TDialogEditPaymentTerm::SaveEntry(const TEntryPaymentTerm& entry)
{
    if (IsAddMode())
        PaymentTerm()->AddEntry(entry);
    else
        PaymentTerm()->UpdateEntry(entry, fOldWorkplaceId, fOldPaymentTermId);
}

QString TDialogEditPaymentTerm::UserWorkplaceId()
{
    const TEntryUser* user = CurrentUser();
    // Returned as stored, and empty when no user is signed in.
    return user ? user->szWorkplaceId : QString();
}
