// The Realm map's markers and edge pointers: the portal's previewed level and cooldown,
// the boss's line-up and lock, the facility's options packed into their slots and the
// confirmations and requests behind them, the markers' removal timing and fanning, the
// zone rebuild, and the edge pointers' visibility and place on the border.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "tables/RealmEncounterTable.h"
#include "ui/framework/UIStatics.h"

namespace {

using Option = UISystemRealmMarkers::FacilityMarker::Option;

// ---- Portal markers ------------------------------------------------------------------

TEST_F(RealmMarkersTest, APortalPreviewsTheNextZonesLevelColouredAgainstThePartyLevel) {
  TestRealmMarkers& screen = Open();
  SetSave(10, 1, 0);
  // The arguments are the zone, its base level and its highest level. The party stands in zone 1
  // at level 10, the level the colours below are measured against.
  AddZoneInfo(1, 10, 20);
  // Zone 2 is visited (its record's level counts), the others show their base level.
  LoadZones({{1, 10}, {2, 15}});
  // Zone 2 has a base level of 8 but a record at 15, so its label must read 15. Were the base
  // used, the text would show 8 and the first case would fail.
  AddZoneInfo(2, 8, 30);
  AddZoneInfo(3, 13, 30);
  AddZoneInfo(4, 6, 30);
  // The spring and treasure zones have a base level of 20 yet are expected to show 0. Their kind
  // settles the number, not the level stored for them.
  AddZoneInfo(5, 20, 30, ReviveSpring);
  AddZoneInfo(6, 20, 30, Treasure);
  AddZoneInfo(7, 14, 30, Cage);
  struct Case {
    int16_t zone;
    const char* text;
  };
  // Against party level 10, the cases pin 13 (three above) as amber, 14 and 15 (four and five
  // above) as red, and 6 and 0 as green. A change of the colour steps has to keep these points.
  for (const Case& c : {Case{2, "Level <color=#ff8080>15</color>"}, Case{3, "Level <color=#ffc320>13</color>"},
                        Case{4, "Level <color=#50ff60>6</color>"}, Case{5, "Level <color=#50ff60>0</color>"},
                        Case{6, "Level <color=#50ff60>0</color>"}, Case{7, "Level <color=#ff8080>14</color> (cage)"}}) {
    SCOPED_TRACE(c.zone);
    GameObject& portal = Anchor(0, 0);
    UISystemRealmMarkers::PortalMarker* marker = screen.AddPortalMarker(portal, 1, c.zone, false, nullptr);
    // A fatal check, because the lines after it go through the pointer.
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(TextAt(marker->root(), "Desc/Label"), c.text);
    EXPECT_TRUE(Shown(marker->root(), "Button/Portal"));
    EXPECT_FALSE(Shown(marker->root(), "Button/Lock"));
  }
  // A cage zone whose record says it was cleared, or raised above its base, has no note.
  LoadZones({{7, 14, true}});
  EXPECT_EQ(screen.PortalDescription(7), "Level <color=#ff8080>14</color>");
}

TEST_F(RealmMarkersTest, ARunningCooldownShowsOnAnOpenPortalOnlyAndGoesWhenItEnds) {
  TestRealmMarkers& screen = Open();
  SetSave(10, 1, 0);
  SetRealmRules(120, 2.0f);
  // The record runs from zone 2 to zone 1 while both markers below ask for 1 to 2, so the lookup
  // has to accept a portal from either end. The cooldown ends 30 seconds from now.
  LoadPortal(2, 1, kNow + 30);  // recorded the other way round
  GameObject& open = Anchor(100, 0);
  GameObject& locked = Anchor(-100, 0);
  auto* openMarker = screen.AddPortalMarker(open, 1, 2, false, nullptr);
  // Same pair of zones and same running cooldown as the open marker. Only the lock flag differs,
  // so any difference in what is shown comes from the lock.
  auto* lockedMarker = screen.AddPortalMarker(locked, 1, 2, true, nullptr);
  ASSERT_TRUE(openMarker && lockedMarker);

  EXPECT_TRUE(Shown(openMarker->root(), "Button/Cooldown"));
  EXPECT_FALSE(TextAt(openMarker->root(), "Button/Cooldown/Label").empty());
  Image* fill = openMarker->root()->GetComponentAt<Image>("Button/Cooldown/Fill");
  ASSERT_NE(fill, nullptr);
  // The fill is the share still to wait: 30 seconds left of the 120 set in the rules gives 0.25.
  // The elapsed share would give 0.75.
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  EXPECT_FALSE(Shown(lockedMarker->root(), "Button/Cooldown")) << "a locked portal never counts down";
  EXPECT_TRUE(Shown(lockedMarker->root(), "Button/Lock"));
  EXPECT_FALSE(Shown(lockedMarker->root(), "Button/Portal"));

  // The server clock passes the end; the next tick (once a second) hides the cooldown.
  mClock->Advance(31.0);
  // Advancing the clock alone changes nothing on screen, since the label is refreshed by a tick.
  // The frames have to run until that tick has come.
  Step(12);
  EXPECT_FALSE(Shown(openMarker->root(), "Button/Cooldown"));
  EXPECT_FALSE(Shown(lockedMarker->root(), "Button/Cooldown"));
}

TEST_F(RealmMarkersTest, APortalTapRunsItsCallbackUntilTheMarkerIsRemoved) {
  TestRealmMarkers& screen = Open();
  int taps = 0;
  GameObject& portal = Anchor(0, 0);
  auto* marker = screen.AddPortalMarker(portal, 1, 2, false, [&taps] { ++taps; });
  ASSERT_NE(marker, nullptr);
  // The path is taken while the marker lives. The second tap can then aim at the same place
  // without touching a marker that has been removed.
  const std::string button = marker->root()->Path() + "/Button";
  Step(3);  // the opening animation has played
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(taps, 1);
  // No frame runs between the removal and the tap, so the button has to stop answering at once and
  // not when its object is destroyed.
  screen.Remove(portal);
  (void)Tap(button);
  EXPECT_EQ(taps, 1) << "a marker on its way out takes no taps";
}

// ---- Boss markers --------------------------------------------------------------------

TEST_F(RealmMarkersTest, TheBossLineUpShowsTheLeaderFirstThenEveryEnemyOfAnotherKind) {
  // Two rows beside the sample ones: the leader in slot 1, and a group of one kind.
  RealmEncounterTable table;
  // The sample table is read as text so that rows can be added to it, which keeps the sample row
  // 1001 usable for the first case.
  std::ifstream in(GAME_SOURCE_DIR "/data/Bundles/tables/RealmEncounterData.txt");
  std::stringstream text;
  text << in.rdbuf();
  // After the leader's slot come four groups of kind, a number and a scale. Row 9001 names slot 1,
  // counted from 0, so its leader is 103 from the second group. Row 9002 names slot 0 and has a
  // group of kind 0, which stands for nobody.
  table.Load(text.str() +
                 "\n9001 1.0 1.0 1001 2 2 10 100 1 110 0 1.0 103 1 1.0 110 2 1.0 111 0 1.0\n"
                 "9002 1.0 1.0 1001 2 2 10 100 0 104 0 1.0 104 0 1.0 0 0 1.0 104 0 1.0\n",
             false);
  TestRealmMarkers& screen = Open();
  struct Case {
    int32_t kind;
    std::vector<int32_t> lineUp;
  };
  // For 9001 the leader 103 comes first and the rest keep their order, with 110 appearing twice:
  // duplicates among the others stay. For 9002 the remaining enemies share the leader's kind 104
  // and drop out, which leaves a single entry.
  for (const Case& c : {Case{1001, {110, 111, 103}}, Case{9001, {103, 110, 110, 111}}, Case{9002, {104}}}) {
    SCOPED_TRACE(c.kind);
    DataStructure::RealmEncounterInstance boss;
    boss.mKind = c.kind;
    boss.mLevel = 12;
    GameObject& anchor = Anchor(0, 0);
    auto* marker = screen.AddBossMarker(anchor, boss, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->lineUp(), c.lineUp);
  }
}

TEST_F(RealmMarkersTest, TheBossShowsItsBattleIconOnceTheZonesProgressIsMetAndItsLockBefore) {
  TestRealmMarkers& screen = Open();
  DataStructure::RealmEncounterInstance boss;
  boss.mKind = 1001;
  // A reference to the live save state, so the assignments in the loop are what the marker reads.
  DataStructure::RealmSaveState& save = LocalRealm::saveState();
  // With a requirement of 3, a progress of 2 is locked, 3 opens the battle and 4 keeps it open.
  // The comparison is therefore at least, not equal.
  for (const auto& [progress, open] : {std::pair<int16_t, bool>{2, false}, {3, true}, {4, true}}) {
    SCOPED_TRACE(progress);
    save.mCurrentZoneRequirement = 3;
    save.mCurrentZoneProgress = progress;
    // A new marker for each progress value, made after the save was changed, because the test
    // looks at the state a marker gets when it is added.
    auto* marker = screen.AddBossMarker(Anchor(0, 0), boss, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Shown(marker->root(), "Button/Battle"), open);
    EXPECT_EQ(Shown(marker->root(), "Button/Lock"), !open);
  }
}

// ---- Facility options ----------------------------------------------------------------

TEST_F(RealmMarkersTest, TheFacilityPacksItsAvailableOptionsIntoTheFirstSlots) {
  TestRealmMarkers& screen = Open();
  // Tutor row 30011 allows 3 lessons; the level table ends at level 30.
  struct Case {
    const char* name;
    int16_t level, refillUse, tutorUse;
    int32_t tutorKind;
    int rest, tutor, levelUp, reset;
  };
  // The last four numbers are the expected slots, with -1 for an option that is not offered. In
  // the case of used up lessons, 3 of 3 are taken, so the tutor gets -1 and the level and reset
  // options move up to 1 and 2. At level 30 there is no next row to buy, and only the reset
  // remains, in slot 0.
  for (const Case& c :
       {Case{"all", 10, 0, 0, 30011, 0, 1, 2, 3}, Case{"rested, no tutor", 10, 1, 0, 0, -1, -1, 0, 1},
        Case{"lessons used up", 10, 0, 3, 30011, 0, -1, 1, 2}, Case{"table's end", 30, 1, 3, 30011, -1, -1, -1, 0}}) {
    SCOPED_TRACE(c.name);
    SetSave(c.level, 1, 0);
    // The record's last three values are the tutor kind, the lessons taken and the rests taken. A
    // tutor kind of 0 means that the zone has none.
    LoadZones({{1, 5, true, c.tutorKind, c.tutorUse, c.refillUse}});
    GameObject& anchor = Anchor(0, 0);
    auto* marker = screen.AddFacilityMarker(anchor);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(screen.facilityMarker(), marker);
    EXPECT_EQ(marker->SlotOf(Option::Rest), c.rest);
    EXPECT_EQ(marker->SlotOf(Option::Tutor), c.tutor);
    EXPECT_EQ(marker->SlotOf(Option::LevelUp), c.levelUp);
    EXPECT_EQ(marker->SlotOf(Option::Reset), c.reset);
    screen.Remove(anchor);
    // The screen forgets its facility as soon as the removal is asked for. No frame has run here.
    EXPECT_EQ(screen.facilityMarker(), nullptr);
    LocalRealm::ClearSave();
  }
}

TEST_F(RealmMarkersTest, RefreshingTheFacilityRepacksItsOptionsAndTheFirstTapOpensThem) {
  TestRealmMarkers& screen = Open();
  SetSave(10, 1, 0);
  LoadZones({{1, 5, true, 30011, 0, 0}});
  auto* marker = screen.AddFacilityMarker(Anchor(0, 0));
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(Shown(marker->root(), "Options"));
  // The opening animation has to finish before the button takes a tap.
  Step(3);
  ASSERT_TRUE(Tap(marker->root()->Path() + "/Button"));
  EXPECT_TRUE(marker->expanded());
  EXPECT_TRUE(Shown(marker->root(), "Options"));
  // Rest is still available, so it holds the first slot. The slot's number and the button inside
  // it are separate parts of the path.
  EXPECT_EQ(TextAt(marker->root(), "Options/Layout/Slot0/ButtonRest/Label/Text"), "Rest");
  ASSERT_TRUE(Tap(marker->root()->Path() + "/Button"));
  EXPECT_TRUE(Shown(marker->root(), "Options")) << "later taps leave the options open";

  // The rest is used: the server's update, then the facility asks for a refresh.
  LoadZones({{1, 5, true, 30011, 0, 1}});
  // The refresh works on the existing marker, so the pointer stays good. With the rest gone, the
  // tutor moves from slot 1 to slot 0 while the options remain open.
  screen.RefreshFacility();
  EXPECT_EQ(marker->SlotOf(Option::Rest), -1);
  EXPECT_EQ(marker->SlotOf(Option::Tutor), 0);
  EXPECT_TRUE(Shown(marker->root(), "Options/Layout/Slot0/ButtonTutor"));
}

TEST_F(RealmMarkersTest, ARestAsksWithTheEnergyItRestoresAndSendsTheRestOnOKOnly) {
  // The connection comes first so that what the screen sends can be read back through SentIds.
  Connect();
  TestRealmMarkers& screen = Open();
  SetSave(10, 1, 0);
  LoadZones({{1, 7}});
  screen.OnButtonRest();
  EXPECT_EQ(PopupText(), "Rest 390 x1?");
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  // Cancelling must send nothing. The list being empty here also makes the single id checked after
  // OK the work of the second question.
  EXPECT_TRUE(SentIds().empty());
  screen.OnButtonRest();
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{1035}));
  EXPECT_TRUE(mBlockedUntil.empty()) << "the rest blocks no input";
}

