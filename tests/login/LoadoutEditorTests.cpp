// The loadout editor after a login against the scripted servers: the three templates of
// a hero as their weapon, ultra and core stone, saving (asking only over an occupied
// template, the pending sync first) and putting a template back on, which takes gear
// from another hero only after a second question.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "heroes/HeroesComponents.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemLoadoutEditor.h"
#include "hub/UISystemCastle.h"
#include "login/AdvancementFixture.h"
#include "login/CastleRoadFixture.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace loadout_editor_tests {

constexpr uint16_t kLoadoutUpdateGear = 94;
constexpr uint16_t kLoadoutTemplateSave = 96;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";
constexpr const char* kRoster = "{mID=11 mKind=101 mRarity=5 mLevel=30}, {mID=12 mKind=104 mRarity=5 mLevel=30}";
// Weapons 21 (worn by hero 11) and 26 (worn by hero 12), an ultra scroll and a core stone.
constexpr const char* kGear = "{mID=21 mKind=40101}, {mID=26 mKind=40101}, {mID=24 mKind=21011}, {mID=25 mKind=70100}";
// Hero 11's templates: 0 holds hero 12's weapon with the ultra and the core stone, 1 its own weapon, 2 is empty.
constexpr const char* kLoadouts =
    "{mID=1 mPawnID=11 mGears=[21]}, {mID=2 mPawnID=12 mGears=[26]}, "
    "{mID=5 mPawnID=11 mType=10 mGears=[26, 24, 25]}, {mID=6 mPawnID=11 mType=11 mGears=[21]}";
constexpr const char* kTexts =
    "pawn_loadout_save_confirm=Replace {0}?\npawn_loadout_load_confirm=Put on {0}?\n"
    "pawn_loadout_load_exchange_confirm=Take from others?\n";

class LoadoutEditorTest : public AdvancementFixture {
 protected:
  LoadoutEditorTest() : AdvancementFixture(kTexts) {}

  TestConnection& EnterHub() {
    TestConnection& world = LogInToHub(kAccount);
    const auto records = [](const char* list) { return ParseWireValue(std::string("{records=[") + list + "]}"); };
    Deliver(world, worldProxy, FindServerMessage("GearLoad")->encode(records(kGear)));
    Deliver(world, worldProxy, FindServerMessage("PawnLoad")->encode(records(kRoster)));
    Deliver(world, worldProxy, FindServerMessage("LoadoutLoad")->encode(records(kLoadouts)));
    return world;
  }
  UISystemLoadoutEditor* Open(int32_t pawnID) {
    EXPECT_TRUE(
        RegisteredScreen::OpenScene("UISystemLoadoutEditor", UISystemLoadoutEditor::kSceneName, {pawnID, 0, 0}));
    StepUntil([] { return UISystem::Get<UISystemLoadoutEditor>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemLoadoutEditor>();
  }
  static std::string Entry(int index, const std::string& rest) {
    return "Window/Content/Layout/Template" + std::to_string(index) + "/" + rest;
  }
  std::vector<ReceivedFrame> SentAfterStep(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      frames.push_back(frame);
    return frames;
  }
  static std::vector<int32_t> MainGears(int32_t pawnID) {
    std::vector<int32_t> ids;
    const auto pawn = LocalPlayer::GetPawn(pawnID);
    const auto main = pawn ? pawn->mainLoadout() : nullptr;
    if (main)
      for (const auto& gear : main->gears())
        if (gear) ids.push_back(gear->id());
    return ids;
  }
};

TEST_F(LoadoutEditorTest, TemplatesShowTheirGearAndAnEmptyOneSavesWithoutAsking) {
  TestConnection& world = EnterHub();
  UISystemLoadoutEditor* screen = Open(11);
  ASSERT_NE(screen, nullptr);
  // Template 0 shows all three pieces; template 1 a weapon only; template 2 nothing and no load button.
  for (const char* slot : {"Weapon", "Ultra", "Core"}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(Shown(*screen, Entry(0, std::string("Layout/") + slot + "/Placeholder")));
    EXPECT_TRUE(Shown(*screen, Entry(2, std::string("Layout/") + slot + "/Placeholder")));
  }
  EXPECT_FALSE(Shown(*screen, Entry(1, "Layout/Weapon/Placeholder")));
  EXPECT_TRUE(Shown(*screen, Entry(1, "Layout/Ultra/Placeholder")));
  EXPECT_TRUE(Shown(*screen, Entry(0, "ButtonLayout/ButtonLoad")));
  EXPECT_FALSE(Shown(*screen, Entry(2, "ButtonLayout/ButtonLoad")));

  ASSERT_TRUE(Tap(*screen, Entry(2, "ButtonLayout/ButtonSave")));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kLoadoutTemplateSave});
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()),
            (std::vector<uint8_t>{11, 0, 0, 0, 2, 0}));

  // The server adds the template, then answers: the entry shows it with its load button.
  Deliver(world, worldProxy,
          FindServerMessage("LoadoutAdd")->encode(ParseWireValue("{mID=7 mPawnID=11 mType=12 mGears=[21]}")));
  Deliver(world, worldProxy, TestFrame(kLoadoutTemplateSave).I16(2));
  EXPECT_TRUE(Shown(*screen, Entry(2, "ButtonLayout/ButtonLoad")));
  EXPECT_FALSE(Shown(*screen, Entry(2, "Layout/Weapon/Placeholder")));

  // An occupied template asks first; OK sends the pending sync, then the save.
  ASSERT_TRUE(Tap(*screen, Entry(1, "ButtonLayout/ButtonSave")));
  EXPECT_EQ(TopPopupText(), "Replace 2?");
  LocalPlayer::GetPawn(11)->mainLoadout()->syncDirty(true);
  TapPopupOK();
  Step();
  sent = SentAfterStep(world);
  EXPECT_EQ(Ids(sent), (std::vector<uint16_t>{kLoadoutUpdateGear, kLoadoutTemplateSave}));
}

