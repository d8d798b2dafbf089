/*
 * Implements IInputHistory: it adds one typed value per call and reads past values for one input,
 * or for several at once keyed by the requested ids.
 */
#pragma once

#include "admin/InterfaceInputHistory.h"

// Keeps and reads the input history.
class TInputHistory : public IInputHistory
{
public:
    void AddEntry(const TEntryInputHistory& entry) override;
    std::unique_ptr<TPairList> GetHistory(const QString& workplaceId, const QString& formId,
                                          const QString& inputId) override;
    std::map<QString, std::unique_ptr<TPairList>> GetHistories(const QString& workplaceId, const QString& formId,
                                                               const QStringList& inputIds) override;
};
