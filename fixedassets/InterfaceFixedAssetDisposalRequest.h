#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, configuration owner and language section of the disposal request manager, its
// settings, status texts and message keys.
class TFixedAssetDisposalRequestConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetDisposalRequest"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id"); }
    static QString AllowOlderDataKey()
    {
        return QStringLiteral("Allow to view the data that older than current fiscal year");
    }
    static QString StatusApproved() { return QStringLiteral("1 ~ APPROVED"); }
    static QString StatusDisposedClosed() { return QStringLiteral("2 ~ DISPOSED & CLOSED"); }
    static QString StatusWaitForApproved() { return QStringLiteral("0 ~ WAIT FOR APPROVED"); }
    static QString EntryDoesNotExistKey() { return QStringLiteral("Exception__EntryDoesNotExist"); }
    static QString ReferedByDisposalDocumentKey() { return QStringLiteral("Exception__ReferedByDisposalDocument"); }

    // Messages of this system's own checks, in the manager's section.
    static QString AlreadyApprovedKey() { return QStringLiteral("Exception__RequestAlreadyApproved"); }
};

// One asset of a request. BookValue is never stored: the view gives the acquisition's book value
// in the base currency, the figure a disposal books.
class TEntryFixedAssetDisposalRequestItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetDisposalRequestItem)
public:
    QString RequestId;
    QString AcquisitionId;
    QString ReasonId;
    QString Reason;
    QString Condition;
    QString AssetName;
    QString AssetNo;
    QString ConditionId;
    TAmount BookValue;
};

// Against FixedAsset_AssetDisposalRequestItem. The item procedure takes the request id and the
// acquisition id bare, then the reason and the condition; the manager writes them.
inline const TFieldMap<TEntryFixedAssetDisposalRequestItem> kFixedAssetDisposalRequestItemFields = {
    {"AcquisitionId", &TEntryFixedAssetDisposalRequestItem::AcquisitionId},
    {"ReasonId", &TEntryFixedAssetDisposalRequestItem::ReasonId},
    {"ConditionId", &TEntryFixedAssetDisposalRequestItem::ConditionId},
    {"RequestId", &TEntryFixedAssetDisposalRequestItem::RequestId, TFieldUse::Read},
    {"AssetNo", &TEntryFixedAssetDisposalRequestItem::AssetNo, TFieldUse::Read},
    {"AssetName", &TEntryFixedAssetDisposalRequestItem::AssetName, TFieldUse::Read},
    {"Reason", &TEntryFixedAssetDisposalRequestItem::Reason, TFieldUse::Read},
    {"Condition", &TEntryFixedAssetDisposalRequestItem::Condition, TFieldUse::Read},
    {"BookValue", &TEntryFixedAssetDisposalRequestItem::BookValue, TFieldUse::Read},
};

// A department's request to dispose of assets. It waits until approved (ApprovedDate set) and is
// closed while a disposal carries it out; the state reads closed first, then approved.
class TEntryFixedAssetDisposalRequest : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetDisposalRequest)
public:
    QString WorkplaceName;
    QString DepartmentId;
    QString RequestedBy;
    QString DisposalMethodId;
    QString DivisionId;
    QString RequestId;
    QString Notes;
    QString DepartmentName;
    QString WorkplaceId;
    QString DocumentNo;
    QString DivisionName;
    QDate RequestedDate;
    QDate ApprovedDate;
    QString ApprovedBy;
    QString DisposalMethod;
    TEntryList<TEntryFixedAssetDisposalRequestItem> Items;
    bool IsClosed = false;

    // One of the three status texts of TFixedAssetDisposalRequestConst.
    QString Status() const
    {
        if (IsClosed)
            return TFixedAssetDisposalRequestConst::StatusDisposedClosed();
        return ApprovedDate.isValid() ? TFixedAssetDisposalRequestConst::StatusApproved()
                                      : TFixedAssetDisposalRequestConst::StatusWaitForApproved();
    }
};

