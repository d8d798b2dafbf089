#include "ui/SaveLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "framework/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Application");
const QString kLastFolderKey = QStringLiteral("LastSaveFolder");

QString gLastFolder;  // where no configuration file keeps it (this run only)

std::function<void(const QString&)>& Reporter()
{
    static std::function<void(const QString&)> reporter;
    return reporter;
}

// Only a configuration file the program already has is written: a missing one is made by the
// set-up, which must not find a file holding only this folder.
QString StoredFolder()
{
    const QString file = TdmApp::ConfigurationFileName();
    return QFileInfo::exists(file) ? TIniFile(file).ReadString(kSection, kLastFolderKey) : QString();
}

void StoreFolder(const QString& folder)
{
    const QString file = TdmApp::ConfigurationFileName();
    if (!QFileInfo::exists(file))
        return;
    TIniFile ini(file);
    if (ini.ReadString(kSection, kLastFolderKey) == folder)
        return;
    ini.WriteString(kSection, kLastFolderKey, folder);
    ini.UpdateFile();
}
}  // namespace

QString ProposedSavePath(const QString& title, const QString& extension)
{
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    QString name = QString(title).replace(unfit, QStringLiteral("_")).simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);  // no hidden files, no ".."
    if (name.isEmpty())
        name = QStringLiteral("export");
    QString folder = StoredFolder();
    if (folder.isEmpty())
        folder = gLastFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + extension);
}

void RememberSaveFolder(const QString& fileName)
{
    gLastFolder = QFileInfo(fileName).absolutePath();
    try {
        StoreFolder(gLastFolder);
    } catch (const EAppError&) {
        // the file is saved; a configuration that cannot be written only loses the proposal
    }
    if (Reporter())
        Reporter()(QFileInfo(fileName).absoluteFilePath());
}

void SetSavedFileReporter(std::function<void(const QString& fileName)> reporter)
{
    Reporter() = std::move(reporter);
}
