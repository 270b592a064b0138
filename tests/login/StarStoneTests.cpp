// The star-stone screens after a login against the scripted servers: the hero's usable
// sockets by origin rarity and level, manual fitting with the list's masks, one-tap fill
// and the single loadout sync on close; the reinforce screen's match rule, its batch
// buckets and its requests and replies.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "heroes/advancement/UIModulePawnStarStone.h"
#include "heroes/advancement/UISystemPawnStarStone.h"
#include "heroes/advancement/UISystemStarStoneReinforce.h"
#include "login/AdvancementFixture.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "platform/Button.h"
#include "state/LocalPlayer.h"
#include "tables/GearType.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"

namespace star_stone_tests {

constexpr uint16_t kLoadoutUpdateGear = 94;
constexpr uint16_t kStarStoneReinforce = 3060;
constexpr uint16_t kStarStoneBatchReinforce = 3061;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";
constexpr const char* kTexts =
    "oneclick_wear_failed=Nothing to wear\ngear_reinforce_succeeded=Done\n"
    "gear_reinforce_not_enough_material=Need more\nstarstone_batch_reinforce_failed=Nothing to merge\n"
    "starstone_batch_reinforce_confirm=Merge all?\nlevel_expression_common=Lv.{0}\n";

struct Frame94 {
  int32_t loadout = 0;
  std::vector<int32_t> gears;
};

Frame94 Read94(const ReceivedFrame& frame) {
  NetReader reader(frame.body());
  Frame94 f;
  f.loadout = reader.ReadI32();
  for (int i = 0; i < 20; ++i)
    if (const int32_t id = reader.ReadI32()) f.gears.push_back(id);
  return f;
}

class StarStoneTest : public AdvancementFixture {
 protected:
  StarStoneTest() : AdvancementFixture(kTexts) {}

