#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and owner of the lookup settings.
class TDataRetrieverQueryConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDataRetrieverQuery"); }
    static QString StretchGridColumnsKey()
    {
        return QStringLiteral("Stretch data grid columns on data retrieval query");
    }
};

// One WHERE variant of a lookup's template; Key holds the form id, isDefault marks a system variant.
class TEntryDataRetrieverQueryWhere : public TEntry
{
    CRV_ENTRY_CLASS(TEntryDataRetrieverQueryWhere)
public:
    QString szRetrieverId;
    QString szTemplateId;
    QString szWhereId;
    QString szWhere;
    QString szAdditional;
    QString szOrderBy;
};

// A stored lookup query of one control: the columns, the tables and the key column that goes
// back into the control, with its WHERE variants. Key holds the form id.
class TEntryDataRetrieverQueryTemplate : public TEntry
{
    CRV_ENTRY_CLASS(TEntryDataRetrieverQueryTemplate)
public:
    TEntryDataRetrieverQueryTemplate() = default;
    // A copy holds copies of the variants.
    TEntryDataRetrieverQueryTemplate(const TEntryDataRetrieverQueryTemplate& other)
        : TEntry(other),
          szRetrieverId(other.szRetrieverId),
          szTemplateId(other.szTemplateId),
          szFields(other.szFields),
          szTables(other.szTables),
          szKeyField(other.szKeyField)
    {
        for (const auto& where : other.WhereList)
            WhereList.push_back(std::make_unique<TEntryDataRetrieverQueryWhere>(*where));
    }
    TEntryDataRetrieverQueryTemplate& operator=(const TEntryDataRetrieverQueryTemplate&) = delete;

    TEntryList<TEntryDataRetrieverQueryWhere> WhereList;
    QString szRetrieverId;
    QString szTemplateId;
    QString szFields;
    QString szTables;
    QString szKeyField;
};

// The template and variant a lookup uses now, with the template's parts.
class TEntryDataRetrieverQueryLastUsed : public TEntryDataRetrieverQueryWhere
{
    CRV_ENTRY_CLASS(TEntryDataRetrieverQueryLastUsed)
public:
    QString szFields;
    QString szTables;
    QString szKeyField;
};

inline const TFieldMap<TEntryDataRetrieverQueryTemplate> kDataRetrieverQueryTemplateFields = {
    {"szFormId", &TEntryDataRetrieverQueryTemplate::Key},
    {"szRetrieverId", &TEntryDataRetrieverQueryTemplate::szRetrieverId},
    {"szTemplateId", &TEntryDataRetrieverQueryTemplate::szTemplateId},
    {"szFields", &TEntryDataRetrieverQueryTemplate::szFields},
    {"szTables", &TEntryDataRetrieverQueryTemplate::szTables},
    {"szKeyField", &TEntryDataRetrieverQueryTemplate::szKeyField},
};

inline const TFieldMap<TEntryDataRetrieverQueryWhere> kDataRetrieverQueryWhereFields = {
    {"szFormId", &TEntryDataRetrieverQueryWhere::Key},
    {"szRetrieverId", &TEntryDataRetrieverQueryWhere::szRetrieverId},
    {"szTemplateId", &TEntryDataRetrieverQueryWhere::szTemplateId},
    {"szWhereId", &TEntryDataRetrieverQueryWhere::szWhereId},
    {"szWhere", &TEntryDataRetrieverQueryWhere::szWhere},
    {"szAdditional", &TEntryDataRetrieverQueryWhere::szAdditional},
    {"szOrderBy", &TEntryDataRetrieverQueryWhere::szOrderBy},
    {"isSystemEntry", &TEntryDataRetrieverQueryWhere::isDefault, TFieldUse::Read},
};

using TDataRetrieverQueryTemplateList = TEntryList<TEntryDataRetrieverQueryTemplate>;

// The stored lookup queries: templates, their WHERE variants and the last-used choice of every
// lookup (form id = Name of the window or frame, retriever id = Name of the control).
// Reads return nullptr when nothing matches; writes commit or roll back and rethrow.
class IDataRetrieverQuery : public IManager
{
public:
    virtual std::unique_ptr<TEntryDataRetrieverQueryTemplate> GetQueryTemplate(const QString& formId,
                                                                               const QString& retrieverId,
                                                                               const QString& templateId) = 0;
    virtual std::unique_ptr<TEntryDataRetrieverQueryLastUsed> GetLastUsed(const QString& formId,
                                                                          const QString& retrieverId) = 0;
    // Every template of the lookup with its variants; nullptr (not an empty list) when there is none.
    virtual std::unique_ptr<TDataRetrieverQueryTemplateList> GetQueryTemplates(const QString& formId,
                                                                               const QString& retrieverId) = 0;
    virtual bool IsWhereIdExist(const QString& formId, const QString& retrieverId, const QString& templateId,
                                const QString& whereId) = 0;
    virtual bool IsTemplateExist(const QString& formId, const QString& retrieverId, const QString& templateId) = 0;
    // Changes an existing last-used row only.
    virtual void UpdateLastUsed(const TEntryDataRetrieverQueryLastUsed& entry) = 0;
    // Stores the template with the first of its variants (throws EAppError when it has none).
    // Templates and variants are stored only when their parts make one SELECT: a statement
    // separator, a comment, an unclosed quote or INTO/UNION outside a literal is refused with
    // "MessageError__QueryPartsAreNotOneSelect".
    virtual void AddQueryTemplate(const TEntryDataRetrieverQueryTemplate& entry) = 0;
    virtual void AddQueryWhere(const TEntryDataRetrieverQueryWhere& entry) = 0;
    virtual void UpdateQueryTemplate(const TEntryDataRetrieverQueryTemplate& entry) = 0;
    virtual void UpdateQueryWhere(const TEntryDataRetrieverQueryWhere& entry) = 0;
    virtual void DeleteQueryTemplate(const QString& formId, const QString& retrieverId, const QString& templateId) = 0;
    // Throws EAppError with the manager's system-entry text for a system variant.
    virtual void DeleteQueryWhere(const QString& formId, const QString& retrieverId, const QString& templateId,
                                  const QString& whereId) = 0;
    virtual void DeleteAllQueryTemplates() = 0;
    virtual void DeleteAllQueryWhere() = 0;
    // Re-opens the dataset with the variants of one template.
    virtual void SearchQueryWhere(TQuery& dataset, const QString& formId, const QString& retrieverId,
                                  const QString& templateId) = 0;
};
