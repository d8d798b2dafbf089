#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key and the status ids the document dialogs compare against.
class TDocumentStatusConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDocumentStatus"); }
    static QString StatusQueue() { return QStringLiteral("Queue"); }        // status of a new document
    static QString StatusClosed() { return QStringLiteral("Closed"); }      // a closed document: read only
    static QString StatusCanceled() { return QStringLiteral("Canceled"); }  // a canceled document: read only
};

// The statuses a document can have, offered in the document lists' pick lists.
class IDocumentStatus : public IManager
{
public:
    // The status ids as pairs with an empty value, in the table's order; nullptr when there are none.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
};