  TestConnection& EnterHub(const std::string& roster, const std::string& gear, const std::string& loadouts) {
    TestConnection& world = LogInToHub(kAccount);
    DeliverList(world, "GearLoad", gear);
    DeliverList(world, "PawnLoad", roster);
    DeliverList(world, "LoadoutLoad", loadouts);
    return world;
  }
  template <class Screen>
  Screen* OpenScreen(const char* type, const char* scene, int32_t value) {
    EXPECT_TRUE(RegisteredScreen::OpenScene(type, scene, {value, 0, 0}));
    StepUntil([] { return UISystem::Get<Screen>() != nullptr; });
    Step(10);
    return UISystem::Get<Screen>();
  }
  UISystemPawnStarStone* Open(int32_t pawnID) {
    return OpenScreen<UISystemPawnStarStone>("UISystemPawnStarStone", UISystemPawnStarStone::kSceneName, pawnID);
  }
  UISystemStarStoneReinforce* OpenReinforce() {
    return OpenScreen<UISystemStarStoneReinforce>("UISystemStarStoneReinforce", UISystemStarStoneReinforce::kSceneName,
                                                  0);
  }
  template <class Screen>
  void CloseAndWait(Screen& screen) {
    ASSERT_TRUE(Tap(screen, "Window/ButtonClose"));
    StepUntil([] { return UISystem::Get<Screen>() == nullptr; });
  }
  static std::string Socket(int index) {
    return "StarStoneMainPage/StarStonesConstellation/Sockets/Socket" + std::to_string(index);
  }
  // Taps the list card of the gear (the cards share one name, so not by path); a card
  // whose button is off takes no tap.
  bool TapCard(UIModuleGearListing& list, int32_t gearID) {
    for (const auto& entry : list.entries())
      if (entry->mGear && entry->mGear->id() == gearID && entry->root()->activeInHierarchy()) {
        const Button* button = entry->root()->GetComponent<Button>();
        if (button && button->interactable()) list.SelectEntry(entry.get());
        Step();
        return true;
      }
    return false;
  }
  static bool CardMasked(const UIModuleGearListing& list, int32_t gearID) {
    for (const auto& entry : list.entries())
      if (entry->mGear && entry->mGear->id() == gearID) {
        GameObject* mask = entry->root()->Find("Mask");
        return mask && mask->activeSelf();
      }
    ADD_FAILURE() << "gear " << gearID << " is not listed";
    return false;
  }
  static std::vector<int32_t> Gems(int32_t pawnID) {
    std::vector<int32_t> ids;
    const auto main = LocalPlayer::GetPawn(pawnID)->mainLoadout();
    for (const auto& gem : main->gems()) ids.push_back(gem ? gem->id() : 0);
    return ids;
  }
};

// A stone of the faction and subtype (0 the core) at the quality.
std::string Stone(int32_t id, int32_t faction, int32_t subType, int32_t quality) {
  return "{mID=" + std::to_string(id) + " mKind=" + std::to_string(70000 + faction * 100 + subType) +
         " mQuality=" + std::to_string(quality) + "}";
}

int32_t FactionOfKind(int32_t kind) { return static_cast<int32_t>(PawnTable::Get(kind)->mFaction); }

TEST_F(StarStoneTest, UsableSocketsFollowOriginRarityAndLevelAndOneTapFillSyncsOnce) {
  struct Case {
    int32_t pawn, kind, level, drawn, usable;
  };
  const Case cases[] = {{31, 103, 20, 4, 1}, {32, 103, 21, 4, 2}, {33, 103, 45, 4, 3}, {34, 109, 61, 6, 4}};
  EXPECT_EQ(UISystemPawnStarStone::RestrictCount(2, 0), 0);
  EXPECT_EQ(UISystemPawnStarStone::RestrictCount(3, 120), 6);
  EXPECT_EQ(UISystemPawnStarStone::RestrictCount(1, 120), 0);
  std::string roster, loadouts, stones;
  int32_t id = 200;
  for (const Case& c : cases) {
    const int32_t faction = FactionOfKind(c.kind);
    roster += (roster.empty() ? "" : ", ") + std::string("{mID=") + std::to_string(c.pawn) +
              " mKind=" + std::to_string(c.kind) + " mRarity=5 mLevel=" + std::to_string(c.level) + "}";
    // Hero 33 wears its best common stone (212) at place 2; the fill proposes it for place 1.
    loadouts += (loadouts.empty() ? "" : ", ") + std::string("{mID=") + std::to_string(c.pawn - 30) +
                " mPawnID=" + std::to_string(c.pawn) + (c.pawn == 33 ? " mGears=[212] mGearPlaces=[2]}" : "}");
    // Per hero a core stone and one common stone of each subtype 1 to 3, of its faction.
    for (int32_t sub = 0; sub <= 3; ++sub) stones += (stones.empty() ? "" : ", ") + Stone(++id, faction, sub, 2 + sub);
  }
  TestConnection& world = EnterHub(roster, stones, loadouts);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
    UISystemPawnStarStone* screen = Open(c.pawn);
    ASSERT_NE(screen, nullptr);
    UIModulePawnStarStone* board = screen->constellationModule();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->socketsCount(), c.drawn);
    EXPECT_EQ(screen->restrictCount(), c.usable);
    for (int s = 0; s < c.drawn; ++s) EXPECT_EQ(Shown(*screen, Socket(s) + "/Lock"), s >= c.usable) << "socket " << s;

    ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonOneButtonFill"));
    const std::vector<int32_t> gems = Gems(c.pawn);
    std::set<int32_t> worn;
    std::set<int32_t> subTypes;
    for (size_t place = 0; place < gems.size(); ++place) {
      if (!gems[place]) continue;
      EXPECT_TRUE(worn.insert(gems[place]).second) << "stone " << gems[place] << " at two places";
      const auto gem = LocalPlayer::GetGear(gems[place]);
      EXPECT_EQ(gem->subType() == 0, place == 0);
      EXPECT_TRUE(subTypes.insert(gem->subType()).second);
      EXPECT_EQ(gem->data()->mFaction, FactionOfKind(c.kind));
    }
    EXPECT_EQ(static_cast<int>(worn.size()), c.usable);
    // Every link to a filled socket is lit, as all stones share the hero's faction; the
    // harmonic value sums the stones' harmonic values.
    int32_t harmonic = 0;
    for (int32_t gem : worn) harmonic += LocalPlayer::GetGear(gem)->factionBoost();
    EXPECT_EQ(board->harmonicValue(), harmonic);
    for (int s = 1; s < c.drawn; ++s)
      EXPECT_EQ(
          Shown(*screen, "StarStoneMainPage/StarStonesConstellation/Links/Link" + std::to_string(s - 1) + "/Light"),
          gems[static_cast<size_t>(s)] != 0)
          << "link " << s - 1;
    EXPECT_EQ(board->isAllLinkOn(), c.usable == c.drawn);

