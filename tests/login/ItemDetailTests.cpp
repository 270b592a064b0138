// The held-item detail screens after a login against the scripted servers: the gear
// screen's window by rarity, its tips, title and rolled-ability grid, salvage refused for
// a worn piece and a locked workshop and opening the workshop otherwise, the refine and
// reinforce screens opened above it; the gem screen's text, core window and Realm form; the skill scroll screen's
// salvage confirmation, request 73 and its reply, and the upgrade road.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "gear/GearComponents.h"
#include "gear/UISystemGearRefine.h"
#include "gear/UISystemGearReinforce.h"
#include "gear/UISystemItemDetailGear.h"
#include "gear/UISystemItemDetailGem.h"
#include "gear/UISystemItemDetailSkillScroll.h"
#include "gear/UISystemWorkshop.h"
#include "heroes/advancement/UISystemGemReinforce.h"
#include "heroes/advancement/UISystemGemUpgrade.h"
#include "heroes/advancement/UISystemSkillUpgrade.h"
#include "login/AdvancementFixture.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/UISystemPopupBox.h"

namespace item_detail_tests {

// After the login Enter delivers a hero, seven pieces and a loadout. A test then opens the detail
// of one piece by its id, presses buttons and checks which screen, popup or request follows. Enter
// has to come first, because the Open helpers look the piece up in the player's state. Opened
// waits for a new screen to finish its setup, and SentAfterStep shows what reached the server,
// including that nothing did.
constexpr uint16_t kSkillScrollSalvage = 73;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";
// Numbered places are filled from other entries: element text "Fire" put into "Core of {0}" gives
// the "Core of Fire" expected of gem 34.
constexpr const char* kTexts =
    "inventory_tips_gear=Gear tips\ninventory_tips_jewellery=Jewellery tips\ninventory_tips_gem=Gem tips\n"
    "inventory_tips_skill_scroll=Scroll tips\nrealm_inventory_gear_tips=Realm tips\nsalvage_equipped=Worn\n"
    "feature_locked=Locked\nskill_scroll_sell_confirm=Salvage {0} for {1}?\ngem_element_1=Fire\n"
    "merch_desc_gem_0=Core of {0}\nmerch_desc_gem_1=Attack of {0}\ngear_name_30011=Focus\n";
// 30 a weapon hero 11 wears; 31 a rarity-5 and 32 a rarity-4 armour piece (32 with a
// rolled ability); 33 jewellery; 34 a Fire core gem, 35 a Fire attack gem; 36 a scroll.
constexpr const char* kGear =
    "{mID=30 mKind=40101}, {mID=31 mKind=50151}, {mID=32 mKind=50141 mRolledAbilities=[40501, 0, 0]}, "
    "{mID=33 mKind=60011}, {mID=34 mKind=70100}, {mID=35 mKind=70101}, {mID=36 mKind=30011 mLevel=2}";
// These two paths begin at the popup itself because UITestDriver is given no screen to start from,
// unlike Tap.
constexpr const char* kPopupOK = "PopupBox(Clone)/Window/ButtonLayout/ButtonOK";
constexpr const char* kPopupCancel = "PopupBox(Clone)/Window/ButtonLayout/ButtonCancel";

// The login happens in Enter and not in the constructor, so world is null until a test has called
// it.
class ItemDetailTest : public AdvancementFixture {
 protected:
  ItemDetailTest() : AdvancementFixture(kTexts) { RegisterGearComponents(); }

  TestConnection& Enter() {
    TestConnection& w = LogInToHub(kAccount);
    // The hero and the pieces are delivered before the loadout, which joins piece 30 to hero 11 by
    // their ids.
    DeliverList(w, "PawnLoad", "{mID=11 mKind=101 mRarity=3 mLevel=20}");
    DeliverList(w, "GearLoad", kGear);
    DeliverList(w, "LoadoutLoad", "{mID=1 mPawnID=11 mGears=[30]}");
    world = &w;
    return w;
  }
  // Steps once so that a requested screen can appear, then waits until its setup is done. If the
  // screen did not open it returns null without waiting, so a test can use the result directly as
  // its check.
  template <class S>
  S* Opened() {
    Step();
    S* screen = UISystem::Get<S>();
    if (screen) StepUntil([screen] { return screen->postInitFinish(); });
    return screen;
  }
  UISystemItemDetailGear* OpenGear(int32_t id) {
    UISystemItemDetailGear::Show(LocalPlayer::GetGear(id));
    return Opened<UISystemItemDetailGear>();
  }
  // The realm flag changes only how the screen is shown; the gem still comes from the player's own
  // gear.
  UISystemItemDetailGem* OpenGem(int32_t id, bool realm = false) {
    UISystemItemDetailGem::Show(LocalPlayer::GetGear(id), realm);
    return Opened<UISystemItemDetailGem>();
  }
  static float WindowHeight(const UISystem& screen) {
    return screen.gameObject().GetComponentAt<RectTransform>("Window")->sizeDelta().y;
  }
  // Scrolls are worth 0.3 of their salvage experience.
  void DeliverSalvageRatio() { DeliverSkillSalvageRatio(*world, 0.3f); }

