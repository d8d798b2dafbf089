#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// A list whose id the user types, with a name and notes, shared by all workplaces: the disposal
// reasons and the asset conditions. Each write is its own transaction; "nothing found" is nullptr.
template <typename T>
class IKeyedNameList : public IManager
{
public:
    virtual std::unique_ptr<T> GetEntry(const QString& id) = 0;
    // Id and name of every row, by id; nullptr when the table is empty.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
    virtual bool IsEntryExist(const QString& id) = 0;
    virtual void AddEntry(const T& entry) = 0;
    virtual void UpdateEntry(const T& entry) = 0;
    virtual void DeleteEntry(const QString& id) = 0;
};

// The statements of one such list; the twins differ in these alone.
struct TKeyedNameListSql
{
    const char* getEntry;     // the id
    const char* pairs;        // key and name columns
    const char* isExist;      // the id; the flag as isExist
    const char* addEntry;     // the field map's values
    const char* updateEntry;  // the field map's values
    const char* deleteEntry;  // the id
    const char* browse;       // the keyword three times
    const char* keyField;
    const char* nameField;
};

template <typename I, typename T>
class TKeyedNameListManager : public I
{
public:
    TKeyedNameListManager(const TKeyedNameListSql& sql, const TFieldMap<T>& fields) : fSql(sql), fFields(fields) {}

    // Shared by all workplaces: the keyword alone filters, the list's other filters do not.
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override
    {
        const TSqlValue k = filter.KeywordValue();
        this->ReopenQuery(TSql::Fill(fSql.browse, {k, k, k}), dataset);
    }
    std::unique_ptr<T> GetEntry(const QString& id) override
    {
        return this->ReadEntry(fFields, TSql::Fill(fSql.getEntry, {TSql::Text(id)}));
    }
    std::unique_ptr<TPairList> GetEntryPairData() override
    {
        return this->ReadPairs(QString::fromLatin1(fSql.pairs), QString::fromLatin1(fSql.keyField),
                               QString::fromLatin1(fSql.nameField));
    }
    bool IsEntryExist(const QString& id) override
    {
        return this->SelectFlag(TSql::Fill(fSql.isExist, {TSql::Text(id)}), QStringLiteral("isExist"));
    }
    void AddEntry(const T& entry) override { this->WriteEntry(fFields, fSql.addEntry, entry); }
    void UpdateEntry(const T& entry) override { this->WriteEntry(fFields, fSql.updateEntry, entry); }
    void DeleteEntry(const QString& id) override
    {
        this->CommitOrRollback([&] { this->ExecSQL(TSql::Fill(fSql.deleteEntry, {TSql::Text(id)})); });
    }

private:
    const TKeyedNameListSql& fSql;
    const TFieldMap<T>& fFields;
};