    // Nothing goes out while the screen is open; closing sends this hero's loadout once.
    EXPECT_TRUE(SentAfterStep(world).empty());
    CloseAndWait(*screen);
    const std::vector<ReceivedFrame> sent = SentAfterStep(world);
    ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kLoadoutUpdateGear});
    const Frame94 f = Read94(sent[0]);
    EXPECT_EQ(f.loadout, c.pawn - 30);
    EXPECT_EQ(f.gears.size(), worn.size());
    EXPECT_EQ(std::set<int32_t>(f.gears.begin(), f.gears.end()), worn);
  }
}

// Hero 41 (origin rarity 3, level 61: four usable sockets) wears core 301 and common 302
// (subtype 1); hero 42 wears common 305 (subtype 2) at place 1. Unworn: core 303,
// commons 304 (subtype 1) and 306 (subtype 3).
class StarStoneFittingTest : public StarStoneTest {
 protected:
  TestConnection& Enter() {
    const int32_t f = FactionOfKind(109);
    return EnterHub("{mID=41 mKind=109 mRarity=5 mLevel=61}, {mID=42 mKind=109 mRarity=5 mLevel=61}",
                    Stone(301, f, 0, 3) + ", " + Stone(302, f, 1, 3) + ", " + Stone(303, f, 0, 5) + ", " +
                        Stone(304, f, 1, 6) + ", " + Stone(305, f, 2, 4) + ", " + Stone(306, f, 3, 1),
                    "{mID=1 mPawnID=41 mGears=[301, 302] mGearPlaces=[0, 1]}, "
                    "{mID=2 mPawnID=42 mGears=[305] mGearPlaces=[1]}");
  }
};

TEST_F(StarStoneFittingTest, TheListMasksWhatTheSelectedSocketCannotTake) {
  Enter();
  UISystemPawnStarStone* screen = Open(41);
  ASSERT_NE(screen, nullptr);
  UIModuleGearListing* list = screen->candidates();
  ASSERT_NE(list, nullptr);
  // The current stone is not listed; with the core socket selected only the unworn core is open.
  EXPECT_EQ(list->filteredList().size(), 5u);
  for (const auto& [gear, masked] :
       {std::pair{302, true}, std::pair{303, false}, std::pair{304, true}, std::pair{305, true}, std::pair{306, true}})
    EXPECT_EQ(CardMasked(*list, gear), masked) << "core socket, stone " << gear;
  // A common socket: cores masked, and the subtypes the hero wears (subtype 1, the
  // selected socket's own included); another hero's stone of a free subtype is open.
  ASSERT_TRUE(Tap(*screen, Socket(2)));
  EXPECT_EQ(UISystemPawnStarStone::mPlace, 2);
  for (const auto& [gear, masked] : {std::pair{301, true}, std::pair{302, true}, std::pair{303, true},
                                     std::pair{304, true}, std::pair{305, false}, std::pair{306, false}})
    EXPECT_EQ(CardMasked(*list, gear), masked) << "socket 2, stone " << gear;
  // The gem-type tab of core stones lists the two cores only.
  ASSERT_TRUE(Tap(*screen, "CommonStarStoneUpgrade/Background/GemTypeFilter/Tab1"));
  EXPECT_EQ(list->filteredList().size(), 2u);
}

