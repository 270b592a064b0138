// The Maze map's markers and its zone facility: the facility's menu over the Maze's zone
// record (which options show, in which slots; a level the party cannot afford), the rest
// taken once per zone, the requests the options send, the cooldown without a length in
// the rules, and the edge pointers shown only while their target is off view.

#include <cmath>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/MazeCacheFrames.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/MazeZoneFacility.h"
#include "mapmode/maze/UISystemMazeMarkers.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "state/LocalMaze.h"

namespace {

using Option = UISystemMapMarkers::FacilityMarker::Option;

// The Maze's markers screen over a walker, a run state and a zone descriptor the test sets.
class TestMazeMarkers : public UISystemMazeMarkers {
 public:
  // Static, so a test can set them before any screen exists. They outlive a test, so the fixture's
  // constructor resets exploring and zone, and its destructor drops player.
  static inline bool exploring = true;
  static inline Ref<GameObject> player;
  static inline RealmZoneInfo zone;

  static void Register() {
    auto r = ComponentRegistry::Register<TestMazeMarkers>("TestMazeMarkers");
    AddMarkerProperties(r);
  }
  // Hands out the address of the static descriptor, so a value the test writes to zone later shows
  // through the same pointer.
  const RealmZoneInfo* CurrentZoneInfo() const override { return &zone; }

 protected:
  // Resolves the Ref on each call, so with no walker set, or one already destroyed, it gives null
  // and not a dangling transform.
  const Transform* PlayerTransform() const override {
    const GameObject* walker = player.Get();
    return walker ? &walker->transform() : nullptr;
  }
  bool Exploring() const override { return exploring; }
};

constexpr int16_t kZoneKey = 101;

class MazeMarkersTest : public RealmMarkersTest {
 protected:
  MazeMarkersTest() {
    RegisterMazeModeComponents();
    TestMazeMarkers::Register();
    // Cleared before DeliverSave below, so each test starts from the fixture's save alone and
    // without a zone record.
    LocalMaze::Clear();
    TestMazeMarkers::exploring = true;
    TestMazeMarkers::zone = RealmZoneInfo{};
    // The level limit the reset option is held against: a record at level 8 has reached it, one at
    // level 7 may still be raised.
    TestMazeMarkers::zone.mMaxLevel = 8;
    DeliverSave();
  }
  ~MazeMarkersTest() override {
    LocalMaze::Clear();
    TestMazeMarkers::player = Ref<GameObject>();
  }

