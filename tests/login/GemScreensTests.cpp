// The older gem screens after a login against the scripted servers: gem reinforcement
// (materials, the request, the success and failure sequences and the lock between),
// gem upgrade (prices, the cap, the request), the change-gem screen (element tabs, the
// fitting gems, equip, exchange and remove with the loadout sync) and the gem board panel.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "heroes/advancement/UIModulePawnConstellation.h"
#include "heroes/advancement/UISystemChangeGem.h"
#include "heroes/advancement/UISystemGemReinforce.h"
#include "heroes/advancement/UISystemGemUpgrade.h"
#include "login/AdvancementFixture.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/ConstellationTable.h"
#include "tables/GemReinforceTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"

namespace gem_screens_tests {

constexpr uint16_t kGemUpgrade = 71;
constexpr uint16_t kLoadoutUpdateGear = 94;
constexpr uint16_t kGemReinforce = 1011;
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mDust=100 mGuideStep=5}";
// Heroes 11 (level 45: sockets 0 to 2 open) and 12.
constexpr const char* kRoster = "{mID=11 mKind=101 mRarity=5 mLevel=45}, {mID=12 mKind=104 mRarity=5 mLevel=45}";
// Gems: 31 a plain Fire gem (quality 2) to improve; 32 to 35 more Fire gems (34 refined,
// 35 levelled, 36 worn by hero 12); 37 a Nature gem; 40 a Nature heart gem.
constexpr const char* kGear =
    "{mID=31 mKind=71071 mQuality=2 mLevel=4}, {mID=32 mKind=71071 mLevel=3}, {mID=33 mKind=71071 mLevel=1}, "
    "{mID=34 mKind=71071 mQuality=1 mLevel=1}, {mID=35 mKind=71071 mLevel=2}, {mID=36 mKind=71071 mLevel=1}, "
    "{mID=37 mKind=71072 mLevel=3}, {mID=40 mKind=71002 mLevel=1}";
constexpr const char* kLoadouts =
    "{mID=1 mPawnID=11 mGears=[31] mGearPlaces=[1]}, {mID=2 mPawnID=12 mGears=[36] mGearPlaces=[1]}";
// Qualities 3 (two gems, 300 silver, even odds) and 4 (one gem, certain); 5 has no row.
constexpr const char* kReinforceRows = "1 1 100 10000\n2 1 200 10000\n3 2 300 5000\n4 1 400 10000\n";
// A board whose core socket takes every element and whose other sockets take Fire (1)
// and Fire or Nature (1, 2).
constexpr const char* kBoardRow = "KIND 3 1 15 0.0 0.0 0.0 0 2 0.5 0.0 0.0 0 6 -0.5 0.0 0.0 2 0 1 0 2";
constexpr const char* kTexts =
    "gear_reinforce_material_not_enough=Materials {0}/{1}\ngear_reinforce_material_cap=Full {0}/{1}\n"
    "gear_quality_display=+{0}\nsalvaging_valuable_confirm=Use valuable gems?\n"
    "gear_reinforce_not_enough_material=Choose all\npurchase_not_enough_money=Short of {0}\n"
    "weapon_type_all=All\ngem_element_1=Fire\ngem_element_2=Nature\ngear_nothing=Nothing\n"
    "pawn_gear_equip=Equip\npawn_gear_exchange=Exchange\nelement_1=Fire\n"
    "gem_element_harmonic_caption={0} at {1}\nlevel_expression_abbrev=Lv{0}\n";

class GemScreensTest : public AdvancementFixture {
 protected:
  GemScreensTest() : AdvancementFixture(kTexts) { GemReinforceTable().Load(kReinforceRows, false); }

