/*
 * Turns the filter's set values into SQL conditions for a list query. Each value goes in as a
 * literal built by TSql, and each column name goes in as the manager wrote it. A filter adds a
 * condition only when its value is set and the manager named a column for it.
 */
#include "framework/BrowseFilter.h"

TSqlValue TBrowseFilter::Conditions(const TFilterColumns& columns) const
{
    QString sql;
    if (!columns.workplace.isEmpty() && !fWorkplaceId.isEmpty())
        sql += TSql::Fill(QStringLiteral(" AND %1 = %s").arg(columns.workplace), {TSql::Text(fWorkplaceId)});
    // The two ends are tested apart, so an invalid date leaves just that side open.
    if (!columns.date.isEmpty() && fDateFrom.isValid())
        sql += TSql::Fill(QStringLiteral(" AND DATE(%1) >= %s").arg(columns.date), {TSql::Date(fDateFrom)});
    if (!columns.date.isEmpty() && fDateTo.isValid())
        sql += TSql::Fill(QStringLiteral(" AND DATE(%1) <= %s").arg(columns.date), {TSql::Date(fDateTo)});
    if (!columns.year.isEmpty() && fYear != 0)
        sql += TSql::Fill(QStringLiteral(" AND %1 = %d").arg(columns.year), {TSql::Int(fYear)});
    if (!columns.kind.isEmpty() && !fKind.isEmpty())
        sql += TSql::Fill(QStringLiteral(" AND %1 = %s").arg(columns.kind), {TSql::Text(fKind)});
    // Each status becomes its own text literal inside one IN list.
    if (!columns.status.isEmpty() && !fStatuses.isEmpty()) {
        QStringList literals;
        for (const QString& status : fStatuses)
            literals << TSql::Text(status).Text();
        sql += QStringLiteral(" AND %1 IN (%2)").arg(columns.status, literals.join(QStringLiteral(", ")));
    }
    if (!columns.party.isEmpty() && !fPartyId.isEmpty())
        sql += TSql::Fill(QStringLiteral(" AND %1 = %s").arg(columns.party), {TSql::Text(fPartyId)});
    return TSql::Fragment(sql);
}
