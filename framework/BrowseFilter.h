#pragma once

#include <QDate>
#include <QString>

#include "framework/Sql.h"

// The columns a list query filters on; names written by the manager, never by a window.
struct TFilterColumns
{
    QString workplace = {};  // = the chosen workplace
    QString date = {};       // within the date range
    QString year = {};       // = the year
    QString kind = {};       // = the kind of record (a cash type, say)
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

    const QString& Keyword() const { return fKeyword; }
    const QString& WorkplaceId() const { return fWorkplaceId; }
    const QDate& DateFrom() const { return fDateFrom; }
    const QDate& DateTo() const { return fDateTo; }
    int Year() const { return fYear; }
    const QString& Kind() const { return fKind; }

    // The keyword between "%" wildcards as a text literal ('%%' matches every row).
    TSqlValue KeywordValue() const { return TSql::Keyword(fKeyword); }
    TSqlValue WorkplaceValue() const { return TSql::Text(fWorkplaceId); }
    // " AND <workplace> = '..' AND <date> BETWEEN '..' AND '..' AND <year> = n AND <kind> = '..'" for the filters that
    // are set and have a column; empty when none applies. Goes after a WHERE clause.
    TSqlValue Conditions(const TFilterColumns& columns) const;

private:
    QString fKeyword;
    QString fWorkplaceId;
    QDate fDateFrom;
    QDate fDateTo;
    int fYear = 0;
    QString fKind;
};
