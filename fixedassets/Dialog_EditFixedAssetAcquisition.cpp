/*
 * Adds or edits one fixed-asset acquisition of the user's workplace: dates, asset, department and
 * division, book, depreciation method, currency and rate, cost and salvage value with their
 * base-currency values, useful life, and the asset and opponent accounts. The constructor builds
 * the layout, binds the fields, connects the handlers and, with a factory, fills the lists and
 * sets the defaults. The handlers chain: a currency or date change proposes a rate, the rate
 * recomputes the base values, the tangible check swaps the account lists. Useful life is edited as
 * years and months but stored in months.
 */
#include "fixedassets/Dialog_EditFixedAssetAcquisition.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "admin/InterfaceConfiguration.h"
#include "fixedassets/InterfaceDepreciationMethod.h"
#include "fixedassets/InterfaceFixedAsset.h"
#include "fixedassets/InterfaceFixedAssetCategory.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceCoa.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceDepartment.h"
#include "reference/InterfaceDivision.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
using C = TFixedAssetAcquisitionConst;

// The base-currency value shown beside an amount: four decimals, a tie to the even neighbour.
TAmount Base(TAmount amount, double rate)
{
    return amount.MultipliedHalfEven(rate);
}

// An empty text counts as digits; the caller deals with an empty id separately.
bool IsDigits(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

void SetPickItems(TPickEdit* edit, const TPairList* list)
{
    // Cleared first, so a null list leaves the pick empty instead of holding the previous items.
    edit->clear();
    if (list)
        THelper::FillPickEdit(edit, list, false);
    // The text is cleared whether or not items came, so no earlier choice stays shown.
    edit->ClearText();
}
}  // namespace

TDialogEditFixedAssetAcquisition::TDialogEditFixedAssetAcquisition(const QString& entryKey, const QString& title,
                                                                   int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditFixedAssetAcquisition"), entryKey, title, mode,
                       kFixedAssetAcquisitionFields)
{
    BuildLayout();
    // Bound in an order that lets the change handlers run first: the divisions follow the
    // department, the stored rate comes after the currency's proposal, the accounts after the
    // kind of asset.
    Bind(edAcquistionDate, &TEntryFixedAssetAcquisition::AcquisitionDate);
    Bind(edStartUsageDate, &TEntryFixedAssetAcquisition::StartUsageDate);
    Bind(edReferenceNo, &TEntryFixedAssetAcquisition::ReferenceNo);
    Bind(edAssetNo, &TEntryFixedAssetAcquisition::AssetNo);
    Bind(edAssetId, &TEntryFixedAssetAcquisition::AssetId);
    Bind(edAssetName, &TEntryFixedAssetAcquisition::AssetName);
    Bind(edDepartment_DropdownList, &TEntryFixedAssetAcquisition::DepartmentId);
    Bind(edDivision_DropdownList, &TEntryFixedAssetAcquisition::DivisionId);
    Bind(checkFiscalAsset, &TEntryFixedAssetAcquisition::IsFiscal);
    Bind(checkIsTangiable, &TEntryFixedAssetAcquisition::IsTangiable);
    Bind(edDepreciationMethod_DropdownList, &TEntryFixedAssetAcquisition::DepreciationMethodId);
    Bind(edCurrencyId_DropdownList, &TEntryFixedAssetAcquisition::CurrencyId);
    Bind(edExchangeRate_Float, &TEntryFixedAssetAcquisition::ExchangeRate);
    Bind(edAcquisitionCost, &TEntryFixedAssetAcquisition::AcquisitionCost);
    Bind(edSalvageValue, &TEntryFixedAssetAcquisition::SalvageValue);
    Bind(edFixedAssetAccountId_DropdownList, &TEntryFixedAssetAcquisition::FixedAssetAccountId);
    Bind(edFixedAssetOpponentAccountId_DropdownList, &TEntryFixedAssetAcquisition::FixedAssetOpponentAccountId);
    Bind(edNotes, &TEntryFixedAssetAcquisition::Notes);

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // The rate is kept to four decimals; the user's float format must not cut it shorter.
    edExchangeRate_Float->SetDecimalPlaces(4);
    edExchangeRateCurrent_Float->SetDecimalPlaces(4);
    // Both dates start as today.
    edAcquistionDate->SetDate(QDate::currentDate());
    edStartUsageDate->SetDate(QDate::currentDate());
    // The number is drawn at add and kept by every update: it is never typed.
    edAssetNo->setReadOnly(true);
    if (IsAddMode())
        edAssetNo->setText(FormTexts().Value(QStringLiteral("Caption__AssetNoNew")));
    // The depreciation tab is the one shown first.
    pgcDetail->setCurrentWidget(tsDepreciationDetail);
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            StartNextEntry();
    };
    // Connected only now, so the date and tab settings above run no handler; the checkbox settings
    // below do.
    ConnectHandlers();
    // Without a factory the lists, defaults and read-only marks below are all skipped, as the
    // handlers also return early without one.
    if (!Factory())
        return;
    FillLists();
    // Run directly once, since the tangible box is still unchecked and no toggle has fired: the
    // account picks get the non-tangible lists and defaults.
    checkIsTangiableChange();
    if (IsAddMode()) {
        // A new acquisition starts in the booked book, the one that gets its cash-out and journals.
        checkFiscalAsset->setChecked(BookedBookIsFiscal());
        checkIsTangiable->setChecked(true);
        // Called again directly because setChecked emits no toggle when the box is already
        // checked.
        checkIsTangiableChange();
    } else {
        // In edit mode the department, currency, book, base-currency and tangible choices can no
        // longer change.
        for (QWidget* w : QList<QWidget*>{edDepartment_DropdownList, edCurrencyId_DropdownList, checkFiscalAsset,
                                          checkUseBaseCurrencyId, checkIsTangiable})
            THelper::SetReadOnly(w, true);
    }
}