  TestConnection* world = nullptr;
};

TEST_F(ItemDetailTest, TheGearWindowFitsItsRarityAndKind) {
  (void)Enter();
  struct Case {
    int32_t id;
    float height;
    const char* tips;
    bool rolledGrid;
  };
  for (const Case& c : {Case{31, 600.0f, "Gear tips", false}, Case{32, 527.0f, "Gear tips", true},
                        Case{33, 527.0f, "Jewellery tips", false}}) {
    SCOPED_TRACE(c.id);
    UISystemItemDetailGear* screen = OpenGear(c.id);
    ASSERT_NE(screen, nullptr);
    const auto gear = LocalPlayer::GetGear(c.id);
    // Of the three pieces only 31 has the tall window of 600, so its height also tells which one
    // must report true here.
    EXPECT_EQ(screen->isHalidom(), c.height == 600.0f);
    EXPECT_EQ(WindowHeight(*screen), c.height);
    EXPECT_EQ(screen->gameObject().GetComponentAt<RectTransform>("Window")->sizeDelta().x, 980.0f);
    EXPECT_EQ(TextAt(*screen, "Window/Tips"), c.tips);
    EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), gear->fullname());
    EXPECT_EQ(Shown(*screen, "Window/Fillable/AttributeGrid2"), c.rolledGrid);
    // Closed before the next round, so that OpenGear does not find the previous piece's screen.
    screen->Close(0.0f);
    Step(2);
  }
}

TEST_F(ItemDetailTest, SalvageIsRefusedForAWornPieceAndALockedWorkshop) {
  (void)Enter();
  // Worn: refused even with the workshop unlocked (no workshop row: always open).
  UISystemItemDetailGear* screen = OpenGear(30);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonSalvage"));
  Step();
  EXPECT_EQ(TopPopupText(), "Worn");
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(2);

  // The workshop at account level 99: locked.
  screen->Close(0.0f);
  Step(2);
  screen = OpenGear(31);
  // The last number is the account level required. At 99 it is far above the account's 30, which
  // locks the workshop.
  UnlockableFeatureTable().Load("5 0 1 99\n", false);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonSalvage"));
  Step();
  EXPECT_EQ(TopPopupText(), "Locked");
  EXPECT_EQ(UISystem::Get<UISystemWorkshop>(), nullptr);
  // A refused salvage must leave no trace on the server, not just show the popup.
  EXPECT_TRUE(SentAfterStep(*world).empty());
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(2);

  // Unworn with the workshop unlocked: the workshop opens on the gear tab with the piece
  // selected, and the detail goes.
  UnlockableFeatureTable().Load("5 0 1 1\n", false);
  // The same open screen is pressed again. Only the required level has changed, from 99 to 1, so
  // the lock has to be read at the press and not when the screen opens.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonSalvage"));
  Step(2);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_TRUE(screen->closing());
  UISystemWorkshop* workshop = UISystem::Get<UISystemWorkshop>();
  ASSERT_NE(workshop, nullptr);
  // The selection is read only after the workshop has finished its setup.
  StepUntil([workshop] { return workshop->postInitFinish(); });
  EXPECT_EQ(UISystemWorkshop::tab(), UISystemWorkshop::Tab::Gear);
  // Exactly one piece is selected, the one whose detail was open.
  ASSERT_EQ(workshop->gearSelection().size(), 1u);
  EXPECT_EQ(workshop->gearSelection()[0]->id(), 31);
}

TEST_F(ItemDetailTest, RefineAndReinforceOpenAboveTheDetailWhichReadsThePieceAgain) {
  (void)Enter();
  UISystemItemDetailGear* screen = OpenGear(31);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  UISystemGearReinforce* reinforce = Opened<UISystemGearReinforce>();
  ASSERT_NE(reinforce, nullptr);
  EXPECT_EQ(UISystemGearReinforce::displayGearID(), 31);
  // The detail stays open underneath, where salvage closes it.
  EXPECT_FALSE(screen->closing());
  reinforce->Close(0.0f);
  Step(3);
  // The pointer must be the same: the detail comes back as the screen it was and is not opened
  // anew.
  ASSERT_EQ(UISystem::Get<UISystemItemDetailGear>(), screen);
  EXPECT_EQ(UISystemItemDetailGear::shownGear()->id(), 31);

  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonUpgrade"));
  EXPECT_NE(Opened<UISystemGearRefine>(), nullptr);
  EXPECT_FALSE(screen->closing());
}

