#pragma once

class TDbConnection;
class TNameValueList;

// The application's waits for the database server, in one place:
// - While a call of any connection of this thread waits for its server (ServerWait.h), the program
//   keeps painting and its timers run; after kServerWaitShowsAfterMs without an answer an
//   application-modal window says so and lets the user stop waiting (the connection is closed and
//   the message tells whether unsaved changes were lost). Texts: "Message__WaitingForServer" and
//   "Caption__StopWaiting".
// - While the connection is being (re)opened (after the quiet first attempt of the first opening; at
//   once when an open connection was lost or stopped answering past the timeout), a window says so
//   between the attempts and lets the user give up; the manager then raises its "could not be
//   restored" error. Texts: "Message__ReconnectingToDatabase" (the attempt for "%s") and
//   "Caption__GiveUpReconnecting".
// Texts come from the given section.
constexpr int kServerWaitShowsAfterMs = 1000;
void InstallReconnectWait(TDbConnection& connection, const TNameValueList& texts);
