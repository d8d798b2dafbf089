#pragma once

#include <QString>
#include <functional>

class TEntry;

// The document printouts other areas print by class name, beside the frames and dialogs of
// TWindowRegistry (kept in a header of its own so that the frames need not see it). A printout's
// area registers a runner; a window whose printout is not registered yet says so.
// Prints a document record; the caller keeps the record.
using TPrintOutRunner = std::function<void(const TEntry& record)>;

class TPrintOutRegistry
{
public:
    // A later registration of the same name replaces the earlier one; an empty runner removes it.
    static void Register(const QString& className, TPrintOutRunner runner);
    // An empty function when the name is not registered (compared without regard to case).
    static TPrintOutRunner Find(const QString& className);
};
