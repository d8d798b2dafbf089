/*
 * Helps type an account id digit by digit. Accepts filters keystrokes, Change tracks the parent
 * found so far and how long the id may grow, and StoredId drops dots when configured.
 */
#include "ledger/AccountIdBuilder.h"

#include <Qt>

bool TAccountIdBuilder::Accepts(int key, const QString& keyText, const QString& idText) const
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter)
        return true;
    // Only a single character from '0' to '9' passes, because isDigit also admits digits of other
    // scripts.
    if (keyText.size() != 1 || !keyText[0].isDigit() || keyText[0].unicode() > '9')
        return false;
    // In an empty field, only a digit listed in fFirstDigits may start the id.
    return !idText.trimmed().isEmpty() || fFirstDigits.contains(keyText[0]);
}

TAccountIdBuilder::TStep TAccountIdBuilder::Change(const QString& typed, int maxLength,
                                                   const TChildDigitsOf& childDigitsOf)
{
    TStep step;
    complete = false;
    const int n = static_cast<int>(typed.size());
    step.maxLength = maxLength;
    if (const auto digits = childDigitsOf(typed)) {
        step.found = true;
        // For example, typed "11" with 2 child digits gives a maxLength of 4.
        step.maxLength = n + *digits;
        candidateParent = typed;
    } else {
        // Falls back to lastParent when the candidate is not shorter than the typed text.
        step.parentId = candidateParent.size() < typed.size() ? candidateParent : lastParent;
        // A pasted id that does not continue its parent is never complete under it.
        if (n >= maxLength && !step.parentId.isEmpty() && typed.startsWith(step.parentId)) {
            step.complete = true;
            complete = true;
        }
        step.clearId = candidateParent.isEmpty();
    }
    step.available = fLimit - n;
    return step;
}

QString TAccountIdBuilder::StoredId(const QString& typed) const
{
    return fRemoveDots ? QString(typed).remove(QLatin1Char('.')) : typed;
}
