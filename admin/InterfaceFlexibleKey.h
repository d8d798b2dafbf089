#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// The factory key of the document numbering and the longest fixed part of a format.
class TFlexibleKeyConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFlexibleKey"); }
    static int MaxFixedLength() { return 20; }
};

// One numbering scheme of a workplace.
class TEntryFlexibleKey : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFlexibleKey)
public:
    QString szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, szLastPrefix;
    qint64 intCounter = 0;
    qint32 intLength = 0;
    bool isReset = false;
    bool isLeadingZero = false;
    QString szDescription;
};

// Document numbering: the operations other managers call inside their own transactions.
class IFlexibleKey : public IManager
{
public:
    virtual void GenerateFlexibleKey_woc(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                                         const QDate& date) = 0;
    virtual std::unique_ptr<TEntryFlexibleKey> GetEntry(const QString& workplaceId, const QString& flexibleKeyId) = 0;
    virtual void UpdateLastKey_woc(const QString& workplaceId, const QString& flexibleKeyId, const QString& lastPrefix,
                                   qint64 counter) = 0;
};
