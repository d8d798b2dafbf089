#pragma once

#include <QString>

#include "framework/Sql.h"

namespace FixedAssetIds {
// An id the database gives, written bare: 0 when empty, and 0 too for a text that is no number,
// so that such a text finds nothing and never reaches the statement.
inline TSqlValue Bare(const QString& id)
{
    bool ok = false;
    const qint64 number = id.trimmed().toLongLong(&ok);
    return TSql::Int(ok ? number : 0);
}
}  // namespace FixedAssetIds
