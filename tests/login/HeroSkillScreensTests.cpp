// The skill screens after a login against the scripted servers: change skill's two
// lists (the recommendation rules, the full list), equipping and emptying a slot through
// request 69 and its reply, then the loadout sync; skill upgrade's stacks, the automatic
// fill under a salvage ratio of 0.5, the upgrade request it builds and the payback
// popup; the consume popup's cap on one stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/advancement/UISystemChangeSkill.h"
#include "heroes/advancement/UISystemSkillUpgrade.h"
#include "heroes/advancement/UISystemStackedItemConsumePopup.h"
#include "login/AdvancementFixture.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/StackedGear.h"
#include "model/StackedItem.h"
#include "platform/Button.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace skill_screens_tests {

constexpr uint16_t kSkillLearn = 69;
constexpr uint16_t kLoadoutUpdateGear = 94;
constexpr uint16_t kPawnSkillUpgrade = 3440;
constexpr uint16_t kServerConfigurationLoad = 167;
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mSkillExp=50 mGuideStep=5}";
// Hero 11 (class 1, two passive places), hero 12 (class 1) and hero 13 (class 3).
constexpr const char* kRoster =
    "{mID=11 mKind=110 mRarity=9 mLevel=30}, {mID=12 mKind=101 mRarity=9 mLevel=30}, "
    "{mID=13 mKind=109 mRarity=9 mLevel=30}";
// Scrolls: 39 hero 11's ultra, 38 a loose ultra of class 1, 40 hero 11's passive
// (30011 at level 2), 41 and 42 the same kind at levels 1 and 3, 43, 44 and 49 three
// unbound 30021 at level 1, 45 (worn by hero 12) and 46 two 30031 at level 2 bound to
// hero 12, 47 a 30041 hero 11 learned but does not wear, 48 a 30051 at level 0.
constexpr const char* kGear =
    "{mID=39 mKind=21101}, {mID=38 mKind=21011}, {mID=40 mKind=30011 mLevel=2}, {mID=41 mKind=30011 mLevel=1}, "
    "{mID=42 mKind=30011 mLevel=3}, {mID=43 mKind=30021 mLevel=1}, {mID=44 mKind=30021 mLevel=1}, "
    "{mID=45 mKind=30031 mExclusivePawnID=12 mLevel=2}, {mID=46 mKind=30031 mExclusivePawnID=12 mLevel=2}, "
    "{mID=47 mKind=30041 mExclusivePawnID=11 mLevel=1}, {mID=48 mKind=30051}, {mID=49 mKind=30021 mLevel=1}";
constexpr const char* kLoadouts =
    "{mID=1 mPawnID=11 mGears=[39, 40]}, {mID=2 mPawnID=12 mGears=[45]}, {mID=3 mPawnID=13}";
constexpr const char* kTexts =
    "skill_already_learned=Knows {0}\nskill_max_level=Max\nskill_button_upgrade=Up\nskill_exp_payback=Payback\n"
    "skill_too_mush_material=Enough\nskill_level=Lv{0}\ngear_name_30011=Focus\n";

