/*
 * Edits one opening balance row of the current workplace: the constructor builds the form, binds
 * the id fields to the entry and reads the financial year and defaults from the configuration.
 * While the user types, ShowNames looks up the names of the three ids, and Validate relies on
 * those names being non-empty to prove that the ids exist. SaveEntry splits the single amount into
 * debit or credit by the check box, then adds or updates through the ledger manager. After an add
 * it stores the year, object and subject, and OnSaved writes them back so the next row starts from
 * them.
 */
#include "ledger/Dialog_EditLedgerDataInitialization.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "ledger/InterfaceCos.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/NamedControl.h"

namespace {
// Fetched from the manager registry on each call, not kept in a member.
ILedger* Ledger()
{
    return TAncestorBase::Manager<ILedger>(TLedgerConstants::ManagerClassName());
}
}  // namespace

TDialogEditLedgerDataInitialization::TDialogEditLedgerDataInitialization(const QString& entryKey, const QString& title,
                                                                         int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditLedgerDataInitialization"), entryKey, title, mode,
                       kDataInitializationFields)
{
    auto* form = new QFormLayout;
    edYear_NoRet = NewNamed<TButtonEdit>(this, "edYear_NoRet");
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountId->setMaxLength(30);
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edObjectId = NewNamed<TButtonEdit>(this, "edObjectId");
    edObjectId->setMaxLength(25);
    edObjectName = NewNamed<QLineEdit>(this, "edObjectName");
    edSubjectId = NewNamed<TButtonEdit>(this, "edSubjectId");
    edSubjectId->setMaxLength(25);
    edSubjectName = NewNamed<QLineEdit>(this, "edSubjectName");
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    checkDebit = NewNamed<QCheckBox>(this, "checkDebit");
    // The names are only ever set by ShowNames, never typed.
    for (QLineEdit* name : {edAccountName, edObjectName, edSubjectName})
        name->setReadOnly(true);
    for (QWidget* w : QList<QWidget*>{edYear_NoRet, edAccountId, edAccountName, edObjectId, edObjectName, edSubjectId,
                                      edSubjectName, edAmount, checkDebit})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    // Only the key fields are bound; the amount and its side are moved by hand in SaveEntry and
    // EntryLoaded, because one amount field maps onto two entry fields.
    Bind(edYear_NoRet, &TEntryDataInitialization::intYear);
    Bind(edAccountId, &TEntryDataInitialization::szAccountId);
    Bind(edObjectId, &TEntryDataInitialization::szObjectId);
    Bind(edSubjectId, &TEntryDataInitialization::szSubjectId);

    // The button fills in the calendar year of today, not the configured financial year.
    connect(edYear_NoRet, &TButtonEdit::buttonClicked, this,
            [this] { edYear_NoRet->setText(QString::number(QDate::currentDate().year())); });
    // The names follow every change of the ids, so that a check never reads a stale or missing
    // name (after an add the ids come back without the user leaving their edits).
    for (TButtonEdit* id : {edAccountId, edObjectId, edSubjectId})
        connect(id, &QLineEdit::textChanged, this, [this] { ShowNames(); });
    // Runs after a save: puts back the values SaveEntry remembered on add and resets the side to
    // debit; the account and amount are not touched here.
    OnSaved = [this](TDialogEdit*) {
        edYear_NoRet->setText(fLastYear);
        edObjectId->setText(fLastObjectId);
        edSubjectId->setText(fLastSubjectId);
        checkDebit->setChecked(true);
    };

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // Without a factory or a logged-on user no configuration is read, so fFinancialYear stays 0
    // and the add-mode defaults stay blank.
    if (Factory() && CurrentUser()) {
        auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString wp = WorkplaceId();
        const QString year =
            configuration->GetConfig(TLedgerConstants::ManagerClassName(), wp, TLedgerConstants::FinancialYearKey());
        // A blank or non-numeric setting gives 0, and then Validate refuses every year, since it
        // also requires a year above 0.
        fFinancialYear = year.trimmed().toInt();
        LookupAdditional = configuration->GetConfig("TCommon", wp, "Common - cash and bank parent account id");
        // Defaults go in only when adding; in edit mode the ids come from the loaded row.
        if (IsAddMode()) {
            edYear_NoRet->setText(year.trimmed());
            edObjectId->setText(configuration->GetConfig("TCommon", wp, "Common - default id for the object"));
            edSubjectId->setText(configuration->GetConfig("TCommon", wp, "Common - default id for the subject"));
        }
    }
    // Debit is the starting side in both modes; EntryLoaded sets it from the row when one is
    // loaded.
    checkDebit->setChecked(true);
}

// Empty when nobody is logged on, and that empty id then becomes the entry's workplace in NewEntry
// and SaveEntry.
QString TDialogEditLedgerDataInitialization::WorkplaceId() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

void TDialogEditLedgerDataInitialization::ShowNames()
{
    // Without a factory the managers are not reached and the names keep their last text.
    if (!Factory())
        return;
    const QString wp = WorkplaceId();
    edAccountName->setText(
        Manager<ICoa>(TCoaConstants::ManagerClassName())->GetAccountName(edAccountId->text().trimmed()));
    edObjectName->setText(
        Manager<ICoo>(TCooConstants::ManagerClassName())->GetObjectName(wp, edObjectId->text().trimmed()));
    edSubjectName->setText(
        Manager<ICos>(TCosConstants::ManagerClassName())->GetSubjectName(wp, edSubjectId->text().trimmed()));
}

