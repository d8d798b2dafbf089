/*
 * Shared editor of supplier and customer records, instantiated for both at the end of the file. It
 * builds a header and four tab pages and binds each control to a record field. TPartyShape
 * supplies the names, field pointers and setting keys that differ between the two. BuildParty
 * wires the change handlers, reads the defaults and fills the pick lists. Account and object ids
 * show their names as they change and get their defaults back when left empty. After an add,
 * Remember and Restore carry the trade and account choices into the next new party.
 */
#include "documents/Dialog_EditParty.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "admin/InterfaceConfiguration.h"
#include "cash/Dialog_EditBank.h"
#include "cash/Dialog_EditBankAccount.h"
#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/Dialog_EditCurrency.h"
#include "reference/Dialog_EditPaymentTerm.h"
#include "reference/Dialog_EditShippingMethod.h"
#include "reference/Dialog_EditTax.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfacePaymentTerm.h"
#include "reference/InterfaceShippingMethod.h"
#include "reference/InterfaceTax.h"
#include "selling/InterfaceCustomer.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// The nickname box's maximum length, and also the length a name is cut to when PartyNameExit
// proposes a nickname.
constexpr int kNicknameLength = 15;

ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

ICoo* Coo()
{
    return TAncestorBase::Manager<ICoo>(TCooConstants::ManagerClassName());
}

// Creates a named pick edit and passes listOnly on to SetDropDownList.
TPickEdit* NewPick(QWidget* parent, const QString& name, bool listOnly)
{
    auto* pick = NewNamed<TPickEdit>(parent, name);
    pick->SetDropDownList(listOnly);
    return pick;
}

// The link runs `click` when it is clicked and shows a hand cursor.
TLinkLabel* NewLink(QWidget* parent, const char* name, const std::function<void()>& click)
{
    auto* link = NewNamed<TLinkLabel>(parent, name);
    link->setCursor(Qt::PointingHandCursor);
    link->onClick = click;
    return link;
}

// True when one of the pick edit's items has that key.
bool Offers(const TPickEdit* pick, const QString& key)
{
    // Only part 0 of each item text is compared, trimmed and case-sensitively. An empty key never
    // matches, so an empty currency is never reported as offered.
    for (int i = 0; i < pick->count(); ++i)
        if (!key.isEmpty() && THelper::GetPickItemPart(pick->itemText(i), 0).trimmed() == key)
            return true;
    return false;
}
}  // namespace

// The shape is moved into a member that every builder reads, so it must be complete when the
// dialog is constructed.
template <typename T>
TDialogEditParty<T>::TDialogEditParty(const QString& name, const QString& entryKey, const QString& title, int mode,
                                      const TFieldMap<T>& fields, TPartyShape<T> shape)
    : TDialogEditEntry<T>(name, entryKey, title, mode, fields), fShape(std::move(shape))
{
}

template <typename T>
QString TDialogEditParty<T>::Key(const QString& suffix) const
{
    // For example, Key("CurrencyMustBeDefined") gives "MessageError__CurrencyMustBeDefined".
    return QStringLiteral("MessageError__") + suffix;
}

