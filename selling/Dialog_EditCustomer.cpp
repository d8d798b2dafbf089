#include "selling/Dialog_EditCustomer.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "admin/InterfaceConfiguration.h"
#include "cash/Dialog_EditBank.h"
#include "cash/Dialog_EditBankAccount.h"
#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "reference/Dialog_EditCurrency.h"
#include "reference/Dialog_EditPaymentTerm.h"
#include "reference/Dialog_EditShippingMethod.h"
#include "reference/Dialog_EditTax.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfacePaymentTerm.h"
#include "reference/InterfaceShippingMethod.h"
#include "reference/InterfaceTax.h"
#include "selling/InterfaceReceivable.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
constexpr int kNicknameLength = 15;

ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

ICoo* Coo()
{
    return TAncestorBase::Manager<ICoo>(TCooConstants::ManagerClassName());
}

ICustomer* Customer()
{
    return TAncestorBase::Manager<ICustomer>(TCustomerConstants::ManagerClassName());
}

TPickEdit* NewPick(QWidget* parent, const char* name, bool listOnly)
{
    auto* pick = NewNamed<TPickEdit>(parent, name);
    pick->SetDropDownList(listOnly);
    return pick;
}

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
    for (int i = 0; i < pick->count(); ++i)
        if (!key.isEmpty() && THelper::GetPickItemPart(pick->itemText(i), 0).trimmed() == key)
            return true;
    return false;
}
}  // namespace

TDialogEditCustomer::TDialogEditCustomer(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCustomer"), entryKey, title, mode, kCustomerFields)
{
    BuildHeader();
    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    BuildProfile();
    tsProfileDetail = NewNamed<QWidget>(PageControl, "tsProfileDetail");
    memoNote = NewNamed<QPlainTextEdit>(tsProfileDetail, "memoNote");
    (new QVBoxLayout(tsProfileDetail))->addWidget(memoNote);
    BuildSellingDetail();
    BuildAccountDefinition();
    for (QWidget* page : {tsProfile, tsProfileDetail, tsSellingDetail, tsAccountDefinition})
        PageControl->addTab(page, QString());
    BodyLayout()->addWidget(PageControl);
    BindFields();

    fReceivableAccount = {edReceivableAccountId, edReceivableAccountName, QString(),
                          QStringLiteral("ReceivableAccount")};
    fOpponentAccount = {edOpponentAccountId, edOpponentAccountName, QString(), QStringLiteral("OpponentAccount")};
    fDiscountAccount = {edDiscountAccountId, edDiscountAccountName, QString(), QStringLiteral("DiscountAccount")};
    // The names follow every change of the ids, so that validation never reads a stale name.
    for (TAccountEdit* account : {&fReceivableAccount, &fOpponentAccount, &fDiscountAccount}) {
        connect(account->id, &QLineEdit::textChanged, this, [this, account] { ShowAccountName(*account); });
        connect(account->id, &QLineEdit::editingFinished, this, [this, account] { AccountIdExit(*account); });
    }
    connect(edReceivableObjectId, &QLineEdit::textChanged, this, [this] { ShowObjectName(); });
    connect(edReceivableObjectId, &QLineEdit::editingFinished, this, [this] { edReceivableObjectIdExit(); });
    connect(edCustomerName, &QLineEdit::editingFinished, this, [this] { edCustomerNameExit(); });
    connect(edPaymentTermId, &TPickEdit::currentTextChanged, this, [this] { edPaymentTermIdChange(); });
    connect(edBankId, &TPickEdit::currentTextChanged, this, [this] { edBankIdChange(); });
    // The amount editor commits what was typed when it is left, and says so by its value change.
    connect(edCreditLimit, &TCurrencyEdit::valueChanged, this, [this] { edCreditLimitExit(); });
    connect(edCreditAvailable, &TCurrencyEdit::valueChanged, this, [this] { edCreditAvailableChange(); });

    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            Restore();
    };
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    PageControl->setCurrentWidget(tsProfile);
    if (Factory()) {
        ReadDefaults();
        FillCurrencies();
        FillShippingMethods();
        FillPaymentTerms();
        FillBanks();
        FillTaxes();
        if (IsAddMode()) {
            SetDefaults();
            ReadOutstandingCredit(QString());
        }
    }
}

