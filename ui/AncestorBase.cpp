#include "ui/AncestorBase.h"

#include <QObject>

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceUser.h"
#include "framework/DataModule.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "inventory/InterfaceStock.h"
#include "ledger/InterfaceLedger.h"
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
    LoadAccessRights(AccessRights, name, CurrentUser(), UserManager);
    if (const TEntryUser* user = CurrentUser(); user && ConfigurationManager)
        ReadSettings(*user);
}

int TAncestorBase::DecimalPlaces(const QString& value, const QString& key)
{
    // A stored value that is no integer falls back to the catalogue's default, so that a wrong
    // setting cannot keep every window from opening.
    const QString owner = TCommonConstants::ConfigurationOwner();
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
        FinancialYear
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
    };
    for (const auto& [owner, key] : TWindowOpen::DeclaredSettings())
        keys.append({owner, key});
    const QStringList values = *TWindowOpen::Kept<QStringList>(QStringLiteral("settings\n") + user.szWorkplaceId, [&] {
        return std::make_shared<const QStringList>(ConfigurationManager->GetConfigs(user.szWorkplaceId, keys));
    });
    TWindowOpen::Keep(TWindowOpen::FinancialYearKey(user.szWorkplaceId),
                      std::make_shared<const QString>(values[FinancialYear]));
    // Every setting read here is there for a window's own read of it too.
    for (qsizetype i = 0; i < keys.size(); ++i)
        TWindowOpen::Keep(TWindowOpen::SettingKey(user.szWorkplaceId, keys[i].szObjectId, keys[i].szConfigId),
                          std::make_shared<const QString>(values.value(i)));
    auto places = [&](int i) { return DecimalPlaces(values[i], keys[i].szConfigId); };

    // No currency has an empty id: without the setting there is nothing to read.
    const auto currency =
        values[BaseCurrencyId].isEmpty()
            ? nullptr
            : TWindowOpen::Kept<TEntryCurrency>(QStringLiteral("currency\n") + values[BaseCurrencyId], [&] {
                  return std::shared_ptr<const TEntryCurrency>(
                      CurrencyManager ? CurrencyManager->GetEntry(values[BaseCurrencyId]) : nullptr);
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
