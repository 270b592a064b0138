// The Legion team settings built from their scene over the sample tables, the Legion
// cache fed through its message handlers on a world connection to a loopback server
// that records what the client sends: the preset tabs and the preset choice sent on its
// own, the strategy sent only after a change and only for the heroes of the team, stale
// ally references reset and sent, the ally lists of the pickers, and a hero's ultra
// changed through the skill picker.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/StrategyHelper.h"
#include "model/BattleStrategy.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "model/WireBlob.h"
#include "modes/legion/LegionComponents.h"
#include "modes/legion/UISystemLegionTeamSettings.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestWire.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace legion_team_settings_tests {

using Screen = UISystemLegionTeamSettings;

constexpr uint16_t kLegionPawnLoad = 2222, kParticipant = 2211, kSkillLoad = 2225, kSkillSync = 2231,
                   kStrategySync = 2232;
constexpr uint16_t kMarkerId = 0xFFFF;
constexpr int32_t kAttackUltra = 21011;  // ability group Attack
constexpr int32_t kHealUltra = 21061;    // a Recover ability, group Heal

// One preset as the wire carries it.
struct Preset {
  std::array<int16_t, 3> targets{};
  std::array<int32_t, 3> targetData{};
  int16_t ultra = 0;
  int32_t ultraData = 0;
  int16_t support = 0;
  int32_t supportData = 0;
};

struct LegionHero {
  int32_t id;
  int32_t kind;
  int32_t ultraKind = 0;  // gear kind of its ultra skill; 0: none
  int16_t strategyIndex = 0;
  std::array<Preset, 3> presets{};
};

void AddPreset(WireBlob& blob, const Preset& p) {
  for (int16_t t : p.targets) blob.I16(t);
  for (int32_t d : p.targetData) blob.I32(d);
  blob.I16(p.ultra).I32(p.ultraData).I16(p.support).I32(p.supportData);
}

class LegionTeamSettingsTest : public ScreenTest {
 protected:
  LegionTeamSettingsTest() {
    ServerReplication::Reset();
    RegisterUIWidgetsComponents();
    mSavedShows = RegisteredScreen::SaveShows();
    mSavedTypes = ComponentRegistry::Save();
    RegisterLegionComponents();
    LoadSampleTables();
    Localization::Load(
        "policy_pick=Pick one\nteam_settings_empty_pawn=Empty\nstrategy_preset=Preset {0}\n"
        "target_policy_desc_0=Nearest\ntarget_policy_desc_3=Weakest\ntarget_policy_desc_4=Strongest\n"
        "ultra_policy_desc_0=When ready\nultra_policy_desc_1=After {0}\nultra_policy_desc_4=Ally below {0}\n"
        "support_policy_desc_0=Most needed\nsupport_policy_desc_1=First {0}\npolicy_option_percentage={0}%\n");
    LocalPlayer::Clear();
    LocalPlayer::Setup(4711, 7);
    (void)GameObject::Create("Caches")->AddComponent<LocalLegion>();
    LocalLegion::ClearAll();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    StrategyHelper::SetOptionPickerOpener([this](const std::string& title, const std::vector<std::string>& options,
                                                 bool, bool scroll, std::function<void(int32_t)> listener) {
      mPickers.push_back({title, options, scroll, std::move(listener)});
    });
  }
  void SetUp() override {
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
  }
  ~LegionTeamSettingsTest() override {
    UISystem::CloseAll();
    Step(25);
    StrategyHelper::SetOptionPickerOpener(nullptr);
    StrategyHelper::Clear();
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    RegisteredScreen::RestoreShows(mSavedShows);
    ComponentRegistry::Restore(mSavedTypes);
    LocalLegion::ClearAll();
    LocalPlayer::Clear();
    ServerReplication::Reset();
  }

