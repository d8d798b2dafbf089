/*
 * Builds a one-field form for the pay-off date, prefilled with today, and hands that date back
 * only when the dialog closes with mrYes.
 */
#include "purchasing/Dialog_EditPayOff.h"

#include <QFormLayout>

#include "ui/ControlExit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"

TDialogEditPayOff::TDialogEditPayOff(const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditPayOff"), QString(), title, mode)
{
    auto* form = new QFormLayout;
    datePayOffDate = NewNamed<TDateEdit>(this, "datePayOffDate");
    lblPayOffDate = AddCaptionedRow(form, datePayOffDate);
    BodyLayout()->addLayout(form);
    InitializeForm();
    datePayOffDate->SetDate(QDate::currentDate());
    // A date left empty or unreadable is today's, so the pay-off never goes out without one.
    OnExit(datePayOffDate, [this] {
        if (!datePayOffDate->Date().isValid())
            datePayOffDate->SetDate(QDate::currentDate());
    });
}

QDate TDialogEditPayOff::GetPayOffDate()
{
    if (exec() != TModalResult::mrYes)
        return {};
    // Falls back to today when the field still holds no valid date, for a dialog that closes
    // before the exit handler has run.
    return datePayOffDate->Date().isValid() ? datePayOffDate->Date() : QDate::currentDate();
}
