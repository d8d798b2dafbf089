#pragma once

#include <QString>

// Where a file the user saves is proposed: in the folder last saved to in this run, else in the
// user's documents folder, named after the list or report title (characters a file name cannot
// hold replaced, "export" when nothing is left), with the extension given.
QString ProposedSavePath(const QString& title, const QString& extension = QString());
// Remembers the folder of a file the user has just saved.
void RememberSaveFolder(const QString& fileName);
