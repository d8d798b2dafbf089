#pragma once

#include <QString>

#include "fixedassets/KeyedNameList.h"

// Factory key and language section of the disposal reason manager.
class TFixedAssetDisposalReasonConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetDisposalReason"); }
};

// Why an asset leaves, chosen per asset; the user chooses the id.
class TEntryFixedAssetDisposalReason : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetDisposalReason)
public:
    QString ReasonId;
    QString Reason;
    QString Notes;
};

// The record against CRV_FA_DisposalReason, in the order both writing procedures take the values.
inline const TFieldMap<TEntryFixedAssetDisposalReason> kFixedAssetDisposalReasonFields = {
    {"ReasonId", &TEntryFixedAssetDisposalReason::ReasonId},
    {"Reason", &TEntryFixedAssetDisposalReason::Reason},
    {"Notes", &TEntryFixedAssetDisposalReason::Notes},
};

// The disposal reasons, shared by all workplaces.
class IFixedAssetDisposalReason : public IKeyedNameList<TEntryFixedAssetDisposalReason>
{
};