TEST_F(StarStoneFittingTest, ReplaceExchangesTakeOffRemovesAndAWrongKindOnlyClearsTheChoice) {
  TestConnection& world = Enter();
  UISystemPawnStarStone* screen = Open(41);
  ASSERT_NE(screen, nullptr);
  UIModuleGearListing* list = screen->candidates();
  ASSERT_NE(list, nullptr);

  // Hero 42's stone into the empty socket 2: hero 42 loses it.
  ASSERT_TRUE(Tap(*screen, Socket(2)));
  ASSERT_TRUE(TapCard(*list, 305));
  EXPECT_EQ(UISystemPawnStarStone::mAlternativeStarStone->id(), 305);
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReplace"));
  EXPECT_EQ(Gems(41), (std::vector<int32_t>{301, 302, 305, 0, 0, 0}));
  EXPECT_EQ(Gems(42), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(UISystemPawnStarStone::mAlternativeStarStone, nullptr);
  EXPECT_FALSE(Shown(*screen, "AlternativeStarStone/GearInfoContainer"));
  EXPECT_TRUE(Shown(*screen, "CurrentStarStone/GearInfoContainer"));

  // The better core exchanges with the worn one.
  ASSERT_TRUE(Tap(*screen, Socket(0)));
  ASSERT_TRUE(TapCard(*list, 303));
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReplace"));
  EXPECT_EQ(Gems(41)[0], 303);

  // A common stone picked for the core socket: nothing fitted, the choice cleared.
  ASSERT_TRUE(Tap(*screen, Socket(1)));
  ASSERT_TRUE(TapCard(*list, 306));
  ASSERT_TRUE(Tap(*screen, Socket(0)));
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReplace"));
  EXPECT_EQ(Gems(41), (std::vector<int32_t>{303, 302, 305, 0, 0, 0}));
  EXPECT_EQ(UISystemPawnStarStone::mAlternativeStarStone, nullptr);

  // Take off empties the selected socket; the button is off on an empty one.
  ASSERT_TRUE(Tap(*screen, Socket(1)));
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonTakeOff"));
  EXPECT_EQ(Gems(41)[1], 0);
  EXPECT_FALSE(screen->gameObject().GetComponentAt<Button>("ButtonLayout/ButtonTakeOff")->interactable());

  // Closing sends both changed loadouts, each once.
  EXPECT_TRUE(SentAfterStep(world).empty());
  CloseAndWait(*screen);
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{kLoadoutUpdateGear, kLoadoutUpdateGear}));
  std::set<int32_t> loadouts{Read94(sent[0]).loadout, Read94(sent[1]).loadout};
  EXPECT_EQ(loadouts, (std::set<int32_t>{1, 2}));
}

TEST_F(StarStoneTest, AHeroOfAnotherOriginRarityGetsAnEmptyBoardAndNoActions) {
  TestConnection& world = EnterHub("{mID=51 mKind=101 mRarity=3 mLevel=80}", Stone(401, 1, 0, 1), "{mID=1 mPawnID=51}");
  UISystemPawnStarStone* screen = Open(51);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->constellationModule()->socketsCount(), 0);
  EXPECT_EQ(screen->restrictCount(), 0);
  EXPECT_FALSE(Shown(*screen, Socket(0)));
  screen->OnSelectAlternativeStarStone(LocalPlayer::GetGear(401));
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReplace"));
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonOneButtonFill"));
  EXPECT_EQ(Gems(51), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
  CloseAndWait(*screen);
  EXPECT_TRUE(SentAfterStep(world).empty());
}

// ---- Reinforce --------------------------------------------------------------------------

class StarStoneReinforceTest : public StarStoneTest {
 protected:
  static std::vector<int32_t> Ints(std::span<const uint8_t> body) {
    NetReader reader(body);
    std::vector<int32_t> values;
    while (reader.Remaining() >= 4) values.push_back(reader.ReadI32());
    return values;
  }
};

TEST_F(StarStoneReinforceTest, BatchMergesWholeGroupsFromTheLowestQuality) {
  // Quality 4 takes 3 stones a merge. Subtype 1 of faction 2: five stones (one merge, two
  // left); subtype 2 of faction 2: six (two merges); a worn stone and a quality-15 one
  // never count; a faction-3 stone sits in a bucket of its own.
  std::string gear;
  for (int32_t id = 501; id <= 505; ++id) gear += Stone(id, 2, 1, 4) + ", ";
  for (int32_t id = 511; id <= 516; ++id) gear += Stone(id, 2, 2, 4) + ", ";
  gear += Stone(521, 2, 1, 4) + ", " + Stone(522, 2, 1, 15) + ", " + Stone(523, 3, 1, 4);
  TestConnection& world =
      EnterHub("{mID=61 mKind=109 mRarity=5 mLevel=61}", gear, "{mID=1 mPawnID=61 mGears=[521] mGearPlaces=[1]}");
  std::vector<int32_t> targets, materials;
  UISystemStarStoneReinforce::ComposeBatch(UISystemStarStoneReinforce::CollectBuckets(), targets, materials);
  EXPECT_EQ(targets, (std::vector<int32_t>{505, 516, 513}));
  EXPECT_EQ(materials, (std::vector<int32_t>{504, 503, 515, 514, 512, 511}));

  UISystemStarStoneReinforce* screen = OpenReinforce();
  ASSERT_NE(screen, nullptr);
  // The list: unworn stones below quality 15.
  EXPECT_EQ(screen->materialListing()->filteredList().size(), 12u);
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonOneButtonReinforce"));
  EXPECT_EQ(TopPopupText(), "Merge all?");
  TapPopupOK();
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kStarStoneBatchReinforce});
  EXPECT_EQ(Ints(sent[0].body()), (std::vector<int32_t>{3, 505, 516, 513, 6, 504, 503, 515, 514, 512, 511}));
  EXPECT_TRUE(screen->inProgress());
  // A failed batch frees the screen without a message.
  Deliver(world, worldProxy, TestFrame(kStarStoneBatchReinforce).I16(0));
  EXPECT_FALSE(screen->inProgress());
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