void TDialogEditCustomer::BuildHeader()
{
    auto* head = new QFormLayout;
    edCustomerId = NewNamed<QLineEdit>(this, "edCustomerId");
    edCustomerId->setReadOnly(true);
    edCustomerName = NewNamed<QLineEdit>(this, "edCustomerName");
    edCustomerName->setMaxLength(100);
    edNickname = NewNamed<QLineEdit>(this, "edNickname");
    edNickname->setMaxLength(kNicknameLength);
    checkActiveStatus = NewNamed<QCheckBox>(this, "checkActiveStatus");
    for (QWidget* w : QList<QWidget*>{edCustomerId, edCustomerName, edNickname, checkActiveStatus})
        AddCaptionedRow(head, w);
    BodyLayout()->addLayout(head);
}

void TDialogEditCustomer::BuildProfile()
{
    tsProfile = NewNamed<QWidget>(PageControl, "tsProfile");
    auto* form = new QFormLayout(tsProfile);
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

void TDialogEditCustomer::BuildSellingDetail()
{
    tsSellingDetail = NewNamed<QWidget>(PageControl, "tsSellingDetail");
    QWidget* p = tsSellingDetail;
    edCreditLimit = NewNamed<TCurrencyEdit>(p, "edCreditLimit");
    edCreditOutstanding = NewNamed<TCurrencyEdit>(p, "edCreditOutstanding");
    edCreditAvailable = NewNamed<TCurrencyEdit>(p, "edCreditAvailable");
    edCurrency = NewPick(p, "edCurrency", false);
    lblAddNewCurrencyId_Link = NewLink(p, "lblAddNewCurrencyId_Link", [this] {
        OpenAddDialog<TDialogEditCurrency>(lblAddNewCurrencyId_Link, "DialogEditCurrency__TitleAdd",
                                           &TDialogEditCustomer::FillCurrencies);
    });
    edPaymentTermId = NewPick(p, "edPaymentTermId", false);
    lblAddPaymentTermId = NewLink(p, "lblAddPaymentTermId", [this] {
        OpenAddDialog<TDialogEditPaymentTerm>(lblAddPaymentTermId, "DialogEditPaymentTerm__TitleAdd",
                                              &TDialogEditCustomer::FillPaymentTerms);
    });
    edDue = NewNamed<QLineEdit>(p, "edDue");
    edDiscount_Float = NewNamed<TFloatEdit>(p, "edDiscount_Float");
    edDiscountDays = NewNamed<QLineEdit>(p, "edDiscountDays");
    edBankId = NewPick(p, "edBankId", true);
    lblAddBankId = NewLink(p, "lblAddBankId", [this] {
        OpenAddDialog<TDialogEditBank>(lblAddBankId, "DialogEditBank__TitleAdd", &TDialogEditCustomer::FillBanks);
    });
    edBankAccountId = NewPick(p, "edBankAccountId", true);
    lblAddBankAccountId = NewLink(p, "lblAddBankAccountId", [this] {
        OpenAddDialog<TDialogEditBankAccount>(lblAddBankAccountId, "DialogEditBankAccount__TitleAdd",
                                              &TDialogEditCustomer::FillBankAccounts);
    });
    edTaxIdNumber = NewNamed<QLineEdit>(p, "edTaxIdNumber");
    edTaxIdNumber->setMaxLength(50);
    edTax = NewPick(p, "edTax", false);
    edForeignTax = NewPick(p, "edForeignTax", false);
    lblAddTax = NewLink(p, "lblAddTax", [this] {
        OpenAddDialog<TDialogEditTax>(lblAddTax, "DialogEditTax__TitleAdd", &TDialogEditCustomer::FillTaxes);
    });
    checkIsUsedCustomerTaxId = NewNamed<QCheckBox>(p, "checkIsUsedCustomerTaxId");
    checkIsBondedZone = NewNamed<QCheckBox>(p, "checkIsBondedZone");
    edShippingMethod = NewPick(p, "edShippingMethod", true);
    lblAddShippingMethod = NewLink(p, "lblAddShippingMethod", [this] {
        OpenAddDialog<TDialogEditShippingMethod>(lblAddShippingMethod, "DialogEditShippingMethod__TitleAdd",
                                                 &TDialogEditCustomer::FillShippingMethods);
    });
    for (QLineEdit* w :
         QList<QLineEdit*>{edCreditOutstanding, edCreditAvailable, edDue, edDiscount_Float, edDiscountDays})
        w->setReadOnly(true);

    auto* form = new QFormLayout(p);
    for (QWidget* w : QList<QWidget*>{edCreditLimit, edCreditOutstanding, edCreditAvailable, edCurrency})
        AddCaptionedRow(form, w);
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
    AddCaptionedRow(form, checkIsUsedCustomerTaxId);
    AddCaptionedRow(form, checkIsBondedZone);
    AddCaptionedRow(form, edShippingMethod);
    form->addRow(QString(), lblAddShippingMethod);
}

void TDialogEditCustomer::BuildAccountDefinition()
{
    tsAccountDefinition = NewNamed<QWidget>(PageControl, "tsAccountDefinition");
    QWidget* p = tsAccountDefinition;
    auto id = [p](const char* name, int length) {
        auto* e = NewNamed<TButtonEdit>(p, name);
        e->setMaxLength(length);
        return e;
    };
    auto name = [p](const char* objectName) {
        auto* e = NewNamed<QLineEdit>(p, objectName);
        e->setReadOnly(true);
        return e;
    };
    edReceivableAccountId = id("edReceivableAccountId", 30);
    edReceivableAccountName = name("edReceivableAccountName");
    edOpponentAccountId = id("edOpponentAccountId", 30);
    edOpponentAccountName = name("edOpponentAccountName");
    edReceivableJournalAnnotation = NewNamed<QLineEdit>(p, "edReceivableJournalAnnotation");
    edReceivableJournalAnnotation->setMaxLength(255);
    edDiscountAccountId = id("edDiscountAccountId", 30);
    edDiscountAccountName = name("edDiscountAccountName");
    edDiscountAnnotation = NewNamed<QLineEdit>(p, "edDiscountAnnotation");
    edDiscountAnnotation->setMaxLength(255);
    edReceivableObjectId = id("edReceivableObjectId", 25);
    edReceivableObjectName = name("edReceivableObjectName");
    auto* form = new QFormLayout(p);
    for (QWidget* w :
         QList<QWidget*>{edReceivableAccountId, edReceivableAccountName, edOpponentAccountId, edOpponentAccountName,
                         edReceivableJournalAnnotation, edDiscountAccountId, edDiscountAccountName,
                         edDiscountAnnotation, edReceivableObjectId, edReceivableObjectName})
        AddCaptionedRow(form, w);
}

// The bank before its account: choosing the bank fills the account list the account is picked from.
void TDialogEditCustomer::BindFields()
{
    Bind(edCustomerId, &TEntryCustomer::szCustomerId);
    Bind(edCustomerName, &TEntryCustomer::szCustomerName);
    Bind(edNickname, &TEntryCustomer::szNickname);
    Bind(checkActiveStatus, &TEntryCustomer::isActive);
    Bind(edBuilding_1, &TEntryCustomer::szBuilding_1);
    Bind(edBuilding_2, &TEntryCustomer::szBuilding_2);
    Bind(edStreet_1, &TEntryCustomer::szStreet_1);
    Bind(edStreet_2, &TEntryCustomer::szStreet_2);
    Bind(edCityId, &TEntryCustomer::szCityId);
    Bind(edPostalCode, &TEntryCustomer::szPostalCode);
    Bind(edStateId, &TEntryCustomer::szStateId);
    Bind(edCountryId, &TEntryCustomer::szCountryId);
    Bind(edPhoneNumber_1, &TEntryCustomer::szPhoneNumber_1);
    Bind(edPhoneNumber_2, &TEntryCustomer::szPhoneNumber_2);
    Bind(edFaxNumber_1, &TEntryCustomer::szFaxNumber_1);
    Bind(edFaxNumber_2, &TEntryCustomer::szFaxNumber_2);
    Bind(edEmail, &TEntryCustomer::szEmail);
    Bind(edURL, &TEntryCustomer::szUrl);
    Bind(edSalutation, &TEntryCustomer::szSalutationId);
    Bind(edContactPerson, &TEntryCustomer::szContactPerson);
    Bind(memoNote, &TEntryCustomer::szNote);
    Bind(edCreditLimit, &TEntryCustomer::decCreditLimit);
    Bind(edCurrency, &TEntryCustomer::szCurrencyId);
    Bind(edPaymentTermId, &TEntryCustomer::szPaymentTermId);
    Bind(edBankId, &TEntryCustomer::szBankId);
    Bind(edBankAccountId, &TEntryCustomer::szBankAccountId);
    Bind(edTaxIdNumber, &TEntryCustomer::szTaxIdNumber);
    Bind(edTax, &TEntryCustomer::szTaxId);
    Bind(edForeignTax, &TEntryCustomer::szForeignTaxId);
    Bind(checkIsUsedCustomerTaxId, &TEntryCustomer::isUsedCustomerTaxId);
    Bind(checkIsBondedZone, &TEntryCustomer::IsBondedZone);
    Bind(edShippingMethod, &TEntryCustomer::szShippingMethodId);
    Bind(edReceivableAccountId, &TEntryCustomer::szAccountId);
    Bind(edOpponentAccountId, &TEntryCustomer::szOpponentAccountId);
    Bind(edReceivableJournalAnnotation, &TEntryCustomer::szJournalAnnotation);
    Bind(edDiscountAccountId, &TEntryCustomer::szDiscountAccountId);
    Bind(edDiscountAnnotation, &TEntryCustomer::szDiscountAnnotation);
    Bind(edReceivableObjectId, &TEntryCustomer::szObjectId);
}

QString TDialogEditCustomer::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

void TDialogEditCustomer::ReadDefaults()
{
    const QString owner = TCustomerConstants::ManagerClassName();
    const QStringList values =
        Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->GetConfigs(UserWorkplace(),
                         {{TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheObjectKey()},
                          {owner, TCustomerConstants::DefaultReceivableAccountKey()},
                          {owner, TCustomerConstants::DefaultReceivableOpponentAccountKey()},
                          {owner, TCustomerConstants::DefaultReceivableJournalAnnotationKey()},
                          {owner, TCustomerConstants::DefaultReceivablePaymentDiscountAccountKey()},
                          {owner, TCustomerConstants::DefaultReceivablePaymentDiscountAnnotationKey()}});
    fDefaultObjectId = values.value(0).trimmed();
    fReceivableAccount.defaultId = values.value(1).trimmed();
    fOpponentAccount.defaultId = values.value(2).trimmed();
    fDefaultJournalAnnotation = values.value(3);
    fDiscountAccount.defaultId = values.value(4).trimmed();
    fDefaultDiscountAnnotation = values.value(5);
}

void TDialogEditCustomer::SetDefaults()
{
    edCustomerId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    checkActiveStatus->setChecked(true);
    checkIsUsedCustomerTaxId->setChecked(true);
    checkIsBondedZone->setChecked(false);
    for (const TAccountEdit* account : {&fReceivableAccount, &fOpponentAccount, &fDiscountAccount})
        account->id->setText(account->defaultId);
    edReceivableJournalAnnotation->setText(fDefaultJournalAnnotation);
    edDiscountAnnotation->setText(fDefaultDiscountAnnotation);
    edReceivableObjectId->setText(fDefaultObjectId);
}

void TDialogEditCustomer::Remember()
{
    TRemembered r;
    for (const TPickEdit* pick : {edCurrency, edShippingMethod, edPaymentTermId, edBankId, edTax, edForeignTax})
        r.picks << pick->Text();
    r.active = checkActiveStatus->isChecked();
    r.usedTaxId = checkIsUsedCustomerTaxId->isChecked();
    for (const QLineEdit* id : {edReceivableAccountId, edOpponentAccountId, edDiscountAccountId, edReceivableObjectId})
        r.accounts << id->text();
    r.journalAnnotation = edReceivableJournalAnnotation->text();
    r.discountAnnotation = edDiscountAnnotation->text();
    fRemembered = r;
}

// After an add: a run of similar customers needs only the name and the address.
void TDialogEditCustomer::Restore()
{
    if (!fRemembered)
        return;
    const TRemembered& r = *fRemembered;
    int i = 0;
    for (TPickEdit* pick : {edCurrency, edShippingMethod, edPaymentTermId, edBankId, edTax, edForeignTax})
        pick->SetText(r.picks.value(i++));
    checkActiveStatus->setChecked(r.active);
    checkIsUsedCustomerTaxId->setChecked(r.usedTaxId);
    checkIsBondedZone->setChecked(false);  // a zone is the customer's own, never carried over
    i = 0;
    for (QLineEdit* id : {edReceivableAccountId, edOpponentAccountId, edDiscountAccountId, edReceivableObjectId})
        id->setText(r.accounts.value(i++));
    edReceivableJournalAnnotation->setText(r.journalAnnotation);
    edDiscountAnnotation->setText(r.discountAnnotation);
    edCustomerId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    ReadOutstandingCredit(QString());
    edCustomerName->setFocus();
}

void TDialogEditCustomer::FillCurrencies()
{
    const auto pairs = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetEntryPairData();
    THelper::FillPickEdit(edCurrency, pairs.get(), false);
}

void TDialogEditCustomer::FillPaymentTerms()
{
    const auto pairs =
        Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edPaymentTermId, pairs.get(), false);
}

