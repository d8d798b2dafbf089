#pragma once

#include "reference/InterfaceUom.h"
#include "ui/Dialog_EditEntry.h"

class QLabel;
class TFloatEdit;
class TPickEdit;

// Adds or edits how many target units make one base unit; in add mode the class and the base unit
// stay chosen for the next target.
class TDialogEditUomConversion : public TDialogEditEntry<TEntryUomConversion>
{
    Q_OBJECT
public:
    TDialogEditUomConversion(const QString& entryKey, const QString& title, int mode);

    TPickEdit* edUomClass;
    TPickEdit* edBaseUom;
    TPickEdit* edTargetUom;
    TFloatEdit* edMultiplier_Float;
    QLabel* lblReciproc;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryUomConversion> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryUomConversion& entry) override;
    void EntryLoaded(const TEntryUomConversion& entry) override;

private:
    IUom* Uom() const;
    void ClassChanged();
    void ShowReciprocal();
    QString fRememberedClass;
    QString fRememberedBase;
};
