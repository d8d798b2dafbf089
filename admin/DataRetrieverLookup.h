#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "admin/InterfaceDataRetrieverQuery.h"

// The values of the calling window that fill a stored lookup query's placeholders. Only
// "@Additional" is a plain text; the others are values written by TSql (a text literal,
// True/False, a TSql::TextList), inserted as they are.
struct TDataRetrieverValues
{
    QString additional;                       // "@Additional"
    TSqlValue additionalEx = TSql::None();    // "@AdditionalEx"
    TSqlValue additionalEx2 = TSql::None();   // "@AdditionalEx_2"
    TSqlValue goodStockTypes = TSql::None();  // "@GoodStockStockTypes"
};

// The window-free half of a lookup: the query that (form, control) uses now, turned into one
// statement for a keyword and run into a dataset over the shared connection.
class TDataRetrieverLookup
{
public:
    // The manager belongs to the factory; the lookup only borrows it.
    TDataRetrieverLookup(IDataRetrieverQuery& manager, QString formId, QString retrieverId, TDataRetrieverValues values,
                         QString noLastUsedText);

    // Reads the last-used query of the lookup (again, after the user switched it).
    void ReadLastUsed();
    const TEntryDataRetrieverQueryLastUsed* LastUsed() const { return fLastUsed.get(); }
    const QString& LastSql() const { return fLastSql; }
    const QString& FormId() const { return fFormId; }
    const QString& RetrieverId() const { return fRetrieverId; }

    // Builds the statement for what the user typed and re-opens the dataset with it. Throws
    // EAppError with the no-last-used text when the lookup has no query; an invalid stored
    // statement fails with the server's EDatabaseError.
    void Search(TQuery& dataset, const QString& typedKeyword);

    // "SELECT fields FROM tables WHERE where additional [ORDER BY order]" with every placeholder
    // filled. Throws EAppError(noLastUsedText) when lastUsed is null.
    static QString BuildQuery(const TEntryDataRetrieverQueryLastUsed* lastUsed, const TSqlValue& keyword,
                              const QString& workplaceId, const TDataRetrieverValues& values,
                              const QString& noLastUsedText);
    // Replaces "%s" (the keyword) and the placeholders, letter case ignored, in one pass over the
    // stored text: a value is never scanned again, so a typed "@WorkplaceId" stays a search text.
    static QString FillPlaceholders(const QString& stored, const TSqlValue& keyword, const QString& workplaceId,
                                    const TDataRetrieverValues& values);
    // "@Additional": '%' when empty, else '%value%', as a text literal.
    static TSqlValue AdditionalLiteral(const QString& additional);
    // One "field=value" line per column of the dataset's current row; empty without columns.
    static QStringList RowLines(TQuery& dataset);
    // The name the key field's column carries in the result: the alias the field list gives it
    // ("szAccountId AS `Account id`" names it "Account id"), else the key field itself.
    static QString KeyColumn(const QString& fields, const QString& keyField);

private:
    IDataRetrieverQuery& fManager;
    QString fFormId;
    QString fRetrieverId;
    TDataRetrieverValues fValues;
    QString fNoLastUsedText;
    std::unique_ptr<TEntryDataRetrieverQueryLastUsed> fLastUsed;
    QString fLastSql;
};
