#pragma once

#include <QString>
#include <vector>

#include "framework/NameValueList.h"

// One language file found in the language folder.
struct TEntryLanguage
{
    int Index = 0;     // 0 for the first file listed, counting up
    QString Name;      // file name without ".lang": what the [Language] key holds
    QString FileName;  // file name with its extension
};

// The language files: "<Folder>/<name>.lang", INI text with one section per window, frame, dialog
// or manager (its component or class name) and one per data module ("dmApp"). Keys compare
// without regard to case, the first of two equal keys counts, and a missing key gives an empty text.
// Captions are written into widgets by ApplyTexts in ui/LanguageCaptions.h.
class TLanguage
{
public:
    explicit TLanguage(const QString& folder);

    // Lists the files whose extension is exactly ".lang" (letter case respected), sorted by name.
    void ScanLanguages();
    // Clears target and fills it with the pairs of that section of the file that the key
    // "Language" of languageSettings names. A missing file or section leaves it empty.
    void LoadSection(const TNameValueList& languageSettings, const QString& section, TNameValueList& target) const;
    TNameValueList LoadSection(const TNameValueList& languageSettings, const QString& section) const;
    // The file of a language name; empty when the name is not a plain file name (a path separator
    // or ".." in it, or empty), so that a setting can never point outside the folder.
    QString LanguageFile(const QString& languageName) const;

    std::vector<TEntryLanguage> Languages;
    QString Folder;  // without a trailing separator
};
