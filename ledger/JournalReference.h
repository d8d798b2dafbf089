#pragma once

#include <QDate>
#include <QString>
#include <functional>

// The text by which a document names its journal: "yyyy-mm-dd.type.object.sequence" (the
// workplace is the document's own).
class TJournalReference
{
public:
    static QString Make(const QDate& date, const QString& transactionTypeId, const QString& objectId, int sequence);
    // Writes nothing and returns false unless the text has exactly four non-empty parts; the date
    // is written only when its part has three pieces (split at "-" or "/"). Throws EAppError for a
    // number or date that is not one.
    static bool Split(const QString& reference, QDate& date, QString& transactionTypeId, QString& objectId,
                      int& sequence);
};

// The history word of a journal action code (0 ADD ... 5 TRANSFER); empty for other codes.
QString JournalActionName(int action);

// How managers' long runs show themselves without knowing any window: the application connects
// the progress window and a pause that keeps it painted; tests connect their own.
class TManagerProgress
{
public:
    using TShow = std::function<void(int percent, const QString& text)>;
    using TPause = std::function<void(int milliseconds)>;
    // Empty functions restore the defaults: no display, a plain sleep.
    static void Connect(TShow show, TPause pause);
    static void Show(int percent, const QString& text);
    static void Pause(int milliseconds);
};