TEST_F(RealmMarkersTest, BuyingALevelStopsAtTheCapAndChecksTheCurrencyAfterOK) {
  Connect();
  TestRealmMarkers& screen = Open();
  LoadZones({{1, 5}});

  // Ample currency, so that only the level cap can refuse the purchase.
  SetSave(50, 1, 1'000'000);
  screen.OnButtonLevelUp();
  EXPECT_EQ(PopupText(), "At the cap");
  EXPECT_FALSE(PopupHasCancel()) << "a notice, not a question";
  ASSERT_TRUE(TapPopup("ButtonOK"));

  // Level 11 costs 1110 (the sample table's row): short by one.
  const int32_t price = RealmLevelTable::Get(11)->mRequireExperience;
  SetSave(10, 1, price - 1);
  screen.OnButtonLevelUp();
  // The question appears although the party is one short. The balance is compared only after OK,
  // and the second popup then replaces the request.
  EXPECT_EQ(PopupText(), "Buy a level for " + RealmHelper::CurrencyString(price) + "?");
  EXPECT_TRUE(PopupHasCancel());
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(PopupText(), "Short of currency");
  EXPECT_FALSE(PopupHasCancel());
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(SentIds().empty());

  // Exactly the price is enough. This is the other side of the boundary tested with one less
  // above.
  LocalRealm::saveState().mCurrency = price;
  screen.OnButtonLevelUp();
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{1038}));
  EXPECT_TRUE(mBlockedUntil.empty());
}

