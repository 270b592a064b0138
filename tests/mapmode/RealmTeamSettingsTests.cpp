// The Realm run's team settings screen over the sample tables: the slot chosen on
// opening, the party cards with their ultra icons, the policy entries with and without
// an ultra or a healing ability, the policies rewritten when the hero is shown, the
// pickers and their ally lists, the commit on a slot change and the strategy sent on
// closing, on a world connection to a loopback server that records what is sent.

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "RealmRunHeroes.h"
#include "battle/StrategyHelper.h"
#include "mapmode/realm/UISystemRealmTeamSettings.h"
#include "model/BattleStrategy.h"
#include "model/RealmPawnView.h"
#include "platform/Image.h"
#include "platform/PlatformComponents.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayerTestWire.h"
#include "tables/AbilityTable.h"

namespace {

using Screen = UISystemRealmTeamSettings;

constexpr int32_t kAttackUltra = 21011;  // ability group Attack
constexpr int32_t kHealUltra = 21061;    // a Recover ability, group Heal

struct SettingsHero {
  int32_t id;
  int16_t order;  // -1: outside the party
  int32_t ultra = 0;
};

// One option picker the screen or a secondary picker opened.
struct PickerCall {
  std::string title;
  std::vector<std::string> options;
  bool scroll = false;
  std::function<void(int32_t)> listener;
};

class RealmTeamSettingsTest : public RealmMarkersTest {
 protected:
  RealmTeamSettingsTest() {
    RegisterPlatformComponents();
    // The hero views read the run's gear through the cache, as once it has woken.
    LocalRealm::InstallRoster();
    Localization::Load(
        "policy_pick=Pick one\nteam_settings_empty_pawn=Empty\ntarget_policy_desc_0=Nearest\n"
        "target_policy_desc_3=Weakest\nultra_policy_desc_0=When ready\nultra_policy_desc_1=After {0}\n"
        "ultra_policy_desc_4=Ally below {0}\nsupport_policy_desc_0=Most needed\nsupport_policy_desc_1=First {0}\n"
        "policy_option_percentage={0}%\nultra_policy_1=After an ally\nultra_policy_9=Own HP above\n");
    StrategyHelper::SetOptionPickerOpener([this](const std::string& title, const std::vector<std::string>& options,
                                                 bool, bool scroll, std::function<void(int32_t)> listener) {
      mPickers.push_back({title, options, scroll, std::move(listener)});
    });
  }
  ~RealmTeamSettingsTest() override {
    UISystem::CloseAll();
    Step(25);
    StrategyHelper::SetOptionPickerOpener(nullptr);
    StrategyHelper::Clear();
  }

  // The run's heroes (sample kinds 101, 104, 107, 103 in turn) and the ultras they wear,
  // as the server's hero and gear lists send them.
  static void LoadRun(const std::vector<SettingsHero>& heroes) {
    static constexpr int32_t kKinds[] = {101, 104, 107, 103};
    TestFrame pawns(182);
    pawns.I16(static_cast<int16_t>(heroes.size()));
    TestFrame gears(184);
    int16_t gearCount = 0;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
      const SettingsHero& h = heroes[i];
      realm_test::AddRunHero(pawns, wire::Hero{.id = h.id, .kind = kKinds[i % 4], .rarity = 3, .level = 1}, h.order, 1);
      if (h.ultra != 0) ++gearCount;
    }
    gears.I16(gearCount);
    for (const SettingsHero& h : heroes) {
      if (h.ultra == 0) continue;
      wire::Add(gears, wire::Piece{.id = h.id + 5000, .kind = h.ultra});
      gears.I32(h.id).I16(0).I16(0);
    }
    realm_test::Deliver(pawns, &LocalRealm::HandlePawnLoad);
    realm_test::Deliver(gears, &LocalRealm::HandleGearLoad);
  }
  static const DataStructure::BattleStrategy& Strategy(int32_t id) { return *LocalRealm::GetPawn(id)->GetStrategy(0); }