void TDialogEditCustomer::FillBanks()
{
    const auto pairs = Manager<IBank>(TBankConstants::ManagerClassName())->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edBankId, pairs.get(), true);
}

void TDialogEditCustomer::FillBankAccounts()
{
    edBankAccountId->clear();
    const QString bank = THelper::GetPickKey(edBankId).trimmed();
    if (bank.isEmpty()) {
        edBankAccountId->addItem(QString());
        return;
    }
    const auto pairs =
        Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())->GetEntryPairData(UserWorkplace(), bank);
    if (pairs)
        THelper::FillPickEdit(edBankAccountId, pairs.get(), true);
    else
        edBankAccountId->addItem(QString());
}

void TDialogEditCustomer::FillTaxes()
{
    const auto pairs = Manager<ITax>(TTaxConstants::ManagerClassName())->GetPairEntries();
    THelper::FillPickEdit(edTax, pairs.get(), false);
    THelper::FillPickEdit(edForeignTax, pairs.get(), false);
}

void TDialogEditCustomer::FillShippingMethods()
{
    const auto pairs =
        Manager<IShippingMethod>(TShippingMethodConstants::ManagerClassName())->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edShippingMethod, pairs.get(), true);
}

void TDialogEditCustomer::edPaymentTermIdChange()
{
    if (!Factory())
        return;
    const auto term = Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())
                          ->GetEntry(UserWorkplace(), THelper::GetPickKey(edPaymentTermId).trimmed());
    if (!term)
        return;
    edDue->setText(QString::number(term->intDueDays));
    edDiscount_Float->SetValue(term->decDiscount);
    edDiscountDays->setText(QString::number(term->intDiscountDays));
}

