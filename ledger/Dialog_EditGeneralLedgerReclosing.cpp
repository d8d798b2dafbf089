/*
 * Shows the one-field dialog that asks for the fiscal year to reclose from. The constructor reads
 * the current fiscal year from the configuration and normalises the range message. Validate
 * accepts only whole years before it. AddEntry stores the year and closes the dialog with mrYes,
 * and OnSaved then writes that stored year back into the edit.
 */
#include "ledger/Dialog_EditGeneralLedgerReclosing.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "admin/InterfaceConfiguration.h"
#include "ledger/InterfaceLedger.h"
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"

TDialogEditGeneralLedgerReclosing::TDialogEditGeneralLedgerReclosing(const QString& entryKey, const QString& title,
                                                                     int mode)
    : TDialogEdit(QStringLiteral("DialogEditGeneralLedgerReclosing"), entryKey, title, mode)
{
    auto* form = new QFormLayout;
    lblRequestedFiscalYear = NewNamed<QLabel>(this, "lblRequestedFiscalYear");
    edRequestedFiscalYear = NewNamed<QLineEdit>(this, "edRequestedFiscalYear");
    form->addRow(lblRequestedFiscalYear, edRequestedFiscalYear);
    BodyLayout()->addLayout(form);
    // RestoreYear puts back the text that AddEntry saved in fSavedYear.
    OnSaved = [this](TDialogEdit* sender) { RestoreYear(sender); };
    InitializeForm();
    // Every "%s" of the range message, in any case, names the last year that can be reclosed.
    const QString rangeKey = QStringLiteral("MessageError__InvalidFiscalYearRange");
    // After this step the message holds only lowercase "%s", which is the form Validate counts.
    fTexts.SetValue(rangeKey,
                    QString(fTexts.Value(rangeKey)).replace(QRegularExpression(QStringLiteral("%[sS]")), "%s"));
    // toInt yields 0 when the stored value is not a number. FiscalYear also stays 0 when there is
    // no factory or no user.
    if (Factory() && CurrentUser())
        FiscalYear = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                         ->GetConfig(TLedgerConstants::ManagerClassName(), CurrentUser()->szWorkplaceId,
                                     TLedgerConstants::FinancialYearKey())
                         .trimmed()
                         .toInt();
}

TRefusal TDialogEditGeneralLedgerReclosing::Validate()
{
    bool isNumber = false;
    const int year = edRequestedFiscalYear->text().trimmed().toInt(&isNumber);
    if (!isNumber)
        return Refuse(QStringLiteral("MessageError__InvalidFiscalYear"), edRequestedFiscalYear);
    // With a current year F, F and every later year are refused, and each "%s" in the message is
    // given F - 1.
    if (year >= FiscalYear) {
        const QString key = QStringLiteral("MessageError__InvalidFiscalYearRange");
        // The number of arguments passed equals the number of placeholders in the message, so
        // every place is filled.
        const auto places = FormTexts().Value(key).count(QLatin1String("%s"));
        return Refuse(key, edRequestedFiscalYear, QStringList(places, QString::number(FiscalYear - 1)));
    }
    return Accepted();
}

void TDialogEditGeneralLedgerReclosing::AddEntry()
{
    fSavedYear = edRequestedFiscalYear->text().trimmed();
    // The year is not stored anywhere here: it is kept in fSavedYear, and the dialog closes with
    // mrYes.
    done(TModalResult::mrYes);
}

void TDialogEditGeneralLedgerReclosing::RestoreYear(TDialogEdit*)
{
    edRequestedFiscalYear->setText(fSavedYear);
}
