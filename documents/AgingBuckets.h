#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "framework/Amount.h"
#include "framework/Query.h"

// The aging of what parties owe (or are owed): open amounts in six buckets by days past due
// (current, 1-30, 31-60, 61-90, 91-120, over 120), merged per party within a bucket, and written
// as one dataset row per party. E is the record of one bucket entry: it has the party's id and name
// (the members Id and Name), a byte intBucket and a TAmount decAmount. Merging and locating go by
// key, so a run over many rows is linear.
namespace AgingBuckets {
inline constexpr int kBucketCount = 6;
// The dataset columns of the buckets, in bucket order; decBalance is their sum.
inline const std::array<const char*, kBucketCount> kColumns = {"decCurrent", "dec30days",  "dec60days",
                                                               "dec90days",  "dec120days", "decOver120days"};

// 0 for a due date not passed, then one bucket per 30 days, 5 beyond 120 days.
inline int BucketOf(int daysPastDue)
{
    if (daysPastDue <= 0)
        return 0;
    if (daysPastDue > 120)
        return 5;
    return (daysPastDue - 1) / 30 + 1;
}
}  // namespace AgingBuckets

template <typename E, QString E::*Id, QString E::*Name>
class TAgingBuckets
{
public:
    // Empties every bucket.
    void Clear()
    {
        for (int b = 0; b < AgingBuckets::kBucketCount; ++b) {
            fLists[b].clear();
            fIndex[b].clear();
        }
    }

    // Puts the amount in the bucket of its days: onto the entry of the same party (ids compared
    // without regard to letter case), or as a new entry at the end of the bucket's list.
    void Add(const QString& partyId, const QString& partyName, int daysPastDue, TAmount amount)
    {
        const int bucket = AgingBuckets::BucketOf(daysPastDue);
        const QString key = partyId.toCaseFolded();
        auto& index = fIndex[bucket];
        if (const auto found = index.constFind(key); found != index.constEnd()) {
            fLists[bucket][*found]->decAmount += amount;
            return;
        }
        auto entry = std::make_unique<E>();
        (*entry).*Id = partyId;
        (*entry).*Name = partyName;
        entry->intBucket = static_cast<quint8>(bucket);
        entry->decAmount = amount;
        index.insert(key, static_cast<int>(fLists[bucket].size()));
        fLists[bucket].push_back(std::move(entry));
    }

    const std::vector<std::unique_ptr<E>>& Bucket(int bucket) const { return fLists[bucket]; }

    // Replaces the dataset's columns and rows: one row per party id (exact match), bucket by
    // bucket in list order, entries of 0 left out; workplace is the text of the Workplace column.
    // decBalance is the sum of the six bucket columns.
    void Write(TQuery& dataset, const QString& workplace, const QString& idColumn, const QString& nameColumn) const
    {
        std::vector<TFieldDef> fields{{QStringLiteral("Workplace"), TFieldType::String},
                                      {idColumn, TFieldType::String},
                                      {nameColumn, TFieldType::String}};
        for (const char* column : AgingBuckets::kColumns)
            fields.push_back({QString::fromLatin1(column), TFieldType::Decimal});
        fields.push_back({QStringLiteral("decBalance"), TFieldType::Decimal});

        struct TRowSums
        {
            QString id, name;
            std::array<TAmount, AgingBuckets::kBucketCount> amounts{};
        };
        std::vector<TRowSums> sums;
        QHash<QString, int> rowOf;
        for (int b = 0; b < AgingBuckets::kBucketCount; ++b)
            for (const auto& entry : fLists[b]) {
                if (entry->decAmount.IsZero())
                    continue;
                const QString& id = (*entry).*Id;
                auto at = rowOf.constFind(id);
                if (at == rowOf.constEnd()) {
                    at = rowOf.insert(id, static_cast<int>(sums.size()));
                    sums.push_back({id, (*entry).*Name, {}});
                }
                sums[*at].amounts[b] = entry->decAmount;
            }

        std::vector<TQuery::TRow> rows;
        rows.reserve(sums.size());
        for (const auto& s : sums) {
            TQuery::TRow row{workplace, s.id, s.name};
            TAmount total;
            for (const TAmount& amount : s.amounts) {
                row.push_back(amount.ToFixed(4));
                total += amount;
            }
            row.push_back(total.ToFixed(4));
            rows.push_back(std::move(row));
        }
        dataset.Assign(std::move(fields), std::move(rows));
    }

private:
    std::array<std::vector<std::unique_ptr<E>>, AgingBuckets::kBucketCount> fLists;
    std::array<QHash<QString, int>, AgingBuckets::kBucketCount> fIndex;
};
