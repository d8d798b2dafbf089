/*
 * Tests how TFactoryObject finds and creates registered managers, using a probe manager registered
 * under its class name. The fixture gives the factory a user getter that reads the fixture's user
 * pointer when called. It also gives a texts loader that returns one text tagged with the
 * requested section name, so the probe can show which section it received. The tests check
 * case-insensitive names, texts loaded before LoadTexts, the user taken at creation, and the error
 * for an unknown name.
 */
#include <gtest/gtest.h>

#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"

namespace {
// Set by the probe's LoadTexts; tests reset the counter before reading it.
int gLoadTextsCalls = 0;
QString gTextSeen;

class TFactoryProbe : public IManager
{
public:
    void LoadTexts() override
    {
        ++gLoadTextsCalls;
        // The loader prefixes every text with "from " and the section name, so this value shows
        // which section the factory loaded for the probe.
        gTextSeen = Text("MessageError__Probe");
    }
};
REGISTER_MANAGER(TFactoryProbe)

class Factory : public testing::Test
{
protected:
    Factory()
        : factory(TManagerEnvironment{nullptr, [this] { return user.get(); },
                                      [](const QString& section) {
                                          TNameValueList texts;
                                          texts.Add("MessageError__Probe", "from " + section);
                                          return texts;
                                      }})
    {
    }
    std::unique_ptr<TEntryUser> user;
    TFactoryObject factory;
};
}  // namespace

TEST_F(Factory, NamesDifferingOnlyInCaseGiveOneObject)
{
    IManager* a = factory.GetObject("TFactoryProbe");
    EXPECT_EQ(factory.GetObject("tfactoryprobe"), a);
    EXPECT_EQ(factory.FindObject("TFACTORYPROBE"), a);
    EXPECT_EQ(a->ClassName(), "TFactoryProbe");
}

TEST_F(Factory, ManagerGetsItsTextsSectionBeforeLoadTexts)
{
    gLoadTextsCalls = 0;
    factory.GetObject("TFactoryProbe");
    EXPECT_EQ(gLoadTextsCalls, 1);
    EXPECT_EQ(gTextSeen, "from TFactoryProbe");
}

TEST_F(Factory, AfterFreeObjectsANewObjectHoldsTheCurrentUser)
{
    IManager* before = factory.GetObject("TFactoryProbe");
    EXPECT_EQ(before->CurrentUser(), nullptr);
    user = std::make_unique<TEntryUser>();
    user->szUserId = "alice";
    user->szWorkplaceId = "WP1";
    // GetObject returns the existing object, which keeps the null user it got at creation.
    EXPECT_EQ(factory.GetObject("TFactoryProbe")->CurrentUser(), nullptr);  // copied at creation only
    // FreeObjects drops every object, so the next GetObject creates a fresh probe that reads the
    // current user.
    factory.FreeObjects();
    EXPECT_EQ(factory.FindObject("TFactoryProbe"), nullptr);
    IManager* after = factory.GetObject("TFactoryProbe");
    ASSERT_NE(after->CurrentUser(), nullptr);
    EXPECT_EQ(after->CurrentUser()->szUserId, "alice");
}

TEST_F(Factory, UnknownNameRaisesClassNotFound)
{
    try {
        factory.GetObject("TNoSuchManager");
        FAIL() << "no error";
    } catch (const EAppError& e) {
        // The message is "Class " followed by the requested name and then " not found".
        EXPECT_EQ(e.Message(), "Class TNoSuchManager not found");
    }
}
