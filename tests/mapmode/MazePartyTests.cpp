// The Maze's party screens and pickers on their scenes: the roster's filter and order,
// the dead mark and health sliders, the faction tabs, the revive that spends a stone (and
// sends nothing without one), the party dashboard over the active team's Maze health,
// the reward choice's message naming the chosen reward's source index, and the talent
// choice's confirm.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MapBarracksListing.h"
#include "RealmMarkersFixture.h"
#include "battle/modes/BattleModeMaze.h"
#include "mapmode/MazeCacheFrames.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/UISystemMazeBarracks.h"
#include "mapmode/maze/UISystemMazeObtainablePicker.h"
#include "mapmode/maze/UISystemMazePartyDashboard.h"
#include "mapmode/maze/UISystemMazeTalentPicker.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/RealmPawnView.h"
#include "model/TeamInstance.h"
#include "platform/Button.h"
#include "platform/PlatformComponents.h"
#include "platform/Slider.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

// SaveAtZone sets its two 64-bit times around this value, 10 before it and 100000 after it.
constexpr int64_t kMazeSaveNow = 1'700'000'000;

// The save names the zone key whose chapter row gives the rarity floor.
void SaveAtZone(int32_t zoneKey) {
  // The frame must follow the order in which HandleSaveUpdate reads it: ten 32-bit values, then
  // two 64-bit times. The zone key goes in twice, as the fifth and the seventh value, so a change
  // to the handler's layout has to be repeated here.
  maze_frames::Deliver(&LocalMaze::HandleSaveUpdate, TestFrame(7101)
                                                         .I32(9)
                                                         .I32(1)
                                                         .I32(1)
                                                         .I32(2)
                                                         .I32(zoneKey)
                                                         .I32(0)
                                                         .I32(zoneKey)
                                                         .I32(0)
                                                         .I32(0)
                                                         .I32(0)
                                                         .I64(kMazeSaveNow - 10)
                                                         .I64(kMazeSaveNow + 100000));
}

// Each hero's stored Maze health, a whole percentage.
void StoreHealth(const std::vector<std::pair<int32_t, int32_t>>& hp) {
  // The body is a count followed by four 32-bit values for each hero. For {{2, 0}, {3, 1}} that
  // gives 2, then 9, 2, 0, 0, then 9, 3, 1, 0. The count comes from the vector, so it matches the
  // records that follow.
  TestFrame frame(7110);
  frame.I32(static_cast<int32_t>(hp.size()));
  for (const auto& [id, percent] : hp) frame.I32(9).I32(id).I32(percent).I32(0);
  maze_frames::Deliver(&LocalMaze::HandlePawnStateUpdate, frame);
}

// The Maze controller's answer to a closing screen.
struct MazeControllerProbe : MazeController {
  using MazeController::ConfirmedObtainableChoice;
};

using barracks_test::Hero;

// The caches behind these screens are static and outlive a test, so the fixture clears them both
// before and after each one. Tests fill the caches first and open the screen afterwards.
class MazePartyTest : public RealmMarkersTest {
 protected:
  // Components are registered before a test loads a scene that uses them. The localization text
  // holds the strings compared later: "Revive?" is what the revive popup must show. The picker's
  // lastSelection is static as well and is left true by a confirmed reward choice, hence the
  // reset.
  MazePartyTest() {
    RegisterPlatformComponents();
    RegisterMazeModeComponents();
    Localization::Load("ok=OK\ncancel=Cancel\nmaze_revive_notice=Revive?\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    LocalMaze::Clear();
    UISystemMazeObtainablePicker::lastSelection = false;
    Connect();
  }
  // The closing screens get 25 steps to finish while the hooks and caches still hold their data.
  // Clearing first would let a closing screen run against emptied state.
  ~MazePartyTest() override {
    UISystem::CloseAll();
    Step(25);
    MazeModeHooks::Reset();
    LocalMaze::Clear();
    LocalPlayer::Clear();
  }

  static void AddHeroes(const std::vector<Hero>& heroes) { barracks_test::AddHeroes(heroes); }
  // Writes the count straight into the account without any message, so a screen that is already
  // open has to notice the change on its own tick.
  static void SetStones(int32_t stones) { LocalPlayerTestAccess::account().mMazeReviveStone = stones; }

  UISystemMazeBarracks* OpenBarracks() { return LoadScreen<UISystemMazeBarracks>(UISystemMazeBarracks::kSceneName); }

  // This overload hides the base fixture's Shown(object, path) by C++ name lookup, so tests that
  // want that one write RealmMarkersTest::Shown.
  static std::vector<int32_t> Shown(const UISystemMazeBarracks& barracks) { return barracks_test::ShownIds(barracks); }
  static GameObject* EntryOf(const UISystemMazeBarracks& barracks, int32_t id) {
    return barracks_test::EntryOf(barracks, id);
  }
  // Keeps the bodies of one message id in the order sent and drops the rest. The revive test sees
  // one 7119 frame and later expects none, so it relies on Sent() handing over just the frames
  // that came since the previous call; asking for one id therefore uses up the others too.
  std::vector<std::vector<uint8_t>> SentBodies(uint16_t id) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const ReceivedFrame& frame : Sent())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
};