  // The Legion heroes (also in the player's roster, whose names the policies show), each
  // ultra a Legion skill of id hero id + 500, and the active team.
  void Load(const std::vector<LegionHero>& heroes, std::array<int32_t, 4> active) {
    TestFrame pawns(kLegionPawnLoad);
    pawns.I16(static_cast<int16_t>(heroes.size()));
    TestFrame skills(kSkillLoad);
    int16_t skillCount = 0;
    for (const LegionHero& h : heroes)
      if (h.ultraKind != 0) ++skillCount;
    skills.I16(skillCount);
    for (const LegionHero& h : heroes) {
      WireBlob strategies;
      for (const Preset& p : h.presets) AddPreset(strategies, p);
      pawns.I32(h.id).I32(h.kind).I16(0).I16(3).I16(10).I32(0).I16(0);
      for (int i = 0; i < 4; ++i) pawns.I16(0);
      pawns.I16(0).I16(0).I64(0).I64(0).Raw(strategies.bytes());
      pawns.U8(0).F32(1.0f).I32(h.ultraKind != 0 ? h.id + 500 : 0).I32(0).I32(0).I16(h.strategyIndex);
      if (h.ultraKind != 0) skills.I32(h.id + 500).I32(h.ultraKind).I32(h.id);
      DataStructure::PawnInstance roster;
      roster.mID = h.id;
      roster.mKind = h.kind;
      roster.mRarity = 3;
      (void)LocalPlayer::AddPawn(roster);
    }
    mWorld.OnReceive(pawns.bytes());
    mWorld.OnReceive(skills.bytes());
    TestFrame participant(kParticipant);
    participant.I32(4711).I32(300).I64(1'900'000'000);
    for (int32_t id : active) participant.I32(id);
    mWorld.OnReceive(participant.bytes());
  }
  static const DataStructure::BattleStrategy& Strategy(int32_t id, int16_t preset) {
    return *LocalLegion::GetLegionPawn(id)->GetStrategy(preset);
  }
  static std::string NameOf(int32_t id) { return LocalLegion::GetLegionPawn(id)->name(); }

  // The screen as the barracks opens it; a screen that did not open ends the test.
  Screen& Open() {
    Screen::Show();
    Step(3);
    if (Screen* screen = UISystem::Get<Screen>()) return *screen;
    throw std::runtime_error("the Legion team settings did not open");
  }
  // Closes the screen and steps past its linger.
  void Close(Screen& screen) {
    screen.OnButtonClose();
    Step(static_cast<int>(Screen::closeLinger / kFrame) + 5);
  }
  std::string PathOf(const Screen& screen, const std::string& child) const {
    return screen.gameObject().Path() + "/Window/" + child;
  }
  void Pick(int32_t index) {
    ASSERT_FALSE(mPickers.empty());
    const auto listener = mPickers.back().listener;
    listener(index);
  }
  // Every frame sent since the last read, read up to a marker sent behind them.
  std::vector<ReceivedFrame> Sent() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    std::vector<ReceivedFrame> frames;
    EXPECT_TRUE(mWorld.Send(kMarker));
    for (ReceivedFrame f = mClient->Receive(); f.id != kMarkerId; f = mClient->Receive()) frames.push_back(f);
    return frames;
  }
  // The heroes of the strategy frames among them, in order.
  static std::vector<int32_t> SyncedHeroes(const std::vector<ReceivedFrame>& frames) {
    std::vector<int32_t> ids;
    for (const ReceivedFrame& f : frames) {
      if (f.id != kStrategySync) continue;
      const auto body = f.body();
      ids.push_back(body.size() >= 4 ? static_cast<int32_t>(body[0] | body[1] << 8 | body[2] << 16 | body[3] << 24)
                                     : 0);
    }
    return ids;
  }

  struct PickerCall {
    std::string title;
    std::vector<std::string> options;
    bool scroll = false;
    std::function<void(int32_t)> listener;
  };
  std::vector<PickerCall> mPickers;
  RegisteredScreen::SavedShows mSavedShows;
  ComponentRegistry::Saved mSavedTypes;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
};