  TestConnection& EnterHub() {
    TestConnection& world = LogInToHub(kAccount);
    DeliverList(world, "GearLoad", kGear);
    DeliverList(world, "PawnLoad", kRoster);
    DeliverList(world, "LoadoutLoad", kLoadouts);
    // Both heroes' boards: the test's row in place of their own.
    std::string rows;
    for (const int32_t hero : {11, 12}) {
      std::string row = kBoardRow;
      row.replace(0, 4, std::to_string(LocalPlayer::GetPawn(hero)->data()->mConstellation));
      rows += row + "\n";
    }
    ConstellationTable().Load(rows, false);
    return world;
  }
  template <class S>
  S* Open(const char* type, const char* scene, RegisteredScreen::ShowArguments arguments) {
    EXPECT_TRUE(RegisteredScreen::OpenScene(type, scene, arguments));
    StepUntil([] { return UISystem::Get<S>() != nullptr; });
    Step(3);
    return UISystem::Get<S>();
  }
  static std::vector<int32_t> I32s(const ReceivedFrame& frame) {
    std::vector<int32_t> values;
    const auto body = frame.body();
    for (size_t i = 0; i + 4 <= body.size(); i += 4)
      values.push_back(static_cast<int32_t>(body[i] | body[i + 1] << 8 | body[i + 2] << 16 | body[i + 3] << 24));
    return values;
  }
  static bool Interactable(const UISystem& screen, const std::string& path) {
    Button* button = screen.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  static std::vector<int32_t> GearIds(const std::vector<std::shared_ptr<Wrapper::Gear>>& gears) {
    std::vector<int32_t> ids;
    for (const auto& g : gears) ids.push_back(g ? g->id() : 0);
    return ids;
  }
  // Steps until the reinforcement's sequence has ended (a bounded number of frames).
  void StepUntilIdle(const UISystemGemReinforce& screen) {
    StepUntil([&] { return !screen.reinforcementInProgress(); });
  }
};

TEST_F(GemScreensTest, ReinforceAutofillsPlainGemsSendsTheRequestAndPlaysFailureThenSuccess) {
  TestConnection& world = EnterHub();
  auto* screen = Open<UISystemGemReinforce>("UISystemGemReinforce", "GemReinforce", {31, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Current/Quality"), "+2");
  EXPECT_EQ(TextAt(*screen, "Window/Next/Quality"), "+3");
  EXPECT_EQ(TextAt(*screen, "Window/Money/Cost"), "300");
  EXPECT_TRUE(Shown(*screen, "Window/SuccessRate"));
  EXPECT_FALSE(Shown(*screen, "Window/SuccessRateSurely"));
  EXPECT_EQ(TextAt(*screen, "Window/Materials/Counter/Label"), "Materials 0/2");

  // Not every slot is filled: the refusal, nothing sent.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->gameObject().GetComponentInChildren<Text>()->text().find("Choose all"), std::string::npos);
  box->Close(0.0f);
  Step(3);

  // Only unrefined, unworn gems of the sub type, lowest level first: 33 (Lv1), 35 (Lv2).
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonAutofill"));
  EXPECT_EQ(GearIds(screen->materials()), (std::vector<int32_t>{33, 35}));
  EXPECT_EQ(TextAt(*screen, "Window/Materials/Counter/Label"), "Full 2/2");

  // Gem 35 is levelled: the question first; Cancel sends nothing.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  box->OnDecision.Invoke(false);
  box->Close(0.0f);
  Step(3);
  EXPECT_TRUE(SentAfterStep(world).empty());

  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  box->OnDecision.Invoke(true);
  box->Close(0.0f);
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGemReinforce});
  EXPECT_EQ(I32s(sent[0]), (std::vector<int32_t>{31, 33, 35}));
  EXPECT_TRUE(screen->reinforcementInProgress());
  // Busy: a second press sends nothing.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_TRUE(SentAfterStep(world).empty());

  // A reply for another gem changes nothing; the failure plays, empties the slots and unlocks.
  Deliver(world, worldProxy, TestFrame(kGemReinforce).I32(99).I16(1));
  Step(2);
  Deliver(world, worldProxy, TestFrame(kGemReinforce).I32(31).I16(0));
  Step(2);
  EXPECT_TRUE(screen->reinforcementInProgress());
  StepUntilIdle(*screen);
  EXPECT_EQ(GearIds(screen->materials()), (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(Shown(*screen, "Window/Effect"));
  EXPECT_EQ(TextAt(*screen, "Window/Current/Quality"), "+2");

  // Success: the server's gear update first, then the reply; the screen shows quality 3
  // and the next step's certain odds.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonAutofill"));
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  if (UISystemPopupBox* ask = UISystem::Get<UISystemPopupBox>()) {
    ask->OnDecision.Invoke(true);
    ask->Close(0.0f);
  }
  sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGemReinforce});
  Deliver(world, worldProxy,
          FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=31 mKind=71071 mQuality=3 mLevel=4}")));
  Deliver(world, worldProxy, TestFrame(kGemReinforce).I32(31).I16(1));
  Step(2);
  StepUntilIdle(*screen);
  EXPECT_EQ(TextAt(*screen, "Window/Current/Quality"), "+3");
  EXPECT_EQ(TextAt(*screen, "Window/Next/Quality"), "+4");
  EXPECT_TRUE(Shown(*screen, "Window/SuccessRateSurely"));
  EXPECT_EQ(TextAt(*screen, "Window/Materials/Counter/Label"), "Materials 0/1");
}

TEST_F(GemScreensTest, ReinforceAtTheCapDisablesBothButtonsAndShortMoneyIsRefused) {
  TestConnection& world = EnterHub();
  Deliver(world, worldProxy,
          FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=31 mKind=71071 mQuality=25 mLevel=4}")));
  auto* screen = Open<UISystemGemReinforce>("UISystemGemReinforce", "GemReinforce", {31, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->hitCap());
  EXPECT_TRUE(Shown(*screen, "Window/HitCap"));
  EXPECT_EQ(TextAt(*screen, "Window/Next/Quality"), "+25");
  EXPECT_EQ(TextAt(*screen, "Window/Money/Cost"), "0");
  EXPECT_FALSE(Interactable(*screen, "Window/ButtonLayout/ButtonAutofill"));
  EXPECT_FALSE(Interactable(*screen, "Window/ButtonLayout/ButtonReinforce"));
  screen->OnButtonReinforce();
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  screen->Close(0.0f);
  Step(3);

  // Quality 3's step costs 300 silver; with 100 the popup names the money and nothing goes out.
  Deliver(world, worldProxy,
          FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=31 mKind=71071 mQuality=2 mLevel=4}")));
  Deliver(world, worldProxy, TestFrame(18).I16(0).I64(100).I64(0));
  screen = Open<UISystemGemReinforce>("UISystemGemReinforce", "GemReinforce", {31, 0, 0});
  ASSERT_NE(screen, nullptr);
  screen->OnButtonAutofill();
  screen->OnButtonReinforce();
  Step();
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->gameObject().GetComponentInChildren<Text>()->text().find("money_0"), std::string::npos);
  EXPECT_TRUE(SentAfterStep(world).empty());
}

TEST_F(GemScreensTest, UpgradeColoursTheShortPriceStopsAtLevelTwentyAndSendsTheNextLevel) {
  TestConnection& world = EnterHub();
  // Level 4 to 5 costs 2000 silver and 40 dust (sample table): silver enough, dust short.
  auto* screen = Open<UISystemGemUpgrade>("UISystemGemUpgrade", "GemUpgrade", {31, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Upgradable/Cost/Money"), "<sprite name=\"money_0\"> 2,000");
  EXPECT_EQ(TextAt(*screen, "Window/Upgradable/Cost/Dust"), "<sprite name=\"dust_0\"> 40");
  EXPECT_TRUE(Interactable(*screen, "Window/Upgradable/ButtonUpgrade"));
  ASSERT_TRUE(Tap(*screen, "Window/Upgradable/ButtonUpgrade"));
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGemUpgrade});
  EXPECT_EQ(sent[0].body().size(), 6u);
  EXPECT_EQ(I32s(sent[0]).front(), 31);
  EXPECT_EQ(sent[0].body()[4] | sent[0].body()[5] << 8, 5);

