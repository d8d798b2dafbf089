/*
 * Checks TLanguage against real files in a fresh temporary folder per test, so no state is shared
 * between tests. The constructor lists the folder's language files, and LoadSection reads one
 * named section of the file picked by the "Language" setting into a name/value list. WriteFile and
 * Settings only prepare that input.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/ModuleLanguage.h"

namespace {
// An open failure ends only this helper through ASSERT_TRUE, so the calling test goes on and fails
// later on the missing file.
void WriteFile(const QString& fileName, const QByteArray& text)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Builds the settings list that LoadSection reads, holding only the "Language" entry.
TNameValueList Settings(const QString& language)
{
    TNameValueList settings;
    settings.Add("Language", language);
    return settings;
}
}  // namespace

TEST(Language, OnlyFilesEndingInExactlyDotLangAreListed)
{
    QTemporaryDir folder;
    for (const char* name : {"B.LANG", "notes.txt", "A.lang", "C.lang.bak", "English.lang"})
        WriteFile(folder.filePath(name), "[x]\n");
    // Of the five files, only "A.lang" and "English.lang" are listed: "B.LANG" shows the suffix
    // case counts, and "C.lang.bak" shows the suffix must end the name. The list is in name order,
    // Index equals position, and Name drops the suffix.
    TLanguage language(folder.path());
    ASSERT_EQ(language.Languages.size(), 2u);
    EXPECT_EQ(language.Languages[0].Index, 0);
    EXPECT_EQ(language.Languages[0].Name, "A");
    EXPECT_EQ(language.Languages[0].FileName, "A.lang");
    EXPECT_EQ(language.Languages[1].Index, 1);
    EXPECT_EQ(language.Languages[1].Name, "English");
}

TEST(Language, EmptyOrMissingFolderListsNothing)
{
    QTemporaryDir folder;
    EXPECT_TRUE(TLanguage(folder.path()).Languages.empty());
    // A missing folder gives the same empty list as an empty folder, while an empty file is still
    // listed.
    EXPECT_TRUE(TLanguage(folder.filePath("missing")).Languages.empty());
    WriteFile(folder.filePath("X.lang"), "");
    TLanguage one(folder.path());
    ASSERT_EQ(one.Languages.size(), 1u);
    EXPECT_EQ(one.Languages[0].Name, "X");
}

TEST(Language, SectionLookupIgnoresCaseAndTheFirstDuplicateWins)
{
    QTemporaryDir folder;
    WriteFile(folder.filePath("English.lang"),
              "; comment\n[FormSplash]\nlblTitle=Welcome, friend; enjoy\nbOk=OK\nBOK=Second\n"
              "[Other]\nbOk=Other\n");
    TLanguage language(folder.path());
    TNameValueList texts;
    texts.Add("stale", "value");
    // "formsplash" finds [FormSplash]. Of bOk and BOK only the first is kept, and the "; comment"
    // line adds no key, so Count is 2. The ';' inside a value stays part of it, and [Other]'s keys
    // are not read.
    language.LoadSection(Settings("English"), "formsplash", texts);
    EXPECT_FALSE(texts.Contains("stale")) << "the target list is cleared first";
    EXPECT_EQ(texts.Value("LBLTITLE"), "Welcome, friend; enjoy");
    EXPECT_EQ(texts.Value("bok"), "OK");
    EXPECT_EQ(texts.Value("missingKey"), QString());
    EXPECT_EQ(texts.Count(), 2);
    EXPECT_TRUE(language.LoadSection(Settings("English"), "NoSuchSection").IsEmpty());
}

TEST(Language, LanguageNameSelectsOnlyAFileOfTheFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath("languages");
    QDir().mkpath(folder);
    WriteFile(folder + "/English.lang", "[s]\nk=inside\n");
    WriteFile(root.filePath("Outside.lang"), "[s]\nk=outside\n");
    TLanguage language(folder);
    EXPECT_EQ(language.LoadSection(Settings("English"), "s").Value("k"), "inside");
    // Names that climb out of the folder, point into a subfolder, are empty or name no file all
    // give an empty section.
    for (const char* name : {"../Outside", "..", "sub/English", "sub\\English", "", "Missing"})
        EXPECT_TRUE(language.LoadSection(Settings(name), "s").IsEmpty()) << name;
    EXPECT_EQ(language.LanguageFile(root.filePath("Outside")), QString());
    // Settings without a "Language" entry also give an empty section.
    EXPECT_TRUE(language.LoadSection(TNameValueList(), "s").IsEmpty());
}
