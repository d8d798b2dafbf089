/*
 * Tests that ApplyTexts sets captions across a widget tree from a name/value list keyed by object
 * name. It covers buttons, labels, group boxes, tab pages, toolbars, actions, menus and a data
 * grid's field captions. It also checks that keys ignore case, that the first duplicate wins, and
 * that a child marked with kOwnTextsProperty keeps its own texts. The remaining tests cover how
 * FormatText and FormatTextNumbers fill their places, and the version label of TFormSplash.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "Version.h"
#include "ui/DataGrid.h"
#include "ui/Form_Splash.h"
#include "ui/FormatTextNumbers.h"
#include "ui/LanguageCaptions.h"

namespace {
// Creates a T owned by parent through Qt's parent-child tree, so the stack window deletes every
// widget with it. The object name it sets is the key ApplyTexts looks up.
template <typename T>
T* Named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
}  // namespace

TEST(LanguageCaptions, CaptionsComeFromTheComponentNames)
{
    QWidget window;
    window.setObjectName("DialogSample");
    auto* panel = Named<QWidget>(&window, "pnlTop");
    auto* bSave = Named<QPushButton>(panel, "bSave");
    auto* cbActive = Named<QCheckBox>(panel, "cbActive");
    auto* lblName = Named<QLabel>(panel, "lblName");
    auto* lblMissing = Named<QLabel>(panel, "lblMissing");
    lblMissing->setText("designed");
    auto* gbPeriod = Named<QGroupBox>(&window, "gbPeriod");
    auto* edName = Named<QLineEdit>(gbPeriod, "edName");
    edName->setText("typed");
    auto* pages = Named<QTabWidget>(&window, "pcMain");
    // The page has no parent until addTab takes it; its name "tsGeneral" keys the tab's text, not
    // a widget text.
    pages->addTab(Named<QWidget>(nullptr, "tsGeneral"), "designed");
    auto* toolBar = Named<QToolBar>(&window, "tbFile");
    auto* action = new QAction(&window);
    action->setObjectName("actionOpen");
    auto* menu = Named<QMenu>(&window, "mnuFile");
    // No object name, so no key can match it and its designed text must survive.
    auto* unnamed = new QLabel("kept", &window);
    auto* grid = Named<TDataGrid>(panel, "grdBrowser");
    // The grid's caption is keyed by the column's field name, not by the grid's name.
    grid->SetColumns({"szBankId"});

    TNameValueList texts;
    for (const char* key : {"szBankId", "bSave", "cbActive", "lblName", "gbPeriod", "tsGeneral", "tbFile", "actionOpen",
                            "mnuFile", "edName"})
        texts.Add(key, QStringLiteral("T:%1").arg(key).toLower());
    ApplyTexts(&window, texts);

    EXPECT_EQ(bSave->text(), "t:bsave");
    EXPECT_EQ(cbActive->text(), "t:cbactive");
    EXPECT_EQ(lblName->text(), "t:lblname");
    EXPECT_EQ(lblMissing->text(), "") << "a missing key gives an empty caption";
    // The group box title gets one space at each side of the text.
    EXPECT_EQ(gbPeriod->title(), " t:gbperiod ");
    EXPECT_EQ(edName->text(), "typed") << "editors have no caption";
    EXPECT_EQ(pages->tabText(0), "t:tsgeneral");
    EXPECT_EQ(toolBar->windowTitle(), "t:tbfile");
    EXPECT_EQ(action->text(), "t:actionopen");
    EXPECT_EQ(menu->title(), "t:mnufile");
    EXPECT_EQ(unnamed->text(), "kept");
    EXPECT_EQ(grid->Model()->FieldCaption("szBankId"), "t:szbankid");
}

TEST(LanguageCaptions, KeysIgnoreCaseAndTheFirstDuplicateWins)
{
    QWidget window;
    auto* bOk = Named<QPushButton>(&window, "bOk");
    TNameValueList texts;
    // "BOK" and "bok" both match "bOk" when case is ignored; only the first entry is used.
    texts.Add("BOK", "first");
    texts.Add("bok", "second");
    ApplyTexts(&window, texts);
    EXPECT_EQ(bOk->text(), "first");
}

TEST(LanguageCaptions, AFrameWithTextsOfItsOwnIsLeftToItself)
{
    QWidget window;
    auto* frame = Named<QWidget>(&window, "FrameList");
    // The marked frame is skipped with all its children, so its label keeps its text while a
    // same-named label outside it is filled.
    frame->setProperty(kOwnTextsProperty, true);
    auto* inner = Named<QLabel>(frame, "lblCaption");
    inner->setText("frame's own");
    auto* outer = Named<QLabel>(&window, "lblCaption");
    TNameValueList texts;
    texts.Add("lblCaption", "window's");
    ApplyTexts(&window, texts);
    EXPECT_EQ(outer->text(), "window's");
    EXPECT_EQ(inner->text(), "frame's own");
}

TEST(LanguageCaptions, FormatTextFillsPlacesLeftToRight)
{
    EXPECT_EQ(FormatText("Copyright %s %s", {"2026", "Corvanta"}), "Copyright 2026 Corvanta");
    EXPECT_EQ(FormatText("No places", {"x"}), "No places");
    // Text places are filled in order; one with no argument left becomes empty, and "%%" becomes a
    // single "%".
    EXPECT_EQ(FormatText("%s and %s, 100%%", {"one"}), "one and , 100%");
    EXPECT_EQ(FormatText("Ready %d", {"x"}), "Ready %d") << "a number place is not a text place";
}

TEST(LanguageCaptions, FormatTextNumbersFillsOnlyTheNumberPlaces)
{
    EXPECT_EQ(FormatTextNumbers("Ready stock %d", {2025}), "Ready stock 2025");
    EXPECT_EQ(FormatTextNumbers("In %d (%s), 100%%", {2026}), "In 2026 (%s), 100%") << "a text place stays";
    // A number place with no number left becomes empty.
    EXPECT_EQ(FormatTextNumbers("Out %d %d", {2026}), "Out 2026 ");
    EXPECT_EQ(FormatTextNumbers("No year", {2026}), "No year");
}

TEST(Splash, ShowsTheFileVersionAndFillsTheCopyright)
{
    TFormSplash splash(nullptr, "1.2.3.4");
    EXPECT_EQ(splash.objectName(), "FormSplash");
    EXPECT_EQ(splash.lblVersionInfo->objectName(), "lblVersionInfo");
    EXPECT_EQ(splash.lblVersionInfo->text(), "version 1.2.3.4");
    EXPECT_EQ(splash.size(), QSize(450, 250));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    // A null version gives the prefix alone, "version ".
    TFormSplash noVersion(nullptr, QString());
    EXPECT_EQ(noVersion.lblVersionInfo->text(), "version ");
    // The default constructor takes its version from CRV_VERSION_TEXT in Version.h.
    TFormSplash fromFile;
    EXPECT_EQ(fromFile.lblVersionInfo->text(), QStringLiteral("version " CRV_VERSION_TEXT));
}