// ---- Barracks ----------------------------------------------------------------------------

TEST_F(MazePartyTest, TheRosterOrderIsUsableFirstThenLevelRarityLimitBreakHigherThenKindLower) {
  int32_t nextId = 100;
  // Each hero gets a fresh id from 101 upwards, so the zero health stored for the dead one touches
  // no other hero. The others have no stored health and count as living.
  const auto hero = [&](int32_t kind, int16_t rarity, int16_t level, int16_t lb, bool dead = false) {
    DataStructure::PawnInstance pi;
    pi.mID = ++nextId;
    pi.mKind = kind;
    pi.mRarity = rarity;
    pi.mLevel = level;
    pi.mLimitBreakCount = lb;
    if (dead) StoreHealth({{pi.mID, 0}});
    return LocalPlayer::AddPawn(pi);
  };
  // An expected 1 puts a after b, -1 puts a before b and 0 is a tie. The values are compared
  // exactly, so a comparer that returned some other positive or negative number would fail.
  struct Case {
    UISystemMazeBarracks::PawnPtr a, b;
    int expected;
    const char* why;
  };
  // Kinds 900 and 901 have no table row: their base classes tie.
  const Case cases[] = {
      {hero(900, 5, 99, 3, true), hero(900, 1, 1, 0), 1, "a dead hero after a living one, whatever its level"},
      {hero(900, 1, 9, 0), hero(900, 5, 5, 3), -1, "higher level first"},
      {hero(900, 3, 5, 0), hero(900, 4, 5, 0), 1, "higher rarity first"},
      {hero(900, 3, 5, 2), hero(900, 3, 5, 1), -1, "more limit breaks first"},
      {hero(901, 3, 5, 0), hero(900, 3, 5, 0), 1, "all else equal, lower kind first"},
      {hero(900, 3, 5, 0), hero(900, 3, 5, 0), 0, "the same rank"},
  };
  // The rows set the sort keys against each other. In the second, level 9 beats level 5 although
  // rarity 1 against 5 and limit breaks 0 against 3 point the other way; in the first, death
  // outweighs level 99, rarity 5 and three limit breaks.
  for (const Case& c : cases) EXPECT_EQ(UISystemMazeBarracks::Comparer(c.a, c.b), c.expected) << c.why;
}

TEST_F(MazePartyTest, BarracksListsHeroesAtTheChapterFloorUsableFirstAndMarksTheDead) {
  SaveAtZone(201);  // rarity floor 3
  // Stops here if the chapter row gives another floor, because the expected list below depends on
  // it.
  ASSERT_EQ(LocalMaze::MinPawnRarity(), 3);
  // Each entry is id, kind, rarity, level.
  AddHeroes({{1, 101, 2, 30},    // below the floor: not listed
             {2, 101, 3, 20},    // dead
             {3, 102, 3, 10},    // alive, hit hard
             {4, 103, 4, 10},    // no stored health: full
             {5, 101, 3, 15}});  // full
  StoreHealth({{2, 0}, {3, 1}});
  UISystemMazeBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  // Hero 1 falls out with rarity 2 under the floor of 3. Of the living, 5 leads with level 15; 4
  // and 3 tie at level 10, so rarity 4 goes before rarity 3. Hero 2 has the highest level on the
  // list, 20, but is dead and goes last.
  EXPECT_EQ(Shown(*barracks), (std::vector<int32_t>{5, 4, 3, 2}));

  GameObject* dead = EntryOf(*barracks, 2);
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(barracks->invalidMarkCount(), 1u);
  EXPECT_TRUE(RealmMarkersTest::Shown(dead, "InvalidHighlight"));
  ASSERT_NE(dead->GetComponent<Button>(), nullptr);
  EXPECT_FALSE(dead->GetComponent<Button>()->interactable());
  // A missing entry or slider gives -1, which lies outside the slider's range of 0 to 1. Returning
  // 0 would let a missing slider pass for the dead hero's empty one.
  const auto progress = [&](int32_t id) {
    GameObject* entry = EntryOf(*barracks, id);
    Slider* slider = entry ? entry->GetComponentAt<Slider>("Progress") : nullptr;
    return slider ? slider->value() : -1.0f;
  };
  EXPECT_FLOAT_EQ(progress(2), 0.0f);
  // The stored whole percentage is divided by 100: 1 becomes 0.01, so a badly hurt hero still
  // differs from a dead one.
  EXPECT_FLOAT_EQ(progress(3), 0.01f);
  EXPECT_FLOAT_EQ(progress(4), 1.0f);
  GameObject* alive = EntryOf(*barracks, 3);
  EXPECT_FALSE(RealmMarkersTest::Shown(alive, "InvalidHighlight"));
  EXPECT_TRUE(alive->GetComponent<Button>()->interactable());
}