template <typename T>
void TDialogEditParty<T>::BuildParty()
{
    // The order matters. All controls must exist before BindFields and the account triples, and
    // InitializeForm runs before the lists are filled and the defaults are set.
    BuildHeader();
    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    BuildProfile();
    tsProfileDetail = NewNamed<QWidget>(PageControl, "tsProfileDetail");
    memoNote = NewNamed<QPlainTextEdit>(tsProfileDetail, "memoNote");
    (new QVBoxLayout(tsProfileDetail))->addWidget(memoNote);
    BuildTradeDetail();
    BuildAccountDefinition();
    for (QWidget* page : {tsProfile, tsProfileDetail, tsTradeDetail, tsAccountDefinition})
        PageControl->addTab(page, QString());
    this->BodyLayout()->addWidget(PageControl);
    // Binding uses every bound control, so it follows all four builders.
    BindFields();

    // Each triple holds an id box, a name box, an empty default that ReadDefaults fills, and a
    // message key prefix. The party account's prefix is the shape's ledger followed by "Account".
    fPartyAccount = {edPartyAccountId, edPartyAccountName, QString(), fShape.ledger + QStringLiteral("Account")};
    fOpponentAccount = {edOpponentAccountId, edOpponentAccountName, QString(), QStringLiteral("OpponentAccount")};
    fDiscountAccount = {edDiscountAccountId, edDiscountAccountName, QString(), QStringLiteral("DiscountAccount")};
    // The names follow every change of the ids, so that validation never reads a stale name.
    for (TAccountEdit* account : {&fPartyAccount, &fOpponentAccount, &fDiscountAccount}) {
        // The lambdas capture pointers to member triples, which live as long as the dialog itself.
        QObject::connect(account->id, &QLineEdit::textChanged, this, [this, account] { ShowAccountName(*account); });
        QObject::connect(account->id, &QLineEdit::editingFinished, this, [this, account] { AccountIdExit(*account); });
    }
    QObject::connect(edPartyObjectId, &QLineEdit::textChanged, this, [this] { ShowObjectName(); });
    QObject::connect(edPartyObjectId, &QLineEdit::editingFinished, this, [this] { PartyObjectIdExit(); });
    QObject::connect(edPartyName, &QLineEdit::editingFinished, this, [this] { PartyNameExit(); });
    QObject::connect(edPaymentTermId, &TPickEdit::currentTextChanged, this, [this] { edPaymentTermIdChange(); });
    QObject::connect(edBankId, &TPickEdit::currentTextChanged, this, [this] {
        // The bank account list is refilled for the new bank only when Factory() gives something.
        if (this->Factory())
            FillBankAccounts();
    });
    // The amount editor commits what was typed when it is left, and says so by its value change.
    QObject::connect(edCreditLimit, &TCurrencyEdit::valueChanged, this, [this] { edCreditLimitExit(); });
    QObject::connect(edCreditAvailable, &TCurrencyEdit::valueChanged, this, [this] { edCreditAvailableChange(); });

    this->OnSaved = [this](TDialogEdit*) {
        // Only a save in add mode restores the remembered values; a save in edit mode leaves the
        // controls as they are.
        if (this->IsAddMode())
            Restore();
    };
    this->InitializeForm();
    this->BrowserFrame = this->FindBrowserFrame();
    PageControl->setCurrentWidget(tsProfile);
    // Without Factory() no defaults are read and no list is filled.
    if (this->Factory()) {
        ReadDefaults();
        FillCurrencies();
        FillShippingMethods();
        FillPaymentTerms();
        FillBanks();
        FillTaxes();
        if (this->IsAddMode()) {
            SetDefaults();
            // A new party starts with the outstanding credit asked for an empty id.
            ReadOutstandingCredit(QString());
        }
    }
}

template <typename T>
void TDialogEditParty<T>::BuildHeader()
{
    auto* head = new QFormLayout;
    // The id and name box names carry the shape's party word: party word P gives "edPId" and
    // "edPName". The id box is read-only and shows a caption for a new party.
    edPartyId = NewNamed<QLineEdit>(this, QStringLiteral("ed%1Id").arg(fShape.party));
    edPartyId->setReadOnly(true);
    edPartyName = NewNamed<QLineEdit>(this, QStringLiteral("ed%1Name").arg(fShape.party));
    edPartyName->setMaxLength(100);
    edNickname = NewNamed<QLineEdit>(this, "edNickname");
    edNickname->setMaxLength(kNicknameLength);
    checkActiveStatus = NewNamed<QCheckBox>(this, "checkActiveStatus");
    for (QWidget* w : QList<QWidget*>{edPartyId, edPartyName, edNickname, checkActiveStatus})
        AddCaptionedRow(head, w);
    this->BodyLayout()->addLayout(head);
}

template <typename T>
void TDialogEditParty<T>::BuildProfile()
{
    tsProfile = NewNamed<QWidget>(PageControl, "tsProfile");
    auto* form = new QFormLayout(tsProfile);
    // Each line edit gets its maximum length and a captioned row, and the rows appear in the order
    // of these calls.
    auto edit = [this, form](const char* name, int length) {
        auto* e = NewNamed<QLineEdit>(tsProfile, name);
        e->setMaxLength(length);
        AddCaptionedRow(form, e);
        return e;
    };
    edBuilding_1 = edit("edBuilding_1", 100);
    edBuilding_2 = edit("edBuilding_2", 100);
    edStreet_1 = edit("edStreet_1", 100);
    edStreet_2 = edit("edStreet_2", 100);
    edCityId = edit("edCityId", 50);
    edPostalCode = edit("edPostalCode", 15);
    edStateId = edit("edStateId", 50);
    edCountryId = edit("edCountryId", 50);
    edPhoneNumber_1 = edit("edPhoneNumber_1", 25);
    edPhoneNumber_2 = edit("edPhoneNumber_2", 25);
    edFaxNumber_1 = edit("edFaxNumber_1", 25);
    edFaxNumber_2 = edit("edFaxNumber_2", 25);
    edEmail = edit("edEmail", 100);
    edURL = edit("edURL", 255);
    edSalutation = edit("edSalutation", 25);
    edContactPerson = edit("edContactPerson", 100);
}

