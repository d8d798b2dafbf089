#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, configuration owner and language section of the disposal manager, with the keys of
// its settings and messages.
class TFixedAssetDisposalConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetDisposal"); }
    static QString CashAccountIdKey() { return QStringLiteral("Disposal - account id - cash"); }
    static QString RevenueObjectIdKey() { return QStringLiteral("Disposal - object id - revenue"); }
    static QString AnnotationKey() { return QStringLiteral("Disposal - annotation"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Disposal - flexible key id"); }
    static QString AllowOlderDataKey()
    {
        return QStringLiteral("Allow to view the data that older than current fiscal year");
    }
    static QString AssetAcquisitionEntryDoesNotExistKey()
    {
        return QStringLiteral("Exception__AssetAcquisitionEntryDoesNotExist");
    }
    static QString ReferenceDocumentHasClosedKey() { return QStringLiteral("Exception__ReferenceDocumentHasClosed"); }
    static QString ReferenceDocumentNeverBeenApprovedKey()
    {
        return QStringLiteral("Exception__ReferenceDocumentNeverBeenApproved");
    }

    // Messages of this system's own checks, in the manager's section.
    // "%s": the asset number of an acquisition another disposal has disposed of.
    static QString AssetAlreadyDisposedKey() { return QStringLiteral("Exception__AssetAlreadyDisposed"); }
    // "%s": the asset number of an item whose disposal value is below zero.
    static QString NegativeDisposalValueKey() { return QStringLiteral("Exception__NegativeDisposalValue"); }
    static QString EntryDoesNotExistKey() { return QStringLiteral("Exception__EntryDoesNotExist"); }
    static QString ReferenceCannotChangeKey() { return QStringLiteral("Exception__ReferenceDocumentCannotChange"); }
};

// One disposed asset: its value received and, while posted, the acquisition's figures in the base
// currency (never stored but the book value) and the transaction id of its cash-in.
class TEntryFixedAssetDisposalItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetDisposalItem)
public:
    TAmount DisposalValue;
    QString DisposalId;
    QString ConditionId;
    QString ReasonId;
    QString AcquisitionId;
    QString ReasonName;
    QString ConditionName;
    TAmount BookValue;
    QString AssetNo;
    QString AssetName;
    TAmount AccumulatedDepreciationCost;
    TAmount AcquisitionCost;
    QString FixedAssetAccountId;
    bool IsTangiable = false;
    QString CashInReferenceId;
};

// Against FixedAsset_AssetDisposalItem. The item procedure takes the two ids bare, the reason,
// the condition, the book value, the disposal value and the cash-in's transaction id; the manager
// writes them.
inline const TFieldMap<TEntryFixedAssetDisposalItem> kFixedAssetDisposalItemFields = {
    {"AcquisitionId", &TEntryFixedAssetDisposalItem::AcquisitionId},
    {"ReasonId", &TEntryFixedAssetDisposalItem::ReasonId},
    {"ConditionId", &TEntryFixedAssetDisposalItem::ConditionId},
    {"DisposalValue", &TEntryFixedAssetDisposalItem::DisposalValue},
    {"DisposalId", &TEntryFixedAssetDisposalItem::DisposalId, TFieldUse::Read},
    {"AssetNo", &TEntryFixedAssetDisposalItem::AssetNo, TFieldUse::Read},
    {"AssetName", &TEntryFixedAssetDisposalItem::AssetName, TFieldUse::Read},
    {"ReasonName", &TEntryFixedAssetDisposalItem::ReasonName, TFieldUse::Read},
    {"ConditionName", &TEntryFixedAssetDisposalItem::ConditionName, TFieldUse::Read},
    {"BookValue", &TEntryFixedAssetDisposalItem::BookValue, TFieldUse::Read},
    {"CashInReferenceId", &TEntryFixedAssetDisposalItem::CashInReferenceId, TFieldUse::Read},
};

