/*
 * Edits system settings of two kinds, general and per workplace, with one shared form and entry
 * type. The base constructor builds and binds the controls and takes the data-type picker's object
 * name from the subclass, which keeps the same picker under a field of its own. Validate checks
 * both key parts and asks the subclass's KeyRefusal about duplicates when adding. It then requires
 * a data type and checks any filled values against it. EntryLoaded locks the key, and also the
 * catalogue fields for users outside the lock list's groups. Each SaveEntry splits the entry into
 * its catalogue part and its value part.
 */
#include "admin/Dialog_EditSystemConfiguration.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/Frame_WrapperSystemConfiguration.h"
#include "framework/EntryUser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditSystemConfiguration::TDialogEditSystemConfiguration(const QString& name, const QString& entryKey,
                                                               const QString& title, int mode,
                                                               const TFieldMap<TEntryConfigurationInfo>& fields,
                                                               const char* dataTypeName)
    : TDialogEditEntry(name, entryKey, title, mode, fields)
{
    auto* form = new QFormLayout;
    edObjectId = NewNamed<QLineEdit>(this, "edObjectId");
    edObjectId->setMaxLength(100);
    edConfigId = NewNamed<QLineEdit>(this, "edConfigId");
    edConfigId->setMaxLength(200);
    edValue = NewNamed<QLineEdit>(this, "edValue");
    edDefaultValue = NewNamed<QLineEdit>(this, "edDefaultValue");
    // The object name comes from the subclass, so the two kinds of dialog name this picker
    // differently.
    fDataType = NewNamed<TPickEdit>(this, dataTypeName);
    fDataType->SetDropDownList(true);
    memoNote = NewNamed<QPlainTextEdit>(this, "memoNote");
    for (QWidget* w : QList<QWidget*>{edObjectId, edConfigId, edValue, edDefaultValue, fDataType, memoNote})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);
    Bind(edObjectId, &TEntryConfigurationInfo::szObjectId);
    Bind(edConfigId, &TEntryConfigurationInfo::szConfigId);
    Bind(edValue, &TEntryConfigurationInfo::szValue);
    Bind(edDefaultValue, &TEntryConfigurationInfo::szDefaultValue);
    Bind(fDataType, &TEntryConfigurationInfo::szDataTypeId);
    Bind(memoNote, &TEntryConfigurationInfo::szNote);
    // Without a factory the data-type list stays empty.
    if (Factory())
        THelper::FillPickEdit(fDataType, Configuration()->GetDataTypes().get(), false);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IConfiguration* TDialogEditSystemConfiguration::Configuration()
{
    return Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

QString TDialogEditSystemConfiguration::UserWorkplaceId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

TRefusal TDialogEditSystemConfiguration::Validate()
{
    const QString objectId = edObjectId->text().trimmed();
    const QString configId = edConfigId->text().trimmed();
    if (objectId.isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectIdMustBeFilled"), edObjectId);
    if (configId.isEmpty())
        return Refuse(QStringLiteral("MessageError__ConfigIdMustBeFilled"), edConfigId);
    // Duplicate keys are checked only when adding, because in edit mode the key fields are
    // read-only.
    if (IsAddMode())
        if (TRefusal refusal = KeyRefusal(objectId, configId); refusal.Refused())
            return refusal;
    if (fDataType->Text().isEmpty())
        return Refuse(QStringLiteral("MessageError__DataTypeIdMustBeDefined"), fDataType);
    // The value check uses the picked key in lower case. An empty value or default value skips the
    // check.
    const QString dataType = THelper::GetPickKey(fDataType).toLower();
    for (QLineEdit* edit : {edValue, edDefaultValue}) {
        const QString text = edit->text().trimmed();
        if (!text.isEmpty() && !THelper::IsValidValue(text, dataType))
            return Refuse(QStringLiteral("MessageError__InvalidValue"), edit);
    }
    return Accepted();
}

std::unique_ptr<TEntryConfigurationInfo> TDialogEditSystemConfiguration::ReadEntry(const QString&)
{
    return nullptr;  // opened from its list only: the row holds the setting
}

void TDialogEditSystemConfiguration::EntryLoaded(const TEntryConfigurationInfo&)
{
    edObjectId->setReadOnly(true);
    edConfigId->setReadOnly(true);
    const TEntryUser* user = CurrentUser();
    // The lock list is itself a setting, read under the configuration manager's class name for the
    // user's workplace. Without a user, or when none of the user's groups is in the list, the
    // default value, data type and note become read-only.
    const QString lockList = Configuration()->GetConfig(TConfigurationConstants::ManagerClassName(), UserWorkplaceId(),
                                                        TConfigurationConstants::DefaultValueUserGroupsKey());
    if (!user || !THelper::IsAnyGroupInList(user->Groups, lockList))
        for (QWidget* w : QList<QWidget*>{edDefaultValue, fDataType, memoNote})
            THelper::SetReadOnly(w, true);
    PrepareControls(this, false);
}

// Copies the catalogue part of a setting. The value itself is left out and saved separately by
// each subclass.
TEntryConfiguration TDialogEditSystemConfiguration::Catalogue(const TEntryConfigurationInfo& entry)
{
    TEntryConfiguration catalogue;
    catalogue.szObjectId = entry.szObjectId;
    catalogue.szConfigId = entry.szConfigId;
    catalogue.szDefaultValue = entry.szDefaultValue;
    catalogue.szDataTypeId = entry.szDataTypeId;
    catalogue.szNote = entry.szNote;
    return catalogue;
}

TDialogEditSystemConfigurationGeneral::TDialogEditSystemConfigurationGeneral(const QString& entryKey,
                                                                             const QString& title, int mode)
    : TDialogEditSystemConfiguration(QStringLiteral("DialogEditSystemConfigurationGeneral"), entryKey, title, mode,
                                     kConfigurationGeneralFields, "cbDataTypeId")
{
    // This is the same picker as fDataType, kept under this dialog's own field name.
    cbDataTypeId = fDataType;
}

// A general key is refused when it exists as a general setting or as a workplace setting; the
// workplace check takes no workplace id.
TRefusal TDialogEditSystemConfigurationGeneral::KeyRefusal(const QString& objectId, const QString& configId)
{
    if (Configuration()->IsConfigurationGeneralExist(objectId, configId))
        return Refuse(QStringLiteral("MessageError__ConfigIdAlreadyExist"), edConfigId);
    if (Configuration()->IsConfigurationWorkplaceExist_2(objectId, configId))
        return Refuse(QStringLiteral("MessageError__WorkplaceConfigId"), edConfigId);
    return Accepted();
}

void TDialogEditSystemConfigurationGeneral::SaveEntry(const TEntryConfigurationInfo& entry)
{
    TEntryConfigurationGeneral value;
    value.szObjectId = entry.szObjectId;
    value.szConfigId = entry.szConfigId;
    value.szValue = entry.szValue;
    // Edits return early: the key is read-only in edit mode, so the list of owners can't change.
    if (!IsAddMode()) {
        Configuration()->UpdateConfigurationGeneral(Catalogue(entry), value);
        return;
    }
    Configuration()->AddConfigurationGeneral(Catalogue(entry), value);
    // When no page is found, the refresh is skipped.
    if (auto* page = TFrameWrapperSystemConfiguration::Of(BrowserFrame))
        page->RefreshObjectIds();  // a new owner shows up at once
}

TDialogEditSystemConfigurationWorkplace::TDialogEditSystemConfigurationWorkplace(const QString& entryKey,
                                                                                 const QString& title, int mode)
    : TDialogEditSystemConfiguration(QStringLiteral("DialogEditSystemConfigurationWorkplace"), entryKey, title, mode,
                                     kConfigurationWorkplaceFields, "cbDataTypeId_DropdownList")
{
    cbDataTypeId_DropdownList = fDataType;
}

// A workplace key is checked only within the user's workplace, and it is refused if the same key
// exists as a general setting.
TRefusal TDialogEditSystemConfigurationWorkplace::KeyRefusal(const QString& objectId, const QString& configId)
{
    if (Configuration()->IsConfigurationWorkplaceExist(objectId, UserWorkplaceId(), configId))
        return Refuse(QStringLiteral("MessageError__ConfigIdAlreadyExist"), edConfigId);
    if (Configuration()->IsConfigurationGeneralExist(objectId, configId))
        return Refuse(QStringLiteral("MessageError__GeneralConfigId"), edConfigId);
    return Accepted();
}

void TDialogEditSystemConfigurationWorkplace::SaveEntry(const TEntryConfigurationInfo& entry)
{
    TEntryConfigurationWorkplace value;
    value.szObjectId = entry.szObjectId;
    value.szConfigId = entry.szConfigId;
    value.szValue = entry.szValue;
    // The value is stored for the user's workplace, which is empty when there is no user.
    value.szWorkplaceId = UserWorkplaceId();
    if (IsAddMode())
        Configuration()->AddConfigurationWorkplace(Catalogue(entry), value);
    else
        Configuration()->UpdateConfigurationWorkplace(Catalogue(entry), value);
}