void TDialogEditFixedAssetAcquisition::BuildLayout()
{
    // The header form holds the dates, asset and department fields; the three tabs below hold
    // depreciation, accounts and notes. Tab captions are left empty here.
    auto* head = new QFormLayout;
    edAcquistionDate = NewNamed<TDateEdit>(this, "edAcquistionDate");
    edStartUsageDate = NewNamed<TDateEdit>(this, "edStartUsageDate");
    edReferenceNo = NewNamed<QLineEdit>(this, "edReferenceNo");
    edReferenceNo->setMaxLength(50);
    edAssetNo = NewNamed<QLineEdit>(this, "edAssetNo");
    edAssetId = NewNamed<TButtonEdit>(this, "edAssetId");
    edAssetName = NewNamed<QLineEdit>(this, "edAssetName");
    edAssetName->setReadOnly(true);
    edDepartment_DropdownList = NewNamed<TPickEdit>(this, "edDepartment_DropdownList");
    edDivision_DropdownList = NewNamed<TPickEdit>(this, "edDivision_DropdownList");
    checkFiscalAsset = NewNamed<QCheckBox>(this, "checkFiscalAsset");
    checkIsTangiable = NewNamed<QCheckBox>(this, "checkIsTangiable");
    for (TPickEdit* p : {edDepartment_DropdownList, edDivision_DropdownList})
        p->SetDropDownList(true);
    for (QWidget* w :
         QList<QWidget*>{edAcquistionDate, edStartUsageDate, edReferenceNo, edAssetNo, edAssetId, edAssetName,
                         edDepartment_DropdownList, edDivision_DropdownList, checkFiscalAsset, checkIsTangiable})
        AddCaptionedRow(head, w);
    BodyLayout()->addLayout(head);

    pgcDetail = NewNamed<QTabWidget>(this, "pgcDetail");
    tsDepreciationDetail = NewNamed<QWidget>(pgcDetail, "tsDepreciationDetail");
    tsAccountDetail = NewNamed<QWidget>(pgcDetail, "tsAccountDetail");
    tsNotes = NewNamed<QWidget>(pgcDetail, "tsNotes");
    pgcDetail->addTab(tsDepreciationDetail, QString());
    pgcDetail->addTab(tsAccountDetail, QString());
    pgcDetail->addTab(tsNotes, QString());

    auto* detail = new QFormLayout(tsDepreciationDetail);
    edDepreciationMethod_DropdownList = NewNamed<TPickEdit>(tsDepreciationDetail, "edDepreciationMethod_DropdownList");
    edCurrencyId_DropdownList = NewNamed<TPickEdit>(tsDepreciationDetail, "edCurrencyId_DropdownList");
    checkUseBaseCurrencyId = NewNamed<QCheckBox>(tsDepreciationDetail, "checkUseBaseCurrencyId");
    edExchangeRate_Float = NewNamed<TFloatEdit>(tsDepreciationDetail, "edExchangeRate_Float");
    edExchangeRateCurrent_Float = NewNamed<TFloatEdit>(tsDepreciationDetail, "edExchangeRateCurrent_Float");
    // The current rate and both base values are only shown: the handlers compute them.
    edExchangeRateCurrent_Float->setReadOnly(true);
    edAcquisitionCost = NewNamed<TCurrencyEdit>(tsDepreciationDetail, "edAcquisitionCost");
    edAcquisitionCostBase = NewNamed<TCurrencyEdit>(tsDepreciationDetail, "edAcquisitionCostBase");
    edSalvageValue = NewNamed<TCurrencyEdit>(tsDepreciationDetail, "edSalvageValue");
    edSalvageValueBase = NewNamed<TCurrencyEdit>(tsDepreciationDetail, "edSalvageValueBase");
    edAcquisitionCostBase->setReadOnly(true);
    edSalvageValueBase->setReadOnly(true);
    edUsefulLifeYears = NewNamed<QSpinBox>(tsDepreciationDetail, "edUsefulLifeYears");
    // Years run 1 to 99 and months 0 to 11, so a life is at least 12 months and at most 99 * 12 +
    // 11 = 1199 months.
    edUsefulLifeYears->setRange(1, 99);
    edUsefulLifeMonths = NewNamed<QSpinBox>(tsDepreciationDetail, "edUsefulLifeMonths");
    edUsefulLifeMonths->setRange(0, 11);
    for (TPickEdit* p : {edDepreciationMethod_DropdownList, edCurrencyId_DropdownList})
        p->SetDropDownList(true);
    for (QWidget* w :
         QList<QWidget*>{edDepreciationMethod_DropdownList, edCurrencyId_DropdownList, checkUseBaseCurrencyId,
                         edExchangeRate_Float, edExchangeRateCurrent_Float, edAcquisitionCost, edAcquisitionCostBase,
                         edSalvageValue, edSalvageValueBase, edUsefulLifeYears, edUsefulLifeMonths})
        AddCaptionedRow(detail, w);

    auto* accounts = new QFormLayout(tsAccountDetail);
    edFixedAssetAccountId_DropdownList = NewNamed<TPickEdit>(tsAccountDetail, "edFixedAssetAccountId_DropdownList");
    edFixedAssetOpponentAccountId_DropdownList =
        NewNamed<TPickEdit>(tsAccountDetail, "edFixedAssetOpponentAccountId_DropdownList");
    for (TPickEdit* p : {edFixedAssetAccountId_DropdownList, edFixedAssetOpponentAccountId_DropdownList}) {
        p->SetDropDownList(true);
        AddCaptionedRow(accounts, p);
    }

    auto* notes = new QFormLayout(tsNotes);
    edNotes = NewNamed<QPlainTextEdit>(tsNotes, "edNotes");
    AddCaptionedRow(notes, edNotes);
    BodyLayout()->addWidget(pgcDetail);
}

