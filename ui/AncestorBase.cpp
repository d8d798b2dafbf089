#include "ui/AncestorBase.h"

#include <QObject>

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceUser.h"
#include "framework/DataModule.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "inventory/InterfaceStock.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "ui/Dialogs.h"
#include "ui/WindowOpen.h"

namespace {
std::function<void(const QString&)>& StatusNameWriter()
{
    static std::function<void(const QString&)> writer;
    return writer;
}

TAncestorBase::TLookupOpener& LookupOpener()
{
    static TAncestorBase::TLookupOpener opener;
    return opener;
}

void LoadAccessRights(TNameValueList& list, const QString& formId, const TEntryUser* user, IUser* users)
{
    if (!user || !users)
        return;
    // Every window and frame takes its own form's rights from one read of all the user's rights,
    // kept for the session.
    using TRights = TGroupAccessRightList;
    const auto rights = TWindowOpen::Kept<TRights>(QStringLiteral("rights\n") + user->szUserId, [&] {
        return std::shared_ptr<const TRights>(users->GetFormAccessRights(user->szUserId, QString()));
    });
    if (!rights)
        return;
    for (const auto& right : *rights)
        // The server compares form ids without regard to case.
        if (right->szFormId.compare(formId, Qt::CaseInsensitive) == 0)
            list.Add(right->szFormId + right->szAccessRightId, right->szAccessRightName);
}

// Every currency in one read: the ids and each one's symbol are kept for the windows that list
// them; the one asked for comes back (nullptr when there is none).
std::shared_ptr<const TEntryCurrency> KeepCurrencies(ICurrency& currencies, const QString& currencyId)
{
    const auto all = currencies.GetEntries();
    if (!all)
        return nullptr;
    std::shared_ptr<const TEntryCurrency> found;
    auto ids = std::make_shared<QStringList>();
    for (const auto& entry : *all) {
        if (!entry)
            continue;
        *ids << entry->szCurrencyId;
        TWindowOpen::Keep(TWindowOpen::CurrencySymbolKey(entry->szCurrencyId),
                          std::make_shared<const QString>(entry->szSymbol));
        // The server compares ids without regard to case.
        if (entry->szCurrencyId.compare(currencyId, Qt::CaseInsensitive) == 0)
            found = std::make_shared<const TEntryCurrency>(*entry);
    }
    TWindowOpen::Keep(TWindowOpen::CurrencyIdsKey(), std::shared_ptr<const QStringList>(std::move(ids)));
    return found;
}
}  // namespace

IFactoryObject* TAncestorBase::Factory()
{
    TdmApp* dm = TdmApp::Instance();
    return dm ? dm->Factory.get() : nullptr;
}

const TEntryUser* TAncestorBase::CurrentUser()
{
    TdmApp* dm = TdmApp::Instance();
    return dm ? dm->CurrentUser.get() : nullptr;
}

void TAncestorBase::CreateBase(const QString& name)
{
    fName = name;
    if (IFactoryObject* factory = Factory()) {
        UserManager = factory->Get<IUser>(TUserConstants::ManagerClassName());
        ConfigurationManager = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        CurrencyManager = factory->Get<ICurrency>(TCurrencyConstants::ManagerClassName());
    }
    if (TdmApp* dm = TdmApp::Instance())
        fTexts = dm->SectionTexts(name);
    // The settings first: their read brings the stamp the session's facts are kept under, and
    // every fact kept must have been read under it.
    if (const TEntryUser* user = CurrentUser(); user && ConfigurationManager) {
        TWindowOpen::CheckStamp([this] { return ConfigurationManager->GetSessionFactsStamp(); });
        ReadSettings(*user);
    }
    LoadAccessRights(AccessRights, name, CurrentUser(), UserManager);
}

int TAncestorBase::DecimalPlaces(const QString& value, const QString& owner, const QString& key)
{
    // A stored value that is no integer falls back to the catalogue's default, so that a wrong
    // setting cannot keep every window from opening.
    bool ok = false;
    const int places = value.trimmed().toInt(&ok);
    if (ok)
        return places;
    const int fallback = ConfigurationManager->GetConfigDefaultValue(owner, key).trimmed().toInt(&ok);
    return ok ? fallback : TEntryFormatNumber().intCurrencyDecimalPlaces;
}

