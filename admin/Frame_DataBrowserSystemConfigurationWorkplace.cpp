/*
 * Lists the workplace settings of the object chosen on the enclosing page, for the current user's
 * workplace. Refresh does nothing unless both the page and a current user exist. Delete also needs
 * the user, because the workplace id comes from that user and not from the row. The Value column
 * is computed from szValue alone. After a delete, the page reloads its object ids before the list
 * is read again.
 */
#include "admin/Frame_DataBrowserSystemConfigurationWorkplace.h"

#include "admin/Dialog_EditSystemConfiguration.h"
#include "admin/Frame_WrapperSystemConfiguration.h"
#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"

namespace {
IConfiguration* Configuration()
{
    return TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
}
}  // namespace

TFrameDataBrowserSystemConfigurationWorkplace::TFrameDataBrowserSystemConfigurationWorkplace(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserSystemConfigurationWorkplace"),
                        {.keyFields = {"szObjectId", "szConfigId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szObjectId", "szConfigId"})},
                                        {"Value", TCalculatedColumn::Concat({"szValue"})}},
                         .columns = {"szConfigId", "Value", "szDefaultValue"},
                         .confirmFields = {"szConfigId"},
                         .dialog = EditDialog<TDialogEditSystemConfigurationWorkplace>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserSystemConfigurationWorkplace::Refresh()
{
    auto* page = TFrameWrapperSystemConfiguration::Of(this);
    const TEntryUser* user = CurrentUser();
    // Without a page or a user the query is left as it was.
    if (!page || !user)
        return;
    Configuration()->SearchConfigurationWorkplace(*qryBrowser, page->ObjectId(), user->szWorkplaceId, Filter());
}

void TFrameDataBrowserSystemConfigurationWorkplace::AddEntry()
{
    // Adding and editing both pass an empty key, with mode 0 and mode 1.
    Shape().dialog(*this, QString(), fTexts.Value(QStringLiteral("DialogEditSystemConfigurationWorkplaceTitleAdd")), 0);
}

void TFrameDataBrowserSystemConfigurationWorkplace::EditEntry()
{
    if (!qryBrowser->Eof())
        Shape().dialog(*this, QString(),
                       fTexts.Value(QStringLiteral("DialogEditSystemConfigurationWorkplaceTitleEdit")), 1);
}

void TFrameDataBrowserSystemConfigurationWorkplace::DeleteEntry()
{
    const TEntryUser* user = CurrentUser();
    // Nothing happens past the last row, without a user, or when the user declines.
    if (qryBrowser->Eof() || !user ||
        !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteConfigurationWorkplace")),
                       {Value("szConfigId")}))
        return;
    // The workplace passed is the current user's, together with the row's object id and config id.
    Configuration()->DeleteConfigurationWorkplace(Value("szObjectId"), user->szWorkplaceId, Value("szConfigId"));
    if (auto* page = TFrameWrapperSystemConfiguration::Of(this))
        page->RefreshObjectIds();
    RefreshAgain();
}
