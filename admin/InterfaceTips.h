#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// The factory key of the tips and the two classes of tips shown around the log-on.
class TTipsConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TTips"); }
    static QString BeforeLogonClassId() { return QStringLiteral("BeforeLogon"); }
    static QString AfterLogonClassId() { return QStringLiteral("AfterLogon"); }
};

// The text of a tip in one language (the language name of the [Language] section).
class TEntryTipsMessage : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryTipsMessage)
public:
    qint64 intTipsId = 0;
    QString szLanguageId;
    QString szMessage;
};

// One tip of a tip class, with its texts; copies take copies of the texts.
class TEntryTips : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryTips)
public:
    TEntryTips() = default;
    TEntryTips(const TEntryTips& other) : TEntryNonDocument(other) { *this = other; }
    TEntryTips& operator=(const TEntryTips& other)
    {
        if (this == &other)
            return *this;
        TEntryNonDocument::operator=(other);
        intTipsId = other.intTipsId;
        szClassId = other.szClassId;
        szWorkplaceId = other.szWorkplaceId;
        Messages.clear();
        for (const auto& m : other.Messages)
            Messages.push_back(std::make_unique<TEntryTipsMessage>(*m));
        return *this;
    }

    qint64 intTipsId = 0;
    QString szClassId;
    QString szWorkplaceId;
    TEntryList<TEntryTipsMessage> Messages;
};

using TTipsList = TEntryList<TEntryTips>;

// Reads the tips kept in the database.
class ITips : public IManager
{
public:
    // The tips of the workplace (of one class when classId is not empty) with their texts in the
    // language; nullptr when there is none.
    virtual std::unique_ptr<TTipsList> FetchTips(const QString& workplaceId, const QString& classId,
                                                 const QString& languageName) = 0;
};
