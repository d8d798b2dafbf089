#pragma once

#include <QString>
#include <functional>

// Where a file the user saves is proposed: in the folder last saved to (kept in the user's
// configuration file, so that it outlasts the run), else in the user's documents folder, named
// after the list or report title (characters a file name cannot hold replaced, "export" when
// nothing is left), with the extension given.
QString ProposedSavePath(const QString& title, const QString& extension = QString());
// Remembers the folder of a file the user has just saved and tells the user where it went.
void RememberSaveFolder(const QString& fileName);
// Says where a saved file went (the main window shows it in its status bar); empty: nobody.
void SetSavedFileReporter(std::function<void(const QString& fileName)> reporter);