  Screen& Open() {
    (void)SceneManager::LoadScene(Screen::kSceneName, LoadSceneMode::Additive);
    Step(3);
    Screen* screen = UISystem::Get<Screen>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  void Close(Screen& screen) {
    screen.OnButtonClose();
    Step(25);
  }
  // Answers the last picker opened.
  void Pick(int32_t index) {
    ASSERT_FALSE(mPickers.empty());
    const auto listener = mPickers.back().listener;
    listener(index);
  }
  static std::vector<Screen::PolicyEntry*> Entries(const Screen& screen) {
    return {screen.targetPolicyEntry(0), screen.targetPolicyEntry(1), screen.targetPolicyEntry(2),
            screen.ultraPolicyEntry(), screen.supportPolicyEntry()};
  }
  static std::string NameOf(int32_t id) { return LocalRealm::GetPawn(id)->name(); }

  std::vector<PickerCall> mPickers;
};

// ---- Opening ---------------------------------------------------------------------------

TEST_F(RealmTeamSettingsTest, OpeningSelectsTheFirstOccupiedSlotAndEachCardShowsItsHerosUltra) {
  SetSave(1, 101, 0);
  LoadRun({{11, 1, kAttackUltra}, {12, 2}, {13, 3, kHealUltra}, {14, -1}});
  Screen& screen = Open();
  EXPECT_EQ(screen.currentPawnIndex(), 1);
  ASSERT_NE(screen.currentPawn(), nullptr);
  EXPECT_EQ(screen.currentPawn()->id(), 11);

  const Screen::PawnEntry* empty = screen.pawnEntry(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->pawn(), nullptr);
  EXPECT_EQ(TextAt(empty->root(), "Name"), "Empty");
  EXPECT_FALSE(empty->ultraShown());
  // The icons themselves are drawn in the client run's golden.
  EXPECT_TRUE(screen.pawnEntry(1)->ultraShown());
  EXPECT_FALSE(screen.pawnEntry(2)->ultraShown()) << "a hero without an ultra hides the ultra";
  EXPECT_TRUE(screen.pawnEntry(3)->ultraShown());

  // The highlight settles on the selected hero's card only.
  Step(5);
  const auto alpha = [&](int slot) {
    return screen.pawnEntry(slot)->root()->GetComponentAt<Image>("Highlight")->color().w;
  };
  EXPECT_GT(alpha(1), 0.5f) << "the selected card's highlight pulses";
  for (int slot : {0, 2, 3}) EXPECT_FLOAT_EQ(alpha(slot), 0.0f) << slot;

  // An empty slot takes no tap; a hero's card selects its slot.
  const std::string layout = screen.gameObject().Path() + "/Window/TeamArea/Layout/";
  EXPECT_TRUE(Tap(layout + "Slot0"));
  EXPECT_EQ(screen.currentPawnIndex(), 1);
  EXPECT_TRUE(Tap(layout + "Slot3"));
  EXPECT_EQ(screen.currentPawnIndex(), 3);
  EXPECT_EQ(screen.currentPawn()->id(), 13);
}

TEST_F(RealmTeamSettingsTest, WithNoPartyHeroEveryPolicyShowsADashAndClosingSendsNothing) {
  SetSave(1, 101, 0);
  Connect();
  LoadRun({{11, -1, kAttackUltra}});
  Screen& screen = Open();
  EXPECT_EQ(screen.currentPawnIndex(), 0);
  EXPECT_EQ(screen.currentPawn(), nullptr);
  for (const Screen::PolicyEntry* entry : Entries(screen)) {
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->label(), "-");
    EXPECT_FALSE(entry->changeShown());
  }
  EXPECT_TRUE(Tap(screen.gameObject().Path() + "/Window/TeamArea/Layout/Slot0"));
  EXPECT_EQ(screen.currentPawn(), nullptr);
  Close(screen);
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(RealmTeamSettingsTest, UltraAndSupportEntriesOfferAChangeOnlyWithAnUltraOrAHealingAbility) {
  SetSave(1, 101, 0);
  LoadRun({{11, 0}, {12, 1, kAttackUltra}, {13, 2, kHealUltra}});
  Screen& screen = Open();
  struct Case {
    int slot;
    bool ultra, heal;
    std::string ultraLabel, supportLabel;
  };
  for (const Case& c : {Case{0, false, false, "-", "-"}, Case{1, true, false, "When ready", "-"},
                        // The heal ultra's policy 0 is outside its list: rewritten on showing.
                        Case{2, true, true, "Ally below 1000%", "Most needed"}}) {
    SCOPED_TRACE(c.slot);
    screen.SelectSlot(c.slot);
    EXPECT_EQ(screen.ultraPolicyEntry()->hasUltra(), c.ultra);
    EXPECT_EQ(screen.ultraPolicyEntry()->changeShown(), c.ultra);
    EXPECT_EQ(screen.ultraPolicyEntry()->label(), c.ultraLabel);
    EXPECT_EQ(screen.supportPolicyEntry()->hasHeal(), c.heal);
    EXPECT_EQ(screen.supportPolicyEntry()->changeShown(), c.heal);
    EXPECT_EQ(screen.supportPolicyEntry()->label(), c.supportLabel);
    EXPECT_TRUE(screen.targetPolicyEntry(0)->changeShown());
    EXPECT_EQ(screen.targetPolicyEntry(0)->label(), "Nearest");
  }
}

// An ultra whose abilities name no policy group the game knows has nothing to pick from:
// its policy is kept and described, and it offers no change.
TEST_F(RealmTeamSettingsTest, AnUltraWithoutAPolicyListKeepsItsPolicyAndOffersNoChange) {
  std::ifstream in(GAME_SOURCE_DIR "/data/Bundles/tables/AbilityData.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string abilities = text.str();
  const std::string row = " 0 0 1 0 # 21011";
  const size_t at = abilities.find(row);
  ASSERT_NE(at, std::string::npos) << "the attack ultra's ability row moved";
  abilities.replace(at, row.size(), " 0 0 99 0 # 21011");
  AbilityTable().Load(abilities, false);
  SetSave(1, 101, 0);
  LoadRun({{11, 0, kAttackUltra}});
  LocalRealm::GetPawn(11)->UpdateUltraPolicy(0, 0, 1, 77);
  Screen& screen = Open();
  EXPECT_TRUE(screen.ultraPolicyEntry()->hasUltra());
  EXPECT_TRUE(screen.ultraPolicyEntry()->validPolicies().empty());
  EXPECT_FALSE(screen.ultraPolicyEntry()->changeShown());
  EXPECT_EQ(screen.ultraPolicyEntry()->policy(), 1) << "no list to fall back on";
  EXPECT_EQ(screen.ultraPolicyEntry()->label(), "After 77");
}

// ---- Validation ------------------------------------------------------------------------

TEST_F(RealmTeamSettingsTest, PoliciesTheGearOrThePartyNoLongerAllowAreRewrittenWhenTheHeroIsShown) {
  struct Case {
    const char* what;
    int32_t ultra;
    int16_t ultraPolicy;
    int32_t ultraData;
    int16_t supportPolicy;
    int32_t supportData;
    int16_t wantUltra;
    int32_t wantUltraData;
    int16_t wantSupport;
    int32_t wantSupportData;
  };
  const std::vector<Case> cases = {
      {"an ultra policy outside the heal list", kHealUltra, 2, 3, 0, 0, 4, 1000, 0, 0},
      {"following an ally who left the party", kAttackUltra, 1, 99, 0, 0, 0, 0, 0, 0},
      {"following a party ally", kAttackUltra, 1, 12, 0, 0, 1, 12, 0, 0},
      {"following an ally with a heal ultra", kHealUltra, 1, 12, 0, 0, 1, 12, 0, 0},
      {"supporting a hero who left", kHealUltra, 4, 50, 1, 99, 4, 50, 0, 0},
      {"avoiding a hero who left", kHealUltra, 4, 50, 2, 99, 4, 50, 0, 0},
      {"supporting a party ally", kHealUltra, 4, 50, 1, 12, 4, 50, 1, 12},
      {"a set class is kept", kHealUltra, 4, 50, 3, 2, 4, 50, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalRealm::ClearAll();
    SetSave(1, 101, 0);
    LoadRun({{11, 0, c.ultra}, {12, 1}});
    const auto hero = LocalRealm::GetPawn(11);
    hero->UpdateUltraPolicy(0, 0, c.ultraPolicy, c.ultraData);
    hero->UpdateSupportPolicy(0, 0, c.supportPolicy, c.supportData);
    Screen& screen = Open();
    EXPECT_EQ(screen.ultraPolicyEntry()->policy(), c.wantUltra);
    EXPECT_EQ(screen.ultraPolicyEntry()->policyData(), c.wantUltraData);
    EXPECT_EQ(screen.supportPolicyEntry()->policy(), c.wantSupport);
    EXPECT_EQ(screen.supportPolicyEntry()->policyData(), c.wantSupportData);
    Close(screen);
    // Written into the hero when the screen closes.
    EXPECT_EQ(Strategy(11).mUltraPolicies[0], c.wantUltra);
    EXPECT_EQ(Strategy(11).mSupportPolicyData[0], c.wantSupportData);
  }
}

// ---- Pickers ---------------------------------------------------------------------------

TEST_F(RealmTeamSettingsTest, AllyListsFollowTheSlotOrderAndAPickedNameStoresThatHerosId) {
  SetSave(1, 101, 0);
  LoadRun({{11, 0, kAttackUltra}, {12, 1}, {13, 2}, {14, 3}});
  Screen& screen = Open();
  ASSERT_EQ(screen.currentPawnIndex(), 0);
  EXPECT_EQ(screen.GenerateTeamMemberOptions(false), (std::vector<std::string>{NameOf(12), NameOf(13), NameOf(14)}));
  EXPECT_EQ(screen.GenerateTeamMemberOptions(true).size(), 4u);
  EXPECT_EQ(screen.ConvertPickedTeamMemberFromIndexToID(2, false), 14);
  EXPECT_EQ(screen.ConvertPickedTeamMemberFromIndexToID(2, true), 13);
  EXPECT_EQ(screen.ConvertPickedTeamMemberFromIndexToID(3, false), 0);
  EXPECT_EQ(screen.ConvertPickedTeamMemberFromIndexToID(-1, true), 0);

  // The ultra's change lists the Attack group's policies in a grid, by policy number.
  EXPECT_TRUE(Tap(screen.ultraPolicyEntry()->root()->Path() + "/ButtonChange"));
  ASSERT_EQ(mPickers.size(), 1u);
  EXPECT_EQ(mPickers[0].title, "Pick one");
  EXPECT_FALSE(mPickers[0].scroll);
  ASSERT_EQ(mPickers[0].options.size(), 7u);
  EXPECT_EQ(mPickers[0].options[1], "After an ally");
  EXPECT_EQ(mPickers[0].options[3], "Own HP above");
  // After an ally's ultra: the allies without the hero itself; the third is slot 3's.
  Pick(1);
  ASSERT_EQ(mPickers.size(), 2u);
  EXPECT_EQ(mPickers[1].options, (std::vector<std::string>{NameOf(12), NameOf(13), NameOf(14)}));
  Pick(2);
  EXPECT_EQ(screen.ultraPolicyEntry()->policy(), 1);
  EXPECT_EQ(screen.ultraPolicyEntry()->policyData(), 14);
  EXPECT_EQ(screen.ultraPolicyEntry()->label(), "After " + NameOf(14)) << "the ally is named from the run's heroes";

  // The target list scrolls and holds all eleven policies.
  EXPECT_TRUE(Tap(screen.targetPolicyEntry(1)->root()->Path() + "/ButtonChange"));
  ASSERT_EQ(mPickers.size(), 3u);
  EXPECT_TRUE(mPickers[2].scroll);
  EXPECT_EQ(mPickers[2].options.size(), 11u);
  Pick(3);
  EXPECT_EQ(screen.targetPolicyEntry(1)->policy(), 3);
  EXPECT_EQ(screen.targetPolicyEntry(1)->label(), "Weakest");
}

// ---- Commit and send -------------------------------------------------------------------

TEST_F(RealmTeamSettingsTest, ClosingSendsNothingUnchangedAndEveryPartyHerosStrategyOnceAValueChanged) {
  SetSave(1, 101, 0);
  Connect();
  LoadRun({{11, 0}, {12, 2}, {13, -1}});
  {
    Screen& screen = Open();
    screen.SelectSlot(2);
    Close(screen);
    EXPECT_TRUE(SentIds().empty()) << "nothing changed";
  }
  Screen& screen = Open();
  // The first hero's second target becomes LowHitpoint; moving on writes it into the hero.
  EXPECT_TRUE(Tap(screen.targetPolicyEntry(1)->root()->Path() + "/ButtonChange"));
  Pick(3);
  EXPECT_EQ(Strategy(11).mPolicies[1], 0);
  screen.SelectSlot(2);
  EXPECT_EQ(Strategy(11).mPolicies[1], 3);
  EXPECT_TRUE(screen.strategyDirty());
  // A picker still open when the screen closes answers into nothing.
  EXPECT_TRUE(Tap(screen.targetPolicyEntry(0)->root()->Path() + "/ButtonChange"));
  const auto late = mPickers.back().listener;
  Close(screen);
  late(4);
  EXPECT_EQ(Strategy(12).mPolicies[0], 0);

  std::vector<std::vector<uint8_t>> sent;
  static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
  ASSERT_TRUE(mWorld.Send(kMarker));
  for (ReceivedFrame frame = mClient->Receive(); frame.id != kMarkerId; frame = mClient->Receive()) {
    EXPECT_EQ(frame.id, static_cast<uint16_t>(PlayerMessage::RealmPartyStrategyUpdate));
    sent.emplace_back(frame.body().begin(), frame.body().end());
  }
  const auto body = [](int32_t id, int16_t secondTarget) {
    WireBlob blob;
    blob.I32(id).I16(0).I16(0).I16(secondTarget).I16(0).I32(0).I32(0).I32(0).I16(0).I32(0).I16(0).I32(0);
    return blob.bytes();
  };
  // Both party heroes in slot order, the unchanged one too; the hero outside is not sent.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], body(11, 3));
  EXPECT_EQ(sent[1], body(12, 0));
}

}  // namespace