TEST_F(RealmMarkersTest, AZoneAtItsMaximumLevelRefusesTheResetBeforeAsking) {
  Connect();
  TestRealmMarkers& screen = Open();
  SetSave(10, 1, 0);
  // Zone 1 may rise from 5 to at most 8, so a record at 8 is refused and one at 7 can still be
  // raised once.
  AddZoneInfo(1, 5, 8);
  LoadZones({{1, 8}});
  screen.OnButtonReset();
  EXPECT_EQ(PopupText(), "At the limit");
  EXPECT_FALSE(PopupHasCancel());
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(SentIds().empty());

  LoadZones({{1, 7}});
  screen.OnButtonReset();
  EXPECT_EQ(PopupText(), "Raise the zone?");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{1020}));
  // Unlike the rest and the level purchase, the reset holds input back until the server's answer
  // of this type arrives, since the zone is about to be rebuilt.
  EXPECT_EQ(mBlockedUntil, (std::vector<PlayerMessage>{PlayerMessage::RealmZoneIncreaseLevel}));
}

TEST_F(RealmMarkersTest, TheTutorOptionOpensTheTutorScreenThroughTheScreenRegistry) {
  TestRealmMarkers& screen = Open();
  // Capturing starts after the screen is open, so the lines found come from the button alone.
  LogCapture log;
  screen.OnButtonTutor();
  EXPECT_TRUE(log.Contains("opening UISystemRealmTutor")) << "by its registered name";
  EXPECT_FALSE(log.Contains("is not in this build"));
}