void TDialogEditFixedAssetAcquisition::ConnectHandlers()
{
    // Both dates share one exit handler, which fills an empty date with today and proposes a new
    // rate.
    OnExit(edAcquistionDate, [this] { edAcquistionDateExit(); });
    OnExit(edStartUsageDate, [this] { edAcquistionDateExit(); });
    OnExit(edAssetId, [this] { edAssetIdExit(); });
    // Cost and salvage share the recompute of their base values.
    OnExit(edAcquisitionCost, [this] { edAcquisitionCostExit(); });
    OnExit(edSalvageValue, [this] { edAcquisitionCostExit(); });
    // Each of the four change handlers runs wrapped in Attempt.
    connect(edDepartment_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { edDepartment_DropdownListChange(); }); });
    connect(edCurrencyId_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { edCurrencyId_DropdownListChange(); }); });
    connect(checkIsTangiable, &QCheckBox::toggled, this, [this] { Attempt([this] { checkIsTangiableChange(); }); });
    connect(checkUseBaseCurrencyId, &QCheckBox::toggled, this,
            [this] { Attempt([this] { checkUseBaseCurrencyIdChange(); }); });
}

IFixedAssetAcquisition* TDialogEditFixedAssetAcquisition::Acquisitions() const
{
    return Manager<IFixedAssetAcquisition>(C::ManagerClassName());
}