template <typename T>
void TDialogEditParty<T>::BuildTradeDetail()
{
    // The trade page's object name comes from the shape.
    tsTradeDetail = NewNamed<QWidget>(PageControl, fShape.tradePage);
    QWidget* p = tsTradeDetail;
    edCreditLimit = NewNamed<TCurrencyEdit>(p, "edCreditLimit");
    edCreditOutstanding = NewNamed<TCurrencyEdit>(p, "edCreditOutstanding");
    edCreditAvailable = NewNamed<TCurrencyEdit>(p, "edCreditAvailable");
    edCurrency = NewPick(p, QStringLiteral("edCurrency"), false);
    // Each link opens the add dialog for its list and then reloads that list, so a newly added
    // entry can be picked at once.
    lblAddNewCurrencyId_Link = NewLink(p, "lblAddNewCurrencyId_Link", [this] {
        OpenAddDialog<TDialogEditCurrency>(lblAddNewCurrencyId_Link, "DialogEditCurrency__TitleAdd",
                                           &TDialogEditParty::FillCurrencies);
    });
    edPaymentTermId = NewPick(p, QStringLiteral("edPaymentTermId"), false);
    lblAddPaymentTermId = NewLink(p, "lblAddPaymentTermId", [this] {
        OpenAddDialog<TDialogEditPaymentTerm>(lblAddPaymentTermId, "DialogEditPaymentTerm__TitleAdd",
                                              &TDialogEditParty::FillPaymentTerms);
    });
    edDue = NewNamed<QLineEdit>(p, "edDue");
    edDiscount_Float = NewNamed<TFloatEdit>(p, "edDiscount_Float");
    edDiscountDays = NewNamed<QLineEdit>(p, "edDiscountDays");
    edBankId = NewPick(p, QStringLiteral("edBankId"), true);
    lblAddBankId = NewLink(p, "lblAddBankId", [this] {
        OpenAddDialog<TDialogEditBank>(lblAddBankId, "DialogEditBank__TitleAdd", &TDialogEditParty::FillBanks);
    });
    // The bank account list is filled from the chosen bank by FillBankAccounts.
    edBankAccountId = NewPick(p, QStringLiteral("edBankAccountId"), true);
    lblAddBankAccountId = NewLink(p, "lblAddBankAccountId", [this] {
        OpenAddDialog<TDialogEditBankAccount>(lblAddBankAccountId, "DialogEditBankAccount__TitleAdd",
                                              &TDialogEditParty::FillBankAccounts);
    });
    edTaxIdNumber = NewNamed<QLineEdit>(p, "edTaxIdNumber");
    edTaxIdNumber->setMaxLength(50);
    edTax = NewPick(p, QStringLiteral("edTax"), false);
    edForeignTax = NewPick(p, QStringLiteral("edForeignTax"), false);
    lblAddTax = NewLink(p, "lblAddTax", [this] {
        OpenAddDialog<TDialogEditTax>(lblAddTax, "DialogEditTax__TitleAdd", &TDialogEditParty::FillTaxes);
    });
    checkIsUsedPartyTaxId = NewNamed<QCheckBox>(p, QStringLiteral("checkIsUsed%1TaxId").arg(fShape.party));
    edShippingMethod = NewPick(p, QStringLiteral("edShippingMethod"), true);
    lblAddShippingMethod = NewLink(p, "lblAddShippingMethod", [this] {
        OpenAddDialog<TDialogEditShippingMethod>(lblAddShippingMethod, "DialogEditShippingMethod__TitleAdd",
                                                 &TDialogEditParty::FillShippingMethods);
    });
    // These show figures only: the credit and the payment term fill them, so the user cannot type
    // into them.
    for (QLineEdit* w :
         QList<QLineEdit*>{edCreditOutstanding, edCreditAvailable, edDue, edDiscount_Float, edDiscountDays})
        w->setReadOnly(true);

    auto* form = new QFormLayout(p);
    for (QWidget* w : QList<QWidget*>{edCreditLimit, edCreditOutstanding, edCreditAvailable, edCurrency})
        AddCaptionedRow(form, w);
    // Each link sits on an uncaptioned row directly below the pick box it adds to.
    form->addRow(QString(), lblAddNewCurrencyId_Link);
    for (QWidget* w : QList<QWidget*>{edPaymentTermId, edDue, edDiscount_Float, edDiscountDays})
        AddCaptionedRow(form, w);
    form->addRow(QString(), lblAddPaymentTermId);
    AddCaptionedRow(form, edBankId);
    form->addRow(QString(), lblAddBankId);
    AddCaptionedRow(form, edBankAccountId);
    form->addRow(QString(), lblAddBankAccountId);
    for (QWidget* w : QList<QWidget*>{edTaxIdNumber, edTax, edForeignTax})
        AddCaptionedRow(form, w);
    form->addRow(QString(), lblAddTax);
    AddCaptionedRow(form, checkIsUsedPartyTaxId);
    // AddTradeControls adds its own rows here, between the tax rows and the shipping method.
    AddTradeControls(p, form);
    AddCaptionedRow(form, edShippingMethod);
    form->addRow(QString(), lblAddShippingMethod);
}

