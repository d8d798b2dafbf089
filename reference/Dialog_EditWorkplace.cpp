/*
 * Builds and runs the dialog that adds or edits one workplace. The constructor lays out the id,
 * name and type rows, then an address tab and a phone tab. It binds every control to a
 * TEntryWorkplace member and fills the type pick list before InitializeForm. The base dialog calls
 * back into Validate, ReadEntry, SaveEntry and EntryLoaded, and each one reaches the workplace
 * manager through Workplace().
 */
#include "reference/Dialog_EditWorkplace.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "framework/Utils.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditWorkplace::TDialogEditWorkplace(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditWorkplace"), entryKey, title, mode, kWorkplaceFields)
{
    auto* head = new QFormLayout;
    edWorkplaceId = NewNamed<QLineEdit>(this, "edWorkplaceId");
    // The id is capped at 25 characters, the same cap the three phone fields get below.
    edWorkplaceId->setMaxLength(25);
    edWorkplaceName = NewNamed<QLineEdit>(this, "edWorkplaceName");
    edWorkplaceName->setMaxLength(100);
    edWorkplaceType = NewNamed<TPickEdit>(this, "edWorkplaceType");
    // The type is chosen from a drop-down list.
    edWorkplaceType->SetDropDownList(true);
    for (QWidget* w : QList<QWidget*>{edWorkplaceId, edWorkplaceName, edWorkplaceType})
        AddCaptionedRow(head, w);
    BodyLayout()->addLayout(head);

    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    tsAddress = NewNamed<QWidget>(PageControl, "tsAddress");
    memoAddress = NewNamed<QPlainTextEdit>(tsAddress, "memoAddress");
    edCity = NewNamed<QLineEdit>(tsAddress, "edCity");
    edState = NewNamed<QLineEdit>(tsAddress, "edState");
    edPostalCode = NewNamed<QLineEdit>(tsAddress, "edPostalCode");
    // In a Qt input mask each 0 allows an optional ASCII digit, so the postal code takes at most
    // five digits and no other characters.
    edPostalCode->setInputMask(QStringLiteral("00000"));
    edCountry = NewNamed<QLineEdit>(tsAddress, "edCountry");
    edEmail = NewNamed<QLineEdit>(tsAddress, "edEmail");
    edWebsite = NewNamed<QLineEdit>(tsAddress, "edWebsite");
    auto* address = new QFormLayout(tsAddress);
    for (QLineEdit* w : {edCity, edState, edCountry, edEmail})
        w->setMaxLength(100);
    for (QWidget* w : QList<QWidget*>{memoAddress, edCity, edState, edPostalCode, edCountry, edEmail, edWebsite})
        AddCaptionedRow(address, w);
    tsPhoneNumber = NewNamed<QWidget>(PageControl, "tsPhoneNumber");
    edPhoneNumber_1 = NewNamed<QLineEdit>(tsPhoneNumber, "edPhoneNumber_1");
    edPhoneNumber_2 = NewNamed<QLineEdit>(tsPhoneNumber, "edPhoneNumber_2");
    edFaxNumber = NewNamed<QLineEdit>(tsPhoneNumber, "edFaxNumber");
    auto* phones = new QFormLayout(tsPhoneNumber);
    for (QLineEdit* w : {edPhoneNumber_1, edPhoneNumber_2, edFaxNumber}) {
        w->setMaxLength(25);
        AddCaptionedRow(phones, w);
    }
    // The tabs are added with empty captions.
    PageControl->addTab(tsAddress, QString());
    PageControl->addTab(tsPhoneNumber, QString());
    BodyLayout()->addWidget(PageControl);

    // There are thirteen Bind calls, one for each control that holds entry data; PageControl and
    // the two tab pages hold none.
    Bind(edWorkplaceId, &TEntryWorkplace::szWorkplaceId);
    Bind(edWorkplaceName, &TEntryWorkplace::szWpName);
    Bind(edWorkplaceType, &TEntryWorkplace::szWpTypeId);
    Bind(memoAddress, &TEntryWorkplace::szAddress);
    Bind(edCity, &TEntryWorkplace::szCity);
    Bind(edState, &TEntryWorkplace::szState);
    Bind(edPostalCode, &TEntryWorkplace::szPostalCode);
    Bind(edCountry, &TEntryWorkplace::szCountry);
    Bind(edEmail, &TEntryWorkplace::szEmail);
    Bind(edWebsite, &TEntryWorkplace::szWebsite);
    Bind(edPhoneNumber_1, &TEntryWorkplace::szPhoneNumber_1);
    Bind(edPhoneNumber_2, &TEntryWorkplace::szPhoneNumber_2);
    Bind(edFaxNumber, &TEntryWorkplace::szFaxNumber);

    // The type list is filled only when Factory() returns non-null, so in other cases the pick
    // edit stays empty. This happens before InitializeForm.
    if (Factory())
        THelper::FillPickEdit(edWorkplaceType, Workplace()->GetWorkplaceTypePairData().get(), false);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IWorkplace* TDialogEditWorkplace::Workplace() const
{
    return Manager<IWorkplace>(TWorkplaceConstants::ManagerClassName());
}

// The checks run in order and return at the first failure, so only one message is shown. For
// example, an empty id is reported even when the name is also empty. The duplicate-id check runs
// only in add mode, so an edited workplace is never refused for its own id.
TRefusal TDialogEditWorkplace::Validate()
{
    const QString id = edWorkplaceId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceIdMustBeFilled"), edWorkplaceId);
    if (IsAddMode() && Workplace()->IsEntryExist(id))
        return Refuse(QStringLiteral("MessageError__WorkplaceAlreadyExist"));
    if (edWorkplaceName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceNameMustBeFilled"), edWorkplaceName);
    if (edWorkplaceType->Text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceTypeNeverDefined"), edWorkplaceType);
    // A phone field that is empty or only spaces passes; a non-empty value such as "12a" is
    // refused with the integer message, and the focus goes to that field.
    for (QLineEdit* phone : {edPhoneNumber_1, edPhoneNumber_2, edFaxNumber}) {
        const QString text = phone->text().trimmed();
        if (!text.isEmpty() && !TUtils::IsNumeric(text))
            return Refuse(QStringLiteral("MessageError__InvalidInteger"), phone);
    }
    return Accepted();
}

std::unique_ptr<TEntryWorkplace> TDialogEditWorkplace::ReadEntry(const QString& key)
{
    return Workplace()->GetEntry(key);
}

// The dialog mode alone decides between inserting and updating the entry.
void TDialogEditWorkplace::SaveEntry(const TEntryWorkplace& entry)
{
    if (IsAddMode())
        Workplace()->AddEntry(entry);
    else
        Workplace()->UpdateEntry(entry);
}

void TDialogEditWorkplace::EntryLoaded(const TEntryWorkplace&)
{
    // Once an entry has been loaded, its id can no longer be edited.
    edWorkplaceId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}