QString TDialogEditFixedAssetAcquisition::UserWorkplaceId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

QString TDialogEditFixedAssetAcquisition::Setting(const QString& key) const
{
    // Settings are read per workplace, with the acquisition manager's name as their owner.
    return Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->GetConfig(C::ManagerClassName(), UserWorkplaceId(), key);
}

bool TDialogEditFixedAssetAcquisition::IsBaseCurrency(const QString& currencyId) const
{
    // With no base currency known, nothing matches, so no currency gets the fixed rate of 1.
    return !fBaseCurrencyId.isEmpty() && currencyId.compare(fBaseCurrencyId, Qt::CaseInsensitive) == 0;
}

bool TDialogEditFixedAssetAcquisition::BookedBookIsFiscal() const
{
    // A missing or unparsable setting counts as false, which makes the non-fiscal book the booked
    // one.
    return TUtils::TryParseBoolean(Setting(C::UseFiscalDepreciationKey())).value_or(false);
}

bool TDialogEditFixedAssetAcquisition::IsBookedBook() const
{
    // True when the book the checkbox names is the booked one: both fiscal or both not.
    return BookedBookIsFiscal() == checkFiscalAsset->isChecked();
}

void TDialogEditFixedAssetAcquisition::FillLists()
{
    const QString wp = UserWorkplaceId();
    auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // The unit-of-measure qualifiers are only read here; SaveEntry writes them into every entry.
    fUomClassId = config->GetConfig(TFixedAssetCategoryConst::ManagerClassName(), wp,
                                    QStringLiteral("Qualifier for uom class id"));
    fUomId = config->GetConfig(TFixedAssetCategoryConst::ManagerClassName(), wp,
                               QStringLiteral("Qualifier for largest uom id"));
    fCurrencyViewFormat =
        config->GetConfig(TCommonConstants::ConfigurationOwner(), wp, TCommonConstants::CurrencyViewFormatKey());
    // Left empty without a base currency, in which case IsBaseCurrency never matches.
    fBaseCurrencyId = BaseCurrency ? BaseCurrency->szCurrencyId : QString();

    THelper::FillPickEdit(edDepartment_DropdownList,
                          Manager<IDepartment>(TDepartmentConstants::ManagerClassName())->GetEntryPairData(wp).get(),
                          false);
    THelper::FillPickEdit(
        edDepreciationMethod_DropdownList,
        Manager<IDepreciationMethod>(TDepreciationMethodConst::ManagerClassName())->GetListEntryPairData().get(),
        false);
    TPairList currencies;
    // Currencies are listed by id with empty names; a null id list leaves the pick empty.
    if (const auto ids = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetListCurrencyId())
        for (const QString& id : *ids)
            currencies.push_back(std::make_unique<TEntryPairData>(id, QString()));
    THelper::FillPickEdit(edCurrencyId_DropdownList, &currencies, false);

    auto* coa = Manager<ICoa>(TCoaConstants::ManagerClassName());
    // Row 0 holds the amortization settings used for non-tangible assets, row 1 the depreciation
    // settings for tangible ones, matching the index checkIsTangiableChange takes from the
    // tangible check.
    const QString parents[2][2] = {
        {Setting(C::ParentAmortizationAccountIdKey()), Setting(C::ParentAmortizationOpponentAccountIdKey())},
        {Setting(C::ParentDepreciationAccountIdKey()), Setting(C::ParentDepreciationOpponentAccountIdKey())}};
    const QString defaults[2][2] = {
        {Setting(C::DefaultAmortizationAccountIdKey()), Setting(C::DefaultAmortizationOpponentAccountIdKey())},
        {Setting(C::DefaultDepreciationAccountIdKey()), Setting(C::DefaultDepreciationOpponentAccountIdKey())}};
    for (int tangible = 0; tangible < 2; ++tangible) {
        fFixedAssetAccounts[tangible] = coa->GetAccountPairData(parents[tangible][0]);
        fOpponentAccounts[tangible] = coa->GetAccountPairData(parents[tangible][1]);
        const QString& asset = defaults[tangible][0];
        const QString& opponent = defaults[tangible][1];
        // An empty default gives an empty pick text without looking up an account name.
        fDefaultFixedAssetAccount[tangible] =
            asset.isEmpty() ? QString() : THelper::PickText(asset, coa->GetAccountName(asset));
        fDefaultOpponentAccount[tangible] =
            opponent.isEmpty() ? QString() : THelper::PickText(opponent, coa->GetAccountName(opponent));
    }
}