TEST_F(StarStoneReinforceTest, ManualMergeMatchesItsTargetAndAFailedReplyFreesTheScreen) {
  // Core 601 (faction 2, quality 4: 3 stones a merge); same-faction common 602 matches it,
  // a faction-3 core 603 does not, nor quality-3 604; 605 is a second match.
  TestConnection& world =
      EnterHub("{mID=61 mKind=109 mRarity=5 mLevel=61}",
               Stone(601, 2, 0, 4) + ", " + Stone(602, 2, 1, 4) + ", " + Stone(603, 3, 0, 4) + ", " +
                   Stone(604, 2, 2, 3) + ", " + Stone(605, 2, 3, 4) + ", " + Stone(606, 4, 1, 4),
               "{mID=1 mPawnID=61}");
  UISystemStarStoneReinforce* screen = OpenReinforce();
  ASSERT_NE(screen, nullptr);
  UIModuleGearListing* list = screen->materialListing();
  ASSERT_NE(list, nullptr);
  // The button without a target does nothing.
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReinforce"));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);

  ASSERT_TRUE(TapCard(*list, 601));
  ASSERT_EQ(screen->selection().size(), 1u);
  EXPECT_TRUE(Shown(*screen, "StarStoneReinforceMainPage/Template0/Icon"));
  EXPECT_EQ(TextAt(*screen, "StarStoneReinforceMainPage/Template0/LevelBg/LevelWithQuality"), "Lv.5");
  for (const auto& [gear, masked] :
       {std::pair{602, false}, std::pair{603, true}, std::pair{604, true}, std::pair{605, false}, std::pair{606, true}})
    EXPECT_EQ(CardMasked(*list, gear), masked) << "stone " << gear;
  // Too few stones: a message; a stone that does not match is ignored.
  screen->OnTapMaterialEntry(LocalPlayer::GetGear(603));
  ASSERT_TRUE(TapCard(*list, 602));
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReinforce"));
  EXPECT_EQ(TopPopupText(), "Need more");
  TapPopupOK();
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });

  // The second slot's tap removes only that material; the full selection then goes out.
  ASSERT_TRUE(Tap(*screen, "StarStoneReinforceMainPage/Template2"));
  ASSERT_EQ(screen->selection().size(), 1u);
  ASSERT_TRUE(TapCard(*list, 605));
  ASSERT_TRUE(TapCard(*list, 602));
  ASSERT_EQ(screen->selection().size(), 3u);
  EXPECT_TRUE(CardMasked(*list, 606));
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReinforce"));
  std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kStarStoneReinforce});
  EXPECT_EQ(Ints(sent[0].body()), (std::vector<int32_t>{601, 605, 602}));
  EXPECT_TRUE(screen->inProgress());
  // While in progress the close button is ignored; a failed reply frees the screen.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonClose"));
  EXPECT_FALSE(screen->closing());
  Deliver(world, worldProxy, TestFrame(kStarStoneReinforce).I32(601).I16(0));
  EXPECT_FALSE(screen->inProgress());
  ASSERT_EQ(screen->selection().size(), 3u);

  // Success: the server's gear messages, then the reply; the animation runs, then the
  // selection clears and the message shows.
  ASSERT_TRUE(Tap(*screen, "ButtonLayout/ButtonReinforce"));
  (void)SentAfterStep(world);
  Deliver(world, worldProxy,
          FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=601 mKind=70200 mQuality=5}")));
  Deliver(world, worldProxy, TestFrame(62).I32(605));
  Deliver(world, worldProxy, TestFrame(62).I32(602));
  Deliver(world, worldProxy, TestFrame(kStarStoneReinforce).I32(601).I16(1));
  EXPECT_TRUE(screen->inProgress());
  StepUntil([&] { return !screen->inProgress(); }, 2000);
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() != nullptr; });
  EXPECT_EQ(TopPopupText(), "Done");
  EXPECT_TRUE(screen->selection().empty());
  EXPECT_EQ(LocalPlayer::GetGear(601)->quality(), 5);
  EXPECT_EQ(LocalPlayer::GetGear(605), nullptr);
}

}  // namespace star_stone_tests
