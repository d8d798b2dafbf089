#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the salary template manager.
class TSalaryTemplateConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TSalaryTemplate"); }
};

// One line of a salary template: a component's amount in a currency.
class TEntrySalaryTemplateItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntrySalaryTemplateItem)
public:
    TAmount decAmount;
    QString intTemplateId;  // read when loading; the template's id is written instead
    QString szSalaryComponentId;
    QString szCurrencyId;
    QString szTemplateName;
};

// Against View_SalaryTemplateItem_SalaryTemplateItem, in the order SalaryTemplate_AddEntryItem
// takes the values after the template id.
inline const TFieldMap<TEntrySalaryTemplateItem> kSalaryTemplateItemFields = {
    {"szSalaryComponentId", &TEntrySalaryTemplateItem::szSalaryComponentId},
    {"decAmount", &TEntrySalaryTemplateItem::decAmount},
    {"szCurrencyId", &TEntrySalaryTemplateItem::szCurrencyId},
    {"intTemplateId", &TEntrySalaryTemplateItem::intTemplateId, TFieldUse::Read},
    {"szTemplateName", &TEntrySalaryTemplateItem::szTemplateName, TFieldUse::Read},
};

// A named set of salary lines of one workplace; the name is unique within the workplace and the
// id (an integer held as text) is the database's, empty until the template is added.
class TEntrySalaryTemplate : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntrySalaryTemplate)
public:
    QString szWorkplaceName;
    QString szDescription;
    QString intTemplateId;
    QString szWorkplaceId;
    QString szTemplateName;
    QDateTime dtmTimestamp;
    TEntryList<TEntrySalaryTemplateItem> Items;
};

// Against View_SalaryTemplate_SalaryTemplate, in the order the writing procedures take the values.
inline const TFieldMap<TEntrySalaryTemplate> kSalaryTemplateFields = {
    {"szWorkplaceId", &TEntrySalaryTemplate::szWorkplaceId},
    {"szTemplateName", &TEntrySalaryTemplate::szTemplateName},
    {"szDescription", &TEntrySalaryTemplate::szDescription},
    {"intTemplateId", &TEntrySalaryTemplate::intTemplateId, TFieldUse::Read},
    {"szWorkplaceName", &TEntrySalaryTemplate::szWorkplaceName, TFieldUse::Read},
    {"dtmTimestamp", &TEntrySalaryTemplate::dtmTimestamp, TFieldUse::Read},
};

// The salary templates of the workplaces with their lines. A template is written with its lines
// in one transaction; a missing template gives nullptr, a workplace without templates no list.
class ISalaryTemplate : public IManager
{
public:
    // Adds the template and its lines; sets the record's intTemplateId to the new id.
    virtual void AddEntry(TEntrySalaryTemplate& entry) = 0;
    // Writes the description of the workplace's template of that name and replaces its lines.
    virtual void UpdateEntry(const TEntrySalaryTemplate& entry) = 0;
    virtual void DeleteEntry(const QString& templateId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& templateName) = 0;
    virtual std::unique_ptr<TEntrySalaryTemplate> GetEntry(const QString& templateId) = 0;
    // The template names of the workplace (values empty); nullptr when it has none.
    virtual std::unique_ptr<TPairList> GetSalaryTemplatePairDataEntries(const QString& workplaceId) = 0;
    // The id of the workplace's template of that name, as text; empty when there is none.
    virtual void GetTemplateIdByName(const QString& workplaceId, const QString& templateName, QString& templateId) = 0;
};
