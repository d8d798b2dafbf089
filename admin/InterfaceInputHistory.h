#pragma once

#include <QStringList>
#include <map>

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// The factory key of the input history.
class TInputHistoryConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TInputHistory"); }
};

// A value typed into an input (component name) of a form (component name) at a workplace.
class TEntryInputHistory : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryInputHistory)
public:
    QString szWorkplaceId;
    QString szFormId;
    QString szInputId;
    QString szValue;
};

// The values typed before into an input, offered again by its pick list.
class IInputHistory : public IManager
{
public:
    virtual void AddEntry(const TEntryInputHistory& entry) = 0;
    // The values in ascending order, each in a pair's Key with an empty Value; nullptr when none.
    virtual std::unique_ptr<TPairList> GetHistory(const QString& workplaceId, const QString& formId,
                                                  const QString& inputId) = 0;
    // The histories of several inputs of a form, each as GetHistory gives it, by input id.
    virtual std::map<QString, std::unique_ptr<TPairList>> GetHistories(const QString& workplaceId,
                                                                       const QString& formId,
                                                                       const QStringList& inputIds)
    {
        std::map<QString, std::unique_ptr<TPairList>> histories;
        for (const QString& inputId : inputIds)
            histories[inputId] = GetHistory(workplaceId, formId, inputId);
        return histories;
    }
};
