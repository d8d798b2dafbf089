/*
 * Checks that every button on the Fixed Assets reference-data toolbar opens a working list. Each
 * row of TFormMain::Buttons() on that toolbar has its target class looked up in TWindowRegistry,
 * built, and checked for class name, object name and a non-empty "lblTitle" label. The test then
 * checks the order of the buttons found and that the fixture's boxes list is still empty.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "tests/fixedassets/FixedAssetFixture.h"
#include "ui/Form_Main.h"
#include "ui/WindowRegistry.h"

namespace {
class FixedAssetRibbon : public TFixedAssetScreens
{
};
}  // namespace

// The five reference-data buttons of the Fixed Assets page open their lists, each with its title.
TEST_F(FixedAssetRibbon, TheReferenceDataButtonsOpenTheirLists)
{
    QStringList opened;
    for (const auto& row : TFormMain::Buttons()) {
        if (QLatin1String(row.toolBar) != QLatin1String("toolbarFixedAssetReferenceData"))
            continue;
        SCOPED_TRACE(row.button);
        const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
        ASSERT_TRUE(create);
        std::unique_ptr<QWidget> frame(create());
        EXPECT_EQ(frame->metaObject()->className(), QString::fromLatin1(row.targetClass));
        // The object name must be the class name without its leading "T", e.g.
        // "FixedAssetCategory" for a class "TFixedAssetCategory".
        EXPECT_EQ(QStringLiteral("T") + frame->objectName(), QString::fromLatin1(row.targetClass));
        const auto* title = frame->findChild<QLabel*>("lblTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->text().isEmpty());
        opened << row.button;
    }
    // Compares the order too, so the toolbar rows must keep this sequence in Buttons().
    EXPECT_EQ(opened, QStringList({"bFixedAssetCategory", "bFixedAsset", "bFixedAssetDisposalReceiver",
                                   "bFixedAssetDisposalReason", "bFixedAssetCondition"}));
    // Any entries in the fixture's boxes list are joined with " | " into the failure message.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}