// Checks run field by field in form order and stop at the first refusal, which points at its own
// field; the name checks hold because ShowNames has already run on every id change.
TRefusal TDialogEditLedgerDataInitialization::Validate()
{
    bool isNumber = false;
    const int year = edYear_NoRet->text().trimmed().toInt(&isNumber);
    if (!isNumber)
        return Refuse(QStringLiteral("MessageError__YearMustBeFilledWithInteger"), edYear_NoRet);
    if (year <= 0)
        return Refuse(QStringLiteral("MessageError__YearMustBeLargerThanZero"), edYear_NoRet);
    // The year must lie between 1 and the configured financial year, both included, so earlier
    // years can still be initialised.
    if (year > fFinancialYear)
        return Refuse(QStringLiteral("MessageError__YearCanNotLargerThanCurrentFiscalYear"), edYear_NoRet);
    const QString wp = WorkplaceId();
    const QString account = edAccountId->text().trimmed();
    if (account.isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdMustBeFilled"), edAccountId);
    if (edAccountName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdDoesNotExist"), edAccountId);
    // Only ids beginning with 1 or 2 pass: "1100" is accepted, "4100" refused; the test is on the
    // trimmed text.
    if (!account.startsWith('1') && !account.startsWith('2'))
        return Refuse(QStringLiteral("MessageError__OnlyAllowedAssetOrLiability"), edAccountId);
    // Only ids without children may carry a balance, for accounts here and for objects and
    // subjects below.
    if (Manager<ICoa>(TCoaConstants::ManagerClassName())->IsHasChild(account))
        return Refuse(QStringLiteral("MessageError__AccountIdHasChild"), edAccountId);
    const QString object = edObjectId->text().trimmed();
    if (object.isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectIdMustBeFilled"), edObjectId);
    if (edObjectName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectIdDoesNotExist"), edObjectId);
    if (Manager<ICoo>(TCooConstants::ManagerClassName())->IsHasChild(wp, object))
        return Refuse(QStringLiteral("MessageError__ObjectIdHasChild"), edObjectId);
    const QString subject = edSubjectId->text().trimmed();
    if (subject.isEmpty())
        return Refuse(QStringLiteral("MessageError__SubjectIdMustBeFilled"), edSubjectId);
    if (edSubjectName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__SubjectIdDoesNotExist"), edSubjectId);
    if (Manager<ICos>(TCosConstants::ManagerClassName())->IsHasChild(wp, subject))
        return Refuse(QStringLiteral("MessageError__SubjectIdHasChild"), edSubjectId);
    // Duplicates are looked for only on add, for month 0 and the whole key; in edit mode the key
    // fields are read-only, so the key cannot change.
    if (IsAddMode() && Ledger()->IsDataInitializationExist(wp, year, 0, account, object, subject))
        return Refuse(QStringLiteral("MessageError__DataInitializationAlreadyExist"), edAccountId);
    return Accepted();
}

std::unique_ptr<TEntryDataInitialization> TDialogEditLedgerDataInitialization::ReadEntry(const QString&)
{
    return nullptr;  // always opened from its list's row
}

void TDialogEditLedgerDataInitialization::NewEntry(TEntryDataInitialization& entry)
{
    // Month 0 marks the opening balance; new rows start unlocked and belong to the user's
    // workplace.
    entry.szWorkplaceId = WorkplaceId();
    entry.intMonth = 0;
    entry.isLocked = false;
}

void TDialogEditLedgerDataInitialization::SaveEntry(const TEntryDataInitialization& entry)
{
    // Works on a copy because the entry comes in const; the workplace is set again so every saved
    // row carries the current user's one.
    TEntryDataInitialization e = entry;
    e.szWorkplaceId = WorkplaceId();
    // One amount goes to exactly one side: 500 with debit checked saves debit 500 and credit 0,
    // unchecked saves debit 0 and credit 500.
    e.decDebit = checkDebit->isChecked() ? edAmount->Value() : TAmount();
    e.decCredit = checkDebit->isChecked() ? TAmount() : edAmount->Value();
    if (IsAddMode()) {
        Ledger()->AddEntryDataInitialization(e);
        // Remembered only after an add, for OnSaved to restore into the form.
        fLastYear = edYear_NoRet->text().trimmed();
        fLastObjectId = edObjectId->text().trimmed();
        fLastSubjectId = edSubjectId->text().trimmed();
    } else {
        Ledger()->UpdateEntryDataInitialization(e);
    }
}

void TDialogEditLedgerDataInitialization::EntryLoaded(const TEntryDataInitialization& entry)
{
    // The key fields are locked after loading, so the row's key stays as loaded.
    for (TButtonEdit* key : {edYear_NoRet, edAccountId, edObjectId, edSubjectId})
        key->setReadOnly(true);
    PrepareControls(this, false);
    // A positive debit picks the debit side; otherwise the credit is shown, so a row with both
    // zero shows 0 with debit unchecked.
    const bool debit = entry.decDebit > TAmount();
    edAmount->SetValue(debit ? entry.decDebit : entry.decCredit);
    checkDebit->setChecked(debit);
}
