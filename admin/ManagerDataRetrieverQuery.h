/*
 * Declares the lookup query manager: the overrides of IDataRetrieverQuery, plus a system-entry
 * check, the variant reader, the one-select check and two message texts. LoadTexts fills
 * SystemEntryText and NotOneSelectText, so both are empty until it runs.
 */
#pragma once

#include "admin/InterfaceDataRetrieverQuery.h"

// The manager of the stored lookup queries.
class TDataRetrieverQuery : public IDataRetrieverQuery
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    // Returns the template without its WHERE variants.
    std::unique_ptr<TEntryDataRetrieverQueryTemplate> GetQueryTemplate(const QString& formId,
                                                                       const QString& retrieverId,
                                                                       const QString& templateId) override;
    std::unique_ptr<TEntryDataRetrieverQueryLastUsed> GetLastUsed(const QString& formId,
                                                                  const QString& retrieverId) override;
    // Returns each template with its variants already read into WhereList.
    std::unique_ptr<TDataRetrieverQueryTemplateList> GetQueryTemplates(const QString& formId,
                                                                       const QString& retrieverId) override;
    bool IsWhereIdExist(const QString& formId, const QString& retrieverId, const QString& templateId,
                        const QString& whereId) override;
    bool IsTemplateExist(const QString& formId, const QString& retrieverId, const QString& templateId) override;
    // Changes an existing last-used row only and never adds one.
    void UpdateLastUsed(const TEntryDataRetrieverQueryLastUsed& entry) override;
    void AddQueryTemplate(const TEntryDataRetrieverQueryTemplate& entry) override;
    void AddQueryWhere(const TEntryDataRetrieverQueryWhere& entry) override;
    void UpdateQueryTemplate(const TEntryDataRetrieverQueryTemplate& entry) override;
    void UpdateQueryWhere(const TEntryDataRetrieverQueryWhere& entry) override;
    void DeleteQueryTemplate(const QString& formId, const QString& retrieverId, const QString& templateId) override;
    void DeleteQueryWhere(const QString& formId, const QString& retrieverId, const QString& templateId,
                          const QString& whereId) override;
    void DeleteAllQueryTemplates() override;
    void DeleteAllQueryWhere() override;
    void SearchQueryWhere(TQuery& dataset, const QString& formId, const QString& retrieverId,
                          const QString& templateId) override;

    // Not virtual. DeleteQueryWhere calls it before deleting.
    bool IsQueryWhereSystemEntry(const QString& formId, const QString& retrieverId, const QString& templateId,
                                 const QString& whereId);
    // Appends one WHERE record per stored variant of the template.
    void ReadWhereVariants(TEntryDataRetrieverQueryTemplate& entry);

    // Throws EAppError with NotOneSelectText unless every part fits one SELECT.
    void RequireOneSelect(const QStringList& parts) const;

    // Thrown by DeleteQueryWhere when the variant is a system entry.
    QString SystemEntryText;
    // Thrown by RequireOneSelect for the first part that fails IsOneSelectPart.
    QString NotOneSelectText;
};
