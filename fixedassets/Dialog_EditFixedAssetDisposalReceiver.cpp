/*
 * Adds or edits a disposal receiver. The constructor lays out and binds the name and notes fields,
 * and Validate asks only for a name. A new entry takes the current user's workplace, and SaveEntry
 * adds or updates through the receiver manager, which is looked up again on each call.
 */
#include "fixedassets/Dialog_EditFixedAssetDisposalReceiver.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/NamedControl.h"

TDialogEditFixedAssetDisposalReceiver::TDialogEditFixedAssetDisposalReceiver(const QString& entryKey,
                                                                             const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditFixedAssetDisposalReceiver"), entryKey, title, mode,
                       kFixedAssetDisposalReceiverFields)
{
    auto* form = new QFormLayout;
    edReceiverName = NewNamed<QLineEdit>(this, "edReceiverName");
    // Receiver names are held to 100 characters.
    edReceiverName->setMaxLength(100);
    edNotes = NewNamed<QLineEdit>(this, "edNotes");
    AddCaptionedRow(form, edReceiverName);
    AddCaptionedRow(form, edNotes);
    BodyLayout()->addLayout(form);

    Bind(edReceiverName, &TEntryFixedAssetDisposalReceiver::ReceiverName);
    Bind(edNotes, &TEntryFixedAssetDisposalReceiver::Notes);

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // After a save in add mode the cursor returns to the name field, ready for another receiver;
    // in edit mode the focus is left alone.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            edReceiverName->setFocus();
    };
}

IFixedAssetDisposalReceiver* TDialogEditFixedAssetDisposalReceiver::Receivers() const
{
    return Manager<IFixedAssetDisposalReceiver>(TFixedAssetDisposalReceiverConst::ManagerClassName());
}

TRefusal TDialogEditFixedAssetDisposalReceiver::Validate()
{
    // A name of only spaces counts as empty and is refused, with the focus on the name field.
    if (edReceiverName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__ReceiverNameMustBeFilled"), edReceiverName);
    return Accepted();
}

std::unique_ptr<TEntryFixedAssetDisposalReceiver> TDialogEditFixedAssetDisposalReceiver::ReadEntry(const QString& key)
{
    return Receivers()->GetEntry(key);
}

void TDialogEditFixedAssetDisposalReceiver::NewEntry(TEntryFixedAssetDisposalReceiver& entry)
{
    const TEntryUser* user = CurrentUser();
    // Without a current user the workplace stays empty.
    entry.WorkplaceId = user ? user->szWorkplaceId : QString();
}

// The id of an edited receiver comes with the list's row it was loaded from.
void TDialogEditFixedAssetDisposalReceiver::SaveEntry(const TEntryFixedAssetDisposalReceiver& entry)
{
    if (IsAddMode())
        Receivers()->AddEntry(entry);
    else
        Receivers()->UpdateEntry(entry);
}