std::vector<uint8_t> Words(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> bytes;
  for (int32_t v : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  return bytes;
}

std::vector<int32_t> IdsOf(const std::vector<std::shared_ptr<Wrapper::Gear>>& gears) {
  std::vector<int32_t> ids;
  for (const auto& g : gears) ids.push_back(g ? g->id() : 0);
  return ids;
}

class SkillScreensTest : public AdvancementFixture {
 protected:
  SkillScreensTest() : AdvancementFixture(kTexts) {}

  TestConnection& EnterHub(const char* account = kAccount) {
    TestConnection& world = LogInToHub(account);
    DeliverList(world, "GearLoad", kGear);
    DeliverList(world, "PawnLoad", kRoster);
    DeliverList(world, "LoadoutLoad", kLoadouts);
    DeliverSkillRules(world);
    return world;
  }
  // Maximum level 3 for every rarity, scrolls worth half their salvage experience.
  void DeliverSkillRules(TestConnection& world) {
    std::vector<uint8_t> body = EmptyConfiguration();
    const size_t at =
        ConfigurationOffset(body, [](const ServerConfiguration& c) { return c.mSkillModule.mMaxSkillLevel[0] == 1; });
    ASSERT_LT(at, body.size());
    TestFrame fields(0);
    fields.I32(3).I32(3).I32(3).I32(3).I32(3).F32(0.5f);
    const std::vector<uint8_t> bytes = fields.bytes();
    std::copy(bytes.begin() + 4, bytes.end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    Deliver(world, worldProxy, TestFrame(kServerConfigurationLoad).Raw(body));
    ASSERT_EQ(ServerReplication::skillModule().mSalvageExpRatio, 0.5f);
  }
  UISystemChangeSkill* OpenChangeSkill(int32_t loadoutID, int32_t type, int32_t place) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemChangeSkill", "ChangeSkill", {loadoutID, type, place}));
    StepUntil([] { return UISystem::Get<UISystemChangeSkill>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemChangeSkill>();
  }
  UISystemSkillUpgrade* OpenUpgrade(int32_t gearID) {
    UISystemSkillUpgrade::Show(LocalPlayer::GetGear(gearID));
    StepUntil([] { return UISystem::Get<UISystemSkillUpgrade>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemSkillUpgrade>();
  }
  static std::vector<int32_t> Listed(const UISystemChangeSkill& screen, const char* list) {
    auto* listing = screen.gameObject().GetComponentAt<UIModuleGearListing>(std::string("Window/Lists/") + list);
    return listing ? IdsOf(listing->filteredList()) : std::vector<int32_t>{-1};
  }
  static std::vector<uint8_t> Body(const ReceivedFrame& frame) { return {frame.body().begin(), frame.body().end()}; }
};

TEST_F(SkillScreensTest, TheRecommendedListKeepsTheBestScrollOfEachKind) {
  (void)EnterHub();
  UISystemChangeSkill* screen = OpenChangeSkill(1, 1, 1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->mode(), UISystemChangeSkill::Mode::Recommend);
  // 41 is not above the slotted 30011 at level 2, 42 is; of three equal unbound 30021
  // only the last; both bound 30031 (none unbound); 47 is hero 11's own.
  EXPECT_EQ(IdsOf(screen->recommends()), (std::vector<int32_t>{42, 45, 46, 48, 49}));
  EXPECT_TRUE(Shown(*screen, "Window/Lists/LearnedList"));
  EXPECT_FALSE(Shown(*screen, "Window/Lists/LearnableList"));
  EXPECT_FALSE(Shown(*screen, "Window/Current/ButtonRemove"));

  // Unbound only: no 30031 is a candidate any more.
  screen->gameObject().GetComponentAt<Toggle>("Window/Lists/LearnedList/ToggleLevel")->SetIsOn(true);
  EXPECT_EQ(IdsOf(screen->recommends()), (std::vector<int32_t>{42, 48, 49}));

  // The full list: everything of the slot's type but the loadout's own, bound or not.
  screen->gameObject().GetComponentAt<UIModuleTabBar>("Window/Lists/Tab")->SetTab(1);
  EXPECT_EQ(screen->mode(), UISystemChangeSkill::Mode::Learnable);
  std::vector<int32_t> all = Listed(*screen, "LearnableList");
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int32_t>{41, 42, 43, 44, 45, 46, 47, 48, 49}));

  // A hero whose class no ultra fits opens on the full list.
  Tap(*screen, "Window/ButtonClose");
  Step(200);
  UISystemChangeSkill* ultra = OpenChangeSkill(3, 0, 0);
  ASSERT_NE(ultra, nullptr);
  EXPECT_EQ(ultra->mode(), UISystemChangeSkill::Mode::Learnable);
}

TEST_F(SkillScreensTest, EquippingGoesThroughTheServerAndThenSyncsTheLoadout) {
  TestConnection& world = EnterHub();
  UISystemChangeSkill* screen = OpenChangeSkill(1, 1, 1);
  ASSERT_NE(screen, nullptr);
  const auto loadout = LocalPlayer::GetLoadout(1);

  screen->SelectSkill(LocalPlayer::GetGear(48));
  ASSERT_TRUE(Tap(*screen, "Window/New/ButtonExchange"));
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kSkillLearn});
  EXPECT_EQ(Body(sent[0]), Words({48, 11, 0}));
  EXPECT_FALSE(loadout->ContainsGear(48));  // nothing changes before the reply

  // A reply for another hero changes nothing.
  Deliver(world, worldProxy, TestFrame(kSkillLearn).I32(12).I32(48).I32(0));
  EXPECT_FALSE(loadout->ContainsGear(48));
  Deliver(world, worldProxy, TestFrame(kSkillLearn).I32(11).I32(48).I32(0));
  EXPECT_TRUE(loadout->ContainsGear(48));
  ASSERT_NE(screen->currentSkill(), nullptr);
  EXPECT_EQ(screen->currentSkill()->id(), 48);
  EXPECT_EQ(screen->selectedSkill(), nullptr);
  sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kLoadoutUpdateGear});

  // Removing sends the slot's scroll as the replaced one and empties the slot on the reply.
  ASSERT_TRUE(Tap(*screen, "Window/Current/ButtonRemove"));
  sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kSkillLearn});
  EXPECT_EQ(Body(sent[0]), Words({0, 11, 48}));
  Deliver(world, worldProxy, TestFrame(kSkillLearn).I32(11).I32(0).I32(48));
  EXPECT_FALSE(loadout->ContainsGear(48));
  EXPECT_EQ(screen->currentSkill(), nullptr);
  EXPECT_FALSE(Shown(*screen, "Window/Current/ButtonRemove"));
  EXPECT_EQ(Ids(SentAfterStep(world)), std::vector<uint16_t>{kLoadoutUpdateGear});
}

