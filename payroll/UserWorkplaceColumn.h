#pragma once

#include <functional>

#include "framework/EntryUser.h"
#include "ui/QueryModel.h"

// A hidden column the payroll lists group by: the logged-on user's workplace (as the list's frame
// gives it) as "id ~ name" on every row; the lists show that workplace only, or the company's
// records under it.
inline TCalculatedColumn UserWorkplaceColumn(const QString& field, std::function<const TEntryUser*()> user)
{
    return {field, [user = std::move(user)](const TQuery&, int) {
                const TEntryUser* u = user();
                return u ? QStringLiteral("%1 ~ %2").arg(u->szWorkplaceId, u->szWorkplaceName_J) : QString();
            }};
}