  Deliver(world, worldProxy,
          FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=31 mKind=71071 mQuality=2 mLevel=5}")));
  Deliver(world, worldProxy, TestFrame(kGemUpgrade).I32(31));
  Step(2);
  // Level 5 to 6: 2500 silver and 50 dust; 100 dust held, 5000 silver: both enough.
  EXPECT_EQ(TextAt(*screen, "Window/Upgradable/Cost/Money"), "<sprite name=\"money_0\"> 2,500");
  Deliver(world, worldProxy, TestFrame(18).I16(0).I64(10).I64(0));
  Deliver(world, worldProxy, TestFrame(kGemUpgrade).I32(31));
  Step(2);
  EXPECT_EQ(TextAt(*screen, "Window/Upgradable/Cost/Money"), "<color=#F03020><sprite name=\"money_0\"> 2,500</color>");
  EXPECT_EQ(TextAt(*screen, "Window/Upgradable/Cost/Dust"), "<sprite name=\"dust_0\"> 50");
  EXPECT_FALSE(Interactable(*screen, "Window/Upgradable/ButtonUpgrade"));
  screen->Close(0.0f);
  Step(3);

  Deliver(world, worldProxy,
          FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=31 mKind=71071 mQuality=2 mLevel=20}")));
  screen = Open<UISystemGemUpgrade>("UISystemGemUpgrade", "GemUpgrade", {31, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(*screen, "Window/Upgradable"));
  EXPECT_TRUE(Shown(*screen, "Window/HitCap"));
  screen->OnButtonUpgrade();
  EXPECT_TRUE(SentAfterStep(world).empty());
}

TEST_F(GemScreensTest, ChangeGemTabsListOnlyFittingGemsAndEquipExchangeAndRemoveGoWithTheSync) {
  TestConnection& world = EnterHub();
  const auto loadout = LocalPlayer::GetLoadout(1);
  const auto listed = [](const UISystemChangeGem& s) {
    std::vector<int32_t> ids;
    for (const auto& g : s.gameObject().GetComponentAt<UIModuleGearListing>("Window/GemListing")->filteredList())
      ids.push_back(g->id());
    return ids;
  };
  // Socket 2 takes Fire and Nature: "All" and the two elements, the bar shown; gem 31 sits
  // in socket 1, so socket 2 starts empty and lists every Fire and Nature gem of sub type 7
  // but the worn-here 31 (36, worn by hero 12, comes too).
  auto* screen = Open<UISystemChangeGem>("UISystemChangeGem", "ChangeGem", {1, 2, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->subTypeFilters(), (std::vector<int32_t>{6, 2, 4}));
  EXPECT_TRUE(Shown(*screen, "Window/GemListing/SubTypeFilter"));
  EXPECT_EQ(screen->currentGem(), nullptr);
  std::vector<int32_t> all = listed(*screen);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int32_t>{32, 33, 34, 35, 36, 37}));
  screen->SelectTab(2);
  EXPECT_EQ(listed(*screen), std::vector<int32_t>{37});
  EXPECT_FALSE(Shown(*screen, "Window/New/ButtonLayout/ButtonEquip"));