TEST_F(SkillScreensTest, RefusalsAreOneButtonBoxesAndNothingIsSent) {
  TestConnection& world = EnterHub();
  UISystemChangeSkill* screen = OpenChangeSkill(1, 1, 1);
  ASSERT_NE(screen, nullptr);
  // 42 is of the kind of the slotted 40 that hero 11 learned; it is at the top level.
  screen->SelectSkill(LocalPlayer::GetGear(42));
  EXPECT_EQ(TextAt(*screen, "Window/New/ButtonUpgrade/Label"), "Max");
  EXPECT_FALSE(screen->gameObject().GetComponentAt<Button>("Window/New/ButtonUpgrade")->interactable());
  ASSERT_TRUE(Tap(*screen, "Window/New/ButtonExchange"));
  EXPECT_EQ(TopPopupText(), "Knows Focus");
  TapPopupOK();
  Step(200);
  // The ultra slot refuses every exchange silently, yet its scroll can be taken off.
  Tap(*screen, "Window/ButtonClose");
  Step(200);
  UISystemChangeSkill* ultra = OpenChangeSkill(1, 0, 0);
  ASSERT_NE(ultra, nullptr);
  EXPECT_EQ(IdsOf(ultra->recommends()), std::vector<int32_t>{38});
  ultra->SelectSkill(LocalPlayer::GetGear(38));
  ASSERT_TRUE(Tap(*ultra, "Window/New/ButtonExchange"));
  EXPECT_EQ(TopPopupText(), "");
  EXPECT_TRUE(SentAfterStep(world).empty());
  TapPopupOK();
  Step(200);
  ASSERT_TRUE(Tap(*ultra, "Window/Current/ButtonRemove"));
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kSkillLearn});
  EXPECT_EQ(Body(sent[0]), Words({0, 11, 39}));
}

TEST_F(SkillScreensTest, TheFillUsesStoredExperienceThenCommonScrollsUnderTheRatio) {
  TestConnection& world = EnterHub();
  UISystemSkillUpgrade* screen = OpenUpgrade(40);
  ASSERT_NE(screen, nullptr);
  // Idle passive scrolls only (45 is worn, 40 is the scroll itself), unbound first,
  // then by level; 46 and 47 bound, each its own stack.
  std::vector<std::vector<int32_t>> stacks;
  for (const auto& [key, stack] : screen->skills()) stacks.push_back(stack->Gears());
  EXPECT_EQ(stacks, (std::vector<std::vector<int32_t>>{{48}, {41}, {43, 44, 49}, {42}, {47}, {46}}));
  // Level 2 of a rarity 1 scroll costs 400.
  EXPECT_EQ(screen->requireExp(), 400);
  EXPECT_FALSE(screen->gameObject().GetComponentAt<Button>("Window/ButtonUpgrade")->interactable());

  // 50 stored, then 48 (500 x 0.5 = 250) leaves 100, so 41 (600) is taken too; the two
  // scrolls cover the cost alone, so the stored 50 is given back.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonFill"));
  EXPECT_EQ(screen->expItem().stack()->ConsumeNumber(), 0);
  EXPECT_EQ(screen->requireExp(), 400 - 550);
  EXPECT_EQ(TextAt(*screen, std::string(UISystemSkillUpgrade::kFodderLayout) + "/Fodder1/Stock/StockValue"), "1/1");
  ASSERT_TRUE(Tap(*screen, "Window/ButtonUpgrade"));
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kPawnSkillUpgrade});
  EXPECT_EQ(Body(sent[0]), Words({40, 0, 2, 48, 41}));

  // The reply empties the choice; after the effect the payback shows.
  Deliver(world, worldProxy, TestFrame(kPawnSkillUpgrade).I32(40).I16(3).I32(200));
  EXPECT_EQ(screen->expItem().stack()->ConsumeNumber(), 0);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  StepUntil([] { return UISystem::Get<UISystemExpeditionLootCollector>() != nullptr; });
  const auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Payback");
  ASSERT_EQ(loot->shown().size(), 1u);
  EXPECT_EQ(loot->shown()[0].mType, MerchType::SkillExp);
  EXPECT_EQ(loot->shown()[0].mData1, 200);
}