template <typename T>
void TDialogEditParty<T>::BuildAccountDefinition()
{
    tsAccountDefinition = NewNamed<QWidget>(PageControl, "tsAccountDefinition");
    QWidget* p = tsAccountDefinition;
    // Id boxes are button edits with a maximum length; name boxes are read-only and are filled by
    // ShowAccountName or ShowObjectName.
    auto id = [p](const QString& name, int length) {
        auto* e = NewNamed<TButtonEdit>(p, name);
        e->setMaxLength(length);
        return e;
    };
    auto name = [p](const QString& objectName) {
        auto* e = NewNamed<QLineEdit>(p, objectName);
        e->setReadOnly(true);
        return e;
    };
    // For example, ledger L gives the names "edLAccountId", "edLJournalAnnotation" and
    // "edLObjectId".
    const QString ledger = QStringLiteral("ed") + fShape.ledger;
    edPartyAccountId = id(ledger + QStringLiteral("AccountId"), 30);
    edPartyAccountName = name(ledger + QStringLiteral("AccountName"));
    edOpponentAccountId = id(QStringLiteral("edOpponentAccountId"), 30);
    edOpponentAccountName = name(QStringLiteral("edOpponentAccountName"));
    edPartyJournalAnnotation = NewNamed<QLineEdit>(p, ledger + QStringLiteral("JournalAnnotation"));
    edPartyJournalAnnotation->setMaxLength(255);
    edDiscountAccountId = id(QStringLiteral("edDiscountAccountId"), 30);
    edDiscountAccountName = name(QStringLiteral("edDiscountAccountName"));
    edDiscountAnnotation = NewNamed<QLineEdit>(p, "edDiscountAnnotation");
    edDiscountAnnotation->setMaxLength(255);
    edPartyObjectId = id(ledger + QStringLiteral("ObjectId"), 25);
    edPartyObjectName = name(ledger + QStringLiteral("ObjectName"));
    auto* form = new QFormLayout(p);
    for (QWidget* w : QList<QWidget*>{edPartyAccountId, edPartyAccountName, edOpponentAccountId, edOpponentAccountName,
                                      edPartyJournalAnnotation, edDiscountAccountId, edDiscountAccountName,
                                      edDiscountAnnotation, edPartyObjectId, edPartyObjectName})
        AddCaptionedRow(form, w);
}