  // Equip into the empty socket; the loadout waits for the sync.
  screen->SelectGem(LocalPlayer::GetGear(37));
  EXPECT_TRUE(Shown(*screen, "Window/New/ButtonLayout/ButtonEquip"));
  EXPECT_EQ(TextAt(*screen, "Window/New/ButtonLayout/ButtonEquip/Label"), "Equip");
  screen->OnButtonEquipSelectGem();
  EXPECT_EQ(screen->currentGem(), LocalPlayer::GetGear(37));
  EXPECT_EQ(loadout->GetGear(GearType::Gem, 0, 2), LocalPlayer::GetGear(37));
  EXPECT_TRUE(loadout->syncDirty());

  // Gem 36, worn by hero 12 at its socket 1, chosen while socket 2 holds 37: exchanged.
  screen->SelectTab(0);
  screen->SelectGem(LocalPlayer::GetGear(36));
  EXPECT_EQ(TextAt(*screen, "Window/New/ButtonLayout/ButtonEquip/Label"), "Exchange");
  screen->OnButtonEquipSelectGem();
  EXPECT_EQ(loadout->GetGear(GearType::Gem, 0, 2), LocalPlayer::GetGear(36));
  EXPECT_EQ(LocalPlayer::GetLoadout(2)->GetGear(GearType::Gem, 0, 1), LocalPlayer::GetGear(37));

  screen->OnButtonRemoveCurrentGem();
  EXPECT_EQ(screen->currentGem(), nullptr);
  EXPECT_EQ(loadout->GetGear(GearType::Gem, 0, 2), nullptr);
  EXPECT_FALSE(Shown(*screen, "Window/Current/ButtonLayout/ButtonRemove"));
  EXPECT_EQ(TextAt(*screen, "Window/Current/Entry/Name"), "Nothing");

  // The screen sends nothing itself; the sync sends both changed loadouts.
  EXPECT_TRUE(SentAfterStep(world).empty());
  LocalPlayer::SyncLoadout();
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  EXPECT_EQ(Ids(sent), (std::vector<uint16_t>{kLoadoutUpdateGear, kLoadoutUpdateGear}));
  screen->Close(0.0f);
  Step(3);