// The fill reaches the cost (400) and spends no stored experience beyond it: a scroll is
// not split, stored experience is.
struct FillCase {
  int32_t stored;
  int32_t storedChosen;
  int32_t chosen;
  const char* scrollsChosen;  // 48 (250 each) and 41 (300 each)
};

class SkillFillTest : public SkillScreensTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SkillFillTest, TheFillStopsAtTheCostWhereStoredExperienceAllows) {
  const FillCase& c = GetParam();
  const std::string account =
      "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mSkillExp=" + std::to_string(c.stored) +
      " mGuideStep=5}";
  (void)EnterHub(account.c_str());
  UISystemSkillUpgrade* screen = OpenUpgrade(40);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonFill"));
  EXPECT_EQ(screen->expItem().stack() ? screen->expItem().stack()->ConsumeNumber() : 0, c.storedChosen);
  EXPECT_EQ(400 - screen->requireExp(), c.chosen);
  const std::string layout = UISystemSkillUpgrade::kFodderLayout;
  EXPECT_EQ(TextAt(*screen, layout + "/Fodder0/Stock/StockValue") + " " +
                TextAt(*screen, layout + "/Fodder1/Stock/StockValue"),
            c.scrollsChosen);
}

INSTANTIATE_TEST_SUITE_P(StoredExperience, SkillFillTest,
                         ::testing::Values(FillCase{0, 0, 550, "1/1 1/1"},      // scrolls cannot be split
                                           FillCase{200, 150, 400, "1/1 0/1"},  // 200 + 250 passes by 50
                                           FillCase{500, 400, 400, "0/1 0/1"}   // stored alone
                                           ));

TEST_F(SkillScreensTest, TheConsumePopupCapsAStackAtWhatCoversTheNeed) {
  (void)EnterHub();
  UISystemSkillUpgrade* screen = OpenUpgrade(40);
  ASSERT_NE(screen, nullptr);
  // Three 30021 at level 1, 300 each after the ratio, against a need of 400.
  ASSERT_TRUE(Tap(*screen, std::string(UISystemSkillUpgrade::kFodderLayout) + "/Fodder2"));
  StepUntil([] { return UISystem::Get<UISystemStackedItemConsumePopup>() != nullptr; });
  Step(3);
  UISystemStackedItemConsumePopup* popup = UISystem::Get<UISystemStackedItemConsumePopup>();
  ASSERT_NE(popup, nullptr);
  const StackedItem* stack = popup->stack();
  Slider* slider = popup->gameObject().GetComponentAt<Slider>("Window/Center/Content/Progress");
  ASSERT_NE(slider, nullptr);
  slider->SetValue(3.0f);
  EXPECT_EQ(stack->ConsumeNumber(), 2);
  EXPECT_EQ(TextAt(*popup, "Window/Center/Content/ConsumeNumber/Value"), "2/3");
  EXPECT_EQ(screen->requireExp(), 400 - 600);
  EXPECT_NE(UISystem::Get<UISystemRewardReceive>(), nullptr);  // the full tip
  // Met: a further increase snaps back; lowering is free.
  Tap(*popup, "Window/Center/Content/ButtonPlus");
  EXPECT_EQ(stack->ConsumeNumber(), 2);
  Tap(*popup, "Window/Center/Content/ButtonMinus");
  EXPECT_EQ(stack->ConsumeNumber(), 1);
  // Cancel restores the count at opening and the screen follows.
  ASSERT_TRUE(Tap(*popup, "Window/Center/ButtonLayout/ButtonCancel"));
  EXPECT_EQ(stack->ConsumeNumber(), 0);
  EXPECT_EQ(screen->requireExp(), 400);
}

}  // namespace skill_screens_tests