void TDialogEditCustomer::edBankIdChange()
{
    if (Factory())
        FillBankAccounts();
}

void TDialogEditCustomer::ShowAccountName(const TAccountEdit& account)
{
    if (Factory())
        account.name->setText(Coa()->GetAccountName(account.id->text().trimmed()));
}

void TDialogEditCustomer::AccountIdExit(const TAccountEdit& account)
{
    if (account.id->text().trimmed().isEmpty())
        account.id->setText(account.defaultId);
}

TRefusal TDialogEditCustomer::RefuseAccount(const TAccountEdit& account)
{
    const QString key = QStringLiteral("MessageError__") + account.keyPrefix;
    const QString id = account.id->text().trimmed();
    if (id.isEmpty())
        return Refuse(key + QStringLiteral("IdMustBeFilled"), account.id);
    if (account.name->text().trimmed().isEmpty())
        return Refuse(key + QStringLiteral("IdDoesNotExist"), account.id);
    if (Coa()->IsHasChild(id))
        return Refuse(key + QStringLiteral("IsAParent"), account.id);
    if (!Coa()->IsActive(id))
        return Refuse(key + QStringLiteral("IsNotActive"), account.id);
    return Accepted();
}

void TDialogEditCustomer::ShowObjectName()
{
    if (Factory())
        edReceivableObjectName->setText(Coo()->GetObjectName(UserWorkplace(), edReceivableObjectId->text().trimmed()));
}