  // The core socket takes heart gems only, of any element; a one-element socket hides the bar.
  screen = Open<UISystemChangeGem>("UISystemChangeGem", "ChangeGem", {1, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(listed(*screen), std::vector<int32_t>{40});
  screen->Close(0.0f);
  Step(3);
  screen = Open<UISystemChangeGem>("UISystemChangeGem", "ChangeGem", {1, 1, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(*screen, "Window/GemListing/SubTypeFilter"));
  EXPECT_EQ(screen->currentGem(), LocalPlayer::GetGear(31));
  screen->Close(0.0f);
  Step(3);

  // A socket the board does not have takes nothing: no tabs, an empty list.
  screen = Open<UISystemChangeGem>("UISystemChangeGem", "ChangeGem", {1, 9, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(listed(*screen).empty());
  EXPECT_FALSE(Shown(*screen, "Window/GemListing/SubTypeFilter"));
}

TEST_F(GemScreensTest, TheBoardFillsItsSocketsAndTheHarmonicPanelWalksTheElements) {
  EnterHub();
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* object = Instantiate(*Resources::Load(UIModulePawnConstellation::kTemplatePath), canvas);
  auto* panel = object->GetComponent<UIModulePawnConstellation>();
  ASSERT_NE(panel, nullptr);
  Step();
  const auto hero = LocalPlayer::GetPawn(11);
  panel->SetPawn(hero, LocalPlayer::GetLoadout(1), true);
  Step();
  ASSERT_EQ(panel->socketCount(), 3u);
  EXPECT_EQ(panel->linkCount(), 2u);
  // Gem 31 (Fire) in socket 1: Fire is the largest value and is selected.
  const int32_t boost = LocalPlayer::GetGear(31)->factionBoost();
  ASSERT_GT(boost, 0);
  EXPECT_EQ(panel->elementValue(1), boost);
  EXPECT_EQ(panel->elementValue(7), 0);
  EXPECT_EQ(panel->currentElementSelection(), 1);
  EXPECT_EQ(object->GetComponentAt<Text>("Harmonic/WithCore/Element/Value")->text(),
            "Fire <color=#A3E173FF>" + std::to_string(boost) + "</color>");
  const auto shownSteps = [object] {
    int shown = 0;
    for (int i = 0; i < 3; ++i)
      shown += object->Find("Harmonic/WithCore/Layout/Harmonic" + std::to_string(i))->activeSelf() ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(shownSteps(), 3) << "Fire's three steps";
  // Level 45 opens sockets up to 2: socket 1 holds a gem, socket 2 shows the add mark.
  GameObject* filled = panel->socketObject(1);
  GameObject* empty = panel->socketObject(2);
  EXPECT_TRUE(filled->Find("LevelBg")->activeSelf());
  EXPECT_EQ(filled->GetComponentAt<Text>("LevelBg/LevelWithQuality")->text(), "Lv4 <color=#A3E173FF>+2</color>");
  EXPECT_FALSE(filled->Find("Add")->activeSelf());
  EXPECT_TRUE(empty->Find("Add")->activeSelf());
  EXPECT_FALSE(empty->Find("Lock")->activeSelf());

  // The element walk wraps both ways and keeps the values.
  for (int i = 0; i < 2; ++i) panel->OnButtonPrev();
  EXPECT_EQ(panel->currentElementSelection(), 3);
  panel->OnButtonNext();
  EXPECT_EQ(panel->currentElementSelection(), 0);
  EXPECT_EQ(shownSteps(), 0) << "element 0 has no steps: no blank boxes";
  EXPECT_TRUE(object->Find("Harmonic/WithCore/Element/ButtonNext/Arrow0")->activeSelf());
  EXPECT_FALSE(object->Find("Harmonic/WithCore/Element/ButtonNext/Arrow1")->activeSelf());
  // A reset with every value 0 keeps the selection: hero 12's loadout has no gem on this board.
  panel->SetPawn(LocalPlayer::GetPawn(12), nullptr, false);
  EXPECT_EQ(panel->currentElementSelection(), 0);
  // A hero without a constellation row: an empty board, every value 0.
  ConstellationTable::Clear();
  panel->SetPawn(std::make_shared<Wrapper::Pawn>(101, 99, 3, 40), LocalPlayer::GetLoadout(1), false);
  EXPECT_EQ(panel->socketCount(), 0u);
  EXPECT_EQ(panel->elementValue(1), 0);
  Object::DestroyImmediate(canvas);
}

}  // namespace gem_screens_tests