TEST_F(LoadoutEditorTest, PuttingATemplateOnTakesGearFromAnotherHeroOnlyAfterASecondQuestion) {
  TestConnection& world = EnterHub();
  UISystemLoadoutEditor* screen = Open(11);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(MainGears(12), std::vector<int32_t>{26});

  // Cancelling either question leaves everything as it was.
  ASSERT_TRUE(Tap(*screen, Entry(0, "ButtonLayout/ButtonLoad")));
  EXPECT_EQ(TopPopupText(), "Put on 1?");
  TapPopupOK();
  Step();
  EXPECT_EQ(TopPopupText(), "Take from others?");
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  Step(3);
  EXPECT_EQ(MainGears(12), std::vector<int32_t>{26});
  EXPECT_FALSE(screen->closing());

  ASSERT_TRUE(Tap(*screen, Entry(0, "ButtonLayout/ButtonLoad")));
  TapPopupOK();
  Step();
  ASSERT_EQ(TopPopupText(), "Take from others?");
  TapPopupOK();
  Step();
  EXPECT_TRUE(screen->closing());
  std::vector<int32_t> worn = MainGears(11);
  std::sort(worn.begin(), worn.end());
  EXPECT_EQ(worn, (std::vector<int32_t>{24, 25, 26}));
  EXPECT_TRUE(MainGears(12).empty());
  // Both changed loadouts go with the next sync.
  LocalPlayer::SyncLoadout();
  EXPECT_EQ(Ids(SentAfterStep(world)), (std::vector<uint16_t>{kLoadoutUpdateGear, kLoadoutUpdateGear}));
}

TEST_F(LoadoutEditorTest, ATemplateOfTheHerosOwnGearAsksOnce) {
  (void)EnterHub();
  UISystemLoadoutEditor* screen = Open(11);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, Entry(1, "ButtonLayout/ButtonLoad")));
  EXPECT_EQ(TopPopupText(), "Put on 2?");
  TapPopupOK();
  Step();
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>() ? TopPopupText() : "", "");
  EXPECT_TRUE(screen->closing());
  EXPECT_EQ(MainGears(11), std::vector<int32_t>{21});
}

}  // namespace loadout_editor_tests
