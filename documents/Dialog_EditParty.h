#pragma once

#include <optional>

#include "framework/Amount.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TButtonEdit;
class TCurrencyEdit;
class TFloatEdit;
class TLinkLabel;
class TPickEdit;

// What tells one kind of trading party from the other: the words its control names and message
// keys are made of, its settings, and the three record members whose names carry the party.
template <typename T>
struct TPartyShape
{
    QString party;      // "Supplier": edSupplierId, checkIsUsedSupplierTaxId, "MessageError__SupplierId..."
    QString ledger;     // "Payable": edPayableAccountId, edPayableObjectId, "MessageError__PayableObject..."
    QString tradePage;  // the page of credit, terms, bank and taxes: "tsBuyingDetail"
    QString owner;      // the settings owner of the defaults below
    // Setting keys of the proposed account, opponent account, journal annotation, discount account
    // and discount annotation.
    QStringList defaultKeys;
    bool nameRequired = true;
    QString T::*id = nullptr;
    QString T::*name = nullptr;
    bool T::*usedTaxId = nullptr;
};

// The dialog of a supplier or a customer of the user's workplace: header, profile, note, trade
// details and ledger definitions on four pages; pick lists with their add links; the credit still
// available (red below 0); and, after an add, the last party's terms and accounts for the next.
// A descendant names its shape, reads and stores its records, and says what is outstanding.
template <typename T>
class TDialogEditParty : public TDialogEditEntry<T>
{
public:
    QLineEdit* edPartyId;
    QLineEdit* edPartyName;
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
    QWidget* tsTradeDetail;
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
    QCheckBox* checkIsUsedPartyTaxId;
    TPickEdit* edShippingMethod;
    TLinkLabel* lblAddShippingMethod;
    QWidget* tsAccountDefinition;
    TButtonEdit* edPartyAccountId;
    QLineEdit* edPartyAccountName;
    TButtonEdit* edOpponentAccountId;
    QLineEdit* edOpponentAccountName;
    QLineEdit* edPartyJournalAnnotation;
    TButtonEdit* edDiscountAccountId;
    QLineEdit* edDiscountAccountName;
    QLineEdit* edDiscountAnnotation;
    TButtonEdit* edPartyObjectId;
    QLineEdit* edPartyObjectName;

protected:
    TDialogEditParty(const QString& name, const QString& entryKey, const QString& title, int mode,
                     const TFieldMap<T>& fields, TPartyShape<T> shape);

    // Builds the pages, binds the controls, then runs the form's creation and the defaults. Called
    // at the end of the descendant's constructor, so that its own controls join the pages.
    void BuildParty();
    // The descendant's own controls at the end of the trade page (bound by itself).
    virtual void AddTradeControls(QWidget* /*page*/, QFormLayout* /*form*/) {}
    // Its own controls as a new party starts, whether the first or the next of an add run.
    virtual void ClearOwnControls() {}
    virtual bool PartyExists(const QString& id) = 0;
    // What the party owes or is owed now; none when that is unknown.
    virtual std::optional<TAmount> OutstandingCredit(const QString& id) = 0;
    virtual void AddParty(T& entry) = 0;
    virtual void UpdateParty(T& entry) = 0;

    QString UserWorkplace() const;
    TRefusal Validate() override;
    void LoadEntry() override;
    void SaveEntry(const T& entry) override;
    void NewEntry(T& entry) override;
    void EntryLoaded(const T& entry) override;

private:
    // A ledger account of the party: its id edit, the name shown beside it, the proposal an
    // emptied id returns to, and the message keys of its checks ("MessageError__" + prefix + ...).
    struct TAccountEdit
    {
        TButtonEdit* id;
        QLineEdit* name;
        QString defaultId;
        QString keyPrefix;
    };
    // What the next party of an add run starts with.
    struct TRemembered
    {
        QStringList picks;  // currency, shipping method, term, bank, tax, foreign tax
        bool active = true;
        bool usedTaxId = true;
        QStringList accounts;  // ids of the three accounts and the object
        QString journalAnnotation, discountAnnotation;
    };

    QString Key(const QString& suffix) const;
    void BuildHeader();
    void BuildProfile();
    void BuildTradeDetail();
    void BuildAccountDefinition();
    void BindFields();
    void ReadDefaults();
    void SetDefaults();
    void Remember();
    void Restore();

    void FillCurrencies();
    void FillPaymentTerms();
    void FillBanks();
    void FillBankAccounts();
    void FillTaxes();
    void FillShippingMethods();
    void edPaymentTermIdChange();

    void ShowAccountName(const TAccountEdit& account);
    void AccountIdExit(const TAccountEdit& account);
    TRefusal RefuseAccount(const TAccountEdit& account);
    void ShowObjectName();
    void PartyObjectIdExit();
    TRefusal RefuseObject();

    void ReadOutstandingCredit(const QString& partyId);
    void edCreditLimitExit();
    void edCreditAvailableChange();

    // Add links: the right of the link, then the other dialog in add mode, then the list again.
    template <typename TDialog>
    void OpenAddDialog(TLinkLabel* link, const char* titleKey, void (TDialogEditParty::*reload)());
    void PartyNameExit();

    TPartyShape<T> fShape;
    TAccountEdit fPartyAccount, fOpponentAccount, fDiscountAccount;
    QString fDefaultObjectId, fDefaultJournalAnnotation, fDefaultDiscountAnnotation;
    std::optional<TAmount> fOutstanding;
    std::optional<TRemembered> fRemembered;
};
