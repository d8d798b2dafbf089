/*
 * Browses the user groups and adds a Define Access Right button after Print, enabled only while
 * the list has rows. That button opens a modal rights dialog for the selected group. Add and edit
 * both go through OpenGroupDialog. Delete and empty ask first, call the group manager and then
 * read the list again.
 */
#include "admin/Frame_DataBrowserGroup.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "admin/Dialog_EditDefineAccessRight.h"
#include "admin/Dialog_EditGroup.h"
#include "admin/InterfaceGroup.h"
#include "ui/NamedControl.h"

namespace {
IGroup* Group()
{
    return TAncestorBase::Manager<IGroup>(TGroupConstants::ManagerClassName());
}
}  // namespace

TFrameDataBrowserGroup::TFrameDataBrowserGroup(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserGroup"),
                        {.keyFields = {"szGroupId"},
                         .columns = {"szGroupId", "szDescription"},
                         .confirmFields = {"szGroupId", "szDescription"},
                         .dialog = EditDialog<TDialogEditGroup>(),
                         .simpleSearchOnly = true,
                         .canEmpty = true},
                        parent)
{
    // Placed right after Print only when the action panel's layout is a QHBoxLayout.
    bDefineAccessRight = NewNamed<QPushButton>(pnlAction, "bDefineAccessRight");
    bDefineAccessRight->setEnabled(false);
    if (auto* row = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        row->insertWidget(row->indexOf(bPrint) + 1, bDefineAccessRight);
    // The click is checked again for enabled, then runs under Guard with the button.
    connect(bDefineAccessRight, &QPushButton::clicked, this, [this] {
        if (bDefineAccessRight->isEnabled())
            Guard(bDefineAccessRight, [this] { DefineAccessRight(); });
    });
    InitializeBrowser();
}

void TFrameDataBrowserGroup::Refresh()
{
    Group()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserGroup::OpenGroupDialog(const QString& titleKey, int mode)
{
    // Mode 0 opens the dialog with an empty key. Any other mode uses the row's group id: mode 1 on
    // row ADMIN opens it with the key ADMIN.
    Shape().dialog(*this, mode == 0 ? QString() : Value("szGroupId"), fTexts.Value(titleKey), mode);
}

void TFrameDataBrowserGroup::AddEntry()
{
    OpenGroupDialog(QStringLiteral("FrameDataBrowserGroup__DialogEdit_Title_Add"), 0);
}

void TFrameDataBrowserGroup::EditEntry()
{
    if (!qryBrowser->Eof())
        OpenGroupDialog(QStringLiteral("FrameDataBrowserGroup__DialogEdit_Title_Edit"), 1);
}

void TFrameDataBrowserGroup::DeleteEntry()
{
    // Nothing is deleted past the last row or when the user declines. The id and description fill
    // in the confirmation.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Message__DataBrowserGroupDeleteConfirmation")),
                                            {Value("szGroupId"), Value("szDescription")}))
        return;
    // A default group is refused by the manager; its message reaches the error box.
    Group()->DeleteEntry(Value("szGroupId"));
    RefreshAgain();
}

void TFrameDataBrowserGroup::EmptyEntries()
{
    if (!ConfirmDelete(fTexts.Value(QStringLiteral("Message__DataBrowserEmptyGroupListConfirmation")), {}))
        return;
    // Asks once, with no arguments, and then reads the list again.
    Group()->DeleteAllEntries();
    RefreshAgain();
}

void TFrameDataBrowserGroup::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // The rights button is usable only while the list has rows.
    bDefineAccessRight->setEnabled(qryBrowser->RecordCount() > 0);
}

void TFrameDataBrowserGroup::DefineAccessRight()
{
    if (qryBrowser->Eof())
        return;
    // Built on the stack in mode 1 and run modally. The list is not read again afterwards.
    TDialogEditDefineAccessRight dialog(Value("szGroupId"),
                                        fTexts.Value(QStringLiteral("DialogEditDefineAccessRight__Title")), 1);
    dialog.exec();
}