// ---- Removal, fanning and the zone rebuild -------------------------------------------

TEST_F(RealmMarkersTest, ARemovedMarkerFollowsItsAnchorForAFifthOfASecondAndItsObjectGoesAfterThreeTenths) {
  TestRealmMarkers& screen = Open();
  GameObject& chest = Anchor(100, 50);
  auto* marker = screen.AddTreasureMarker(chest, DataStructure::RealmEncounterInstance{}, nullptr);
  ASSERT_NE(marker, nullptr);
  // The marker leaves the screen's list before its object is destroyed. A weak reference to the
  // object lets the test watch it to the end without using the marker again.
  Ref<GameObject> root(marker->root());
  // Markers stand the screen's offset above their anchor.
  const glm::vec2 offset(screen.buttonMarkerOffset);
  EXPECT_EQ(root->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(100, 50) + offset) << "placed at once";

  const float removedAt = Time::unscaledTime();
  screen.Remove(chest);
  // The anchor moves after the removal was asked for. A marker that stopped following at that
  // moment would still be at x 100 instead of 120.
  chest.transform().SetPosition({120, 50, 0});
  Step(1, 0.1f);
  ASSERT_EQ(screen.placeMarkers().size(), 1u) << "still listed 0.1 s later";
  EXPECT_EQ(root->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(120, 50) + offset) << "and following";
  // At 0.25 seconds the list entry, kept for 0.2, is gone while the object, kept for 0.3, is still
  // there. The check has to fall between these two times.
  StepUntil(removedAt + 0.25f, 0.05f);
  EXPECT_TRUE(screen.placeMarkers().empty());
  EXPECT_TRUE(root.Get() != nullptr) << "the object lingers for its closing animation";
  StepUntil(removedAt + 0.45f, 0.05f);
  EXPECT_TRUE(root.Get() == nullptr);
}

