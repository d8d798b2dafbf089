#pragma once

#include <QString>

#include "fixedassets/KeyedNameList.h"

// Factory key and language section of the asset condition manager.
class TFixedAssetConditionConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetCondition"); }
};

// The state an asset is in when it leaves, chosen per asset; the user chooses the id.
class TEntryFixedAssetCondition : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetCondition)
public:
    QString ConditionId;
    QString Condition;
    QString Notes;
};

// The record against CRV_FA_Condition, in the order both writing procedures take the values.
inline const TFieldMap<TEntryFixedAssetCondition> kFixedAssetConditionFields = {
    {"ConditionId", &TEntryFixedAssetCondition::ConditionId},
    {"Condition", &TEntryFixedAssetCondition::Condition},
    {"Notes", &TEntryFixedAssetCondition::Notes},
};

// The asset conditions, shared by all workplaces.
class IFixedAssetCondition : public IKeyedNameList<TEntryFixedAssetCondition>
{
};
