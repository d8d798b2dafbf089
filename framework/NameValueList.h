#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Ordered name=value pairs; names compare without regard to case and the first of two equal
// names wins. Unknown names are kept, so a section read and written again loses nothing.
class TNameValueList
{
public:
    using TPair = std::pair<QString, QString>;

    // The value of the first pair with that name; empty when missing.
    QString Value(const QString& name) const;
    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }
    int IndexOf(const QString& name) const;
    // Replaces the value of the first pair with that name, or appends the pair.
    void SetValue(const QString& name, const QString& value);
    // Appends a pair even when the name exists (reading a file keeps its order).
    void Add(const QString& name, const QString& value) { fPairs.emplace_back(name, value); }
    void Remove(const QString& name);
    // Appends the pairs of other whose names this list lacks (its own values win).
    void AddMissing(const TNameValueList& other);
    void Clear() { fPairs.clear(); }
    int Count() const { return static_cast<int>(fPairs.size()); }
    bool IsEmpty() const { return fPairs.empty(); }
    const TPair& At(int i) const { return fPairs.at(i); }
    QStringList Names() const;
    const std::vector<TPair>& Pairs() const { return fPairs; }

private:
    std::vector<TPair> fPairs;
};