// Against FixedAsset_AssetDisposalRequest; the Write members in the order the adding procedure
// takes them (the updating one takes the id first and no number).
inline const TFieldMap<TEntryFixedAssetDisposalRequest> kFixedAssetDisposalRequestFields = {
    {"DocumentNo", &TEntryFixedAssetDisposalRequest::DocumentNo},
    {"RequestedDate", &TEntryFixedAssetDisposalRequest::RequestedDate},
    {"RequestedBy", &TEntryFixedAssetDisposalRequest::RequestedBy},
    {"WorkplaceId", &TEntryFixedAssetDisposalRequest::WorkplaceId},
    {"DepartmentId", &TEntryFixedAssetDisposalRequest::DepartmentId},
    {"DivisionId", &TEntryFixedAssetDisposalRequest::DivisionId},
    {"DisposalMethodId", &TEntryFixedAssetDisposalRequest::DisposalMethodId},
    {"Notes", &TEntryFixedAssetDisposalRequest::Notes},
    {"RequestId", &TEntryFixedAssetDisposalRequest::RequestId, TFieldUse::Read},
    {"IsClosed", &TEntryFixedAssetDisposalRequest::IsClosed, TFieldUse::Read},
    {"ApprovedDate", &TEntryFixedAssetDisposalRequest::ApprovedDate, TFieldUse::Read},
    {"ApprovedBy", &TEntryFixedAssetDisposalRequest::ApprovedBy, TFieldUse::Read},
    {"WorkplaceName", &TEntryFixedAssetDisposalRequest::WorkplaceName, TFieldUse::Read},
    {"DepartmentName", &TEntryFixedAssetDisposalRequest::DepartmentName, TFieldUse::Read},
    {"DivisionName", &TEntryFixedAssetDisposalRequest::DivisionName, TFieldUse::Read},
    {"DisposalMethod", &TEntryFixedAssetDisposalRequest::DisposalMethod, TFieldUse::Read},
};

// The disposal requests. Only a waiting request is approved, changed or deleted; a request a
// disposal carries out is closed and refuses every change, its approval included. The committing
// operations commit once or leave nothing; the readers give nullptr when nothing is found.
class IFixedAssetDisposalRequest : public IManager
{
public:
    // 1-5: reading, by id or by the document number within a workplace.
    virtual std::unique_ptr<TEntryFixedAssetDisposalRequest> GetEntry(const QString& requestId) = 0;
    virtual std::unique_ptr<TEntryFixedAssetDisposalRequest> GetEntryByDocumentId(const QString& workplaceId,
                                                                                  const QString& documentNo) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& documentNo) = 0;
    virtual bool IsApproved(const QString& workplaceId, const QString& documentNo) = 0;
    virtual bool IsClosed(const QString& workplaceId, const QString& documentNo) = 0;
    // 6-8: AddEntry gives the record its DocumentNo and RequestId.
    virtual void AddEntry(TEntryFixedAssetDisposalRequest& entry) = 0;
    virtual void UpdateEntry(const TEntryFixedAssetDisposalRequest& entry) = 0;
    virtual void DeleteEntry(const QString& requestId) = 0;
    // 9-10: the approval (the server's date and the approver) and its cancellation.
    virtual void Approve(const QString& requestId, const QString& approvedBy) = 0;
    virtual void CancelApproval(const QString& requestId) = 0;
    // 11-12: the disposal's closing and reopening, inside the caller's transaction.
    virtual void Close_woc(const QString& workplaceId, const QString& documentNo) = 0;
    virtual void Disclose_woc(const QString& workplaceId, const QString& documentNo) = 0;
    // 13: locks the request to the end of the caller's transaction before its state is read, so
    // that a disposal and a cancellation of the approval follow one another; false when there is
    // no such request.
    virtual bool LockEntry_woc(const QString& workplaceId, const QString& documentNo) = 0;
};
