#pragma once

#include <optional>

#include "selling/InterfaceCustomer.h"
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

// Adds or edits a customer of the user's workplace. A new customer gets its id from the numbering
// scheme when saved; the dialog then keeps the last customer's terms and accounts for the next one.
class TDialogEditCustomer : public TDialogEditEntry<TEntryCustomer>
{
    Q_OBJECT
public:
    TDialogEditCustomer(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edCustomerId;
    QLineEdit* edCustomerName;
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
    QWidget* tsSellingDetail;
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
    QCheckBox* checkIsUsedCustomerTaxId;
    QCheckBox* checkIsBondedZone;
    TPickEdit* edShippingMethod;
    TLinkLabel* lblAddShippingMethod;
    QWidget* tsAccountDefinition;
    TButtonEdit* edReceivableAccountId;
    QLineEdit* edReceivableAccountName;
    TButtonEdit* edOpponentAccountId;
    QLineEdit* edOpponentAccountName;
    QLineEdit* edReceivableJournalAnnotation;
    TButtonEdit* edDiscountAccountId;
    QLineEdit* edDiscountAccountName;
    QLineEdit* edDiscountAnnotation;
    TButtonEdit* edReceivableObjectId;
    QLineEdit* edReceivableObjectName;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryCustomer> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCustomer& entry) override;
    void NewEntry(TEntryCustomer& entry) override;
    void EntryLoaded(const TEntryCustomer& entry) override;

private:
    // A ledger account of the customer: its id edit, the name shown beside it, the proposal an
    // emptied id returns to, and the message keys of its checks ("MessageError__" + prefix + ...).
    struct TAccountEdit
    {
        TButtonEdit* id;
        QLineEdit* name;
        QString defaultId;
        QString keyPrefix;
    };
    // What the next customer of an add run starts with.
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
    void BuildSellingDetail();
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
    void edReceivableObjectIdExit();
    TRefusal RefuseObject();

    // Credit figures: the open receivables against the limit.
    void ReadOutstandingCredit(const QString& customerId);
    void edCreditLimitExit();
    void edCreditAvailableChange();

    // Add links: the right of the link, then the other dialog in add mode, then the list again.
    template <typename TDialog>
    void OpenAddDialog(TLinkLabel* link, const char* titleKey, void (TDialogEditCustomer::*reload)());
    void edCustomerNameExit();

    TAccountEdit fReceivableAccount, fOpponentAccount, fDiscountAccount;
    QString fDefaultObjectId, fDefaultJournalAnnotation, fDefaultDiscountAnnotation;
    std::optional<TAmount> fOutstanding;
    std::optional<TRemembered> fRemembered;
};
