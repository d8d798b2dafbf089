#pragma once

#include <QtGlobal>

// Statements sent by every connection of the program since it started (reads and writes; not the
// session set-up, commits or roll-backs): what a window or report costs in round trips.
qint64 StatementsSent();