TEST_F(ItemDetailTest, TheGemScreenDescribesItsKindInItsElement) {
  (void)Enter();
  UISystemItemDetailGem* screen = OpenGem(34);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Text"), "Core of Fire");
  // A core gem has the taller window, 688 against the 600 of the attack gem below.
  EXPECT_EQ(WindowHeight(*screen), 688.0f);
  EXPECT_EQ(TextAt(*screen, "Window/Tips"), "Gem tips");
  EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), LocalPlayer::GetGear(34)->name());
  EXPECT_TRUE(Shown(*screen, "Window/ButtonLayout"));
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonUpgrade"));
  EXPECT_NE(Opened<UISystemGemUpgrade>(), nullptr);
  EXPECT_FALSE(screen->closing());
  // The upgrade screen is closed and given time to go, so that the next tap reaches the detail
  // under it.
  UISystem::Get<UISystemGemUpgrade>()->Close(0.0f);
  Step(3);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_NE(Opened<UISystemGemReinforce>(), nullptr);
  UISystem::Get<UISystemGemReinforce>()->Close(0.0f);
  screen->Close(0.0f);
  Step(3);

  // A Realm gem: the attack gem's normal window, no actions, the Realm tips.
  screen = OpenGem(35, true);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Text"), "Attack of Fire");
  EXPECT_EQ(WindowHeight(*screen), 600.0f);
  EXPECT_FALSE(Shown(*screen, "Window/ButtonLayout"));
  EXPECT_EQ(TextAt(*screen, "Window/Tips"), "Realm tips");
  // Its roads lead nowhere even when called past the hidden buttons: no upgrade, no
  // reinforce, no salvage box or workshop, nothing sent.
  screen->OnButtonUpgrade();
  screen->OnButtonReinforce();
  screen->OnButtonSalvage();
  // Gives a wrongly opened screen time to appear before the checks for null.
  Step(2);
  EXPECT_EQ(UISystem::Get<UISystemGemUpgrade>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemGemReinforce>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemWorkshop>(), nullptr);
  EXPECT_FALSE(screen->closing());
  EXPECT_TRUE(SentAfterStep(*world).empty());
}

TEST_F(ItemDetailTest, SkillScrollSalvageAsksThenSendsOneScrollAndTheReplyCloses) {
  TestConnection& w = Enter();
  // The ratio must be known before the value is worked out, both by the screen and by the
  // expectation below.
  DeliverSalvageRatio();
  UISystemItemDetailSkillScroll::Show(LocalPlayer::GetGear(36));
  UISystemItemDetailSkillScroll* screen = Opened<UISystemItemDetailSkillScroll>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Tips"), "Scroll tips");
  EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), "Focus");

  const int32_t base = PawnHelper::GetSkillSalvageExp(LocalPlayer::GetGear(36).get());
  // A base of 0 would make the expected value 0 and the comparison worthless.
  ASSERT_GT(base, 0);
  // The product is rounded up: a base of 7 gives 2.1 and so 3. The sum is done in float with the
  // same 0.3 that was delivered.
  const auto value = static_cast<int32_t>(std::ceil(static_cast<float>(base) * 0.3f));
  EXPECT_EQ(UISystemItemDetailSkillScroll::SalvageValue(*LocalPlayer::GetGear(36)), value);

  // Cancelled: nothing sent.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonSalvage"));
  Step();
  // The scroll's name fills the first place of the question, and the value with the experience
  // icon in front fills the second.
  EXPECT_EQ(TopPopupText(), "Salvage Focus for <sprite name=\"skill_exp\">" + std::to_string(value) + "?");
  ASSERT_TRUE(UITestDriver::TapPath(kPopupCancel));
  // Waits for the popup to go, so that the second round below finds a new one and not this one.
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  EXPECT_TRUE(SentAfterStep(w).empty());

  ASSERT_TRUE(Tap(*screen, "Window/ButtonSalvage"));
  Step();
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() != nullptr; });
  ASSERT_TRUE(UITestDriver::TapPath(kPopupOK));
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  // Taken only after the popup has closed on OK, so the list holds what the confirmation sent.
  const std::vector<ReceivedFrame> sent = SentAfterStep(w);
  ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{kSkillScrollSalvage}));
  // The body is a 16-bit count of 1 followed by the 32-bit id 36, both with the low byte first.
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()),
            (std::vector<uint8_t>{1, 0, 36, 0, 0, 0}));
  // Sending the request is not enough to close the screen; that waits for the server's answer.
  EXPECT_FALSE(screen->closing());

  // The reply carries the experience gained. The screen is already closing when the message has
  // been handled, without a further step.
  Deliver(w, worldProxy, TestFrame(kSkillScrollSalvage).I32(value));
  EXPECT_TRUE(screen->closing());
}

TEST_F(ItemDetailTest, SkillUpgradeReplacesTheScrollScreen) {
  (void)Enter();
  UISystemItemDetailSkillScroll::Show(LocalPlayer::GetGear(36));
  UISystemItemDetailSkillScroll* screen = Opened<UISystemItemDetailSkillScroll>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonUpgrade"));
  // Unlike the gear and gem details, which stay open under their upgrade screens, this one closes
  // at the press. That is checked before Opened takes its step.
  EXPECT_TRUE(screen->closing());
  UISystemSkillUpgrade* upgrade = Opened<UISystemSkillUpgrade>();
  ASSERT_NE(upgrade, nullptr);
}

}  // namespace item_detail_tests
