/*
 * Declares the disposal receiver dialog, which fills the entry dialog's hooks for checking,
 * reading, starting and saving a receiver.
 */
#pragma once

#include "fixedassets/InterfaceFixedAssetDisposalReceiver.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;

// Adds or edits one disposal receiver of the user's workplace; names may repeat.
class TDialogEditFixedAssetDisposalReceiver : public TDialogEditEntry<TEntryFixedAssetDisposalReceiver>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetDisposalReceiver(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edReceiverName;
    QLineEdit* edNotes;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryFixedAssetDisposalReceiver> ReadEntry(const QString& key) override;
    void NewEntry(TEntryFixedAssetDisposalReceiver& entry) override;
    void SaveEntry(const TEntryFixedAssetDisposalReceiver& entry) override;

private:
    // Looks up the receiver manager by its class name; ReadEntry and SaveEntry both go through it.
    IFixedAssetDisposalReceiver* Receivers() const;
};