// Slot 0 empty; hero 11 with an attack ultra fights with preset 2 (index 1); hero 12 has
// no ultra; hero 13 a heal ultra; hero 14 is outside the team.
std::vector<LegionHero> SampleTeam() {
  LegionHero first{11, 101, kAttackUltra, 1};
  first.presets[0].targets = {0, 0, 0};
  first.presets[1].targets = {3, 0, 0};
  first.presets[2].targets = {4, 4, 4};
  // The heal ultra's own policy, so that showing hero 13 changes nothing.
  LegionHero healer{13, 107, kHealUltra};
  for (Preset& p : healer.presets) p = Preset{.ultra = 4, .ultraData = 50};
  return {first, {12, 104}, healer, {14, 103}};
}

// ---- Opening and closing ---------------------------------------------------------------

TEST_F(LegionTeamSettingsTest, OpeningShowsTheFirstHerosPresetInUseAndClosingUnchangedSendsNothing) {
  Load(SampleTeam(), {0, 11, 12, 13});
  Screen& screen = Open();
  EXPECT_EQ(screen.currentPawnIndex(), 1);
  EXPECT_EQ(screen.currentPreset(), 1);
  EXPECT_EQ(screen.targetPolicyEntry(0)->label(), "Weakest") << "preset 2 is shown";
  auto* tabs = screen.gameObject().GetComponentAt<UIModuleTabBar>("Window/StrategyArea/Tab");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetButtonsCount(), 3);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(tabs->GetTabButton(2)->title(), "Preset 3");

  // The empty slot reads "Empty" with no ultra; every hero's card offers its ultra, drawn
  // only when the hero has one.
  EXPECT_EQ(screen.pawnEntry(0)->pawn(), nullptr);
  EXPECT_EQ(screen.pawnEntry(0)->root()->GetComponentAt<Text>("Name")->text(), "Empty");
  EXPECT_FALSE(screen.pawnEntry(0)->ultraShown());
  for (int slot : {1, 2, 3}) EXPECT_TRUE(screen.pawnEntry(slot)->ultraShown()) << slot;

  // Looking at every hero changes nothing.
  screen.SelectSlot(2);
  EXPECT_EQ(screen.ultraPolicyEntry()->label(), "-") << "a hero without an ultra";
  EXPECT_FALSE(screen.ultraPolicyEntry()->changeShown());
  screen.SelectSlot(3);
  Close(screen);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LegionTeamSettingsTest, APresetSwitchAloneSendsEveryTeamHerosPresetsAndChoice) {
  Load(SampleTeam(), {0, 11, 12, 13});
  Screen& screen = Open();
  ASSERT_TRUE(Tap(PathOf(screen, "StrategyArea/Tab/Preset1")));
  EXPECT_EQ(screen.currentPreset(), 0);
  EXPECT_EQ(screen.targetPolicyEntry(0)->label(), "Nearest");
  EXPECT_EQ(LocalLegion::GetLegionPawn(11)->legionPI().mStrategyIndex, 0);
  EXPECT_TRUE(screen.strategyDirty());
  // Another hero shows its own preset in use, and the tab follows it.
  screen.SelectSlot(2);
  EXPECT_EQ(screen.currentPreset(), 0);
  Close(screen);

  const auto sent = Sent();
  EXPECT_EQ(SyncedHeroes(sent), (std::vector<int32_t>{11, 12, 13})) << "the empty slot and hero 14 are not sent";
  WireBlob body;
  body.I32(11).I16(0);
  const auto team = SampleTeam();
  for (const Preset& p : team[0].presets) AddPreset(body, p);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()), body.bytes());
}

