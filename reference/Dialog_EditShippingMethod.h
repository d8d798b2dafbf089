/*
 * Declares the shipping-method dialog, its two widgets and its entry hooks. UserWorkplaceId is
 * static and is used by lookup, duplicate check and NewEntry alike.
 */
#pragma once

#include "reference/InterfaceShippingMethod.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one shipping method of the user's workplace.
class TDialogEditShippingMethod : public TDialogEditEntry<TEntryShippingMethod>
{
    Q_OBJECT
public:
    TDialogEditShippingMethod(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edShippingMethodId;
    QPlainTextEdit* memoDescription;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryShippingMethod> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryShippingMethod& entry) override;
    void NewEntry(TEntryShippingMethod& entry) override;
    void EntryLoaded(const TEntryShippingMethod& entry) override;

private:
    static QString UserWorkplaceId();
    IShippingMethod* ShippingMethod() const;
};