TEST_F(MazePartyTest, AFactionTabShowsOnlyItsHeroesAndAllShowsEveryoneAgainWithTheMarks) {
  AddHeroes({{1, 101, 3, 10}, {2, 102, 3, 10}, {3, 103, 3, 10}});
  StoreHealth({{1, 0}});
  UISystemMazeBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  // The faction is taken from the hero table, so the test holds whichever faction kind 102 belongs
  // to.
  const auto row = PawnTable::Get(102);
  ASSERT_NE(row, nullptr);
  barracks->OnFactionFilter(static_cast<int>(row->mFaction));
  for (int32_t id : Shown(*barracks)) EXPECT_EQ(LocalPlayer::GetPawn(id)->data()->mFaction, row->mFaction);
  // The loop above passes on an empty list, so this check is what proves the tab kept at least
  // hero 2.
  EXPECT_FALSE(Shown(*barracks).empty());
  // Tab 0 is All; other values are the faction's number.
  barracks->OnFactionFilter(0);
  EXPECT_EQ(Shown(*barracks).size(), 3u);
  EXPECT_EQ(barracks->invalidMarkCount(), 1u);  // the old marks went, the dead hero's came back
}

TEST_F(MazePartyTest, ReviveAsksThenSpendsAStoneAndSendsNothingWithoutOne) {
  AddHeroes({{1, 101, 3, 10}});
  StoreHealth({{1, 0}});
  SetStones(0);
  UISystemMazeBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  const std::string path = barracks->gameObject().Path() + "/Window/ButtonRevived";
  Button* revive = barracks->gameObject().GetComponentAt<Button>("Window/ButtonRevived");
  ASSERT_NE(revive, nullptr);
  EXPECT_FALSE(revive->interactable());
  EXPECT_EQ(TextAt(&barracks->gameObject(), "Window/Price/Label"), "<color=#ff0000>0</color>");
  (void)Tap(path);
  // The tap's result is ignored because the button is disabled. What counts is that neither a
  // popup nor a message follows.
  Step(3);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(SentBodies(7119).empty());

  // A stone arrives: the count and the button follow on the screen's next tick.
  SetStones(2);
  Step(2);
  EXPECT_TRUE(revive->interactable());
  EXPECT_EQ(TextAt(&barracks->gameObject(), "Window/Price/Label"), "2");
  ASSERT_TRUE(Tap(path));
  Step(3);
  EXPECT_EQ(PopupText(), "Revive?");
  // Cancelling leaves the stones alone, and the question can be asked again afterwards.
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_TRUE(SentBodies(7119).empty());

  ASSERT_TRUE(Tap(path));
  Step(3);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  const auto sent = SentBodies(7119);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].empty());  // the server picks the heroes
  // Sending also blocks input until the reply with this message id arrives.
  EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::MazeRevivePawns);

  // The stones run out while the question is open: OK sends nothing.
  ASSERT_TRUE(Tap(path));
  Step(3);
  // No step runs between this change and the tap on OK, so the screen cannot have redrawn. The
  // confirmation itself has to look at the stone count again.
  SetStones(0);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(SentBodies(7119).empty());
}

TEST_F(MazePartyTest, TheReviveReplyRedrawsFromTheCaches) {
  AddHeroes({{1, 101, 3, 10}});
  StoreHealth({{1, 0}});
  SetStones(1);
  UISystemMazeBarracks* barracks = OpenBarracks();
  ASSERT_NE(barracks, nullptr);
  EXPECT_EQ(barracks->invalidMarkCount(), 1u);
  // The server's health and stones come first, then the reply.
  StoreHealth({{1, 100}});
  // Health and stones go directly into the caches, while the reply travels over the loopback
  // connection without a body. The redraw can therefore take its values from nowhere but the
  // caches.
  SetStones(0);
  mClient->Send(TestFrame(7119));
  // The reply arrives at no fixed step, so the world is updated until the mark disappears.
  // Updating with 0.0 keeps game time still meanwhile.
  ASSERT_TRUE(PumpUntil([&] { return barracks->invalidMarkCount() == 0; }, [this] { mWorld.Update(0.0f); }));
  EXPECT_EQ(barracks->invalidMarkCount(), 0u);
  EXPECT_EQ(TextAt(&barracks->gameObject(), "Window/Price/Label"), "<color=#ff0000>0</color>");
}

