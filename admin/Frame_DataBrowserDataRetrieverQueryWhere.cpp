/*
 * Shows the WHERE variants of one template. The template's three ids are set from outside through
 * ShowTemplate and kept in fFormId, fRetrieverId and fTemplateId for Refresh to search with. The
 * search panel is hidden and RefreshAgain only re-runs Search, so those ids alone decide what is
 * listed. Adding is enabled only while at least one variant is listed. Delete and empty call the
 * query manager and then read the list again.
 */
#include "admin/Frame_DataBrowserDataRetrieverQueryWhere.h"

#include <QFrame>
#include <QPushButton>

#include "admin/Dialog_EditDataRetrieverQueryWhere.h"
#include "admin/InterfaceDataRetrieverQuery.h"

namespace {
IDataRetrieverQuery* Queries()
{
    return TAncestorBase::Manager<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
}
}  // namespace

TFrameDataBrowserDataRetrieverQueryWhere::TFrameDataBrowserDataRetrieverQueryWhere(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserDataRetrieverQueryWhere"),
                        {.keyFields = {"szWhereId"},
                         .columns = {"szWhereId", "szWhere", "szAdditional", "szOrderBy"},
                         .confirmFields = {"szWhereId"},
                         .dialog = EditDialog<TDialogEditDataRetrieverQueryWhere>(),
                         .simpleSearchOnly = true,
                         .canEmpty = true},
                        parent)
{
    InitializeBrowser();
    pnlSearch->hide();
    // Disabled until a template with variants is shown. QueryAfterOpen sets it after each read.
    bAdd->setEnabled(false);
}

void TFrameDataBrowserDataRetrieverQueryWhere::ShowTemplate(const QString& formId, const QString& retrieverId,
                                                            const QString& templateId)
{
    // The ids are stored before Search so that Refresh searches for the new template.
    fFormId = formId;
    fRetrieverId = retrieverId;
    fTemplateId = templateId;
    Search();
}

void TFrameDataBrowserDataRetrieverQueryWhere::Refresh()
{
    // Without a selected template the ids match no variant, so the list is empty.
    Queries()->SearchQueryWhere(*qryBrowser, fFormId, fRetrieverId, fTemplateId);
}

void TFrameDataBrowserDataRetrieverQueryWhere::AddEntry()
{
    // Adding passes an empty key and mode 0. Editing passes the row's RecId and mode 1.
    Shape().dialog(*this, QString(), fTexts.Value(QStringLiteral("DialogEditDataRetrieverQueryWhere__TitleAdd")), 0);
}

void TFrameDataBrowserDataRetrieverQueryWhere::EditEntry()
{
    if (!qryBrowser->Eof())
        Shape().dialog(*this, Value("RecId"),
                       fTexts.Value(QStringLiteral("DialogEditDataRetrieverQueryWhere__TitleEdit")), 1);
}

void TFrameDataBrowserDataRetrieverQueryWhere::DeleteEntry()
{
    // The confirmation names only the WHERE id, while the delete uses all four ids of the row.
    if (qryBrowser->Eof() ||
        !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteQueryWhere")), {Value("szWhereId")}))
        return;
    // A system variant is refused by the manager; the error box shows why.
    Queries()->DeleteQueryWhere(Value("szFormId"), Value("szRetrieverId"), Value("szTemplateId"), Value("szWhereId"));
    RefreshAgain();
}

void TFrameDataBrowserDataRetrieverQueryWhere::EmptyEntries()
{
    // Asks once, and passes no template ids to the manager's delete.
    if (!ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteAllQueryWhereEntries")), {}))
        return;
    Queries()->DeleteAllQueryWhere();
    RefreshAgain();
}

void TFrameDataBrowserDataRetrieverQueryWhere::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // A variant is added next to an existing one, whose template it takes.
    bAdd->setEnabled(qryBrowser->RecordCount() > 0);
}
