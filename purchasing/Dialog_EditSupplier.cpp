#include "purchasing/Dialog_EditSupplier.h"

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
#include "purchasing/InterfacePayable.h"
#include "reference/Dialog_EditCurrency.h"
#include "reference/Dialog_EditPaymentTerm.h"
#include "reference/Dialog_EditShippingMethod.h"
#include "reference/Dialog_EditTax.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfacePaymentTerm.h"
#include "reference/InterfaceShippingMethod.h"
#include "reference/InterfaceTax.h"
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

ISupplier* Supplier()
{
    return TAncestorBase::Manager<ISupplier>(TSupplierConstants::ManagerClassName());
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

TDialogEditSupplier::TDialogEditSupplier(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditSupplier"), entryKey, title, mode, kSupplierFields)
{
    BuildHeader();
    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    BuildProfile();
    tsProfileDetail = NewNamed<QWidget>(PageControl, "tsProfileDetail");
    memoNote = NewNamed<QPlainTextEdit>(tsProfileDetail, "memoNote");
    (new QVBoxLayout(tsProfileDetail))->addWidget(memoNote);
    BuildBuyingDetail();
    BuildAccountDefinition();
    for (QWidget* page : {tsProfile, tsProfileDetail, tsBuyingDetail, tsAccountDefinition})
        PageControl->addTab(page, QString());
    BodyLayout()->addWidget(PageControl);
    BindFields();

    fPayableAccount = {edPayableAccountId, edPayableAccountName, QString(), QStringLiteral("PayableAccount")};
    fOpponentAccount = {edOpponentAccountId, edOpponentAccountName, QString(), QStringLiteral("OpponentAccount")};
    fDiscountAccount = {edDiscountAccountId, edDiscountAccountName, QString(), QStringLiteral("DiscountAccount")};
    // The names follow every change of the ids, so that validation never reads a stale name.
    for (TAccountEdit* account : {&fPayableAccount, &fOpponentAccount, &fDiscountAccount}) {
        connect(account->id, &QLineEdit::textChanged, this, [this, account] { ShowAccountName(*account); });
        connect(account->id, &QLineEdit::editingFinished, this, [this, account] { AccountIdExit(*account); });
    }
    connect(edPayableObjectId, &QLineEdit::textChanged, this, [this] { ShowObjectName(); });
    connect(edPayableObjectId, &QLineEdit::editingFinished, this, [this] { edPayableObjectIdExit(); });
    connect(edSupplierName, &QLineEdit::editingFinished, this, [this] { edSupplierNameExit(); });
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

void TDialogEditSupplier::BuildHeader()
{
    auto* head = new QFormLayout;
    edSupplierId = NewNamed<QLineEdit>(this, "edSupplierId");
    edSupplierId->setReadOnly(true);
    edSupplierName = NewNamed<QLineEdit>(this, "edSupplierName");
    edSupplierName->setMaxLength(100);
    edNickname = NewNamed<QLineEdit>(this, "edNickname");
    edNickname->setMaxLength(kNicknameLength);
    checkActiveStatus = NewNamed<QCheckBox>(this, "checkActiveStatus");
    for (QWidget* w : QList<QWidget*>{edSupplierId, edSupplierName, edNickname, checkActiveStatus})
        AddCaptionedRow(head, w);
    BodyLayout()->addLayout(head);
}

void TDialogEditSupplier::BuildProfile()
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

void TDialogEditSupplier::BuildBuyingDetail()
{
    tsBuyingDetail = NewNamed<QWidget>(PageControl, "tsBuyingDetail");
    QWidget* p = tsBuyingDetail;
    edCreditLimit = NewNamed<TCurrencyEdit>(p, "edCreditLimit");
    edCreditOutstanding = NewNamed<TCurrencyEdit>(p, "edCreditOutstanding");
    edCreditAvailable = NewNamed<TCurrencyEdit>(p, "edCreditAvailable");
    edCurrency = NewPick(p, "edCurrency", false);
    lblAddNewCurrencyId_Link = NewLink(p, "lblAddNewCurrencyId_Link", [this] {
        OpenAddDialog<TDialogEditCurrency>(lblAddNewCurrencyId_Link, "DialogEditCurrency__TitleAdd",
                                           &TDialogEditSupplier::FillCurrencies);
    });
    edPaymentTermId = NewPick(p, "edPaymentTermId", false);
    lblAddPaymentTermId = NewLink(p, "lblAddPaymentTermId", [this] {
        OpenAddDialog<TDialogEditPaymentTerm>(lblAddPaymentTermId, "DialogEditPaymentTerm__TitleAdd",
                                              &TDialogEditSupplier::FillPaymentTerms);
    });
    edDue = NewNamed<QLineEdit>(p, "edDue");
    edDiscount_Float = NewNamed<TFloatEdit>(p, "edDiscount_Float");
    edDiscountDays = NewNamed<QLineEdit>(p, "edDiscountDays");
    edBankId = NewPick(p, "edBankId", true);
    lblAddBankId = NewLink(p, "lblAddBankId", [this] {
        OpenAddDialog<TDialogEditBank>(lblAddBankId, "DialogEditBank__TitleAdd", &TDialogEditSupplier::FillBanks);
    });
    edBankAccountId = NewPick(p, "edBankAccountId", true);
    lblAddBankAccountId = NewLink(p, "lblAddBankAccountId", [this] {
        OpenAddDialog<TDialogEditBankAccount>(lblAddBankAccountId, "DialogEditBankAccount__TitleAdd",
                                              &TDialogEditSupplier::FillBankAccounts);
    });
    edTaxIdNumber = NewNamed<QLineEdit>(p, "edTaxIdNumber");
    edTaxIdNumber->setMaxLength(50);
    edTax = NewPick(p, "edTax", false);
    edForeignTax = NewPick(p, "edForeignTax", false);
    lblAddTax = NewLink(p, "lblAddTax", [this] {
        OpenAddDialog<TDialogEditTax>(lblAddTax, "DialogEditTax__TitleAdd", &TDialogEditSupplier::FillTaxes);
    });
    checkIsUsedSupplierTaxId = NewNamed<QCheckBox>(p, "checkIsUsedSupplierTaxId");
    edShippingMethod = NewPick(p, "edShippingMethod", true);
    lblAddShippingMethod = NewLink(p, "lblAddShippingMethod", [this] {
        OpenAddDialog<TDialogEditShippingMethod>(lblAddShippingMethod, "DialogEditShippingMethod__TitleAdd",
                                                 &TDialogEditSupplier::FillShippingMethods);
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
    AddCaptionedRow(form, checkIsUsedSupplierTaxId);
    AddCaptionedRow(form, edShippingMethod);
    form->addRow(QString(), lblAddShippingMethod);
}

void TDialogEditSupplier::BuildAccountDefinition()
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
    edPayableAccountId = id("edPayableAccountId", 30);
    edPayableAccountName = name("edPayableAccountName");
    edOpponentAccountId = id("edOpponentAccountId", 30);
    edOpponentAccountName = name("edOpponentAccountName");
    edPayableJournalAnnotation = NewNamed<QLineEdit>(p, "edPayableJournalAnnotation");
    edPayableJournalAnnotation->setMaxLength(255);
    edDiscountAccountId = id("edDiscountAccountId", 30);
    edDiscountAccountName = name("edDiscountAccountName");
    edDiscountAnnotation = NewNamed<QLineEdit>(p, "edDiscountAnnotation");
    edDiscountAnnotation->setMaxLength(255);
    edPayableObjectId = id("edPayableObjectId", 25);
    edPayableObjectName = name("edPayableObjectName");
    auto* form = new QFormLayout(p);
    for (QWidget* w :
         QList<QWidget*>{edPayableAccountId, edPayableAccountName, edOpponentAccountId, edOpponentAccountName,
                         edPayableJournalAnnotation, edDiscountAccountId, edDiscountAccountName, edDiscountAnnotation,
                         edPayableObjectId, edPayableObjectName})
        AddCaptionedRow(form, w);
}

// The bank before its account: choosing the bank fills the account list the account is picked from.
void TDialogEditSupplier::BindFields()
{
    Bind(edSupplierId, &TEntrySupplier::szSupplierId);
    Bind(edSupplierName, &TEntrySupplier::szSupplierName);
    Bind(edNickname, &TEntrySupplier::szNickname);
    Bind(checkActiveStatus, &TEntrySupplier::isActive);
    Bind(edBuilding_1, &TEntrySupplier::szBuilding_1);
    Bind(edBuilding_2, &TEntrySupplier::szBuilding_2);
    Bind(edStreet_1, &TEntrySupplier::szStreet_1);
    Bind(edStreet_2, &TEntrySupplier::szStreet_2);
    Bind(edCityId, &TEntrySupplier::szCityId);
    Bind(edPostalCode, &TEntrySupplier::szPostalCode);
    Bind(edStateId, &TEntrySupplier::szStateId);
    Bind(edCountryId, &TEntrySupplier::szCountryId);
    Bind(edPhoneNumber_1, &TEntrySupplier::szPhoneNumber_1);
    Bind(edPhoneNumber_2, &TEntrySupplier::szPhoneNumber_2);
    Bind(edFaxNumber_1, &TEntrySupplier::szFaxNumber_1);
    Bind(edFaxNumber_2, &TEntrySupplier::szFaxNumber_2);
    Bind(edEmail, &TEntrySupplier::szEmail);
    Bind(edURL, &TEntrySupplier::szUrl);
    Bind(edSalutation, &TEntrySupplier::szSalutationId);
    Bind(edContactPerson, &TEntrySupplier::szContactPerson);
    Bind(memoNote, &TEntrySupplier::szNote);
    Bind(edCreditLimit, &TEntrySupplier::decCreditLimit);
    Bind(edCurrency, &TEntrySupplier::szCurrencyId);
    Bind(edPaymentTermId, &TEntrySupplier::szPaymentTermId);
    Bind(edBankId, &TEntrySupplier::szBankId);
    Bind(edBankAccountId, &TEntrySupplier::szBankAccountId);
    Bind(edTaxIdNumber, &TEntrySupplier::szTaxIdNumber);
    Bind(edTax, &TEntrySupplier::szTaxId);
    Bind(edForeignTax, &TEntrySupplier::szForeignTaxId);
    Bind(checkIsUsedSupplierTaxId, &TEntrySupplier::isUsedSupplierTaxId);
    Bind(edShippingMethod, &TEntrySupplier::szShippingMethodId);
    Bind(edPayableAccountId, &TEntrySupplier::szAccountId);
    Bind(edOpponentAccountId, &TEntrySupplier::szOpponentAccountId);
    Bind(edPayableJournalAnnotation, &TEntrySupplier::szJournalAnnotation);
    Bind(edDiscountAccountId, &TEntrySupplier::szDiscountAccountId);
    Bind(edDiscountAnnotation, &TEntrySupplier::szDiscountAnnotation);
    Bind(edPayableObjectId, &TEntrySupplier::szObjectId);
}

QString TDialogEditSupplier::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

void TDialogEditSupplier::ReadDefaults()
{
    const QString owner = TSupplierConstants::ManagerClassName();
    const QStringList values =
        Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->GetConfigs(UserWorkplace(),
                         {{TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheObjectKey()},
                          {owner, TSupplierConstants::DefaultPayableAccountKey()},
                          {owner, TSupplierConstants::DefaultPayableOpponentAccountKey()},
                          {owner, TSupplierConstants::DefaultPayableJournalAnnotationKey()},
                          {owner, TSupplierConstants::DefaultPayablePaymentDiscountAccountKey()},
                          {owner, TSupplierConstants::DefaultPayablePaymentDiscountAnnotationKey()}});
    fDefaultObjectId = values.value(0).trimmed();
    fPayableAccount.defaultId = values.value(1).trimmed();
    fOpponentAccount.defaultId = values.value(2).trimmed();
    fDefaultJournalAnnotation = values.value(3);
    fDiscountAccount.defaultId = values.value(4).trimmed();
    fDefaultDiscountAnnotation = values.value(5);
}

void TDialogEditSupplier::SetDefaults()
{
    edSupplierId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    checkActiveStatus->setChecked(true);
    checkIsUsedSupplierTaxId->setChecked(true);
    for (const TAccountEdit* account : {&fPayableAccount, &fOpponentAccount, &fDiscountAccount})
        account->id->setText(account->defaultId);
    edPayableJournalAnnotation->setText(fDefaultJournalAnnotation);
    edDiscountAnnotation->setText(fDefaultDiscountAnnotation);
    edPayableObjectId->setText(fDefaultObjectId);
}

void TDialogEditSupplier::Remember()
{
    TRemembered r;
    for (const TPickEdit* pick : {edCurrency, edShippingMethod, edPaymentTermId, edBankId, edTax, edForeignTax})
        r.picks << pick->Text();
    r.active = checkActiveStatus->isChecked();
    r.usedTaxId = checkIsUsedSupplierTaxId->isChecked();
    for (const QLineEdit* id : {edPayableAccountId, edOpponentAccountId, edDiscountAccountId, edPayableObjectId})
        r.accounts << id->text();
    r.journalAnnotation = edPayableJournalAnnotation->text();
    r.discountAnnotation = edDiscountAnnotation->text();
    fRemembered = r;
}

// After an add: a run of similar suppliers needs only the name and the address.
void TDialogEditSupplier::Restore()
{
    if (!fRemembered)
        return;
    const TRemembered& r = *fRemembered;
    int i = 0;
    for (TPickEdit* pick : {edCurrency, edShippingMethod, edPaymentTermId, edBankId, edTax, edForeignTax})
        pick->SetText(r.picks.value(i++));
    checkActiveStatus->setChecked(r.active);
    checkIsUsedSupplierTaxId->setChecked(r.usedTaxId);
    i = 0;
    for (QLineEdit* id : {edPayableAccountId, edOpponentAccountId, edDiscountAccountId, edPayableObjectId})
        id->setText(r.accounts.value(i++));
    edPayableJournalAnnotation->setText(r.journalAnnotation);
    edDiscountAnnotation->setText(r.discountAnnotation);
    edSupplierId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    ReadOutstandingCredit(QString());
    edSupplierName->setFocus();
}

void TDialogEditSupplier::FillCurrencies()
{
    const auto pairs = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetEntryPairData();
    THelper::FillPickEdit(edCurrency, pairs.get(), false);
}

void TDialogEditSupplier::FillPaymentTerms()
{
    const auto pairs =
        Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edPaymentTermId, pairs.get(), false);
}

void TDialogEditSupplier::FillBanks()
{
    const auto pairs = Manager<IBank>(TBankConstants::ManagerClassName())->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edBankId, pairs.get(), true);
}

void TDialogEditSupplier::FillBankAccounts()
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

void TDialogEditSupplier::FillTaxes()
{
    const auto pairs = Manager<ITax>(TTaxConstants::ManagerClassName())->GetPairEntries();
    THelper::FillPickEdit(edTax, pairs.get(), false);
    THelper::FillPickEdit(edForeignTax, pairs.get(), false);
}

void TDialogEditSupplier::FillShippingMethods()
{
    const auto pairs =
        Manager<IShippingMethod>(TShippingMethodConstants::ManagerClassName())->GetPairEntries(UserWorkplace());
    THelper::FillPickEdit(edShippingMethod, pairs.get(), true);
}

void TDialogEditSupplier::edPaymentTermIdChange()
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

void TDialogEditSupplier::edBankIdChange()
{
    if (Factory())
        FillBankAccounts();
}

void TDialogEditSupplier::ShowAccountName(const TAccountEdit& account)
{
    if (Factory())
        account.name->setText(Coa()->GetAccountName(account.id->text().trimmed()));
}

void TDialogEditSupplier::AccountIdExit(const TAccountEdit& account)
{
    if (account.id->text().trimmed().isEmpty())
        account.id->setText(account.defaultId);
}

TRefusal TDialogEditSupplier::RefuseAccount(const TAccountEdit& account)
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

void TDialogEditSupplier::ShowObjectName()
{
    if (Factory())
        edPayableObjectName->setText(Coo()->GetObjectName(UserWorkplace(), edPayableObjectId->text().trimmed()));
}

void TDialogEditSupplier::edPayableObjectIdExit()
{
    if (edPayableObjectId->text().trimmed().isEmpty())
        edPayableObjectId->setText(fDefaultObjectId);
}

TRefusal TDialogEditSupplier::RefuseObject()
{
    const QString id = edPayableObjectId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__PayableObjectIdMustBeFilled"), edPayableObjectId);
    if (edPayableObjectName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__PayableObjectIdDoesNotExist"), edPayableObjectId);
    if (Coo()->IsHasChild(UserWorkplace(), id))
        return Refuse(QStringLiteral("MessageError__PayableObjectIsAParent"), edPayableObjectId);
    if (!Coo()->IsActive(UserWorkplace(), id))
        return Refuse(QStringLiteral("MessageError__PayableObjectIsNotActive"), edPayableObjectId);
    return Accepted();
}

// Purchasing's payables may not be part of the program: then both figures stay empty.
void TDialogEditSupplier::ReadOutstandingCredit(const QString& supplierId)
{
    fOutstanding.reset();
    if (TManagerRegistry::Find(TPayableConstants::ManagerClassName()))
        fOutstanding = supplierId.isEmpty()
                           ? TAmount()
                           : Manager<IPayable>(TPayableConstants::ManagerClassName())->GetOutstandingCredit(supplierId);
    edCreditLimitExit();
}

void TDialogEditSupplier::edCreditLimitExit()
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

void TDialogEditSupplier::edCreditAvailableChange()
{
    QPalette palette = edCreditAvailable->palette();
    palette.setColor(QPalette::Text, !edCreditAvailable->IsEmpty() && edCreditAvailable->Value() < TAmount()
                                         ? QColor(Qt::red)
                                         : this->palette().color(QPalette::WindowText));
    edCreditAvailable->setPalette(palette);
}

template <typename TDialog>
void TDialogEditSupplier::OpenAddDialog(TLinkLabel* link, const char* titleKey, void (TDialogEditSupplier::*reload)())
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

void TDialogEditSupplier::edSupplierNameExit()
{
    if (IsAddMode() || edNickname->text().trimmed().isEmpty())
        edNickname->setText(edSupplierName->text().trimmed().left(kNicknameLength));
}

TRefusal TDialogEditSupplier::Validate()
{
    const QString id = edSupplierId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__SupplierIdMustBeFilled"), edSupplierId);
    if (IsAddMode() && Supplier()->IsEntryExist(UserWorkplace(), id))
        return Refuse(QStringLiteral("MessageError__SupplierIdAlreadyExist"), edSupplierId);
    if (edSupplierName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__SupplierNameMustBeFilled"), edSupplierName);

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

    for (const TAccountEdit* account : {&fPayableAccount, &fOpponentAccount, &fDiscountAccount})
        if (const TRefusal refusal = RefuseAccount(*account); refusal.Refused())
            return refusal;
    return RefuseObject();
}

// The list shows a few columns of each supplier: the record itself is read again by its key.
void TDialogEditSupplier::LoadEntry()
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

std::unique_ptr<TEntrySupplier> TDialogEditSupplier::ReadEntry(const QString& key)
{
    return Supplier()->GetEntry(UserWorkplace(), key);
}

void TDialogEditSupplier::SaveEntry(const TEntrySupplier& entry)
{
    TEntrySupplier supplier = entry;
    supplier.szWorkplaceId = UserWorkplace();
    // A bank without one of its accounts is not stored.
    if (supplier.szBankAccountId.isEmpty())
        supplier.szBankId.clear();
    if (IsAddMode()) {
        Supplier()->AddEntry(supplier);
        Remember();
    } else {
        Supplier()->UpdateEntry(supplier);
    }
}

void TDialogEditSupplier::NewEntry(TEntrySupplier& entry)
{
    entry.szWorkplaceId = UserWorkplace();
}

void TDialogEditSupplier::EntryLoaded(const TEntrySupplier& entry)
{
    edSupplierId->setReadOnly(true);
    PrepareControls(this, false);
    ReadOutstandingCredit(entry.szSupplierId);
}