  // Builds the screen from the game's own template, with the component's type name swapped so that
  // Instantiate attaches the test's subclass.
  TestMazeMarkers& OpenMaze() {
    std::ifstream in(GAME_SOURCE_DIR "/data/Resources/" + std::string(UISystemMazeMarkers::kTemplatePath) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::string document = text.str();
    const std::string type = "\"UISystemMazeMarkers\"";
    // The quotes are part of the search text, so a longer name that merely contains this one does
    // not match. Only the first match is replaced, and the name has to be there: without it find
    // returns npos and replace throws.
    document.replace(document.find(type), type.size(), "\"TestMazeMarkers\"");
    const auto source = Template::Parse(document, "MazeMarkers.json");
    EXPECT_NE(source, nullptr);
    GameObject* root = Instantiate(*source, canvas);
    Step();
    auto* screen = root ? root->GetComponent<TestMazeMarkers>() : nullptr;
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  // The season's save standing in the zone.
  static void DeliverSave() {
    // The last two fields are times on either side of kNow, 10 before and 100000 after, so the
    // season has begun and has not ended.
    maze_frames::Deliver(&LocalMaze::HandleSaveUpdate, TestFrame(7101)
                                                           .I32(9)
                                                           .I32(1)
                                                           .I32(1)
                                                           .I32(2)
                                                           .I32(kZoneKey)
                                                           .I32(0)
                                                           .I32(kZoneKey)
                                                           .I32(0)
                                                           .I32(0)
                                                           .I32(0)
                                                           .I64(kNow - 10)
                                                           .I64(kNow + 100000));
  }
  // The current zone's record as the server's zone update sends it.
  static void DeliverZone(int16_t level, int32_t tutorKind, int16_t tutorUse, int16_t refillUse) {
    // The order and width of the fields are the message's layout: swapping an I16 for an I32
    // shifts everything behind it. The zone key is the one DeliverSave writes, so the record
    // belongs to the zone the save stands in.
    maze_frames::Deliver(
        &LocalMaze::HandleZoneUpdate,
        TestFrame(7103).I32(9).I16(kZoneKey).I16(level).I16(1).I32(tutorKind).I16(tutorUse).I16(refillUse).I32(0).I32(
            7));
  }

  // A path without a button also gives false. A check for false therefore means most when the same
  // path is later seen to give true, as in the level-up test.
  static bool Interactable(const GameObject* root, const char* path) {
    const Button* button = root ? root->GetComponentAt<Button>(path) : nullptr;
    return button && button->interactable();
  }
};

// ---- The facility's menu -------------------------------------------------------------

TEST_F(MazeMarkersTest, TheFacilityPacksTheOptionsOfTheMazesZoneRecordIntoTheFirstSlotsAndOffersNoTutor) {
  TestMazeMarkers& screen = OpenMaze();
  // Tutor row 30011 allows 3 lessons, yet the Maze's camp never offers the tutor (it
  // teaches the Realm run's heroes); the level table ends at level 30.
  struct Case {
    const char* name;
    int16_t partyLevel, refillUse, tutorUse;
    int32_t tutorKind;
    bool record;
    // The slot expected for each option, -1 meaning that it is not offered.
    int rest, tutor, levelUp, reset;
  };
  // Options close up in the order rest, level up, reset. With all three they take slots 0, 1 and
  // 2; once the rest is used, level up moves to 0 and reset to 1; at level 30 level up goes too
  // and reset takes 0. Without a record the rest is missing, but the other two stay.
  for (const Case& c :
       {Case{"all", 10, 0, 0, 30011, true, 0, -1, 1, 2}, Case{"rested, no tutor row", 10, 1, 0, 0, true, -1, -1, 0, 1},
        Case{"lessons used up", 10, 0, 3, 30011, true, 0, -1, 1, 2},
        Case{"the table's last level", 30, 1, 0, 30011, true, -1, -1, -1, 0},
        Case{"no zone record", 10, 0, 0, 30011, false, -1, -1, 0, 1}}) {
    SCOPED_TRACE(c.name);
    // Without this the last case would still find the record delivered by the case before it.
    LocalMaze::Clear();
    if (c.record) {
      DeliverSave();
      DeliverZone(5, c.tutorKind, c.tutorUse, c.refillUse);
      ASSERT_NE(LocalMaze::currentZone(), nullptr);
    }
    // The balance is 0 in each case, yet level up still gets a slot: the price affects whether its
    // button can be used, not whether it is offered.
    SetSave(c.partyLevel, 1, 0);
    GameObject& anchor = Anchor(0, 0);
    auto* marker = screen.AddFacilityMarker(anchor);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(screen.facilityMarker(), marker);
    EXPECT_EQ(marker->SlotOf(Option::Rest), c.rest);
    EXPECT_EQ(marker->SlotOf(Option::Tutor), c.tutor);
    EXPECT_EQ(marker->SlotOf(Option::LevelUp), c.levelUp);
    EXPECT_EQ(marker->SlotOf(Option::Reset), c.reset);
    screen.Remove(anchor);
    EXPECT_EQ(screen.facilityMarker(), nullptr);
  }
}

TEST_F(MazeMarkersTest, TheLevelUpLooksUnusableUntilTheBalanceCoversTheTablesPrice) {
  TestMazeMarkers& screen = OpenMaze();
  DeliverZone(5, 0, 0, 0);
  // The price of a level stands in the row of the level being reached, so a party at level 10 pays
  // what row 11 asks.
  const int32_t price = RealmLevelTable::Get(11)->mRequireExperience;
  SetSave(10, 1, price - 1);
  auto* marker = screen.AddFacilityMarker(Anchor(0, 0));
  ASSERT_NE(marker, nullptr);
  const int slot = marker->SlotOf(Option::LevelUp);
  ASSERT_GE(slot, 0);
  // The slot is part of the path because the same button sits in a different slot depending on
  // which options are shown.
  const std::string path = "Options/Layout/Slot" + std::to_string(slot) + "/ButtonLevelUp";
  EXPECT_FALSE(Interactable(marker->root(), path.c_str()));
  // Rest, level up and reset fill slots 0 to 2 here. The missing balance disables the level-up
  // button alone.
  EXPECT_TRUE(Interactable(marker->root(), "Options/Layout/Slot2/ButtonReset"));
  // The balance grows; the marker's next tick (once a second) follows it.
  LocalRealm::saveState().mCurrency = price;
  Step(12);
  // A balance equal to the price is enough.
  EXPECT_TRUE(Interactable(marker->root(), path.c_str()));
}

TEST_F(MazeMarkersTest, TheRestIsTakenOncePerZoneTheReplyHidesItAndTheNextZoneOffersItAgain) {
  Connect();
  TestMazeMarkers& screen = OpenMaze();
  SetSave(10, 1, 0);
  DeliverZone(7, 0, 0, 0);
  const auto source = Resources::Load("Prefabs/Maze/MazeFacility");
  ASSERT_NE(source, nullptr);
  GameObject* object = Instantiate(*source, nullptr, false);
  ASSERT_NE(object->GetComponent<MazeZoneFacility>(), nullptr);
  // Checked before AddFacilityMarker is called: the pointer comes with the facility object itself,
  // not with its menu.
  ASSERT_EQ(screen.pointers().size(), 1u) << "the facility's pointer from the start";
  auto* menu = screen.AddFacilityMarker(*object);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->SlotOf(Option::Rest), 0);

  screen.OnButtonRest();
  EXPECT_EQ(PopupText(), "Rest 390 x1?") << "15 x 7 + 285";
  ASSERT_TRUE(TapPopup("ButtonOK"));
  const std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The first two bytes are the frame's length, itself included, low byte first: 4. The next two
  // are the message id: 0x040B is 1035.
  EXPECT_EQ(sent[0].bytes, (std::vector<uint8_t>{4, 0, 0x0B, 0x04})) << "1035 without fields";
  EXPECT_TRUE(mBlockedUntil.empty()) << "the rest blocks no input";

  // A reply while the record still counts no rest changes nothing; once it counts one,
  // the rest goes and the others move up.
  mClient->Send(TestFrame(1035));
  // There is no change to wait for when nothing should happen, so a fixed number of rounds gives
  // the reply time to arrive.
  for (int i = 0; i < 5; ++i) {
    mWorld.Update(0.0f);
    Step();
  }
  EXPECT_EQ(menu->SlotOf(Option::Rest), 0);
  // The record has to be updated before the second reply is sent, because the reply carries no
  // fields and the menu takes the used rest from the record.
  DeliverZone(7, 0, 0, 1);
  mClient->Send(TestFrame(1035));
  ASSERT_TRUE(PumpUntil([&] { return menu->SlotOf(Option::Rest) == -1; },
                        [&] {
                          mWorld.Update(0.0f);
                          Step();
                        }));
  EXPECT_EQ(menu->SlotOf(Option::LevelUp), 0);
  EXPECT_EQ(menu->SlotOf(Option::Reset), 1);

  // The zone's rebuild takes the facility, its menu and its pointer.
  Ref<GameObject> facility(object);
  // The event destroys the facility, so from here on the raw object pointer must not be used; the
  // Ref taken above reports the loss as null.
  Events::Invoke(EventEnum::RealmZoneResetStart);
  Step(3);
  EXPECT_TRUE(facility.Get() == nullptr);
  EXPECT_EQ(screen.facilityMarker(), nullptr);
  EXPECT_TRUE(screen.pointers().empty());
  // The next zone's record counts no rest: its menu offers it again.
  DeliverZone(8, 0, 0, 0);
  // A plain anchor without the facility component will do, since the options come from the zone
  // record and the save.
  auto* next = screen.AddFacilityMarker(Anchor(0, 0));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->SlotOf(Option::Rest), 0);
}

TEST_F(MazeMarkersTest, TheLevelAndResetOptionsSendTheirRequestsOnlyWhenAllowedAndOnOK) {
  Connect();
  TestMazeMarkers& screen = OpenMaze();
  const int32_t price = RealmLevelTable::Get(11)->mRequireExperience;
  SetSave(10, 1, price);
  // Level 8 equals the maximum the fixture puts in the zone descriptor, which sets up the refused
  // reset further down.
  DeliverZone(8, 0, 0, 0);

  screen.OnButtonLevelUp();
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_TRUE(Sent().empty()) << "a cancelled question sends nothing";
  screen.OnButtonLevelUp();
  ASSERT_TRUE(TapPopup("ButtonOK"));
  std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Low byte first, 0x0E 0x04 reads as 0x040E, which is 1038.
  EXPECT_EQ(sent[0].bytes, (std::vector<uint8_t>{4, 0, 0x0E, 0x04})) << "1038 without fields";

  // The zone stands at its descriptor's maximum: a notice, nothing sent.
  screen.OnButtonReset();
  EXPECT_EQ(PopupText(), "At the limit");
  EXPECT_FALSE(PopupHasCancel());
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(Sent().empty());

  // One level below the maximum of 8, so the same button now asks a question that can be
  // confirmed.
  DeliverZone(7, 0, 0, 0);
  screen.OnButtonReset();
  EXPECT_EQ(PopupText(), "Raise the zone?");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, (std::vector<uint8_t>{4, 0, 0xFC, 0x03})) << "1020 without fields";
  // The list holds this one entry although a level-up was sent earlier in the test, so of the two
  // requests only the zone raise blocks input until its reply.
  EXPECT_EQ(mBlockedUntil, (std::vector<PlayerMessage>{PlayerMessage::RealmZoneIncreaseLevel}));
}

