/*
 * Backs the dialog that adds or edits a conversion between two units of one class with a
 * multiplier. Choosing a class refills both unit lists. Editing the multiplier shows its
 * reciprocal in a label below. In add mode, SaveEntry remembers the class and base unit, and
 * OnSaved restores both and focuses the target for the next conversion. Loading an entry locks all
 * three keys.
 */
#include "reference/Dialog_EditUomConversion.h"

#include <QFormLayout>
#include <QLabel>

#include "framework/Utils.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditUomConversion::TDialogEditUomConversion(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditUomConversion"), entryKey, title, mode, kUomConversionFields)
{
    auto* form = new QFormLayout;
    edUomClass = NewNamed<TPickEdit>(this, "edUomClass");
    edBaseUom = NewNamed<TPickEdit>(this, "edBaseUom");
    edTargetUom = NewNamed<TPickEdit>(this, "edTargetUom");
    // The drop-down setting restricts each choice to a listed item.
    for (TPickEdit* pick : {edUomClass, edBaseUom, edTargetUom})
        pick->SetDropDownList(true);
    edMultiplier_Float = NewNamed<TFloatEdit>(this, "edMultiplier_Float");
    lblReciproc = NewNamed<QLabel>(this, "lblReciproc");
    for (QWidget* w : QList<QWidget*>{edUomClass, edBaseUom, edTargetUom, edMultiplier_Float})
        AddCaptionedRow(form, w);
    // The label gets an empty caption so that it lines up under the multiplier.
    form->addRow(QString(), lblReciproc);
    BodyLayout()->addLayout(form);

    Bind(edUomClass, &TEntryUomConversion::szUomClassId);
    Bind(edBaseUom, &TEntryUomConversion::szFromUomId);
    Bind(edTargetUom, &TEntryUomConversion::szToUomId);
    Bind(edMultiplier_Float, &TEntryUomConversion::decMultiplier);

    // Changing the class refills the unit lists.
    connect(edUomClass, &QComboBox::currentTextChanged, this, [this] { Attempt([this] { ClassChanged(); }); });
    connect(edMultiplier_Float, &QLineEdit::textChanged, this, [this] { ShowReciprocal(); });
    // Both signals are connected, so the label follows typing as well as values set in code.
    connect(edMultiplier_Float, &TFloatEdit::valueChanged, this, [this] { ShowReciprocal(); });
    OnSaved = [this](TDialogEdit*) {
        if (!IsAddMode())
            return;
        edUomClass->SetText(fRememberedClass);
        edBaseUom->SetText(fRememberedBase);
        edTargetUom->setFocus();
    };
    if (Factory())
        THelper::FillPickEdit(edUomClass, Uom()->GetUomClassPairData().get(), false);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IUom* TDialogEditUomConversion::Uom() const
{
    return Manager<IUom>(TUomConstants::ManagerClassName());
}

void TDialogEditUomConversion::ClassChanged()
{
    const QString uomClass = THelper::GetPickKey(edUomClass).trimmed();
    // Without a class or a factory there is nothing to list.
    if (uomClass.isEmpty() || !Factory())
        return;
    // A class without units leaves the lists as they were.
    if (auto units = Uom()->GetUomPairData(uomClass)) {
        THelper::FillPickEdit(edBaseUom, units.get(), false);
        THelper::FillPickEdit(edTargetUom, units.get(), false);
    }
}

void TDialogEditUomConversion::ShowReciprocal()
{
    const double multiplier = edMultiplier_Float->Value();
    // Zero clears the label instead of dividing by it. A multiplier of 4 shows "reciproc(4.00) = "
    // followed by 0.25 written with '.' as separator.
    lblReciproc->setText(multiplier == 0 ? QString()
                                         : QStringLiteral("reciproc(%1) = %2")
                                               .arg(QString::number(multiplier, 'f', 2),
                                                    TUtils::FloatToStrSep(1 / multiplier, QLatin1Char('.'))));
}

TRefusal TDialogEditUomConversion::Validate()
{
    if (THelper::GetPickKey(edUomClass).trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__UomClassMustBeDefined"), edUomClass);
    const QString base = THelper::GetPickKey(edBaseUom).trimmed();
    if (base.isEmpty())
        return Refuse(QStringLiteral("MsgErr__BaseUomMustBeDefined"), edBaseUom);
    const QString target = THelper::GetPickKey(edTargetUom).trimmed();
    if (target.isEmpty())
        return Refuse(QStringLiteral("MsgErr__TargetUomMustBeDefined"), edTargetUom);
    // The keys are compared exactly after trimming, so a unit cannot convert into itself.
    if (base == target)
        return Refuse(QStringLiteral("MsgErr__BaseAndTargetUomMustBeDifferent"), edTargetUom);
    // Zero and negative multipliers are refused, which also keeps the reciprocal defined.
    if (edMultiplier_Float->Value() <= 0)
        return Refuse(QStringLiteral("MsgErr__MultiplierOutOfRange"), edMultiplier_Float);
    return Accepted();
}

std::unique_ptr<TEntryUomConversion> TDialogEditUomConversion::ReadEntry(const QString&)
{
    return nullptr;  // always opened from its list's row
}

void TDialogEditUomConversion::SaveEntry(const TEntryUomConversion& entry)
{
    if (IsAddMode()) {
        Uom()->InsertEntryConversion(entry);
        // Remembered only after a successful add, for OnSaved to restore.
        fRememberedClass = edUomClass->Text();
        fRememberedBase = edBaseUom->Text();
    } else {
        Uom()->UpdateEntryConversion(entry);
    }
}

void TDialogEditUomConversion::EntryLoaded(const TEntryUomConversion&)
{
    // Class and both units identify the conversion, so only the multiplier stays editable.
    for (TPickEdit* key : {edUomClass, edBaseUom, edTargetUom})
        key->SetReadOnly(true);
    PrepareControls(this, false);
}
