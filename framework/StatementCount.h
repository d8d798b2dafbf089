#pragma once

#include <QStringList>
#include <QtGlobal>

// Statements sent by every connection of the program since it started (reads and writes; not the
// session set-up, commits or roll-backs): what a window or report costs in round trips.
qint64 StatementsSent();

// While texts is set, the text of every statement counted by StatementsSent() is appended to it
// (for a test that wants to see which statements a window sends); nullptr stops the recording.
void RecordStatementTexts(QStringList* texts);