// ---- handlers

void TDialogEditFixedAssetAcquisition::checkIsTangiableChange()
{
    // 1 for a tangible asset selects the depreciation accounts, 0 the amortization ones.
    const int tangible = checkIsTangiable->isChecked() ? 1 : 0;
    SetPickItems(edFixedAssetAccountId_DropdownList, fFixedAssetAccounts[tangible].get());
    SetPickItems(edFixedAssetOpponentAccountId_DropdownList, fOpponentAccounts[tangible].get());
    // The default replaces any account picked earlier, on every change of the check.
    edFixedAssetAccountId_DropdownList->SetText(fDefaultFixedAssetAccount[tangible]);
    edFixedAssetOpponentAccountId_DropdownList->SetText(fDefaultOpponentAccount[tangible]);
}

void TDialogEditFixedAssetAcquisition::edAssetIdExit()
{
    const QString id = edAssetId->text().trimmed();
    // An empty id passes this check; it clears the name below, and Validate then refuses it.
    if (!IsDigits(id)) {
        TDialogs::Error(FormTexts().Value(QStringLiteral("MsgErr__InvalidAssetId")));
        // Back once the focus has moved on: this runs while it leaves the field.
        QTimer::singleShot(0, edAssetId, [this] { edAssetId->setFocus(); });
        return;
    }
    // An asset of another workplace is not one this workplace can acquire.
    const auto asset =
        id.isEmpty() ? nullptr : Manager<IFixedAsset>(TFixedAssetConst::ManagerClassName())->GetEntry(id);
    if (asset && asset->WorkplaceId.compare(UserWorkplaceId(), Qt::CaseInsensitive) == 0) {
        edAssetName->setText(asset->AssetName);
        // Useful life is held in months: 30 shows as 2 years and 6 months.
        edUsefulLifeYears->setValue(asset->UsefulLife / 12);
        edUsefulLifeMonths->setValue(asset->UsefulLife % 12);
    } else {
        edAssetName->clear();
        // An unknown or foreign asset resets the life to the spin boxes' minimums, 1 year and 0
        // months.
        edUsefulLifeYears->setValue(edUsefulLifeYears->minimum());
        edUsefulLifeMonths->setValue(edUsefulLifeMonths->minimum());
    }
}

void TDialogEditFixedAssetAcquisition::edDepartment_DropdownListChange()
{
    if (!Factory())
        return;
    const auto divisions = Manager<IDivision>(TDivisionConstants::ManagerClassName())
                               ->GetEntryPairData(UserWorkplaceId(), THelper::GetPickKey(edDepartment_DropdownList));
    // The divisions are rebuilt for each department change, and SetPickItems clears the division
    // shown.
    SetPickItems(edDivision_DropdownList, divisions.get());
}

