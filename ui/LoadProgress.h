#pragma once

class TDbConnection;
class TNameValueList;

// While a list streams in from the server for longer than a moment, an application-modal window
// counts the rows and lets the user cancel the load (the list then stays empty). Without it the
// window would not answer until the last row arrived. Texts of the given section:
// "Message__LoadingList" (the rows read for "%s") and "Caption__CancelLoading".
void InstallLoadProgress(TDbConnection& connection, const TNameValueList& texts, int showAfterMs = 500);