TEST_F(LegionTeamSettingsTest, EditsGoIntoThePresetTheyWereMadeOnAndSurviveAPresetSwitch) {
  Load(SampleTeam(), {11, 12, 0, 0});
  Screen& screen = Open();
  ASSERT_EQ(screen.currentPreset(), 1);
  ASSERT_TRUE(Tap(screen.targetPolicyEntry(1)->root()->Path() + "/ButtonChange"));
  ASSERT_EQ(mPickers.size(), 1u);
  EXPECT_TRUE(mPickers[0].scroll);
  Pick(3);
  screen.SelectPreset(2);
  EXPECT_EQ(Strategy(11, 1).mPolicies[1], 3) << "written into preset 2 on leaving it";
  EXPECT_EQ(Strategy(11, 2).mPolicies[1], 4);
  EXPECT_EQ(screen.targetPolicyEntry(1)->label(), "Strongest");
  screen.SelectPreset(7);  // no such preset
  EXPECT_EQ(screen.currentPreset(), 2);
  Close(screen);
  EXPECT_EQ(SyncedHeroes(Sent()), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(LocalLegion::GetLegionPawn(11)->legionPI().mStrategyIndex, 2);
}

// ---- Validation and the ally lists -----------------------------------------------------

TEST_F(LegionTeamSettingsTest, AllyReferencesOutsideTheTeamAreResetOnDisplayAndSent) {
  auto heroes = SampleTeam();
  // Hero 13 follows hero 14's ultra and heals hero 14, who is not in the team.
  heroes[2].presets[0] = Preset{.ultra = 1, .ultraData = 14, .support = 1, .supportData = 14};
  Load(heroes, {13, 11, 0, 0});
  Screen& screen = Open();
  ASSERT_EQ(screen.currentPawn()->id(), 13);
  EXPECT_EQ(screen.ultraPolicyEntry()->policy(), 4) << "the heal list's first policy";
  EXPECT_EQ(screen.ultraPolicyEntry()->label(), "Ally below 1000%");
  EXPECT_EQ(screen.supportPolicyEntry()->policy(), 0);
  EXPECT_EQ(screen.supportPolicyEntry()->policyData(), 0);
  Close(screen);
  EXPECT_EQ(Strategy(13, 0).mUltraPolicies[0], 4);
  EXPECT_EQ(Strategy(13, 0).mSupportPolicies[0], 0);
  EXPECT_EQ(SyncedHeroes(Sent()), (std::vector<int32_t>{13, 11}));
}

TEST_F(LegionTeamSettingsTest, TheUltraAllyListLeavesTheHeroOutAndTheSupportListHasIt) {
  Load(SampleTeam(), {13, 0, 11, 12});
  Screen& screen = Open();
  ASSERT_EQ(screen.currentPawn()->id(), 13);
  EXPECT_EQ(screen.GenerateTeamMemberOptions(false), (std::vector<std::string>{NameOf(11), NameOf(12)}));
  EXPECT_EQ(screen.GenerateTeamMemberOptions(true), (std::vector<std::string>{NameOf(13), NameOf(11), NameOf(12)}));
  struct Case {
    int32_t index;
    bool includeSelf;
    int32_t id;
  };
  for (const Case& c : {Case{0, false, 11}, Case{1, false, 12}, Case{2, false, 0}, Case{0, true, 13}, Case{2, true, 12},
                        Case{3, true, 0}, Case{-1, true, 0}})
    EXPECT_EQ(screen.ConvertPickedTeamMemberFromIndexToID(c.index, c.includeSelf), c.id)
        << c.index << (c.includeSelf ? " with self" : " without self");

  // Through the pickers: following an ally's ultra offers the others only (hero 11's
  // attack ultra lists it second)...
  screen.SelectSlot(2);
  ASSERT_TRUE(Tap(screen.ultraPolicyEntry()->root()->Path() + "/ButtonChange"));
  ASSERT_EQ(mPickers.size(), 1u);
  EXPECT_FALSE(mPickers[0].scroll);
  ASSERT_EQ(screen.ultraPolicyEntry()->validPolicies().at(1), BattleUltraPolicy::UseAfterAllyUltra);
  Pick(1);
  ASSERT_EQ(mPickers.size(), 2u);
  EXPECT_EQ(mPickers[1].options, (std::vector<std::string>{NameOf(13), NameOf(12)}));
  Pick(1);
  EXPECT_EQ(screen.ultraPolicyEntry()->policyData(), 12);
  EXPECT_EQ(screen.ultraPolicyEntry()->label(), "After " + NameOf(12));
  // ...and supporting a set ally offers the healer itself too.
  screen.SelectSlot(0);
  ASSERT_TRUE(Tap(screen.supportPolicyEntry()->root()->Path() + "/ButtonChange"));
  ASSERT_EQ(mPickers.size(), 3u);
  Pick(1);
  ASSERT_EQ(mPickers.size(), 4u);
  EXPECT_EQ(mPickers[3].options, (std::vector<std::string>{NameOf(13), NameOf(11), NameOf(12)}));
  Pick(0);
  EXPECT_EQ(screen.supportPolicyEntry()->policyData(), 13);
  Close(screen);
  EXPECT_EQ(Strategy(11, 1).mUltraPolicyData[0], 12) << "hero 11 fights with preset 2";
  EXPECT_EQ(Strategy(13, 0).mSupportPolicyData[0], 13);
}

// ---- The ultra through the skill picker ------------------------------------------------

TEST_F(LegionTeamSettingsTest, AnUltraChangedInThePickerIsShownOnceThePickerStartsClosing) {
  auto heroes = SampleTeam();
  heroes[1].ultraKind = 0;
  Load(heroes, {12, 13, 0, 0});
  // Hero 12 may take the heal ultra of skill 612.
  mWorld.OnReceive(TestFrame(kSkillLoad).I16(1).I32(612).I32(kHealUltra).I32(12).bytes());
  Screen& screen = Open();
  ASSERT_EQ(screen.currentPawn()->id(), 12);
  ASSERT_FALSE(screen.ultraPolicyEntry()->hasUltra());
  // An edit not yet written into the preset.
  ASSERT_TRUE(Tap(screen.targetPolicyEntry(0)->root()->Path() + "/ButtonChange"));
  Pick(3);

  ASSERT_TRUE(Tap(screen.pawnEntry(0)->root()->Path() + "/Ultra"));
  Step(2);
  UISystem* picker = RegisteredScreen::FindOpen(Screen::kChangeSkillScreen);
  ASSERT_NE(picker, nullptr) << "the ultra button opens the skill picker";
  // The player takes the heal ultra; the screen waits for the picker to close.
  auto hero = LocalLegion::GetLegionPawn(12);
  const auto skills = LocalLegion::GetSkillsByPawn(12);
  ASSERT_EQ(skills.size(), 1u);
  hero->EquipSkill(*skills[0], 0);
  ASSERT_EQ(hero->legionPI().mUltra, 612);
  Step(5);
  EXPECT_FALSE(screen.ultraPolicyEntry()->hasUltra());

  picker->Close(1.0f);
  Step(2);
  EXPECT_TRUE(screen.ultraPolicyEntry()->hasUltra());
  EXPECT_TRUE(screen.ultraPolicyEntry()->changeShown());
  EXPECT_EQ(screen.ultraPolicyEntry()->policy(), 4) << "re-checked against the heal list";
  EXPECT_TRUE(screen.supportPolicyEntry()->hasHeal());
  EXPECT_EQ(screen.targetPolicyEntry(0)->policy(), 3) << "the edit made before the picker opened is kept";
  Close(screen);
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].id, kSkillSync) << "the picker sent the new ultra as it closed";
  EXPECT_EQ(SyncedHeroes(sent), (std::vector<int32_t>{12, 13}));
}

}  // namespace legion_team_settings_tests
