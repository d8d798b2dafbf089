#pragma once

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "documents/Dialog_EditOpenItem.h"
#include "framework/Amount.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

// A payment of one payable or receivable: of its goods part, or of its VAT (fiscal), in cash or by
// giro. A giro waits as "PENDING" until it is cleared; cash is settled at once. After each payment
// the dialog stays open with the last accounts and annotation for the next one.
//
// Both pages have the same controls, settings, account proposals and checks in the same order;
// a descendant creates its document's id control, says where the giro rows stand and what of its
// own it does on a change, and gives its record, its amount rules, its loading and its saving.
class TDialogEditOpenItemPayment : public TDialogEditOpenItem
{
public:
    // What is still open in the chosen currency: the VAT part for a fiscal payment (converted at
    // the taxation rate when paid in the base currency), else the goods part.
    virtual TAmount Outstanding() const = 0;

    TDateEdit* datePaymentDate;
    QCheckBox* checkGiroPayment;
    QCheckBox* checkFiscalPayment;
    TPickEdit* edCurrencyId;
    TCurrencyEdit* edAmount;
    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    TButtonEdit* edDiscountCashAccountId;
    QLineEdit* edDiscountCashAccountName;
    QLineEdit* edAnnotation;
    QPlainTextEdit* memoNote;
    QLineEdit* edGiroNumber;
    TDateEdit* dateDueDate;
    TPickEdit* edBank;
    TPickEdit* edGiroId;

protected:
    // What tells one payment page from the other.
    struct TShape
    {
        // The giro box just below the payment date and its rows last (payables), or all of them
        // below the amount (receivables).
        bool giroRowsLast = false;
        // Choosing a bank leaves the account as it is, the giro ids refilled silently.
        bool quietBankChange = false;
        // The read-only look follows the giro box at once.
        bool prepareOnGiroChange = false;
    };
    // The settings a page reads, under its manager's name.
    struct TSettingKeys
    {
        QString owner;
        QString cashAccount;
        QString annotation;
        QString guard;
    };

    TDialogEditOpenItemPayment(const QString& name, const QString& entryKey, const QString& title, int mode,
                               const TShape& shape);

    // Creates the controls and their rows below `documentId` in the shape's order, and ties the
    // changes both pages follow.
    void CreateControls(QWidget* documentId);
    // Texts and the amount's decimals; after a save ResetForNext prepares the next payment.
    void InitializePage();
    // The accounts, annotation, guard and display format of the user's workplace, and its banks.
    // Throws EAppError when the guard is no boolean.
    void ReadSettings(const TSettingKeys& keys);
    // Today's dates, the giro box enabled in add mode only.
    void SetStartValues();

    // The open item's currency, which the discount account must be kept in.
    virtual QString ItemCurrencyId() const = 0;
    // The page's own refusal of the typed amount, if any.
    virtual TRefusal RefuseAmount(const TAmount& amount) = 0;
    // True when the amount is more than the guard lets through.
    virtual bool Exceeds(const TAmount& amount, const TAmount& open) const = 0;
    // Adds the payment the controls hold with that giro status.
    virtual void AddPayment(const QString& giroStatusId) = 0;
    virtual void ResetForNext() = 0;
    virtual void checkFiscalPaymentChange() = 0;
    // The default annotation with the open item's values filled in; its placeholders dropped when
    // there is no open item.
    virtual QString DefaultAnnotationText() const;

    TRefusal Validate() override;
    void AddEntry() override;

    // The fields every payment record reads the same way from the controls.
    template <typename P>
    void ReadCommonFields(P& p) const
    {
        p.isFiscalPayment = checkFiscalPayment->isChecked();
        p.dtmPaymentDate = QDateTime(datePaymentDate->Date(), QTime());
        (checkGiroPayment->isChecked() ? p.decGiroAmount : p.decAmount) = edAmount->Value();
        p.szCurrencyId = THelper::GetPickKey(edCurrencyId).trimmed();
        p.szGiroNumber = edGiroNumber->text().trimmed();
        p.dtmDueDate = QDateTime(dateDueDate->Date(), QTime());
        p.szWorkplaceId = UserWorkplace();
        p.szGiroId = THelper::GetPickKey(edGiroId).trimmed();
        p.szBankId = p.szGiroId.isEmpty() ? QString() : THelper::GetPickKey(edBank).trimmed();
        p.szAccountId = edAccountId->text().trimmed();
        p.szAccountIdDiscount = edDiscountCashAccountId->text().trimmed();
        p.szAnnotation = edAnnotation->text().trimmed();
        p.szNote = memoNote->toPlainText().trimmed();
    }

    void checkGiroPaymentChange();
    // The currency's symbol on the amount, its account proposed, and what is open in it.
    void edCurrencyIdChange();
    // An empty account takes the giro's bank account or the default cash account; its name follows.
    void AccountExit(TButtonEdit* account, QLineEdit* name);
    void edBankChange();
    void edGiroIdChange();
    void edAnnotationExit();

    const TShape fShape;
    // The settled value of the payment being edited (0 in add mode).
    TAmount fStoredValue;
    QString fDefaultCashAccountId, fFiscalCashAccountId, fDefaultAnnotation, fCurrencyViewFormat, fCashAndBankParentId;
    bool fGuard = false;
    // What the last payment of an add run was made with.
    struct TRemembered
    {
        QString bank, account, accountName, discountAccount, discountAccountName, giroId, currency, annotation;
        QDate paymentDate;
    } fRemembered;
};
