#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// The factory key of the document numbering and the longest fixed part of a format.
class TFlexibleKeyConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFlexibleKey"); }
    static int MaxFixedLength() { return 20; }
    // Raised when a document asks for a number of a scheme its workplace does not have.
    static QString NotFoundKey() { return QStringLiteral("Exception__FlexibleKeyNotFound"); }
};

// One numbering scheme of a workplace.
class TEntryFlexibleKey : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFlexibleKey)
public:
    QString szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, szLastPrefix;
    qint64 intCounter = 0;  // the last counter of the last prefix
    qint32 intLength = 0;   // the counter's width
    bool isReset = false;   // the counter restarts when the expanded prefix changes
    bool isLeadingZero = false;
    QString szDescription;
};

// The record against View_FlexibleKey_FlexibleKey, in the order FlexibleKey_UpdateEntry takes the
// values; FlexibleKey_AddEntry takes the same without the last prefix and the counter.
inline const TFieldMap<TEntryFlexibleKey> kFlexibleKeyFields = {
    {"szWorkplaceId", &TEntryFlexibleKey::szWorkplaceId}, {"szFlexibleKeyId", &TEntryFlexibleKey::szFlexibleKeyId},
    {"szFormat", &TEntryFlexibleKey::szFormat},           {"szPrefix", &TEntryFlexibleKey::szPrefix},
    {"szLastPrefix", &TEntryFlexibleKey::szLastPrefix},   {"intCounter", &TEntryFlexibleKey::intCounter},
    {"intLength", &TEntryFlexibleKey::intLength},         {"isReset", &TEntryFlexibleKey::isReset},
    {"isLeadingZero", &TEntryFlexibleKey::isLeadingZero}, {"szDescription", &TEntryFlexibleKey::szDescription},
};

// Document numbering. A document draws its number with GenerateFlexibleKey_woc inside its own
// save's transaction: the counter is locked until that transaction ends, so two clients never draw
// the same number, and a rolled-back document gives its number back.
class IFlexibleKey : public IManager
{
public:
    virtual void AddEntry(const TEntryFlexibleKey& entry) = 0;
    // The counter given becomes the counter of the entry's last prefix.
    virtual void UpdateEntry(const TEntryFlexibleKey& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& flexibleKeyId) = 0;
    // Stores the counter under the (expanded) prefix, which becomes the key's last prefix.
    virtual void UpdateLastKey(const QString& workplaceId, const QString& flexibleKeyId, const QString& lastPrefix,
                               qint64 counter) = 0;
    virtual void UpdateLastKey_woc(const QString& workplaceId, const QString& flexibleKeyId, const QString& lastPrefix,
                                   qint64 counter) = 0;
    // Restarts the counter of the key's last prefix: its next number has the counter 1.
    virtual void Reset(const QString& workplaceId, const QString& flexibleKeyId) = 0;
    // nullptr when the workplace has no such key.
    virtual std::unique_ptr<TEntryFlexibleKey> GetEntry(const QString& workplaceId, const QString& flexibleKeyId) = 0;
    // The next number in a transaction of its own (the manager's own, committing form of
    // IManager::GenerateFlexibleKey). Throws EAppError naming the key when the workplace has none.
    void GenerateFlexibleKey(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                             const QDate& date) override = 0;
    // The same inside the caller's transaction: the operation documents use.
    virtual void GenerateFlexibleKey_woc(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                                         const QDate& date) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& flexibleKeyId) = 0;
};