TEST_F(RealmMarkersTest, MarkersOfOneAnchorFanOutAroundItTwentyFiveDegreesApart) {
  TestRealmMarkers& screen = Open();
  GameObject& anchor = Anchor(0, 0);
  std::vector<UISystemMapMarkers::PlaceMarker*> markers;
  // Three markers share the anchor and a fourth stands on another one. If the fourth were counted,
  // the fan would start at -37.5 degrees instead of -25.
  for (int i = 0; i < 3; ++i) markers.push_back(screen.AddLargeTreasureMarker(anchor, nullptr));
  (void)screen.AddLargeTreasureMarker(Anchor(300, 0), nullptr);
  screen.AlignButtons(anchor);
  const float expected[] = {-25.0f, 0.0f, 25.0f};
  for (int i = 0; i < 3; ++i) {
    float z = markers[static_cast<std::size_t>(i)]->root()->transform().localEulerAngles().z;
    // Euler angles come back between 0 and 360, so the first marker's -25 reads as 335 and is
    // brought back below zero before comparing.
    if (z > 180.0f) z -= 360.0f;
    EXPECT_NEAR(z, expected[i], 1e-3f) << i;
  }
}

TEST_F(RealmMarkersTest, AZoneRebuildRemovesEveryMarkerAndPointerAtOnce) {
  TestRealmMarkers& screen = Open();
  GameObject& facility = Anchor(0, 0);
  (void)screen.AddFacilityMarker(facility);
  (void)screen.AddPortalMarker(Anchor(10, 0), 1, 2, false, nullptr);
  GameObject* pointer = screen.AddFacilityPointer(facility);
  ASSERT_NE(pointer, nullptr);
  Ref<GameObject> pointerRef(pointer);
  // The screen listens for this event itself. The lists must be empty when the call returns, and
  // the pointer's object goes with the next frame.
  Events::Invoke(EventEnum::RealmZoneResetStart);
  EXPECT_TRUE(screen.placeMarkers().empty());
  EXPECT_TRUE(screen.pointers().empty());
  EXPECT_EQ(screen.facilityMarker(), nullptr);
  Step();
  EXPECT_TRUE(pointerRef.Get() == nullptr);
}

// ---- Edge pointers -------------------------------------------------------------------

TEST_F(RealmMarkersTest, RemovingAPointerTargetRemovesEveryPointerOfIt) {
  TestRealmMarkers& screen = Open();
  GameObject& boss = Anchor(3000, 0);
  GameObject& portal = Anchor(0, 3000);
  // Two pointers share one target, which is what makes the removal by target differ from the
  // removal of a single pointer.
  Ref<GameObject> first(screen.AddBossPointer(boss));
  Ref<GameObject> second(screen.AddPortalPointer(boss));
  Ref<GameObject> other(screen.AddPortalPointer(portal));
  screen.RemovePointer(boss);
  // The pointers' objects are gone only after a frame, while the list of pointers is checked for
  // the one that stays.
  Step();
  EXPECT_TRUE(first.Get() == nullptr);
  EXPECT_TRUE(second.Get() == nullptr);
  ASSERT_EQ(screen.pointers().size(), 1u);
  EXPECT_EQ(screen.pointers()[0].mRoot.Get(), other.Get());
}

