#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "framework/Sql.h"

// The columns a list query filters on; names written by the manager, never by a window.
struct TFilterColumns
{
    QString workplace = {};  // = the chosen workplace
    QString date = {};       // within the date range
    QString year = {};       // = the year
    QString kind = {};       // = the kind of record (a cash type, say)
    QString status = {};     // one of the statuses
    QString party = {};      // = the party (supplier, customer, employee)
};

// What a document list filters on besides the keyword, the workplace and the dates. A list states
// it in its TBrowserShape as values; the manager names the columns (TFilterColumns).
struct TDocumentFilter
{
    QStringList statuses = {};  // only documents in one of these statuses; empty lists all
    QString kind = {};          // only this kind of document; empty lists all
    QString partyId = {};       // only this party's documents; empty lists all
};

// What a list frame asks its manager for: the keyword as typed and the filters as values. The
// manager turns them into literals and conditions; no SQL text crosses from a window to a manager.
class TBrowseFilter
{
public:
    TBrowseFilter& SetKeyword(const QString& typed)
    {
        fKeyword = typed.trimmed();
        return *this;
    }
    // An empty id filters nothing.
    TBrowseFilter& SetWorkplace(const QString& workplaceId)
    {
        fWorkplaceId = workplaceId;
        return *this;
    }
    // An invalid date leaves that end open.
    TBrowseFilter& SetDateRange(const QDate& from, const QDate& to)
    {
        fDateFrom = from;
        fDateTo = to;
        return *this;
    }
    // 0 filters nothing.
    TBrowseFilter& SetYear(int year)
    {
        fYear = year;
        return *this;
    }
    // An empty kind filters nothing.
    TBrowseFilter& SetKind(const QString& kind)
    {
        fKind = kind;
        return *this;
    }

    // Only rows in one of these statuses; an empty list filters nothing.
    TBrowseFilter& SetStatuses(const QStringList& statuses)
    {
        fStatuses = statuses;
        return *this;
    }
    // An empty id filters nothing.
    TBrowseFilter& SetParty(const QString& partyId)
    {
        fPartyId = partyId;
        return *this;
    }
    // The statuses, kind and party a document list states.
    TBrowseFilter& SetDocument(const TDocumentFilter& document)
    {
        return SetStatuses(document.statuses).SetKind(document.kind).SetParty(document.partyId);
    }

    const QString& Keyword() const { return fKeyword; }
    const QString& WorkplaceId() const { return fWorkplaceId; }
    const QDate& DateFrom() const { return fDateFrom; }
    const QDate& DateTo() const { return fDateTo; }
    int Year() const { return fYear; }
    const QString& Kind() const { return fKind; }
    const QStringList& Statuses() const { return fStatuses; }
    const QString& PartyId() const { return fPartyId; }

    // The keyword between "%" wildcards as a text literal ('%%' matches every row).
    TSqlValue KeywordValue() const { return TSql::Keyword(fKeyword); }
    TSqlValue WorkplaceValue() const { return TSql::Text(fWorkplaceId); }
    // " AND <workplace> = '..' AND <date> BETWEEN '..' AND '..' AND <year> = n AND <kind> = '..'
    // AND <status> IN ('..', ..) AND <party> = '..'" for the filters that are set and have a column;
    // empty when none applies. Goes after a WHERE clause.
    TSqlValue Conditions(const TFilterColumns& columns) const;

private:
    QString fKeyword;
    QString fWorkplaceId;
    QDate fDateFrom;
    QDate fDateTo;
    int fYear = 0;
    QString fKind;
    QStringList fStatuses;
    QString fPartyId;
};
