#pragma once

#include <QString>
#include <QStringList>

#include "framework/Errors.h"

// What the charts of objects and subjects share: the delete guards of a tree node, with the
// section's texts filled with the node's id and name.
struct TChartOfTreeGuard
{
    QString requestedDataCannotBeFetched;
    QString nonEditableEntry;
    QString parentEntryCannotBeDeleted;

    // Throws EAppError when the node is unknown, a default node or a parent.
    void CheckDelete(bool found, bool isDefault, bool isParent, const QString& id, const QString& name) const
    {
        if (!found)
            throw EAppError(requestedDataCannotBeFetched);
        if (isDefault)
            throw EAppError(FillPlaces(nonEditableEntry, {id, name}));
        if (isParent)
            throw EAppError(FillPlaces(parentEntryCannotBeDeleted, {id, name}));
    }

    // The text with its "%s" places filled in order.
    static QString FillPlaces(QString text, const QStringList& values)
    {
        qsizetype at = 0;
        for (const QString& v : values) {
            at = text.indexOf(QLatin1String("%s"), at);
            if (at < 0)
                break;
            text.replace(at, 2, v);
            at += v.size();
        }
        return text;
    }
};
