/*
 * Builds and parses journal reference text, names journal action codes, and routes managers'
 * progress display and pauses through two process-wide hooks. Connect replaces both hooks.
 * TManagerProgressScope swaps only the display hook for its lifetime and puts the earlier one back
 * on destruction, so scopes must end in the reverse order of their creation.
 */
#include "ledger/JournalReference.h"
#include "ledger/ManagerProgressScope.h"

#include <QThread>

#include "framework/Errors.h"
#include "framework/Utils.h"

namespace {
// Trims surrounding whitespace before converting, so " 12 " gives 12, while "12a" or an empty part
// throws EAppError with the text quoted.
int StrictInt(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

QDate EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // Years below 1 are refused even though QDate accepts negative years, and an impossible day
    // such as month 2, day 30 also throws.
    if (!date.isValid() || year < 1)
        throw EAppError(QStringLiteral("Invalid argument to date encode"));
    return date;
}

TManagerProgress::TShow& ShowHook()
{
    // A function-local static, so the hook exists from its first use and is shared by every caller
    // in the process.
    static TManagerProgress::TShow hook;
    return hook;
}

TManagerProgress::TPause& PauseHook()
{
    static TManagerProgress::TPause hook;
    return hook;
}
}  // namespace

QString TJournalReference::Make(const QDate& date, const QString& transactionTypeId, const QString& objectId,
                                int sequence)
{
    // An id that contains "." would make Split see more than four parts and refuse the text.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(date.toString(QStringLiteral("yyyy-MM-dd")), transactionTypeId, objectId, QString::number(sequence));
}

bool TJournalReference::Split(const QString& reference, QDate& date, QString& transactionTypeId, QString& objectId,
                              int& sequence)
{
    QStringList parts;
    TUtils::Split(parts, reference, {QLatin1Char('.')});
    if (parts.size() != 4)
        return false;
    QStringList pieces;
    TUtils::Split(pieces, parts[0], {QLatin1Char('-'), QLatin1Char('/')});
    // Every conversion runs before the first output is written, so a bad part leaves them all.
    const int number = StrictInt(parts[3]);
    if (pieces.size() == 3)
        date = EncodeDate(StrictInt(pieces[0]), StrictInt(pieces[1]), StrictInt(pieces[2]));
    transactionTypeId = parts[1];
    objectId = parts[2];
    sequence = number;
    return true;
}

QString JournalActionName(int action)
{
    static const char* kNames[] = {"ADD", "EDIT", "POST", "UNPOST", "PERMANENT", "TRANSFER"};
    return action >= 0 && action < 6 ? QString::fromLatin1(kNames[action]) : QString();
}

void TManagerProgress::Connect(TShow show, TPause pause)
{
    ShowHook() = std::move(show);
    PauseHook() = std::move(pause);
}

void TManagerProgress::Show(int percent, const QString& text)
{
    if (ShowHook())
        ShowHook()(percent, text);
}

TManagerProgressScope::TManagerProgressScope(TManagerProgress::TShow show) : fPrevious(std::move(ShowHook()))
{
    ShowHook() = std::move(show);
}

TManagerProgressScope::~TManagerProgressScope()
{
    ShowHook() = std::move(fPrevious);
}

void TManagerProgress::Pause(int milliseconds)
{
    if (PauseHook())
        PauseHook()(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}
