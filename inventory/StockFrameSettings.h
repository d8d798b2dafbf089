#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"

// The stock frames' settings: truth values that are none fall back to the catalogue's default, and
// the good stock types of a comma list.
namespace StockFrameSettings {

inline bool Boolean(IConfiguration* configuration, const QString& owner, const QString& key, const QString& value)
{
    if (const std::optional<bool> flag = TUtils::TryParseBoolean(value.trimmed()))
        return *flag;
    return TUtils::TryParseBoolean(configuration->GetConfigDefaultValue(owner, key).trimmed()).value_or(false);
}

inline QStringList StockTypes(const QString& commaList)
{
    QStringList types;
    for (const QString& part : commaList.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            types << part.trimmed();
    return types;
}

}  // namespace StockFrameSettings