// The bank before its account: choosing the bank fills the account list the account is picked from.
template <typename T>
void TDialogEditParty<T>::BindFields()
{
    // The id, the name and the used-tax-id flag bind through the shape's member pointers; every
    // other control binds to a field both record types share.
    this->Bind(edPartyId, fShape.id);
    this->Bind(edPartyName, fShape.name);
    this->Bind(edNickname, &T::szNickname);
    this->Bind(checkActiveStatus, &T::isActive);
    this->Bind(edBuilding_1, &T::szBuilding_1);
    this->Bind(edBuilding_2, &T::szBuilding_2);
    this->Bind(edStreet_1, &T::szStreet_1);
    this->Bind(edStreet_2, &T::szStreet_2);
    this->Bind(edCityId, &T::szCityId);
    this->Bind(edPostalCode, &T::szPostalCode);
    this->Bind(edStateId, &T::szStateId);
    this->Bind(edCountryId, &T::szCountryId);
    this->Bind(edPhoneNumber_1, &T::szPhoneNumber_1);
    this->Bind(edPhoneNumber_2, &T::szPhoneNumber_2);
    this->Bind(edFaxNumber_1, &T::szFaxNumber_1);
    this->Bind(edFaxNumber_2, &T::szFaxNumber_2);
    this->Bind(edEmail, &T::szEmail);
    this->Bind(edURL, &T::szUrl);
    this->Bind(edSalutation, &T::szSalutationId);
    this->Bind(edContactPerson, &T::szContactPerson);
    this->Bind(memoNote, &T::szNote);
    this->Bind(edCreditLimit, &T::decCreditLimit);
    this->Bind(edCurrency, &T::szCurrencyId);
    this->Bind(edPaymentTermId, &T::szPaymentTermId);
    this->Bind(edBankId, &T::szBankId);
    this->Bind(edBankAccountId, &T::szBankAccountId);
    this->Bind(edTaxIdNumber, &T::szTaxIdNumber);
    this->Bind(edTax, &T::szTaxId);
    this->Bind(edForeignTax, &T::szForeignTaxId);
    this->Bind(checkIsUsedPartyTaxId, fShape.usedTaxId);
    this->Bind(edShippingMethod, &T::szShippingMethodId);
    this->Bind(edPartyAccountId, &T::szAccountId);
    this->Bind(edOpponentAccountId, &T::szOpponentAccountId);
    this->Bind(edPartyJournalAnnotation, &T::szJournalAnnotation);
    this->Bind(edDiscountAccountId, &T::szDiscountAccountId);
    this->Bind(edDiscountAnnotation, &T::szDiscountAnnotation);
    this->Bind(edPartyObjectId, &T::szObjectId);
}

template <typename T>
QString TDialogEditParty<T>::UserWorkplace() const
{
    // No current user gives an empty workplace.
    return this->CurrentUser() ? this->CurrentUser()->szWorkplaceId : QString();
}

template <typename T>
void TDialogEditParty<T>::ReadDefaults()
{
    // The values come back by position. Index 0 is the common default object id, and indices 1 to
    // 5 follow the shape's defaultKeys: party account, opponent account, journal annotation,
    // discount account, discount annotation.
    QList<TConfigKey> keys = {{TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheObjectKey()}};
    for (const QString& key : fShape.defaultKeys)
        keys.append(TConfigKey{fShape.owner, key});
    const QStringList values = this->template Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                   ->GetConfigs(UserWorkplace(), keys);
    // QStringList::value gives an empty string for a missing index, so with fewer keys the later
    // defaults stay empty. The annotations are kept untrimmed.
    fDefaultObjectId = values.value(0).trimmed();
    fPartyAccount.defaultId = values.value(1).trimmed();
    fOpponentAccount.defaultId = values.value(2).trimmed();
    fDefaultJournalAnnotation = values.value(3);
    fDiscountAccount.defaultId = values.value(4).trimmed();
    fDefaultDiscountAnnotation = values.value(5);
}

template <typename T>
void TDialogEditParty<T>::SetDefaults()
{
    edPartyId->setText(this->FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    checkActiveStatus->setChecked(true);
    checkIsUsedPartyTaxId->setChecked(true);
    // The descendant's controls are cleared first, and then the defaults go into the account
    // boxes, whose text changes also show the account names.
    ClearOwnControls();
    for (const TAccountEdit* account : {&fPartyAccount, &fOpponentAccount, &fDiscountAccount})
        account->id->setText(account->defaultId);
    edPartyJournalAnnotation->setText(fDefaultJournalAnnotation);
    edDiscountAnnotation->setText(fDefaultDiscountAnnotation);
    edPartyObjectId->setText(fDefaultObjectId);
}

template <typename T>
void TDialogEditParty<T>::Remember()
{
    TRemembered r;
    // Stored by position: Restore reads the picks and the account ids back in this same order, so
    // both lists must keep it.
    for (const TPickEdit* pick : {edCurrency, edShippingMethod, edPaymentTermId, edBankId, edTax, edForeignTax})
        r.picks << pick->Text();
    r.active = checkActiveStatus->isChecked();
    r.usedTaxId = checkIsUsedPartyTaxId->isChecked();
    for (const QLineEdit* id : {edPartyAccountId, edOpponentAccountId, edDiscountAccountId, edPartyObjectId})
        r.accounts << id->text();
    r.journalAnnotation = edPartyJournalAnnotation->text();
    r.discountAnnotation = edDiscountAnnotation->text();
    fRemembered = r;
}

// After an add: a run of similar parties needs only the name and the address.
template <typename T>
void TDialogEditParty<T>::Restore()
{
    // Nothing is restored before the first add succeeds, because Remember runs only after AddParty
    // returns.
    if (!fRemembered)
        return;
    const TRemembered& r = *fRemembered;
    int i = 0;
    for (TPickEdit* pick : {edCurrency, edShippingMethod, edPaymentTermId, edBankId, edTax, edForeignTax})
        pick->SetText(r.picks.value(i++));
    checkActiveStatus->setChecked(r.active);
    checkIsUsedPartyTaxId->setChecked(r.usedTaxId);
    // Same order as SetDefaults: the descendant's controls are cleared before the account ids are
    // set.
    ClearOwnControls();
    i = 0;
    for (QLineEdit* id : {edPartyAccountId, edOpponentAccountId, edDiscountAccountId, edPartyObjectId})
        id->setText(r.accounts.value(i++));
    edPartyJournalAnnotation->setText(r.journalAnnotation);
    edDiscountAnnotation->setText(r.discountAnnotation);
    edPartyId->setText(this->FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    // The outstanding credit is read again for no id, as for a new party, and focus goes to the
    // name.
    ReadOutstandingCredit(QString());
    edPartyName->setFocus();
}

template <typename T>
void TDialogEditParty<T>::FillCurrencies()
{
    const auto pairs = this->template Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetEntryPairData();
    THelper::FillPickEdit(edCurrency, pairs.get(), false);
}

template <typename T>
void TDialogEditParty<T>::FillPaymentTerms()
{
    const auto pairs = this->template Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())
                           ->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edPaymentTermId, pairs.get(), false);
}

