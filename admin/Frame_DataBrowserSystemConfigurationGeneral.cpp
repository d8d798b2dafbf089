/*
 * Lists the general settings of the object chosen on the enclosing System Configuration page,
 * which is found through TFrameWrapperSystemConfiguration::Of. The ConfigId column shows each
 * config id translated through the frame's texts when a translation exists. After a delete or an
 * empty, the page is asked to reload its object ids before this list is read again.
 */
#include "admin/Frame_DataBrowserSystemConfigurationGeneral.h"

#include "admin/Dialog_EditSystemConfiguration.h"
#include "admin/Frame_WrapperSystemConfiguration.h"
#include "admin/InterfaceConfiguration.h"

namespace {
IConfiguration* Configuration()
{
    return TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
}
}  // namespace

TFrameDataBrowserSystemConfigurationGeneral::TFrameDataBrowserSystemConfigurationGeneral(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserSystemConfigurationGeneral"),
          {.keyFields = {"szObjectId", "szConfigId"},
           .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szObjectId", "szConfigId"})},
                          {"ConfigId", [this](const TQuery& dataset, int row) { return ShownId(dataset, row); }}},
           .columns = {"ConfigId", "szValue", "szDefaultValue_J"},
           .confirmFields = {"szConfigId"},
           .dialog = EditDialog<TDialogEditSystemConfigurationGeneral>(),
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

QString TFrameDataBrowserSystemConfigurationGeneral::ShownId(const TQuery& dataset, int row) const
{
    // The key sentences show translated when the list's language section has them.
    const QString id = dataset.Cell(row, dataset.FieldIndex("szConfigId")).value_or(QString());
    const QString shown = fTexts.Value(id);
    return shown.isEmpty() ? id : shown;
}

void TFrameDataBrowserSystemConfigurationGeneral::Refresh()
{
    auto* page = TFrameWrapperSystemConfiguration::Of(this);
    // With no enclosing page, an empty object id is searched.
    Configuration()->SearchConfigurationGeneral(*qryBrowser, page ? page->ObjectId() : QString(), Filter());
}

void TFrameDataBrowserSystemConfigurationGeneral::AddEntry()
{
    Shape().dialog(*this, QString(), fTexts.Value(QStringLiteral("DialogEditSystemConfigurationGeneralTitleAdd")), 0);
}

void TFrameDataBrowserSystemConfigurationGeneral::EditEntry()
{
    if (!qryBrowser->Eof())
        Shape().dialog(*this, QString(), fTexts.Value(QStringLiteral("DialogEditSystemConfigurationGeneralTitleEdit")),
                       1);
}

void TFrameDataBrowserSystemConfigurationGeneral::DeleteEntry()
{
    if (qryBrowser->Eof() ||
        !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteConfigurationGeneral")), {Value("szConfigId")}))
        return;
    // Deletes by the row's object id and config id.
    Configuration()->DeleteConfigurationGeneral(Value("szObjectId"), Value("szConfigId"));
    if (auto* page = TFrameWrapperSystemConfiguration::Of(this))
        page->RefreshObjectIds();
    RefreshAgain();
}

void TFrameDataBrowserSystemConfigurationGeneral::EmptyEntries()
{
    // Does nothing on an empty list, because the object to empty is taken from the current row.
    if (qryBrowser->Eof() ||
        !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteAllConfigurationGeneral")), {}))
        return;
    Configuration()->DeleteAllConfigurationGeneral(Value("szObjectId"));
    if (auto* page = TFrameWrapperSystemConfiguration::Of(this))
        page->RefreshObjectIds();
    RefreshAgain();
}
