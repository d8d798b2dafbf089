#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "framework/NameValueList.h"

// Refusals of the database server in words a user understands: the field that is too long and its
// limit, the record that exists already, what still uses a record, the field that must be filled.
// Refusals our own routines raise on purpose (SQLSTATE 45000) and errors it does not know keep the
// server's text. Texts come from the language section SectionName(), with English built in.
class TDbErrorMessages
{
public:
    static QString SectionName() { return QStringLiteral("TDbErrorMessages"); }
    // Message keys ("MessageError__TooLong" ...) and readable names keyed by table or column name
    // ("CRV_SYS_User=users"); a missing key uses the built-in text or the naming rule.
    static void SetTexts(const TNameValueList& texts);

    // Runs a one-column query and returns its values; empty when it fails.
    using TLookup = std::function<QStringList(const QString& sql)>;
    // The text for a server error. statement is the one that failed: its table or routine tells
    // which column or parameter a limit belongs to; lookup reads the limit from information_schema.
    static QString Message(unsigned code, const QString& sqlState, const QString& raw, const QString& statement,
                           const TLookup& lookup);

    // The refusal for a value the server cut to fit (its note "Data truncated for column 'x'"): the
    // too-long message when x is a text column or parameter; empty for other types (a number
    // rounded to its decimals, a date that lost its time), where the cut is no loss of what was typed.
    static QString CutTextMessage(const QString& raw, const QString& statement, const TLookup& lookup);

    // "szPhoneNumber_1", "p_szPhoneNumber_1", "pFormId" -> "Phone number 1", "Form id": the
    // parameter mark and the type prefix go and the words are split. A name in the texts wins.
    static QString FieldName(const QString& identifier);
    // "CRV_SYS_User" -> the name in the texts ("users"), else the split name ("user").
    static QString TableName(const QString& table);
};
