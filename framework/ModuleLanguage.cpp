/*
 * Finds the language files in one folder and reads sections from them. The constructor normalises
 * the folder and scans it. LoadSection resolves the "Language" setting to a file through
 * LanguageFile before reading one INI section. Languages changes only through ScanLanguages, so
 * files added later need another scan.
 */
#include "framework/ModuleLanguage.h"

#include <QDir>

#include "framework/IniFile.h"

namespace {
const QString kExtension = QStringLiteral(".lang");
}  // namespace

TLanguage::TLanguage(const QString& folder) : Folder(folder)
{
    // Trailing slashes are removed so that LanguageFile adds exactly one, but a lone "/" is kept.
    while (Folder.size() > 1 && Folder.endsWith(QLatin1Char('/')))
        Folder.chop(1);
    ScanLanguages();
}

void TLanguage::ScanLanguages()
{
    Languages.clear();
    const QStringList entries =
        QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::SortFlags(QDir::Name));
    for (const QString& fileName : entries) {
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        // Only an exact, case-sensitive ".lang" ending counts; a file named just ".lang" gives an
        // empty name.
        if (dot < 0 || fileName.mid(dot) != kExtension)
            continue;
        // Index is the position in the name-sorted list, starting at 0.
        Languages.push_back(TEntryLanguage{int(Languages.size()), fileName.left(dot), fileName});
    }
}

QString TLanguage::LanguageFile(const QString& languageName) const
{
    if (languageName.isEmpty() || languageName.contains(QLatin1Char('/')) || languageName.contains(QLatin1Char('\\')) ||
        languageName.contains(QLatin1String("..")))
        return QString();
    return Folder + QLatin1Char('/') + languageName + kExtension;
}

void TLanguage::LoadSection(const TNameValueList& languageSettings, const QString& section,
                            TNameValueList& target) const
{
    // Clearing first means a missing or refused name leaves target empty instead of holding an
    // earlier section.
    target.Clear();
    const QString fileName = LanguageFile(languageSettings.Value(QStringLiteral("Language")));
    if (fileName.isEmpty())
        return;
    target = TIniFile(fileName).ReadSection(section);
}

TNameValueList TLanguage::LoadSection(const TNameValueList& languageSettings, const QString& section) const
{
    TNameValueList target;
    LoadSection(languageSettings, section, target);
    return target;
}
