#pragma once

#include <optional>

#include "purchasing/InterfaceSupplier.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class ICoa;
class ICoo;
class TButtonEdit;
class TCurrencyEdit;
class TFloatEdit;
class TLinkLabel;
class TPickEdit;

// Adds or edits a supplier of the user's workplace. A new supplier gets its id from the numbering
// scheme when saved; the dialog then keeps the last supplier's terms and accounts for the next one.
class TDialogEditSupplier : public TDialogEditEntry<TEntrySupplier>
{
    Q_OBJECT
public:
    TDialogEditSupplier(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edSupplierId;
    QLineEdit* edSupplierName;
    QLineEdit* edNickname;
    QCheckBox* checkActiveStatus;
    QTabWidget* PageControl;
    QWidget* tsProfile;
    QLineEdit* edBuilding_1;
    QLineEdit* edBuilding_2;
    QLineEdit* edStreet_1;
    QLineEdit* edStreet_2;
    QLineEdit* edCityId;
    QLineEdit* edPostalCode;
    QLineEdit* edStateId;
    QLineEdit* edCountryId;
    QLineEdit* edPhoneNumber_1;
    QLineEdit* edPhoneNumber_2;
    QLineEdit* edFaxNumber_1;
    QLineEdit* edFaxNumber_2;
    QLineEdit* edEmail;
    QLineEdit* edURL;
    QLineEdit* edSalutation;
    QLineEdit* edContactPerson;
    QWidget* tsProfileDetail;
    QPlainTextEdit* memoNote;
    QWidget* tsBuyingDetail;
    TCurrencyEdit* edCreditLimit;
    TCurrencyEdit* edCreditOutstanding;
    TCurrencyEdit* edCreditAvailable;
    TPickEdit* edCurrency;
    TLinkLabel* lblAddNewCurrencyId_Link;
    TPickEdit* edPaymentTermId;
    TLinkLabel* lblAddPaymentTermId;
    QLineEdit* edDue;
    TFloatEdit* edDiscount_Float;
    QLineEdit* edDiscountDays;
    TPickEdit* edBankId;
    TLinkLabel* lblAddBankId;
    TPickEdit* edBankAccountId;
    TLinkLabel* lblAddBankAccountId;
    QLineEdit* edTaxIdNumber;
    TPickEdit* edTax;
    TPickEdit* edForeignTax;
    TLinkLabel* lblAddTax;
    QCheckBox* checkIsUsedSupplierTaxId;
    TPickEdit* edShippingMethod;
    TLinkLabel* lblAddShippingMethod;
    QWidget* tsAccountDefinition;
    TButtonEdit* edPayableAccountId;
    QLineEdit* edPayableAccountName;
    TButtonEdit* edOpponentAccountId;
    QLineEdit* edOpponentAccountName;
    QLineEdit* edPayableJournalAnnotation;
    TButtonEdit* edDiscountAccountId;
    QLineEdit* edDiscountAccountName;
    QLineEdit* edDiscountAnnotation;
    TButtonEdit* edPayableObjectId;
    QLineEdit* edPayableObjectName;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntrySupplier> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntrySupplier& entry) override;
    void NewEntry(TEntrySupplier& entry) override;
    void EntryLoaded(const TEntrySupplier& entry) override;

private:
    // A ledger account of the supplier: its id edit, the name shown beside it, the proposal an
    // emptied id returns to, and the message keys of its checks ("MessageError__" + prefix + ...).
    struct TAccountEdit
    {
        TButtonEdit* id;
        QLineEdit* name;
        QString defaultId;
        QString keyPrefix;
    };
    // What the next supplier of an add run starts with.
    struct TRemembered
    {
        QStringList picks;  // currency, shipping method, term, bank, tax, foreign tax
        bool active = true;
        bool usedTaxId = true;
        QStringList accounts;  // ids of the three accounts and the object
        QString journalAnnotation, discountAnnotation;
    };

    void BuildHeader();
    void BuildProfile();
    void BuildBuyingDetail();
    void BuildAccountDefinition();
    void BindFields();
    QString UserWorkplace() const;
    void ReadDefaults();
    void SetDefaults();
    void Remember();
    void Restore();

    // Pick lists.
    void FillCurrencies();
    void FillPaymentTerms();
    void FillBanks();
    void FillBankAccounts();
    void FillTaxes();
    void FillShippingMethods();
    void edPaymentTermIdChange();
    void edBankIdChange();

    // Accounts and object.
    void ShowAccountName(const TAccountEdit& account);
    void AccountIdExit(const TAccountEdit& account);
    TRefusal RefuseAccount(const TAccountEdit& account);
    void ShowObjectName();
    void edPayableObjectIdExit();
    TRefusal RefuseObject();

    // Credit figures: outstanding is unknown while no payable manager is registered.
    void ReadOutstandingCredit(const QString& supplierId);
    void edCreditLimitExit();
    void edCreditAvailableChange();

    // Add links: the right of the link, then the other dialog in add mode, then the list again.
    template <typename TDialog>
    void OpenAddDialog(TLinkLabel* link, const char* titleKey, void (TDialogEditSupplier::*reload)());
    void edSupplierNameExit();

    TAccountEdit fPayableAccount, fOpponentAccount, fDiscountAccount;
    QString fDefaultObjectId, fDefaultJournalAnnotation, fDefaultDiscountAnnotation;
    std::optional<TAmount> fOutstanding;
    std::optional<TRemembered> fRemembered;
};