template <typename T>
void TDialogEditParty<T>::FillBanks()
{
    const auto pairs =
        this->template Manager<IBank>(TBankConstants::ManagerClassName())->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edBankId, pairs.get(), true);
}

template <typename T>
void TDialogEditParty<T>::FillBankAccounts()
{
    // The list is cleared first. With no bank, or with no pairs returned, it holds a single empty
    // item.
    edBankAccountId->clear();
    const QString bank = THelper::GetPickKey(edBankId).trimmed();
    if (bank.isEmpty()) {
        edBankAccountId->addItem(QString());
        return;
    }
    const auto pairs = this->template Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
                           ->GetEntryPairData(UserWorkplace(), bank);
    if (pairs)
        THelper::FillPickEdit(edBankAccountId, pairs.get(), true);
    else
        edBankAccountId->addItem(QString());
}

template <typename T>
void TDialogEditParty<T>::FillTaxes()
{
    // One set of tax pairs fills both the tax list and the foreign tax list.
    const auto pairs = this->template Manager<ITax>(TTaxConstants::ManagerClassName())->GetPairEntries();
    THelper::FillPickEdit(edTax, pairs.get(), false);
    THelper::FillPickEdit(edForeignTax, pairs.get(), false);
}

template <typename T>
void TDialogEditParty<T>::FillShippingMethods()
{
    const auto pairs = this->template Manager<IShippingMethod>(TShippingMethodConstants::ManagerClassName())
                           ->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edShippingMethod, pairs.get(), true);
}

template <typename T>
void TDialogEditParty<T>::edPaymentTermIdChange()
{
    if (!this->Factory())
        return;
    const auto term = this->template Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())
                          ->GetEntry(UserWorkplace(), THelper::GetPickKey(edPaymentTermId).trimmed());
    // When no term is found for the key, the function returns and the due, discount and discount
    // days boxes keep their current text.
    if (!term)
        return;
    edDue->setText(QString::number(term->intDueDays));
    edDiscount_Float->SetValue(term->decDiscount);
    edDiscountDays->setText(QString::number(term->intDiscountDays));
}

template <typename T>
void TDialogEditParty<T>::ShowAccountName(const TAccountEdit& account)
{
    if (this->Factory())
        account.name->setText(Coa()->GetAccountName(account.id->text().trimmed()));
}

template <typename T>
void TDialogEditParty<T>::AccountIdExit(const TAccountEdit& account)
{
    // Leaving an empty id box puts its default back; a typed id is kept.
    if (account.id->text().trimmed().isEmpty())
        account.id->setText(account.defaultId);
}