void TDialogEditCustomer::edReceivableObjectIdExit()
{
    if (edReceivableObjectId->text().trimmed().isEmpty())
        edReceivableObjectId->setText(fDefaultObjectId);
}

TRefusal TDialogEditCustomer::RefuseObject()
{
    const QString id = edReceivableObjectId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__ReceivableObjectIdMustBeFilled"), edReceivableObjectId);
    if (edReceivableObjectName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__ReceivableObjectIdDoesNotExist"), edReceivableObjectId);
    if (Coo()->IsHasChild(UserWorkplace(), id))
        return Refuse(QStringLiteral("MessageError__ReceivableObjectIsAParent"), edReceivableObjectId);
    if (!Coo()->IsActive(UserWorkplace(), id))
        return Refuse(QStringLiteral("MessageError__ReceivableObjectIsNotActive"), edReceivableObjectId);
    return Accepted();
}

// Outstanding credit: the open receivables of the customer, base and VAT part; none for a new one.
void TDialogEditCustomer::ReadOutstandingCredit(const QString& customerId)
{
    fOutstanding =
        customerId.isEmpty()
            ? TAmount()
            : Manager<IReceivable>(TReceivableConstants::ManagerClassName())->GetOutstandingCredit(customerId);
    edCreditLimitExit();
}

void TDialogEditCustomer::edCreditLimitExit()
{
    if (!fOutstanding) {
        edCreditOutstanding->ClearValue();
        edCreditAvailable->ClearValue();
        return;
    }
    edCreditOutstanding->SetValue(*fOutstanding);
    edCreditAvailable->SetValue(edCreditLimit->Value() - *fOutstanding);
    edCreditAvailableChange();
}

void TDialogEditCustomer::edCreditAvailableChange()
{
    QPalette palette = edCreditAvailable->palette();
    palette.setColor(QPalette::Text, !edCreditAvailable->IsEmpty() && edCreditAvailable->Value() < TAmount()
                                         ? QColor(Qt::red)
                                         : this->palette().color(QPalette::WindowText));
    edCreditAvailable->setPalette(palette);
}

template <typename TDialog>
void TDialogEditCustomer::OpenAddDialog(TLinkLabel* link, const char* titleKey, void (TDialogEditCustomer::*reload)())
{
    // The right is checked, not recorded: the link opens another area's dialog, which records itself.
    Attempt([&] {
        CheckAccess(link);
        {
            TDialog dialog(QString(), FormTexts().Value(QString::fromLatin1(titleKey)), 0);
            dialog.BrowserFrame = nullptr;  // no list of its own on this page to refresh
            dialog.exec();
        }
        (this->*reload)();
    });
}

void TDialogEditCustomer::edCustomerNameExit()
{
    if (IsAddMode() || edNickname->text().trimmed().isEmpty())
        edNickname->setText(edCustomerName->text().trimmed().left(kNicknameLength));
}

TRefusal TDialogEditCustomer::Validate()
{
    const QString id = edCustomerId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__CustomerIdMustBeFilled"), edCustomerId);
    if (IsAddMode() && Customer()->IsEntryExist(id))
        return Refuse(QStringLiteral("MessageError__CustomerIdAlreadyExist"), edCustomerId);

    // A typed currency the list does not offer is no currency either.
    const QString currency = THelper::GetPickKey(edCurrency).trimmed();
    if (!Offers(edCurrency, currency))
        return Refuse(QStringLiteral("MessageError__CurrencyMustBeDefined"), edCurrency);
    const QString bank = THelper::GetPickKey(edBankId).trimmed();
    const QString bankAccount = THelper::GetPickKey(edBankAccountId).trimmed();
    if (!bankAccount.isEmpty()) {
        QString accountCurrency;
        Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
            ->GetCurrency(bank, bankAccount, accountCurrency);
        if (accountCurrency.compare(currency, Qt::CaseInsensitive) != 0)
            return Refuse(QStringLiteral("MessageError__BankAccountCurrencyDoesNotMatch"), edBankAccountId);
    }
    if (THelper::GetPickKey(edPaymentTermId).trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__PaymentTermMustBeFilled"), edPaymentTermId);
    if (THelper::GetPickKey(edTax).trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__TaxMustBeFilled"), edTax);
    if (THelper::GetPickKey(edForeignTax).trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__ForeignTaxMustBeFilled"), edForeignTax);

    for (const TAccountEdit* account : {&fReceivableAccount, &fOpponentAccount, &fDiscountAccount})
        if (const TRefusal refusal = RefuseAccount(*account); refusal.Refused())
            return refusal;
    return RefuseObject();
}

// The list shows a few columns of each customer: the record itself is read again by its key.
void TDialogEditCustomer::LoadEntry()
{
    QWidget* browser = BrowserFrame;
    BrowserFrame = nullptr;
    try {
        TDialogEditEntry::LoadEntry();
    } catch (...) {
        BrowserFrame = browser;
        throw;
    }
    BrowserFrame = browser;
}

std::unique_ptr<TEntryCustomer> TDialogEditCustomer::ReadEntry(const QString& key)
{
    return Customer()->GetEntry(key);
}

void TDialogEditCustomer::SaveEntry(const TEntryCustomer& entry)
{
    TEntryCustomer customer = entry;
    customer.szWorkplaceId = UserWorkplace();
    // A bank without one of its accounts is not stored.
    if (customer.szBankAccountId.isEmpty())
        customer.szBankId.clear();
    if (IsAddMode()) {
        Customer()->AddEntry(customer);
        Remember();
    } else {
        Customer()->UpdateEntry(customer);
    }
}

void TDialogEditCustomer::NewEntry(TEntryCustomer& entry)
{
    entry.szWorkplaceId = UserWorkplace();
}

void TDialogEditCustomer::EntryLoaded(const TEntryCustomer& entry)
{
    edCustomerId->setReadOnly(true);
    PrepareControls(this, false);
    ReadOutstandingCredit(entry.szCustomerId);
}