// ---- Party dashboard ---------------------------------------------------------------------

TEST_F(MazePartyTest, TheDashboardTemplateIsTheMazesAndHidesForABattle) {
  const auto source = Resources::Load(UISystemMazePartyDashboard::kTemplatePath);
  ASSERT_NE(source, nullptr);
  GameObject* hud = GameObject::Create("MapUI");
  GameObject* root = Instantiate(*source, hud);
  root->SetName(std::string(MapPartyDashboard::kObjectName));  // as the base scene names it
  Step(2);
  UISystemMazePartyDashboard* dashboard = UISystemMazePartyDashboard::FindUnder(hud);
  ASSERT_NE(dashboard, nullptr);
  // No team has been filled in here, so each slot exists but holds no hero.
  for (int i = 0; i < MapPartyDashboard::kSlots; ++i) {
    ASSERT_NE(dashboard->entry(i), nullptr);
    EXPECT_EQ(dashboard->entry(i)->pawn(), nullptr);
  }
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Combat);
  EXPECT_FALSE(dashboard->gameObject().activeSelf());
  // The dashboard comes back although it is inactive when this event fires, so its subscription
  // has to survive being hidden. Dropping it on deactivation would leave the party hidden after
  // the battle.
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_TRUE(dashboard->gameObject().activeSelf());
}

TEST_F(MazePartyTest, TheDashboardShowsTheActiveTeamWithItsMazeHealthAndFollowsIt) {
  AddHeroes({{1, 101, 3, 10}, {2, 102, 3, 10}});
  // A 0 marks an empty place in the team. Places are kept and not closed up: hero 2 is third in
  // the team and appears in entry 2, with entry 1 empty between them.
  LocalPlayer::activeTeam().mMembers = {1, 0, 2, 0};
  StoreHealth({{1, 50}, {2, 0}});
  const auto source = Resources::Load(UISystemMazePartyDashboard::kTemplatePath);
  ASSERT_NE(source, nullptr);
  GameObject* root = Instantiate(*source, canvas);
  root->SetName(std::string(MapPartyDashboard::kObjectName));
  Step(2);
  auto* dashboard = root->GetComponent<UISystemMazePartyDashboard>();
  ASSERT_NE(dashboard, nullptr);
  dashboard->Refresh();
  const MapPartyDashboard::PawnEntry* first = dashboard->entry(0);
  ASSERT_NE(first->pawn(), nullptr);
  EXPECT_EQ(first->pawn()->originalID(), 1);
  // Half of an odd maximum is not whole, so a difference of 1 is allowed.
  EXPECT_NEAR(first->cachedEnergy(), first->cachedMaxEnergy() / 2, 1);
  EXPECT_EQ(dashboard->entry(1)->pawn(), nullptr);
  const MapPartyDashboard::PawnEntry* fallen = dashboard->entry(2);
  ASSERT_NE(fallen->pawn(), nullptr);
  EXPECT_FALSE(fallen->cachedAlive());
  EXPECT_EQ(fallen->cachedEnergy(), 0);
  EXPECT_TRUE(fallen->greyedOut());

  // The server's next health reaches the slots in the next frame, the same views kept.
  const auto view = first->pawn();
  StoreHealth({{1, 100}, {2, 40}});
  Step(1);
  // The slot must keep the same view object and change its values in place; building a new view
  // for each health update would fail here.
  EXPECT_EQ(first->pawn(), view);
  EXPECT_EQ(first->cachedEnergy(), first->cachedMaxEnergy());
  EXPECT_TRUE(fallen->cachedAlive());
  EXPECT_FALSE(fallen->greyedOut());

  // An empty slot takes no tap; a hero's opens the Maze barracks.
  (void)Tap(root->Path() + "/Layout/" + dashboard->entry(1)->root()->name() + "/Thumbnail");
  Step(3);
  // The empty slot is tried first, because once a hero's tap has opened the barracks this check
  // could no longer tell the two apart.
  EXPECT_EQ(UISystem::Get<UISystemMazeBarracks>(), nullptr);
  ASSERT_TRUE(Tap(root->Path() + "/Layout/" + first->root()->name() + "/Thumbnail"));
  Step(3);
  EXPECT_NE(UISystem::Get<UISystemMazeBarracks>(), nullptr);
}

