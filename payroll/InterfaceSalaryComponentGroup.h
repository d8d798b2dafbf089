#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the salary component group manager.
class TSalaryComponentGroupConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TSalaryComponentGroup"); }
};

// A group of salary components, ordered by its view sequencer; company-wide.
class TEntrySalaryComponentGroup : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntrySalaryComponentGroup)
public:
    QString szComponentGroupId;
    QString szBrief;
    qint32 intViewSequencer = 0;
};

// Against View_SalaryComponentGroup_SalaryComponentGroup, in the order of the writing procedures.
inline const TFieldMap<TEntrySalaryComponentGroup> kSalaryComponentGroupFields = {
    {"szComponentGroupId", &TEntrySalaryComponentGroup::szComponentGroupId},
    {"szBrief", &TEntrySalaryComponentGroup::szBrief},
    {"intViewSequencer", &TEntrySalaryComponentGroup::intViewSequencer},
};

// The salary component groups. Each write is its own transaction; a missing row gives nullptr.
class ISalaryComponentGroup : public IManager
{
public:
    virtual void AddEntry(const TEntrySalaryComponentGroup& entry) = 0;
    virtual void UpdateEntry(const TEntrySalaryComponentGroup& entry) = 0;
    virtual void DeleteEntry(const QString& componentGroupId) = 0;
    virtual std::unique_ptr<TEntrySalaryComponentGroup> GetEntry(const QString& componentGroupId) = 0;
    // The group ids (values empty), by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetPairDataEntries() = 0;
    virtual bool IsEntryExist(const QString& componentGroupId) = 0;
};
