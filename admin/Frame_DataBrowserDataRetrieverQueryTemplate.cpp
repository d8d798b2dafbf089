/*
 * Lists the stored lookup templates grouped by form id. Add, edit, delete and empty go through
 * TDialogEditDataRetrieverQueryTemplate and the data retriever query manager. Each time the query
 * opens or its cursor moves, ShowVariants looks up the WHERE browser in the same window and passes
 * it the current row's three ids, so the WHERE list follows the selection. After a delete or an
 * empty this list is read again.
 */
#include "admin/Frame_DataBrowserDataRetrieverQueryTemplate.h"

#include "admin/Dialog_EditDataRetrieverQueryTemplate.h"
#include "admin/Frame_DataBrowserDataRetrieverQueryWhere.h"
#include "admin/InterfaceDataRetrieverQuery.h"
#include "ui/Helper.h"

namespace {
// Fetched from the manager registry on every call.
IDataRetrieverQuery* Queries()
{
    return TAncestorBase::Manager<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
}
}  // namespace

// A template row is keyed by its form, retriever and template ids together.
TFrameDataBrowserDataRetrieverQueryTemplate::TFrameDataBrowserDataRetrieverQueryTemplate(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserDataRetrieverQueryTemplate"),
                        {.keyFields = {"szFormId", "szRetrieverId", "szTemplateId"},
                         .columns = {"szRetrieverId", "szTemplateId"},
                         .groupFields = {"szFormId"},
                         .confirmFields = {"szFormId", "szRetrieverId", "szTemplateId"},
                         .dialog = EditDialog<TDialogEditDataRetrieverQueryTemplate>(),
                         .simpleSearchOnly = true,
                         .canEmpty = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserDataRetrieverQueryTemplate::Refresh()
{
    Queries()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserDataRetrieverQueryTemplate::AddEntry()
{
    // Adding passes an empty key and mode 0. Editing passes the row's RecId and mode 1.
    Shape().dialog(*this, QString(), fTexts.Value(QStringLiteral("DialogEditDataRetrieverQuery__TitleAdd")), 0);
}

void TFrameDataBrowserDataRetrieverQueryTemplate::EditEntry()
{
    if (!qryBrowser->Eof())
        Shape().dialog(*this, Value("RecId"), fTexts.Value(QStringLiteral("DialogEditDataRetrieverQuery__TitleEdit")),
                       1);
}

void TFrameDataBrowserDataRetrieverQueryTemplate::DeleteEntry()
{
    // Nothing is deleted past the last row or when the user declines. The three ids fill in the
    // confirmation text.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteQueryTemplate")),
                                            {Value("szFormId"), Value("szRetrieverId"), Value("szTemplateId")}))
        return;
    Queries()->DeleteQueryTemplate(Value("szFormId"), Value("szRetrieverId"), Value("szTemplateId"));
    RefreshAgain();
}

void TFrameDataBrowserDataRetrieverQueryTemplate::EmptyEntries()
{
    // Asks once, with no arguments, and passes no filter to the manager's delete.
    if (!ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteAllQueryTemplates")), {}))
        return;
    Queries()->DeleteAllQueryTemplates();
    RefreshAgain();
}

void TFrameDataBrowserDataRetrieverQueryTemplate::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Both query hooks call the base handling first and then push the current row's ids to the
    // WHERE list.
    ShowVariants();
}

void TFrameDataBrowserDataRetrieverQueryTemplate::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    ShowVariants();
}

void TFrameDataBrowserDataRetrieverQueryTemplate::ShowVariants()
{
    // The WHERE frame is looked up by object name on each call. If the window has none, nothing is
    // shown.
    auto* where = qobject_cast<TFrameDataBrowserDataRetrieverQueryWhere*>(
        THelper::FindControlOnPage(window(), QStringLiteral("FrameDataBrowserDataRetrieverQueryWhere")));
    if (where)
        where->ShowTemplate(Value("szFormId"), Value("szRetrieverId"), Value("szTemplateId"));
}
