#pragma once

#include "admin/InterfaceTips.h"

// Reads tips by workplace, class and language.
class TTips : public ITips
{
public:
    std::unique_ptr<TTipsList> FetchTips(const QString& workplaceId, const QString& classId,
                                         const QString& languageName) override;
};