template <typename T>
TRefusal TDialogEditParty<T>::RefuseAccount(const TAccountEdit& account)
{
    // Checked in order: filled, known (name shown), a leaf (no children), active. For example, the
    // prefix "OpponentAccount" with an empty id gives
    // "MessageError__OpponentAccountIdMustBeFilled".
    const QString key = Key(account.keyPrefix);
    const QString id = account.id->text().trimmed();
    if (id.isEmpty())
        return this->Refuse(key + QStringLiteral("IdMustBeFilled"), account.id);
    if (account.name->text().trimmed().isEmpty())
        return this->Refuse(key + QStringLiteral("IdDoesNotExist"), account.id);
    if (Coa()->IsHasChild(id))
        return this->Refuse(key + QStringLiteral("IsAParent"), account.id);
    if (!Coa()->IsActive(id))
        return this->Refuse(key + QStringLiteral("IsNotActive"), account.id);
    return this->Accepted();
}

template <typename T>
void TDialogEditParty<T>::ShowObjectName()
{
    if (this->Factory())
        edPartyObjectName->setText(Coo()->GetObjectName(UserWorkplace(), edPartyObjectId->text().trimmed()));
}

template <typename T>
void TDialogEditParty<T>::PartyObjectIdExit()
{
    // Leaving an empty object id puts the default object back.
    if (edPartyObjectId->text().trimmed().isEmpty())
        edPartyObjectId->setText(fDefaultObjectId);
}

template <typename T>
TRefusal TDialogEditParty<T>::RefuseObject()
{
    // The same four checks as RefuseAccount, asked of the object manager with the workplace and a
    // prefix of the ledger followed by "Object".
    const QString key = Key(fShape.ledger + QStringLiteral("Object"));
    const QString id = edPartyObjectId->text().trimmed();
    if (id.isEmpty())
        return this->Refuse(key + QStringLiteral("IdMustBeFilled"), edPartyObjectId);
    if (edPartyObjectName->text().trimmed().isEmpty())
        return this->Refuse(key + QStringLiteral("IdDoesNotExist"), edPartyObjectId);
    if (Coo()->IsHasChild(UserWorkplace(), id))
        return this->Refuse(key + QStringLiteral("IsAParent"), edPartyObjectId);
    if (!Coo()->IsActive(UserWorkplace(), id))
        return this->Refuse(key + QStringLiteral("IsNotActive"), edPartyObjectId);
    return this->Accepted();
}

template <typename T>
void TDialogEditParty<T>::ReadOutstandingCredit(const QString& partyId)
{
    // fOutstanding may hold no value, and then edCreditLimitExit clears both credit boxes.
    fOutstanding = OutstandingCredit(partyId);
    edCreditLimitExit();
}

template <typename T>
void TDialogEditParty<T>::edCreditLimitExit()
{
    if (!fOutstanding) {
        edCreditOutstanding->ClearValue();
        edCreditAvailable->ClearValue();
        return;
    }
    edCreditOutstanding->SetValue(*fOutstanding);
    // Available credit is the limit minus the outstanding sum. For example, a limit of 1000 with
    // 1200 outstanding gives -200, which is shown in red.
    edCreditAvailable->SetValue(edCreditLimit->Value() - *fOutstanding);
    // Called directly, so the colour is set here whether or not SetValue emits valueChanged.
    edCreditAvailableChange();
}

template <typename T>
void TDialogEditParty<T>::edCreditAvailableChange()
{
    QPalette palette = edCreditAvailable->palette();
    // A negative available credit is red. Any other value, or an empty box, uses the dialog's
    // window text colour.
    palette.setColor(QPalette::Text, !edCreditAvailable->IsEmpty() && edCreditAvailable->Value() < TAmount()
                                         ? QColor(Qt::red)
                                         : this->palette().color(QPalette::WindowText));
    edCreditAvailable->setPalette(palette);
}

template <typename T>
template <typename TDialog>
void TDialogEditParty<T>::OpenAddDialog(TLinkLabel* link, const char* titleKey, void (TDialogEditParty::*reload)())
{
    // The right is checked, not recorded: the link opens another area's dialog, which records itself.
    this->Attempt([&] {
        this->CheckAccess(link);
        {
            // The dialog is created with an empty name and mode 0; its title is looked up by
            // titleKey in this form's texts.
            TDialog dialog(QString(), this->FormTexts().Value(QString::fromLatin1(titleKey)), 0);
            dialog.BrowserFrame = nullptr;  // no list of its own on this page to refresh
            dialog.exec();
        }
        (this->*reload)();
    });
}

template <typename T>
void TDialogEditParty<T>::PartyNameExit()
{
    // In add mode the nickname always follows the name; in edit mode only an empty nickname is
    // filled. For example, a 20-character name gives its first 15 characters.
    if (this->IsAddMode() || edNickname->text().trimmed().isEmpty())
        edNickname->setText(edPartyName->text().trimmed().left(kNicknameLength));
}