TEST_F(RealmMarkersTest, APointerShowsOnTheBorderTowardsAnOffScreenTargetWhileExploringOnly) {
  TestRealmMarkers& screen = Open();
  GameObject& walker = Anchor(0, 0, "Player");
  // Pointers are placed by the direction from the player to the target, so the screen needs a
  // player before the frames run.
  TestRealmMarkers::player = Ref<GameObject>(&walker);
  GameObject& east = Anchor(4000, 0);
  GameObject& near = Anchor(200, 100);
  Ref<GameObject> eastPointer(screen.AddBossPointer(east));
  Ref<GameObject> nearPointer(screen.AddFacilityPointer(near));
  Step(5);
  ASSERT_TRUE(eastPointer.Get() && nearPointer.Get());
  EXPECT_TRUE(eastPointer->activeSelf());
  EXPECT_FALSE(nearPointer->activeSelf()) << "its target is on screen";
  // On the east border, inset by the template's 72 (180 above and below, clear of the HUD).
  EXPECT_EQ(eastPointer->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(960 - 72, 0));
  // The arrow points up at 0 degrees, so a target to the right needs a turn of -90.
  float angle = eastPointer->Find("Arrow")->transform().localEulerAngles().z;
  if (angle > 180.0f) angle -= 360.0f;
  EXPECT_NEAR(angle, -90.0f, 1e-3f) << "pointing right";

  // The target moves north-west, off the top left corner's side.
  east.transform().SetPosition({-2000, 4000, 0});
  Step();
  const glm::vec2 at = eastPointer->GetComponent<RectTransform>()->anchoredPosition();
  // From the origin to (-2000, 4000), the line meets the top inset at y 360, where x is -2000 *
  // 360 / 4000 = -180. This is well inside the side inset of 888, so the top border decides.
  EXPECT_FLOAT_EQ(at.y, 540 - 180);
  EXPECT_FLOAT_EQ(at.x, -(540 - 180) / 2.0f);

  // Leaving the exploring state hides the pointer but keeps it, as the same object shows again two
  // steps later.
  TestRealmMarkers::exploring = false;
  Step();
  EXPECT_FALSE(eastPointer->activeSelf()) << "hidden outside exploring";
  TestRealmMarkers::exploring = true;
  Step();
  EXPECT_TRUE(eastPointer->activeSelf());
}

TEST_F(RealmMarkersTest, OnAMapWhoseHUDCanvasIsNotTheMainCanvasPointersUseTheCanvasTheScreenIsDrawnIn) {
  // The map's HUD canvas carries no main-canvas tag: the screen's statics know no canvas.
  canvas->SetTag("Untagged");
  // The canvas found earlier is dropped so that the next lookup searches again and, with the tag
  // gone, finds none. The check after it confirms the starting condition of this test.
  UIStatics::ResetCanvas();
  ASSERT_EQ(UIStatics::mainCanvas(), nullptr);
  TestRealmMarkers& screen = Open();
  GameObject& walker = Anchor(0, 0, "Player");
  TestRealmMarkers::player = Ref<GameObject>(&walker);
  Ref<GameObject> far(screen.AddPortalPointer(Anchor(4000, 0)));
  Ref<GameObject> near(screen.AddFacilityPointer(Anchor(200, 100)));
  GameObject& chest = Anchor(300, -200);
  auto* marker = screen.AddLargeTreasureMarker(chest, nullptr);
  Step(5);
  ASSERT_TRUE(far.Get() && near.Get() && marker);
  EXPECT_FALSE(near->activeSelf()) << "its target is on screen";
  EXPECT_TRUE(far->activeSelf());
  // The same 888 as with a tagged canvas: the size has to come from the canvas above the screen
  // and not from the statics.
  EXPECT_EQ(far->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(960 - 72, 0)) << "on the east border";
  EXPECT_EQ(marker->root()->GetComponent<RectTransform>()->anchoredPosition(),
            glm::vec2(300, -200) + glm::vec2(screen.buttonMarkerOffset));
}

}  // namespace
