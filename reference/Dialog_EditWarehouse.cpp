/*
 * Backs the dialog that adds or edits one warehouse of the user's workplace: an id, a name and a
 * description. Lookups and new entries use the current user's workplace. EntryLoaded locks the id.
 * No Validate override appears here, so the id gets no blank or duplicate check in this dialog.
 */
#include "reference/Dialog_EditWarehouse.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

TDialogEditWarehouse::TDialogEditWarehouse(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditWarehouse"), entryKey, title, mode, kWarehouseFields)
{
    auto* form = new QFormLayout;
    edWarehouseId = NewNamed<QLineEdit>(this, "edWarehouseId");
    edWarehouseId->setMaxLength(25);
    edWarehouseName = NewNamed<QLineEdit>(this, "edWarehouseName");
    edWarehouseName->setMaxLength(100);
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    for (QWidget* w : QList<QWidget*>{edWarehouseId, edWarehouseName, memoDescription})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edWarehouseId, &TEntryWarehouse::szWarehouseId);
    Bind(edWarehouseName, &TEntryWarehouse::szWarehouseName);
    Bind(memoDescription, &TEntryWarehouse::szDescription);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IWarehouse* TDialogEditWarehouse::Warehouse() const
{
    return Manager<IWarehouse>(TWarehouseConstants::ManagerClassName());
}

std::unique_ptr<TEntryWarehouse> TDialogEditWarehouse::ReadEntry(const QString& key)
{
    // Lookup is scoped to the current user's workplace.
    return Warehouse()->GetEntry(UserWorkplaceId(), key);
}

void TDialogEditWarehouse::NewEntry(TEntryWarehouse& entry)
{
    // The workplace is not a bound field, so a new entry gets it here.
    entry.szWorkplaceId = UserWorkplaceId();
}

void TDialogEditWarehouse::EntryLoaded(const TEntryWarehouse&)
{
    // The id is the key and cannot change once an entry is loaded.
    edWarehouseId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}

void TDialogEditWarehouse::SaveEntry(const TEntryWarehouse& entry)
{
    if (IsAddMode())
        Warehouse()->AddEntry(entry);
    else
        Warehouse()->UpdateEntry(entry);
}

QString TDialogEditWarehouse::UserWorkplaceId()
{
    const TEntryUser* user = CurrentUser();
    // Empty when no user is signed in.
    return user ? user->szWorkplaceId : QString();
}