TEST_F(MazeMarkersTest, WithoutAZoneRecordTheRestAndResetAskNothing) {
  // Connected all the same, so that an empty list of sent frames shows the options asked nothing,
  // not that there was no connection.
  Connect();
  // Removes the save that the fixture's constructor delivered.
  LocalMaze::Clear();
  TestMazeMarkers& screen = OpenMaze();
  screen.OnButtonRest();
  screen.OnButtonReset();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Sent().empty());
}

// ---- Portal cooldown -----------------------------------------------------------------

TEST_F(MazeMarkersTest, APortalCooldownWithoutALengthInTheRulesShowsItsTimeButNoFill) {
  TestMazeMarkers& screen = OpenMaze();
  SetSave(10, 1, 0);
  LoadPortal(101, 102, kNow + 30);
  // The cooldown has 30 s left in both passes. Only with a length of 120 is there a whole to
  // measure those 30 s against, so only then is the fill drawn.
  for (const int32_t length : {0, 120}) {
    SCOPED_TRACE(length);
    SetRealmRules(length, 1.0f);
    auto* marker = screen.AddPortalMarker(Anchor(0, 0), 101, 102, false, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(Shown(marker->root(), "Button/Cooldown"));
    EXPECT_FALSE(TextAt(marker->root(), "Button/Cooldown/Label").empty());
    const Image* fill = marker->root()->GetComponentAt<Image>("Button/Cooldown/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->enabled(), length > 0);
  }
}

// ---- Edge pointers -------------------------------------------------------------------

TEST_F(MazeMarkersTest, APointerShowsOnlyWhileItsTargetIsOffViewAndTheRunExplores) {
  TestMazeMarkers& screen = OpenMaze();
  // The walker stands at the origin, level with the target, so the direction to the target is
  // purely horizontal.
  TestMazeMarkers::player = Ref<GameObject>(&Anchor(0, 0, "Walker"));
  GameObject& target = Anchor(100, 0);
  GameObject* pointer = screen.AddFacilityPointer(target);
  ASSERT_NE(pointer, nullptr);
  Step();
  EXPECT_FALSE(pointer->activeSelf()) << "a target in view has no pointer";

  // Straight to the right, off view: shown from transparent, its arrow turned -90 degrees.
  target.transform().SetPosition({5000, 0, 0});
  Step();
  EXPECT_TRUE(pointer->activeSelf());
  float angle = pointer->Find("Arrow")->transform().localEulerAngles().z;
  // Euler angles may be reported from 0 to 360, where a turn of -90 reads as 270; 270 - 360 brings
  // it back to -90 for the comparison.
  if (angle > 180.0f) angle -= 360.0f;
  EXPECT_NEAR(angle, -90.0f, 1e-3f);
  const glm::vec2 at = pointer->GetComponent<RectTransform>()->anchoredPosition();
  EXPECT_GT(at.x, 0.0f) << "on the right-hand border";
  EXPECT_NEAR(at.y, 0.0f, 1e-3f);

  // The target is still far off view, so the run state alone can hide the pointer here.
  TestMazeMarkers::exploring = false;
  Step();
  EXPECT_FALSE(pointer->activeSelf()) << "no pointers outside exploring";
  TestMazeMarkers::exploring = true;
  Step();
  EXPECT_TRUE(pointer->activeSelf());
  target.transform().SetPosition({-100, 50, 0});
  Step();
  EXPECT_FALSE(pointer->activeSelf()) << "back in view";
}

}  // namespace