void TAncestorBase::ReadSettings(const TEntryUser& user)
{
    // Every setting in one statement: over a slow link each statement costs a round trip.
    const QString common = TCommonConstants::ConfigurationOwner();
    enum {
        BaseCurrencyId,
        GridFormat,
        GridPlaces,
        CurrencyFormat,
        CurrencyPlaces,
        FloatFormat,
        FloatPlaces,
        GoodStock,
        FinancialYear,
        RateFormat,
        RatePlaces
    };
    QList<TConfigKey> keys = {
        {TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey()},
        {common, TCommonConstants::CurrencyViewFormatForGridKey()},
        {common, TCommonConstants::CurrencyDecimalPlacesForGridKey()},
        {common, TCommonConstants::CurrencyViewFormatKey()},
        {common, TCommonConstants::CurrencyDecimalPlacesKey()},
        {common, TCommonConstants::FloatViewFormatKey()},
        {common, TCommonConstants::FloatDecimalPlacesKey()},
        {TStockConstants::ManagerClassName(), TStockConstants::GoodStockTypeIdKey()},
        {TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
        {TCurrencyConstants::ManagerClassName(), TCurrencyConstants::ExchangeRateDisplayFormatKey()},
        {TCurrencyConstants::ManagerClassName(), TCurrencyConstants::ExchangeRateDecimalPlacesKey()},
    };
    for (const auto& [owner, key] : TWindowOpen::DeclaredSettings())
        keys.append({owner, key});
    const QStringList values = *TWindowOpen::Kept<QStringList>(QStringLiteral("settings\n") + user.szWorkplaceId, [&] {
        std::optional<quint64> stamp;
        auto read =
            std::make_shared<const QStringList>(ConfigurationManager->GetConfigs(user.szWorkplaceId, keys, stamp));
        TWindowOpen::AdoptStamp(stamp);
        return read;
    });
    TWindowOpen::Keep(TWindowOpen::FinancialYearKey(user.szWorkplaceId),
                      std::make_shared<const QString>(values[FinancialYear]));
    // Every setting read here is there for a window's own read of it too.
    for (qsizetype i = 0; i < keys.size(); ++i)
        TWindowOpen::Keep(TWindowOpen::SettingKey(user.szWorkplaceId, keys[i].szObjectId, keys[i].szConfigId),
                          std::make_shared<const QString>(values.value(i)));
    auto places = [&](int i) { return DecimalPlaces(values[i], keys[i].szObjectId, keys[i].szConfigId); };

    // No currency has an empty id: without the setting there is nothing to read. The base
    // currency comes with the others, in one statement: the document windows' currency list and
    // symbols are kept from it.
    const auto currency =
        values[BaseCurrencyId].isEmpty()
            ? nullptr
            : TWindowOpen::Kept<TEntryCurrency>(QStringLiteral("currency\n") + values[BaseCurrencyId], [&] {
                  return CurrencyManager ? KeepCurrencies(*CurrencyManager, values[BaseCurrencyId]) : nullptr;
              });
    BaseCurrency = currency ? std::make_unique<TEntryCurrency>(*currency) : nullptr;

    FormatNumber.szGridCurrencyFormat = values[GridFormat];
    FormatNumber.intGridCurrencyDecimalPlaces = places(GridPlaces);
    const QString symbol = BaseCurrency ? BaseCurrency->szSymbol : QString();
    // Without a base currency symbol the format stays as stored rather than gaining a leading blank.
    FormatNumber.szCurrencyFormat =
        symbol.isEmpty() ? values[CurrencyFormat] : THelper::PrefixList(values[CurrencyFormat], symbol, true);
    FormatNumber.intCurrencyDecimalPlaces = places(CurrencyPlaces);
    FormatNumber.szFloatFormat = values[FloatFormat];
    FormatNumber.intFloatDecimalPlaces = places(FloatPlaces);
    // The one rate format: the exchange-rate editors' setting, for rates wherever they are shown.
    if (!values[RateFormat].trimmed().isEmpty())
        FormatNumber.szRateFormat = values[RateFormat];
    FormatNumber.intRateDecimalPlaces = places(RatePlaces);

    QStringList goodTypes;
    TUtils::Split(goodTypes, values[GoodStock], {QLatin1Char(',')});
    LookupGoodStockTypes = TSql::TextList(goodTypes);
    fHasFormats = true;
}

void TAncestorBase::RecordAction(const QObject* component)
{
    if (const TEntryUser* user = CurrentUser(); user && UserManager)
        UserManager->RecordAction(user->szUserId, fName, component->objectName());
}

void TAncestorBase::CheckAccess(const QObject* component)
{
    const QString key = fName + component->objectName();
    if (AccessRights.Contains(key) && !AccessRights.Value(key).isEmpty())
        return;
    if (AccessViolationText.isEmpty())
        AccessViolationText = AccessViolationFallback();
    throw EAppError(AccessViolationText);
}

void TAncestorBase::RecordAndCheck(const QObject* component)
{
    RecordAction(component);
    CheckAccess(component);
}

bool TAncestorBase::Guard(const QObject* component, const std::function<void()>& action)
{
    return Attempt([&] {
        RecordAndCheck(component);
        action();
    });
}

bool TAncestorBase::Attempt(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const EAbort&) {
    } catch (const EAppError& e) {
        TDialogs::Error(e.Message());
    }
    return false;
}

void TAncestorBase::AddBaseTexts(const QString& section)
{
    if (TdmApp* dm = TdmApp::Instance())
        fTexts.AddMissing(dm->SectionTexts(section));
}

void TAncestorBase::SetStatusNameWriter(std::function<void(const QString&)> writer)
{
    StatusNameWriter() = std::move(writer);
}

void TAncestorBase::ShowStatusName(const QString& name)
{
    if (StatusNameWriter())
        StatusNameWriter()(name);
}

void TAncestorBase::SetLookupOpener(TLookupOpener opener)
{
    LookupOpener() = std::move(opener);
}

void TAncestorBase::RunLookupOpener(QWidget* window, QObject* control)
{
    if (LookupOpener())
        LookupOpener()(window, *this, control);
}
