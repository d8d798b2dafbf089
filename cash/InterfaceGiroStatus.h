#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Whether the giro of a cash document has been cleared. Only a CLEARED document moves cash
// balance layers and books a journal.
class TGiroStatusConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TGiroStatus"); }
    static QString Cleared() { return QStringLiteral("CLEARED"); }
    static QString Pending() { return QStringLiteral("PENDING"); }
    static QString Rejected() { return QStringLiteral("REJECTED"); }
    // Statuses are stored as they were given: "Cleared" is CLEARED. Every caller tests through here.
    static bool IsStatus(const QString& status, const QString& constant)
    {
        return status.trimmed().compare(constant, Qt::CaseInsensitive) == 0;
    }
    static bool IsCleared(const QString& status) { return IsStatus(status, Cleared()); }
    static bool IsPending(const QString& status) { return IsStatus(status, Pending()); }
    static bool IsRejected(const QString& status) { return IsStatus(status, Rejected()); }
};

// The giro statuses offered in pick lists.
class IGiroStatus : public IManager
{
public:
    // One pair per status, the id as key and an empty value, by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
};
