#pragma once

#include <QString>
#include <functional>
#include <optional>

// Builds a chart id digit by digit under an existing entry: the typed id is complete when it is as
// long as the last existing entry it matched (the candidate parent) plus that entry's child
// digits; the candidate then becomes the parent. The chart of accounts uses limit 6 and the first
// digits 1 to 3; the charts of objects and subjects limit 4 and the first digit 1.
class TAccountIdBuilder
{
public:
    // The child digits of an existing entry; nothing for an id that does not exist.
    using TChildDigitsOf = std::function<std::optional<int>(const QString& id)>;

    // What one change of the typed id means for the dialog.
    struct TStep
    {
        bool found = false;     // the id is an existing entry (the dialog shows it)
        int maxLength = 0;      // the longest the id may now grow
        QString parentId;       // the parent of a new entry (when not found)
        bool complete = false;  // a new entry's id has reached its full length
        bool clearId = false;   // no existing entry starts the id: it must be typed again
        int available = 0;      // digits still free under the limit
    };

    TAccountIdBuilder(int limit, QString firstDigits, bool removeDots = true)
        : fLimit(limit), fFirstDigits(std::move(firstDigits)), fRemoveDots(removeDots)
    {
    }

    int Limit() const { return fLimit; }
    // Whether a typed character may enter the id or child-digit edit while the id reads idText:
    // digits only, and while the id is empty only the first digits. Backspace and Enter always pass.
    bool Accepts(int key, const QString& keyText, const QString& idText) const;
    // The step for the typed (trimmed, non-empty) id; maxLength is the edit's current limit.
    TStep Change(const QString& typed, int maxLength, const TChildDigitsOf& childDigitsOf);
    // Starts again (the id was cleared).
    void Reset() { complete = false; }
    // The id as stored: dots typed or pasted are removed unless the chart keeps them.
    QString StoredId(const QString& typed) const;

    QString candidateParent;  // the last existing entry the typed id was equal to
    QString lastParent;       // the trimmed parent text after the previous change
    bool complete = false;

private:
    int fLimit;
    QString fFirstDigits;
    bool fRemoveDots;
};
