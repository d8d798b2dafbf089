#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// The factory key of the rights catalogue.
class TAccessRightConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TAccessRight"); }
};

// A right that can be granted: a guarded component (access right id) of a window or frame (form id).
class TEntryAccessRight : public TEntry
{
    CRV_ENTRY_CLASS(TEntryAccessRight)
public:
    QString szFormId;
    QString szAccessRightId;
    QString szAccessRightName;
};

using TAccessRightList = TEntryList<TEntryAccessRight>;

// Reads the catalogue of rights; the program never writes it.
class IAccessRight : public IManager
{
public:
    virtual std::unique_ptr<TEntryAccessRight> GetEntry(const QString& formId, const QString& accessRightId) = 0;
    // nullptr when the form has no right.
    virtual std::unique_ptr<TAccessRightList> GetEntries(const QString& formId) = 0;
    // nullptr when the catalogue is empty.
    virtual std::unique_ptr<QStringList> GetFormIds() = 0;
};