// The assets of one approved disposal request leaving the workplace on a date. The document base's
// own fields stay unused.
class TEntryFixedAssetDisposal : public TEntryDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetDisposal)
public:
    TAmount DisposalValueTotal;
    QString DepartmentId;
    QString DisposedBy;
    QString DocumentId;
    QString DivisionId;
    QString DisposalMethodId;
    QString WorkplaceName;
    QString DisposalId;
    QString WorkplaceId;
    QString Notes;
    QString DepartmentName;
    QString DisposalMethodName;
    QString DivisionName;
    QString ReceiverId;
    QDate DisposedDate;
    TEntryList<TEntryFixedAssetDisposalItem> Items;
    QString ReferenceId;
    QString ReceiverName;
};

// Against FixedAsset_AssetDisposal; the Write members in the order the adding procedure takes
// them (the updating one takes the id in the number's place). The receiver goes bare, 0 for none;
// the manager writes it.
inline const TFieldMap<TEntryFixedAssetDisposal> kFixedAssetDisposalFields = {
    {"DocumentId", &TEntryFixedAssetDisposal::DocumentId},
    {"DisposedDate", &TEntryFixedAssetDisposal::DisposedDate},
    {"DisposedBy", &TEntryFixedAssetDisposal::DisposedBy},
    {"ReferenceId", &TEntryFixedAssetDisposal::ReferenceId},
    {"WorkplaceId", &TEntryFixedAssetDisposal::WorkplaceId},
    {"DepartmentId", &TEntryFixedAssetDisposal::DepartmentId},
    {"DivisionId", &TEntryFixedAssetDisposal::DivisionId},
    {"DisposalMethodId", &TEntryFixedAssetDisposal::DisposalMethodId},
    {"ReceiverId", &TEntryFixedAssetDisposal::ReceiverId},
    {"DisposalValueTotal", &TEntryFixedAssetDisposal::DisposalValueTotal},
    {"Notes", &TEntryFixedAssetDisposal::Notes},
    {"DisposalId", &TEntryFixedAssetDisposal::DisposalId, TFieldUse::Read},
    {"WorkplaceName", &TEntryFixedAssetDisposal::WorkplaceName, TFieldUse::Read},
    {"DepartmentName", &TEntryFixedAssetDisposal::DepartmentName, TFieldUse::Read},
    {"DivisionName", &TEntryFixedAssetDisposal::DivisionName, TFieldUse::Read},
    {"DisposalMethodName", &TEntryFixedAssetDisposal::DisposalMethodName, TFieldUse::Read},
    {"ReceiverName", &TEntryFixedAssetDisposal::ReceiverName, TFieldUse::Read},
};

// The disposals. Adding one numbers it, books one cleared cash-in per asset (cash type
// "FixedAssetDisposal", id "FDIS" + acquisition id, base currency at rate 1) that takes in the
// value and clears cost, accumulated depreciation and the gain or loss, marks every acquisition
// disposed and closes its request; updating books the items anew, deleting undoes everything and
// reopens the request. Each commits once or leaves nothing.
class IFixedAssetDisposal : public IManager
{
public:
    // 1-2: reading; nullptr when no disposal has the id.
    virtual std::unique_ptr<TEntryFixedAssetDisposal> GetEntry(const QString& disposalId) = 0;
    // True when a disposal of the workplace carries the request's document number.
    virtual bool IsReferenceExist(const QString& workplaceId, const QString& documentNo) = 0;
    // 3-5: writing. AddEntry gives the record its DocumentId, DisposalId and total, and every item
    // its posted figures and CashInReferenceId; UpdateEntry the same but the number.
    virtual void AddEntry(TEntryFixedAssetDisposal& entry) = 0;
    virtual void UpdateEntry(TEntryFixedAssetDisposal& entry) = 0;
    // Only a disposal of the workplace; nothing when there is none.
    virtual void DeleteEntry(const QString& workplaceId, const QString& disposalId) = 0;
    // 6: the disposed-asset report's rows.
    virtual void PrepareDataBrowserReport(TQuery& dataset, const TBrowseFilter& filter) = 0;
};
