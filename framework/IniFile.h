#pragma once

#include <QString>
#include <memory>

#include "framework/NameValueList.h"

// An INI file (configuration and language files) read and written through SimpleIni: sections and
// keys compare without regard to case, values come back verbatim, and saving keeps comments,
// order and keys the program does not know. When a key occurs twice in a section, the first counts.
class TIniFile
{
public:
    // Reads the file when it exists; a missing or unreadable file reads as empty.
    explicit TIniFile(const QString& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return fFileName; }
    // Replaces the contents with INI text held in memory (a downloaded file); false when unreadable.
    bool LoadData(const QByteArray& text);
    // True when the file existed and was read.
    bool Loaded() const { return fLoaded; }

    // The pairs of a section in file order (empty when the section is missing).
    TNameValueList ReadSection(const QString& section) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // Changes the file's contents in memory; UpdateFile writes them.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Writes the file; throws EAppError when it cannot be written.
    void UpdateFile();

private:
    struct TData;
    QString fFileName;
    bool fLoaded = false;
    std::unique_ptr<TData> fData;
};
