#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the disposal receiver manager.
class TFixedAssetDisposalReceiverConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetDisposalReceiver"); }
};

// Who takes a disposed asset, kept per workplace. The database gives the id (an integer as text,
// empty for a new receiver); names may repeat.
class TEntryFixedAssetDisposalReceiver : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetDisposalReceiver)
public:
    QString ReceiverName;
    QString ReceiverId;
    QString WorkplaceId;
    QString Notes;
};

// The record against CRV_FA_DisposalReceiver, in the order the add procedure takes the values;
// the update procedure takes the id, the name and the notes.
inline const TFieldMap<TEntryFixedAssetDisposalReceiver> kFixedAssetDisposalReceiverFields = {
    {"ReceiverName", &TEntryFixedAssetDisposalReceiver::ReceiverName},
    {"Notes", &TEntryFixedAssetDisposalReceiver::Notes},
    {"WorkplaceId", &TEntryFixedAssetDisposalReceiver::WorkplaceId},
    {"ReceiverId", &TEntryFixedAssetDisposalReceiver::ReceiverId, TFieldUse::Read},
};

// The disposal receivers of the workplaces. Each write is its own transaction; an id that is no
// number finds nothing.
class IFixedAssetDisposalReceiver : public IManager
{
public:
    virtual std::unique_ptr<TEntryFixedAssetDisposalReceiver> GetEntry(const QString& receiverId) = 0;
    // Id and name of the workplace's receivers, by id; nullptr when it has none.
    virtual std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId) = 0;
    // The database gives the id; the record does not learn it.
    virtual void AddEntry(const TEntryFixedAssetDisposalReceiver& entry) = 0;
    // Name and notes; the receiver stays in its workplace.
    virtual void UpdateEntry(const TEntryFixedAssetDisposalReceiver& entry) = 0;
    virtual void DeleteEntry(const QString& receiverId) = 0;
};