void TDialogEditFixedAssetAcquisition::edCurrencyId_DropdownListChange()
{
    if (!Factory())
        return;
    const QString currencyId = edCurrencyId_DropdownList->Text().trimmed();
    // The rate can't be typed for the base currency or while the base-currency check is on.
    edExchangeRate_Float->setReadOnly(IsBaseCurrency(currencyId) || checkUseBaseCurrencyId->isChecked());
    // An unknown currency keeps the previous display format for cost and salvage.
    if (const auto currency = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetEntry(currencyId)) {
        const QString format = THelper::PrefixList(fCurrencyViewFormat, currency->szSymbol, true);
        edAcquisitionCost->SetDisplayFormat(format);
        edSalvageValue->SetDisplayFormat(format);
    }
    // Every currency change overwrites the rate with a fresh proposal, including a typed one.
    ProposeExchangeRate();
}

void TDialogEditFixedAssetAcquisition::checkUseBaseCurrencyIdChange()
{
    const bool useBase = checkUseBaseCurrencyId->isChecked();
    // Unchecking leaves the currency as it was; checking selects the base currency when one is
    // known.
    if (useBase && !fBaseCurrencyId.isEmpty())
        edCurrencyId_DropdownList->SetText(fBaseCurrencyId);
    // In edit mode the currency stays as stored.
    if (IsAddMode())
        edCurrencyId_DropdownList->SetReadOnly(useBase);
    edExchangeRate_Float->setReadOnly(useBase || IsBaseCurrency(edCurrencyId_DropdownList->Text()));
    // The base values are recomputed with whatever rate the editor now holds.
    edAcquisitionCostExit();
}

void TDialogEditFixedAssetAcquisition::edAcquistionDateExit()
{
    for (TDateEdit* d : {edAcquistionDate, edStartUsageDate})
        if (d->IsEmpty())
            d->SetDate(QDate::currentDate());
    // The proposal depends on the acquisition date, so leaving either date recomputes it.
    ProposeExchangeRate();
}

// The base currency is worth 1; a currency without a rate on the day gets 0, never the rate the
// previous currency had, so that the save refuses it.
void TDialogEditFixedAssetAcquisition::ProposeExchangeRate()
{
    if (!Factory())
        return;
    const QString currencyId = edCurrencyId_DropdownList->Text().trimmed();
    // Without a currency the rate and base values are left untouched.
    if (currencyId.isEmpty())
        return;
    double rate = 0;
    if (IsBaseCurrency(currencyId)) {
        rate = 1;
    } else if (const auto found = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())
                                      ->GetEntryExchangeRate(UserWorkplaceId(), currencyId, fBaseCurrencyId,
                                                             edAcquistionDate->Date())) {
        // The proposal is the mid rate: selling 1.30 and buying 1.20 give 1.25.
        rate = (found->decSellingRate + found->decBuyingRate) / 2;
    }
    edExchangeRate_Float->SetValue(rate);
    // Both editors get the proposal; only the first is bound to the stored rate.
    edExchangeRateCurrent_Float->SetValue(rate);
    edAcquisitionCostExit();
}

void TDialogEditFixedAssetAcquisition::edAcquisitionCostExit()
{
    // Both base values use the editor's rate, typed or proposed: a cost of 1000 at 1.25 shows 1250
    // in base.
    const double rate = edExchangeRate_Float->Value();
    edAcquisitionCostBase->SetValue(Base(edAcquisitionCost->Value(), rate));
    edSalvageValueBase->SetValue(Base(edSalvageValue->Value(), rate));
}

// ---- checks and saving

