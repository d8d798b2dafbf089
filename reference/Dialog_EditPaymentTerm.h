/*
 * Declares the payment-term dialog, its widgets and its entry hooks. The two old-key fields are
 * filled by EntryLoaded and read by SaveEntry in edit mode to pick the row to update.
 */
#pragma once

#include "reference/InterfacePaymentTerm.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class TFloatEdit;

// Adds or edits one payment term of the user's workplace.
class TDialogEditPaymentTerm : public TDialogEditEntry<TEntryPaymentTerm>
{
    Q_OBJECT
public:
    TDialogEditPaymentTerm(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edPaymentTermId;
    QPlainTextEdit* memoDescription;
    QLineEdit* edDueDays;
    TFloatEdit* edDiscount_Float;
    QLineEdit* edDiscountDays;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryPaymentTerm> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryPaymentTerm& entry) override;
    void NewEntry(TEntryPaymentTerm& entry) override;
    void EntryLoaded(const TEntryPaymentTerm& entry) override;

private:
    static QString UserWorkplaceId();
    IPaymentTerm* PaymentTerm() const;
    QString fOldWorkplaceId;
    QString fOldPaymentTermId;
};
