/*
 * Wraps one SimpleIni document held in TData: the constructor or LoadData fills it, the read
 * methods turn names into UTF-8 for lookup and results back into QString, WriteString changes only
 * memory, and UpdateFile saves the whole document under the constructor's file name.
 */
#include "framework/IniFile.h"

#include <SimpleIni.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "framework/Errors.h"

struct TIniFile::TData
{
    // Multi-key so that a repeated key survives a save; reads take the first occurrence.
    CSimpleIniA ini{true, true, false};
};

namespace {
QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}
}  // namespace

TIniFile::TIniFile(const QString& fileName) : fFileName(fileName), fData(std::make_unique<TData>())
{
    // Saved lines read key=value, with no spaces round the equals sign.
    fData->ini.SetSpaces(false);
    // A missing path or a directory is not read, which leaves Loaded false and the document empty.
    if (QFileInfo(fileName).isFile())
        fLoaded = fData->ini.LoadFile(QFile::encodeName(fileName).constData()) >= 0;
}

TIniFile::~TIniFile() = default;

bool TIniFile::LoadData(const QByteArray& text)
{
    // Without the reset, the new text would merge into the keys already held.
    fData->ini.Reset();
    fLoaded = fData->ini.LoadData(text.constData(), size_t(text.size())) >= 0;
    return fLoaded;
}

TNameValueList TIniFile::ReadSection(const QString& section) const
{
    TNameValueList pairs;
    CSimpleIniA::TNamesDepend keys;
    if (!fData->ini.GetAllKeys(Utf8(section).constData(), keys))
        return pairs;
    // GetAllKeys does not give file order; sorting by load order restores it.
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& key : keys) {
        const QString name = QString::fromUtf8(key.pItem);
        // The multi-key document lists each occurrence of a repeated key, so later ones are
        // skipped.
        if (pairs.Contains(name))
            continue;
        // GetValue gives the first value of a repeated key.
        pairs.Add(name, QString::fromUtf8(fData->ini.GetValue(Utf8(section).constData(), key.pItem, "")));
    }
    return pairs;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const char* value = fData->ini.GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr);
    // The null default tells a missing key from an empty value, and an empty value comes back as
    // an empty string, not as defaultValue.
    return value ? QString::fromUtf8(value) : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Replace every occurrence of the key; the first keeps its place and comment.
    fData->ini.SetValue(Utf8(section).constData(), Utf8(key).constData(), Utf8(value).constData(), nullptr, true);
}

void TIniFile::UpdateFile()
{
    // false writes no UTF-8 byte-order mark.
    if (fData->ini.SaveFile(QFile::encodeName(fFileName).constData(), false) < 0)
        throw EAppError(QStringLiteral("Cannot write the file %1.").arg(fFileName));
    fLoaded = true;
}