TRefusal TDialogEditFixedAssetAcquisition::Validate()
{
    // The checks run in this order and the first failure is refused with the focus on its control.
    if (edAssetId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__AssetIdMustBeFilled"), edAssetId);
    // An empty name means the id matched no asset of this workplace, so the error points back to
    // the id.
    if (edAssetName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__AssetIdDoesNotExist"), edAssetId);
    if (THelper::GetPickKey(edDepartment_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__DepartmentMustBeDefined"), edDepartment_DropdownList);
    if (THelper::GetPickKey(edDivision_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__DivisionMustBeDefined"), edDivision_DropdownList);
    if (THelper::GetPickKey(edDepreciationMethod_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__DepreciationMethodMustBeDefined"), edDepreciationMethod_DropdownList);
    if (edCurrencyId_DropdownList->Text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CurrencyMustBeDefined"), edCurrencyId_DropdownList);
    // A rate or cost below zero would pay a negative cash-out and depreciate backwards.
    if (!(TEntryFixedAssetAcquisition::RoundedRate(edExchangeRate_Float->Value()) > 0))
        return Refuse(QStringLiteral("MsgErr__InvalidExchangeRateRangeValue"), edExchangeRate_Float);
    if (!(edAcquisitionCost->Value() > TAmount()))
        return Refuse(QStringLiteral("MsgErr__InvalidAcquisitionCostRangeValue"), edAcquisitionCost);
    // Salvage may be 0 or equal to the cost, but not below 0 or above the cost.
    if (edSalvageValue->Value() < TAmount() || edSalvageValue->Value() > edAcquisitionCost->Value())
        return Refuse(QStringLiteral("MsgErr__InvalidSalvageValueRangeValue"), edSalvageValue);
    // The accounts are required only in the booked book; an acquisition of the other book saves
    // without them.
    if (IsBookedBook()) {
        if (THelper::GetPickKey(edFixedAssetAccountId_DropdownList).isEmpty())
            return Refuse(QStringLiteral("MsgErr__FixedAssetAccountIdMustBeDefined"),
                          edFixedAssetAccountId_DropdownList);
        const QString opponent = THelper::GetPickKey(edFixedAssetOpponentAccountId_DropdownList);
        if (opponent.isEmpty())
            return Refuse(QStringLiteral("MsgErr__FixedAssetOpponentAccountIdMustBeDefined"),
                          edFixedAssetOpponentAccountId_DropdownList);
        const QString accountCurrency = Manager<ICoa>(TCoaConstants::ManagerClassName())->GetCurrencyId(opponent);
        // The opponent account must carry the acquisition's currency, compared without regard to
        // case.
        if (accountCurrency.compare(edCurrencyId_DropdownList->Text().trimmed(), Qt::CaseInsensitive) != 0)
            return Refuse(QStringLiteral("MsgErr__FixedAssetOpponentAccountCurrencyDoesNotMatch"),
                          edFixedAssetOpponentAccountId_DropdownList);
    }
    return Accepted();
}

void TDialogEditFixedAssetAcquisition::LoadEntry()
{
    // The record is read by its id, not from the list's row: the list may be older than the row.
    QWidget* list = std::exchange(BrowserFrame, nullptr);
    // The guard restores the frame on every exit, including an exception thrown by the base's
    // load.
    const auto restore = qScopeGuard([&] { BrowserFrame = list; });
    TDialogEditEntry::LoadEntry();
}

std::unique_ptr<TEntryFixedAssetAcquisition> TDialogEditFixedAssetAcquisition::ReadEntry(const QString& key)
{
    auto entry = Acquisitions()->GetEntry(key);
    // Another workplace's acquisition is not this list's.
    if (entry && entry->WorkplaceId.compare(UserWorkplaceId(), Qt::CaseInsensitive) != 0)
        return nullptr;
    return entry;
}

void TDialogEditFixedAssetAcquisition::EntryLoaded(const TEntryFixedAssetAcquisition& entry)
{
    // Signals are blocked so that setting the check runs no handler that would replace the loaded
    // currency or rate.
    checkUseBaseCurrencyId->blockSignals(true);
    checkUseBaseCurrencyId->setChecked(IsBaseCurrency(entry.CurrencyId));
    checkUseBaseCurrencyId->blockSignals(false);
    // The stored rate goes into both editors; the base values are then recomputed from it.
    edExchangeRate_Float->SetValue(entry.ExchangeRate);
    edExchangeRateCurrent_Float->SetValue(entry.ExchangeRate);
    edExchangeRate_Float->setReadOnly(IsBaseCurrency(entry.CurrencyId));
    // The stored months split back into years and months: 30 gives 2 and 6.
    edUsefulLifeYears->setValue(entry.UsefulLife / 12);
    edUsefulLifeMonths->setValue(entry.UsefulLife % 12);
    edAcquisitionCostExit();
    // Once the manager reports a last depreciation date, only the notes stay editable.
    if (Acquisitions()->GetDepreciationDateLast().isValid())
        MakeAllButNotesReadOnly();
}

void TDialogEditFixedAssetAcquisition::MakeAllButNotesReadOnly()
{
    for (QWidget* w :
         QList<QWidget*>{edAcquistionDate, edStartUsageDate, edReferenceNo, edAssetNo, edAssetId,
                         edDepartment_DropdownList, edDivision_DropdownList, checkFiscalAsset, checkIsTangiable,
                         checkUseBaseCurrencyId, edDepreciationMethod_DropdownList, edCurrencyId_DropdownList,
                         edExchangeRate_Float, edAcquisitionCost, edSalvageValue, edUsefulLifeYears, edUsefulLifeMonths,
                         edFixedAssetAccountId_DropdownList, edFixedAssetOpponentAccountId_DropdownList})
        THelper::SetReadOnly(w, true);
    PrepareControls(this, false);
    // The notes tab is brought forward, as its field is the only one left to edit.
    pgcDetail->setCurrentWidget(tsNotes);
    edNotes->setFocus();
}

void TDialogEditFixedAssetAcquisition::SaveEntry(const TEntryFixedAssetAcquisition& entry)
{
    TEntryFixedAssetAcquisition e = entry;
    e.WorkplaceId = UserWorkplaceId();
    // The currency is saved as the pick's trimmed text, since the list holds bare ids.
    e.CurrencyId = edCurrencyId_DropdownList->Text().trimmed();
    // Years and months fold back into months: 2 years and 6 months save as 30.
    e.UsefulLife = edUsefulLifeYears->value() * 12 + edUsefulLifeMonths->value();
    e.UomClassId = fUomClassId;
    e.UomId = fUomId;
    if (IsAddMode()) {
        // The picks, rates, life and base-currency choice are kept for StartNextEntry to restore
        // after the add.
        fKept = {edDepartment_DropdownList->Text(),
                 edDivision_DropdownList->Text(),
                 edDepreciationMethod_DropdownList->Text(),
                 edCurrencyId_DropdownList->Text(),
                 edFixedAssetAccountId_DropdownList->Text(),
                 edFixedAssetOpponentAccountId_DropdownList->Text(),
                 edExchangeRate_Float->Value(),
                 edExchangeRateCurrent_Float->Value(),
                 edUsefulLifeYears->value(),
                 edUsefulLifeMonths->value(),
                 checkUseBaseCurrencyId->isChecked()};
        // An add always sends an empty acquisition id.
        e.AcquisitionId.clear();
        Acquisitions()->AddEntry(e);
    } else {
        // An update always uses the dialog's key, whatever id the entry holds.
        e.AcquisitionId = EntryKey;
        Acquisitions()->UpdateEntry(e);
    }
}

// The next acquisition starts where the last one left off.
void TDialogEditFixedAssetAcquisition::StartNextEntry()
{
    // The asset number returns to the new-number caption, as it is drawn only at the add.
    edAssetNo->setText(FormTexts().Value(QStringLiteral("Caption__AssetNoNew")));
    edDepartment_DropdownList->SetText(fKept.department);
    edDivision_DropdownList->SetText(fKept.division);
    edDepreciationMethod_DropdownList->SetText(fKept.method);
    edCurrencyId_DropdownList->SetText(fKept.currency);
    edExchangeRate_Float->SetValue(fKept.rate);
    edExchangeRateCurrent_Float->SetValue(fKept.currentRate);
    edUsefulLifeYears->setValue(fKept.years);
    edUsefulLifeMonths->setValue(fKept.months);
    edFixedAssetAccountId_DropdownList->SetText(fKept.fixedAssetAccount);
    edFixedAssetOpponentAccountId_DropdownList->SetText(fKept.opponentAccount);
    // The base values are recomputed from the restored rate, and the focus goes to the asset id
    // for the next acquisition.
    edAcquisitionCostExit();
    edAssetId->setFocus();
}
