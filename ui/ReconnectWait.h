#pragma once

class TDbConnection;
class TNameValueList;

// While the connection to the database server is being (re)opened (after the quiet first attempt
// of the first opening; at once when an open connection was lost or stopped answering), a small
// application-modal window says so between the attempts and lets the user give up; the manager then raises its
// "could not be restored" error. Without it the main thread would wait without end for a server
// that is gone. Texts: "Message__ReconnectingToDatabase" (the attempt for "%s") and
// "Caption__GiveUpReconnecting" of the given section.
void InstallReconnectWait(TDbConnection& connection, const TNameValueList& texts);
