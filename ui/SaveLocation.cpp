#include "ui/SaveLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
QString gLastFolder;  // this run only
}

QString ProposedSavePath(const QString& title, const QString& extension)
{
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    QString name = QString(title).replace(unfit, QStringLiteral("_")).simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);  // no hidden files, no ".."
    if (name.isEmpty())
        name = QStringLiteral("export");
    QString folder = gLastFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + extension);
}

void RememberSaveFolder(const QString& fileName)
{
    gLastFolder = QFileInfo(fileName).absolutePath();
}