// ---- Reward choice -----------------------------------------------------------------------

TEST_F(MazePartyTest, TheRewardChoiceSendsTheChosenRewardsSourceIndex) {
  const auto amount = [](RealmObtainableType type, int32_t n) {
    DataStructure::RealmObtainable o;
    o.mType = type;
    o.mAmount = n;
    return o;
  };
  DataStructure::RealmObtainable unknownGear;
  unknownGear.mType = RealmObtainableType::Gear;
  unknownGear.mGearInstance.mInstance.mKind = 123456;  // no gear row: no entry
  // The first argument is the number sent back with the choice, the first list holds the rewards
  // to choose from and the second the common ones.
  UISystemMazeObtainablePicker::Show(
      41, {unknownGear, amount(RealmObtainableType::Currency, 5), amount(RealmObtainableType::Credit, 7)},
      {amount(RealmObtainableType::Energy, 3)});
  Step(3);
  auto* picker = UISystem::Get<UISystemMazeObtainablePicker>();
  ASSERT_NE(picker, nullptr);
  // Three rewards were offered, but the unknown gear has no entry, so entry positions run one
  // behind source indices from here on.
  ASSERT_EQ(picker->entries().size(), 2u);
  const std::string ok = picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK";
  ASSERT_TRUE(Tap(picker->entries()[1]->root()->Path()));
  ASSERT_TRUE(Tap(picker->commonEntries()[0]->root()->Path()));  // a common reward keeps the choice
  EXPECT_EQ(picker->selectIndex(), 1);
  ASSERT_TRUE(Tap(ok));
  // The body is the offer's number as 32 bits and the source index as 16 bits, both low byte
  // first: 41, 0, 0, 0 and then 2, 0.
  const auto sent = SentBodies(1026);
  ASSERT_EQ(sent.size(), 1u);
  // The credit stood third in the offer: index 2, not its entry position 1.
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{41, 0, 0, 0, 2, 0}));
  EXPECT_TRUE(UISystemMazeObtainablePicker::lastSelection);
  EXPECT_TRUE(picker->closing());
  // The touch control goes on after a confirmed choice, not after another screen.
  GameObject* holder = GameObject::Create("ControllerHolder");
  // The holder is made inactive before the component is added, so the controller's start-up does
  // not run and just the one method is exercised.
  holder->SetActive(false);
  const MazeControllerProbe* controller = holder->AddComponent<MazeControllerProbe>();
  EXPECT_TRUE(controller->ConfirmedObtainableChoice(picker));
  // lastSelection is still true at this point, so the answer has to depend on the screen passed in
  // as well.
  EXPECT_FALSE(controller->ConfirmedObtainableChoice(nullptr));
  Object::DestroyImmediate(holder);
}

// ---- Talent choice ----------------------------------------------------------------------

TEST_F(MazePartyTest, TheTalentChoiceClearsTheBattlesWaitAndSendsTheChosenCardsIndex) {
  // The flag is static and set by hand here, as a waiting battle would leave it. Opening the
  // picker must clear it.
  BattleModeMaze::mWaitOpenTalentUI = true;
  UISystemMazeTalentPicker::Show({{101, 2}, {102, 1}});
  Step(3);
  auto* picker = UISystem::Get<UISystemMazeTalentPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(BattleModeMaze::mWaitOpenTalentUI);
  ASSERT_EQ(picker->entries().size(), 2u);
  const std::string ok = picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK";
  Button* confirm = picker->gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonOK");
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->interactable());
  (void)Tap(ok);
  EXPECT_TRUE(SentBodies(1054).empty());  // nothing chosen, nothing sent

  ASSERT_TRUE(Tap(picker->entries()[1]->root()->Path()));
  // A second tap on the same card must not toggle it off, or the confirm button would be disabled
  // again and nothing sent.
  ASSERT_TRUE(Tap(picker->entries()[1]->root()->Path()));  // the chosen card stays chosen
  EXPECT_EQ(picker->selectIndex(), 1);
  EXPECT_TRUE(confirm->interactable());
  ASSERT_TRUE(Tap(ok));
  const auto sent = SentBodies(1054);
  ASSERT_EQ(sent.size(), 1u);
  // The body is the card's index alone, as 16 bits with the low byte first. Unlike the reward
  // choice, no offer number goes before it.
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{1, 0}));
  EXPECT_TRUE(picker->closing());
}

}  // namespace
