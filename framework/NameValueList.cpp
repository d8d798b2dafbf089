/*
 * Keeps the pairs in a vector searched linearly, so each lookup, set or removal costs one pass
 * over the pairs.
 */
#include "framework/NameValueList.h"

int TNameValueList::IndexOf(const QString& name) const
{
    // The comparison ignores case and stops at the first match, so later duplicates added by Add
    // are never found.
    for (size_t i = 0; i < fPairs.size(); ++i)
        if (fPairs[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString TNameValueList::Value(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? QString() : fPairs[i].second;
}

void TNameValueList::SetValue(const QString& name, const QString& value)
{
    const int i = IndexOf(name);
    if (i < 0)
        fPairs.emplace_back(name, value);
    else
        fPairs[i].second = value;
}

void TNameValueList::Remove(const QString& name)
{
    const int i = IndexOf(name);
    // Only the first pair of that name is removed; a duplicate behind it becomes the one found
    // next.
    if (i >= 0)
        fPairs.erase(fPairs.begin() + i);
}

QStringList TNameValueList::Names() const
{
    QStringList names;
    for (const auto& p : fPairs)
        names << p.first;
    return names;
}

void TNameValueList::AddMissing(const TNameValueList& other)
{
    // Contains also sees pairs appended in this loop, so of two equal names in other only the
    // first is added.
    for (const auto& [name, value] : other.fPairs)
        if (!Contains(name))
            fPairs.emplace_back(name, value);
}