template <typename T>
TRefusal TDialogEditParty<T>::Validate()
{
    const QString id = edPartyId->text().trimmed();
    if (id.isEmpty())
        return this->Refuse(Key(fShape.party + QStringLiteral("IdMustBeFilled")), edPartyId);
    // A duplicate id is checked only in add mode, because an edited party keeps its own id.
    if (this->IsAddMode() && PartyExists(id))
        return this->Refuse(Key(fShape.party + QStringLiteral("IdAlreadyExist")), edPartyId);
    if (fShape.nameRequired && edPartyName->text().trimmed().isEmpty())
        return this->Refuse(Key(fShape.party + QStringLiteral("NameMustBeFilled")), edPartyName);

    // A typed currency the list does not offer is no currency either.
    const QString currency = THelper::GetPickKey(edCurrency).trimmed();
    if (!Offers(edCurrency, currency))
        return this->Refuse(Key(QStringLiteral("CurrencyMustBeDefined")), edCurrency);
    const QString bank = THelper::GetPickKey(edBankId).trimmed();
    const QString bankAccount = THelper::GetPickKey(edBankAccountId).trimmed();
    // The bank account's currency is checked only when an account is chosen. It must equal the
    // party's currency, ignoring case.
    if (!bankAccount.isEmpty()) {
        QString accountCurrency;
        this->template Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
            ->GetCurrency(bank, bankAccount, accountCurrency);
        if (accountCurrency.compare(currency, Qt::CaseInsensitive) != 0)
            return this->Refuse(Key(QStringLiteral("BankAccountCurrencyDoesNotMatch")), edBankAccountId);
    }
    if (THelper::GetPickKey(edPaymentTermId).trimmed().isEmpty())
        return this->Refuse(Key(QStringLiteral("PaymentTermMustBeFilled")), edPaymentTermId);
    if (THelper::GetPickKey(edTax).trimmed().isEmpty())
        return this->Refuse(Key(QStringLiteral("TaxMustBeFilled")), edTax);
    if (THelper::GetPickKey(edForeignTax).trimmed().isEmpty())
        return this->Refuse(Key(QStringLiteral("ForeignTaxMustBeFilled")), edForeignTax);

    // The accounts are checked in order (party, opponent, discount), and the object is checked
    // last.
    for (const TAccountEdit* account : {&fPartyAccount, &fOpponentAccount, &fDiscountAccount})
        if (const TRefusal refusal = RefuseAccount(*account); refusal.Refused())
            return refusal;
    return RefuseObject();
}

// The list shows a few columns of each party: the record itself is read again by its key.
template <typename T>
void TDialogEditParty<T>::LoadEntry()
{
    QWidget* browser = this->BrowserFrame;
    this->BrowserFrame = nullptr;
    // BrowserFrame is put back on both paths: after a normal return, and before the exception is
    // rethrown.
    try {
        TDialogEditEntry<T>::LoadEntry();
    } catch (...) {
        this->BrowserFrame = browser;
        throw;
    }
    this->BrowserFrame = browser;
}

template <typename T>
void TDialogEditParty<T>::SaveEntry(const T& entry)
{
    // Works on a copy of the entry, so setting the workplace and clearing the bank do not change
    // the bound entry.
    T party = entry;
    party.szWorkplaceId = UserWorkplace();
    // A bank without one of its accounts is not stored.
    if (party.szBankAccountId.isEmpty())
        party.szBankId.clear();
    if (this->IsAddMode()) {
        AddParty(party);
        // Remember runs only after AddParty returns, so a failed add keeps the values remembered
        // from the previous add.
        Remember();
    } else {
        UpdateParty(party);
    }
}

template <typename T>
void TDialogEditParty<T>::NewEntry(T& entry)
{
    // A new record starts with the user's workplace.
    entry.szWorkplaceId = UserWorkplace();
}

template <typename T>
void TDialogEditParty<T>::EntryLoaded(const T& entry)
{
    // The id stays read-only. The outstanding credit is read for the loaded record's id, reached
    // through the shape's id member pointer.
    edPartyId->setReadOnly(true);
    this->PrepareControls(this, false);
    ReadOutstandingCredit(entry.*fShape.id);
}

// The template's members are defined in this .cpp file, so these explicit instantiations create
// the supplier and customer versions that other files link against.
template class TDialogEditParty<TEntrySupplier>;
template class TDialogEditParty<TEntryCustomer>;
