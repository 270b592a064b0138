// The Realm run's revive spring window and camp tutor, each built from its scene over the
// sample tables and the run cache, on a world connection to a loopback server that
// records what they send: the revive list (fallen recruited heroes only, in pick order
// of rank), the one-per-kind and brigade-size rules, the price and the request; the
// tutor's marks, slot rules, prices, lesson request and the refresh on its reply.

#include <memory>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "RealmRunHeroes.h"
#include "core/TextFormat.h"
#include "mapmode/realm/UISystemRealmReviveAlly.h"
#include "mapmode/realm/UISystemRealmTutor.h"
#include "model/GearView.h"
#include "model/RealmGearView.h"
#include "model/RealmLoadoutView.h"
#include "model/RealmPawnView.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PlatformComponents.h"
#include "state/LocalPlayerTestWire.h"
#include "tables/AbilityTable.h"

namespace realm_tutor_tests {

// Drives the revive and tutor windows through taps on their own objects and compares what they
// show, and the exact bytes they send, with the run's state. A window test fills the run caches
// first, through frames handed to the LocalRealm handlers, and then calls Open, which shows the
// window and steps the engine. What the window sends goes out on the world connection and is read
// back from the loopback client by SentFrames. A lesson's answer takes the other way: the test
// changes the caches, and ReplySkillLearn sends the reply that makes the open tutor read them
// again.
constexpr int16_t kRecruited = 1, kFallen = 3, kFallenOutside = 2;

// One hero row for LoadHeroes: {11, 101, 3, kFallen} is hero id 11 of kind 101 with rarity 3. The
// flags are bits, 1 for recruited and 2 for fallen, so kFallen is both (3) and kFallenOutside (2)
// is a hero who fell without having been recruited. Trailing members may be left out: {21, 110, 6}
// is a living recruit.
struct TutorHero {
  int32_t id;
  int32_t kind;
  int16_t rarity = 3;
  int16_t flags = kRecruited;
};

// A piece in the run and who wears it: {902, 30021, 25, 1} is piece 902 of kind 30021, worn by
// hero 25 in place 1. Places count from 0.
struct RunGear {
  int32_t id, kind, wearer;
  int16_t place;
};

// Gives two digits for a byte, high half first, in the order the bytes were sent. Little-endian
// numbers therefore show their low byte first: id 13 reads 0d000000.
std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

class RealmTutorTest : public RealmMarkersTest {
 protected:
  // Component types and the roster go in before a test can open a window, because the windows are
  // built from scenes that name such components.
  RealmTutorTest() {
    RegisterPlatformComponents();
    RegisterRealmModeComponents();
    LocalRealm::InstallRoster();
    // The expected texts in the tests come from these lines, with {0} replaced by the count: two
    // picks read "Revive 2" and two lessons left read "2 left".
    Localization::Load(
        "realm_currency_not_enough=Short of currency\nrealm_revive_ally_price=Revive {0}\n"
        "realm_tutor_remaining_use={0} left\nult_charge=Charge\nskill_empty_caption=Empty\nok=OK\n");
  }
  // Runs before the base fixture is torn down, so the windows close while the engine still steps.
  // The 25 steps give closing windows time to go; the empty-pick test shows that a closed window
  // is no longer found after as many.
  ~RealmTutorTest() override {
    UISystem::CloseAll();
    Step(25);
  }

  // Writes a 16-bit count and then one record for each hero, passing the hero's position in the
  // vector as its order. The level is fixed at 1, so a price that depends on some other level
  // cannot come from these heroes.
  static void LoadHeroes(const std::vector<TutorHero>& heroes) {
    TestFrame frame(182);
    frame.I16(static_cast<int16_t>(heroes.size()));
    int16_t order = 0;
    for (const TutorHero& h : heroes)
      realm_test::AddRunHero(frame, wire::Hero{.id = h.id, .kind = h.kind, .rarity = h.rarity, .level = 1}, order++,
                             h.flags, 101);
    Deliver(frame, &LocalRealm::HandlePawnLoad);
  }
  // Adds a single piece to the run cache and leaves the others alone, so a test can change what a
  // hero wears while the tutor is open.
  static void AddGear(const RunGear& g) {
    TestFrame frame(186);
    wire::Add(frame, wire::Piece{.id = g.id, .kind = g.kind, .level = 1});
    frame.I32(g.wearer).I16(g.place).I16(0);
    Deliver(frame, &LocalRealm::HandleGearAdd);
  }
  static void Deliver(const TestFrame& frame, void (LocalRealm::*handler)(NetReader&)) {
    realm_test::Deliver(frame, handler);
  }
  // The Realm rules with the brigade size (every other value 0).
  static void SetBrigadeSize(int16_t size) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    // The field's place is looked up through a predicate on the loaded configuration, so no byte
    // position is written down here.
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mRealmModule.mMaxBrigadeSize == 1; });
    WireBlob rules;
    rules.I16(size);
    // Overwrites bytes in place and does not insert any: the body must keep its length for the
    // loader to read the fields behind this one.
    std::copy(rules.bytes().begin(), rules.bytes().end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    // The size must be in force before a window reads its limit. A failing ASSERT leaves this
    // helper but not the test that called it.
    ASSERT_EQ(ServerReplication::realmModule().mMaxBrigadeSize, size);
  }

  // The frames sent since the last look, marked off by a frame of ours.
  std::vector<ReceivedFrame> SentFrames() {
    // Framed like the requests: a 16-bit length of 4 that counts the header itself, then the id
    // 0xFFFF, both little-endian, with no body.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    std::vector<ReceivedFrame> frames;
    // One connection delivers frames in sending order, so whatever the window sent earlier is read
    // before the marker. That lets a test show that nothing was sent without waiting for a
    // timeout. The marker ends the loop and is not part of the result.
    for (ReceivedFrame frame = mClient->Receive(); frame.id != kMarkerId; frame = mClient->Receive())
      frames.push_back(std::move(frame));
    return frames;
  }

  template <class T>
  T* Open() {
    // Three steps pass between Show and the lookup so that the window is up before a test reads
    // it. Get gives null when no such window is open, so callers assert on the result before using
    // it.
    T::Show();
    Step(3);
    return UISystem::Get<T>();
  }

  // ---- Revive
  static std::vector<int32_t> ListedIds(const UISystemRealmReviveAlly& screen) {
    // Entries without a hero, without an object or hidden in the hierarchy are passed over, so the
    // result is what a player would see. It keeps the listing's order, which the ranking check
    // depends on.
    std::vector<int32_t> ids;
    for (const auto& entry : screen.listing()->Entries())
      if (entry->mPawn && entry->object() && entry->object()->activeInHierarchy()) ids.push_back(entry->mPawn->id());
    return ids;
  }
  // True means that the hero's entry was found and tapped, not that the hero was picked: the tests
  // also tap heroes whom the kind or size rule turns away.
  bool TapHero(const UISystemRealmReviveAlly& screen, int32_t id) {
    for (const auto& entry : screen.listing()->Entries())
      if (entry->mPawn && entry->mPawn->id() == id && entry->object()) {
        TapOn(*entry->object());
        return true;
      }
    return false;
  }
  // Reads the window's own selection in the order it is held. Highlights counts what is drawn, so
  // comparing the two shows whether the picture follows the choice.
  static std::vector<int32_t> PickedIds(const UISystemRealmReviveAlly& screen) {
    std::vector<int32_t> ids;
    for (const auto& pawn : screen.selection()) ids.push_back(pawn->id());
    return ids;
  }
  // Counts the active copies of the highlight template directly under the entries. A highlight
  // left behind after a hero is let go would push the count above the number of picks.
  static int Highlights(const UISystemRealmReviveAlly& screen) {
    int count = 0;
    for (const auto& entry : screen.listing()->Entries())
      if (GameObject* object = entry->object())
        for (int i = 0; i < object->childCount(); ++i)
          if (const GameObject* child = object->GetChild(i);
              child->name() == "HighlightTemplate(Clone)" && child->activeInHierarchy())
            ++count;
    return count;
  }

  // ---- Tutor
  static const UISystemRealmTutor::PawnEntry* EntryOf(const UISystemRealmTutor& tutor, int32_t id) {
    for (const auto& entry : tutor.pawnEntries())
      if (entry->pawn()->id() == id) return entry.get();
    return nullptr;
  }
  // "mask", "mask+cannot", "mask+learned" or "open".
  static std::string Marks(const UISystemRealmTutor::PawnEntry* entry) {
    if (!entry) return "<no entry>";
    const GameObject* root = entry->root();
    // Both marks lie under the mask object, so they are looked at only once the mask itself is
    // shown. A mask with neither mark is the case of a fallen hero.
    if (!Shown(root, "UnavailableMask")) return "open";
    std::string marks = "mask";
    if (Shown(root, "UnavailableMask/CannotLearn")) marks += "+cannot";
    if (Shown(root, "UnavailableMask/Learned")) marks += "+learned";
    return marks;
  }
  // False means there is no entry for the hero. Masked heroes are tapped like the others, since
  // they can be looked at without being taught.
  bool Select(const UISystemRealmTutor& tutor, int32_t id) {
    const auto* entry = EntryOf(tutor, id);
    if (!entry) return false;
    TapOn(*entry->root());
    return true;
  }
  static bool LearnOn(const UISystemRealmTutor& tutor) {
    return tutor.learnButton() && tutor.learnButton()->interactable();
  }
  static float HighlightAlpha(const UISystemRealmTutor::SkillEntry& slot) {
    // The result is -1 when the slot or its image is missing, which cannot be taken for a dark
    // highlight (0) or a lit one (1).
    const Image* image = slot.root() ? slot.root()->GetComponentAt<Image>("Highlight") : nullptr;
    return image ? image->color().w : -1.0f;
  }
  void ReplySkillLearn() {
    // The reply is a bare id without a body, so anything new the tutor shows after it has to come
    // from the run caches.
    mClient->Send(TestFrame(static_cast<uint16_t>(PlayerMessage::RealmSkillLearn)));
    auto* tutor = UISystem::Get<UISystemRealmTutor>();
    // A changed price is the sign that the reply has been handled. The caller must therefore load
    // a different lesson count first, or the wait has nothing to see. With no tutor open it ends
    // at once.
    const int32_t before = tutor ? tutor->price() : 0;
    (void)PumpUntil([&] { return !tutor || tutor->price() != before; },
                    [&] {
                      mWorld.Update(0.0f);
                      Step();
                    });
    Step(10);  // the highlights settle
  }
};

// ---- Prices ----------------------------------------------------------------------------

TEST(RealmHelperPrices, ReviveAndLessonPricesRoundHalvesToEven) {
  struct Revive {
    int16_t level;
    int32_t price;
  };
  // 3L^2 + 0.3L^3: level 5 gives 112.5, which rounds to 112.
  for (const Revive& c : {Revive{1, 3}, Revive{5, 112}, Revive{10, 600}, Revive{20, 3600}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(RealmHelper::CalculateReviveSingleCost(c.level), c.price);
  }
  // 0.3 x 32767^3 is about 1.06e13, far above the 2,147,483,647 that 32 bits can hold. A plain
  // conversion could turn negative, which this check would catch.
  EXPECT_GT(RealmHelper::CalculateReviveSingleCost(32767), 0) << "a huge level keeps within 32 bits";

  struct Lesson {
    int32_t base;
    int16_t zoneLevel, taken;
    int32_t price;
  };
  // Each lesson taken adds half of the first price: 100 becomes 150 after one, and at zone level
  // 11 the 3,400 doubles to 6,800 after two. The zone level alone lifts 100 to 3,400, and a base
  // of 0 stays 0.
  for (const Lesson& c : {Lesson{100, 1, 0, 100}, Lesson{100, 1, 1, 150}, Lesson{100, 11, 0, 3400},
                          Lesson{100, 11, 2, 6800}, Lesson{0, 11, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.base << " " << c.zoneLevel << " " << c.taken);
    EXPECT_EQ(RealmHelper::CalculateSkillPurchasePrice(c.base, c.zoneLevel, c.taken), c.price);
  }
  EXPECT_EQ(RealmHelper::CalculateSkillPurchasePrice(2'000'000'000, 30, 100), std::numeric_limits<int32_t>::max())
      << "a price past 32 bits is held at the top, never wrapped to a bargain";
}

// ---- Revive ally -------------------------------------------------------------------------

TEST_F(RealmTutorTest, TheReviveListHoldsOnlyFallenRecruitsRankedAndTheKindAndSizeRulesHold) {
  Connect();
  // Two places for three fallen kinds, so the size rule can refuse a hero whose kind is still
  // free.
  SetBrigadeSize(2);
  SetSave(10, 101, 5000);
  // Heroes 11 and 12 share a kind for the one-per-kind rule, 14 is alive, and 15 fell without
  // being recruited. The rarest, 12, is not the first loaded, so load order alone would not give
  // the expected list.
  LoadHeroes({{11, 101, 3, kFallen},
              {12, 101, 5, kFallen},
              {13, 104, 4, kFallen},
              {14, 107, 3, kRecruited},
              {15, 103, 3, kFallenOutside},
              {16, 109, 3, kFallen}});
  auto* screen = Open<UISystemRealmReviveAlly>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->maxSelection(), 2);
  // Rarity first, then the lower base class (101 is class 1, 109 class 3).
  EXPECT_EQ(ListedIds(*screen), (std::vector<int32_t>{12, 13, 11, 16})) << "no living or unrecruited hero";
  const GameObject& root = screen->gameObject();
  EXPECT_EQ(TextAt(&root, "Window/Cost/Desc"), "Revive 0");
  EXPECT_EQ(TextAt(&root, "Window/Cost/PriceBg/Price"), "0");

  // The order of the taps separates the two rules. Hero 11 is tapped while one place is still
  // free, so only its kind can stop it; 16 has a new kind but comes when both places are taken, so
  // only the size can.
  ASSERT_TRUE(TapHero(*screen, 12));
  ASSERT_TRUE(TapHero(*screen, 11));  // the same kind as 12: ignored
  EXPECT_EQ(PickedIds(*screen), (std::vector<int32_t>{12}));
  ASSERT_TRUE(TapHero(*screen, 13));
  ASSERT_TRUE(TapHero(*screen, 16));  // two picked already
  EXPECT_EQ(PickedIds(*screen), (std::vector<int32_t>{12, 13}));
  EXPECT_EQ(Highlights(*screen), 2);
  // Two picks at 600 each: 3 x 10^2 + 0.3 x 10^3 = 600. The level 10 is the one given to SetSave;
  // at the heroes' own level 1 a revive would cost 3.
  EXPECT_EQ(screen->price(), 1200);
  EXPECT_EQ(TextAt(&root, "Window/Cost/Desc"), "Revive 2");
  EXPECT_EQ(TextAt(&root, "Window/Cost/PriceBg/Price"), "1,200");

  // Letting 12 go frees its kind: 11 can be picked in its place.
  ASSERT_TRUE(TapHero(*screen, 12));
  ASSERT_TRUE(TapHero(*screen, 11));
  // Letting 12 go moves 13 to the front, and 11 joins behind it.
  EXPECT_EQ(PickedIds(*screen), (std::vector<int32_t>{13, 11}));
  EXPECT_EQ(Highlights(*screen), 2);
  EXPECT_TRUE(SentFrames().empty()) << "picking sends nothing";
}

TEST_F(RealmTutorTest, ReviveConfirmSendsThePicksInOrderOnlyWhenTheCurrencyCovers) {
  Connect();
  SetBrigadeSize(4);
  // One short of the price: two picks at level 10 cost 2 x 600 = 1,200.
  SetSave(10, 101, 1199);
  LoadHeroes({{11, 101, 3, kFallen}, {12, 104, 3, kFallen}, {13, 107, 3, kFallen}});
  auto* screen = Open<UISystemRealmReviveAlly>();
  ASSERT_NE(screen, nullptr);
  // Tapped against id and load order, so the bytes checked below can tell pick order from both.
  ASSERT_TRUE(TapHero(*screen, 13));
  ASSERT_TRUE(TapHero(*screen, 11));
  const std::string ok = screen->gameObject().Path() + "/Window/ButtonLayout/ButtonOK";

  ASSERT_TRUE(Tap(ok));
  Step(3);
  EXPECT_EQ(PopupText(), "Short of currency");
  EXPECT_FALSE(PopupHasCancel());
  EXPECT_FALSE(screen->closing()) << "the window stays for another choice";
  // The popup has to be read before this tap answers it. The frame check comes afterwards, so it
  // also shows that agreeing to the popup sends no request.
  EXPECT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(SentFrames().empty());

  // Exactly the price, which counts as enough. The window was opened with 1,199 and is not
  // reopened, so the currency must be read at the moment of the tap.
  LocalRealm::saveState().mCurrency = 1200;
  ASSERT_TRUE(Tap(ok));
  const auto frames = SentFrames();
  ASSERT_EQ(frames.size(), 1u);
  // Fourteen bytes, all numbers little-endian: length 0x000e, id 0x0412, a 16-bit count of 2, then
  // the 32-bit ids 13 and 11.
  EXPECT_EQ(Hex(frames[0].bytes),
            "0e001204"
            "0200"
            "0d000000"
            "0b000000")
      << "count, then the ids in pick order";
  ASSERT_FALSE(mBlockedUntil.empty());
  EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::RealmReviveAlly);
  EXPECT_TRUE(screen->closing());
}

TEST_F(RealmTutorTest, ReviveConfirmWithNobodyPickedJustCloses) {
  Connect();
  SetBrigadeSize(4);
  // With no currency at all, an empty pick still has to pass: its price is 0, so the shortage
  // popup has no reason to appear.
  SetSave(10, 101, 0);
  LoadHeroes({{11, 101, 3, kFallen}});
  auto* screen = Open<UISystemRealmReviveAlly>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  EXPECT_TRUE(screen->closing());
  EXPECT_EQ(Popup(), nullptr) << "no currency question for an empty pick";
  EXPECT_TRUE(SentFrames().empty());
  // The tap sets closing() at once, but the window may live on for some steps. After these, screen
  // must not be used any more.
  Step(25);
  EXPECT_EQ(UISystem::Get<UISystemRealmReviveAlly>(), nullptr);
}

// ---- Tutor -------------------------------------------------------------------------------

// The run of the tutor tests: a zone teaching the passive 30011 (every class; ability
// type 2 like every sample passive) at 100 for the first lesson, three lessons.
//   21 kind 110 rarity 6: one passive slot, nothing worn        -> open
//   23 kind 104, fallen                                          -> masked, no mark
//   24 kind 110 rarity 9, wears 30011                            -> learned
//   25 kind 110 rarity 9, a passive of the same type in slot 1   -> only slot 1
//   26 kind 101, not recruited                                   -> not listed
//   27 kind 110 rarity 3: no passive slot open                   -> open, nowhere to learn
class RealmTutorRunTest : public RealmTutorTest {
 protected:
  void LoadRun(int16_t zoneLevel = 1, int16_t taken = 0, int32_t currency = 1000) {
    // Connects once only, so a test can clear the caches and load a second run on the same
    // connection.
    if (!mClient) Connect();
    SetSave(3, 101, currency);
    LoadZones({{.id = 101, .level = zoneLevel, .tutorKind = 30011, .tutorUse = taken}});
    LoadHeroes({{21, 110, 6}, {23, 104, 3, kFallen}, {24, 110, 9}, {25, 110, 9}, {26, 101, 3, 0}, {27, 110, 3}});
    AddGear({901, 30011, 24, 0});
    AddGear({902, 30021, 25, 1});
  }
};

TEST_F(RealmTutorRunTest, EachRecruitShowsWhetherItCanLearnAndTheFirstOpenOneIsPicked) {
  LoadRun();
  auto* tutor = Open<UISystemRealmTutor>();
  ASSERT_NE(tutor, nullptr);
  ASSERT_EQ(tutor->pawnEntries().size(), 5u) << "the unrecruited hero has no entry";
  EXPECT_EQ(Marks(EntryOf(*tutor, 21)), "open");
  EXPECT_EQ(Marks(EntryOf(*tutor, 23)), "mask");
  EXPECT_EQ(Marks(EntryOf(*tutor, 24)), "mask+learned");
  EXPECT_EQ(Marks(EntryOf(*tutor, 25)), "open");
  ASSERT_NE(tutor->selectedPawn(), nullptr);
  EXPECT_EQ(tutor->selectedPawn()->pawn()->id(), 21);
  EXPECT_TRUE(LearnOn(*tutor));

  const GameObject& root = tutor->gameObject();
  EXPECT_EQ(TextAt(&root, "Window/Skill/Price"), RealmHelper::CurrencyString(100));
  EXPECT_EQ(TextAt(&root, "Window/Skill/Remaining"), "3 left");
  EXPECT_EQ(TextAt(&root, "Window/Skill/Charge"), "") << "a passive has no charge line";

  // An unavailable hero may be looked at, never taught.
  for (const int32_t id : {23, 24}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Select(*tutor, id));
    EXPECT_EQ(tutor->selectedPawn()->pawn()->id(), id);
    EXPECT_FALSE(LearnOn(*tutor));
  }
}

TEST_F(RealmTutorRunTest, SlotRulesLockPastTheLoadAndKeepASameTypePassivesPlace) {
  LoadRun();
  auto* tutor = Open<UISystemRealmTutor>();
  ASSERT_NE(tutor, nullptr);
  // Hero 21: one passive slot; the second is locked and shows no name.
  EXPECT_FALSE(tutor->skillEntry(0).locked());
  EXPECT_TRUE(tutor->skillEntry(1).locked());
  EXPECT_TRUE(Shown(tutor->skillEntry(1).root(), "Lock"));
  EXPECT_FALSE(Shown(tutor->skillEntry(1).root(), "NameBg"));
  EXPECT_EQ(TextAt(tutor->skillEntry(0).root(), "NameBg/Name"), "Empty");
  EXPECT_FALSE(tutor->ultraEntry().locked());
  EXPECT_FALSE(tutor->ultraEntry().canEquipOnSlot()) << "a passive never goes to the ultra slot";
  EXPECT_EQ(tutor->selectedSlot(), 0);
  ASSERT_TRUE(Tap(tutor->skillEntry(1).root()->Path()));
  EXPECT_EQ(tutor->selectedSlot(), 0) << "a locked slot cannot be chosen";
  // Unlike the slot tapped before, the ultra slot is not locked; this tap is refused because
  // canEquipOnSlot is false for a passive.
  ASSERT_TRUE(Tap(tutor->ultraEntry().root()->Path()));
  EXPECT_EQ(tutor->selectedSlot(), 0);

  // Hero 25: its passive of the same ability type sits in slot 1, the only place.
  ASSERT_TRUE(Select(*tutor, 25));
  EXPECT_FALSE(tutor->skillEntry(0).canEquipOnSlot());
  EXPECT_TRUE(tutor->skillEntry(1).canEquipOnSlot());
  EXPECT_EQ(tutor->selectedSlot(), 1) << "the empty slot 0 cannot take it";
  // Slot 0 is empty, yet taking the lesson there would leave hero 25 with two passives of one
  // ability type, 30011 beside 30021.
  ASSERT_TRUE(Tap(tutor->skillEntry(0).root()->Path()));
  EXPECT_EQ(tutor->selectedSlot(), 1);
  // Highlights take several steps to reach their final alpha, so the exact 1 and 0 are compared
  // only afterwards.
  Step(10);
  EXPECT_FLOAT_EQ(HighlightAlpha(tutor->skillEntry(1)), 1.0f);
  EXPECT_FLOAT_EQ(HighlightAlpha(tutor->skillEntry(0)), 0.0f);
  EXPECT_FLOAT_EQ(HighlightAlpha(tutor->ultraEntry()), 0.0f);
  EXPECT_TRUE(LearnOn(*tutor));

  // Hero 27: both passive slots locked; no lesson can land, so none is offered.
  ASSERT_TRUE(Select(*tutor, 27));
  EXPECT_TRUE(tutor->skillEntry(0).locked());
  EXPECT_TRUE(tutor->skillEntry(1).locked());
  // The entry's mark speaks of the hero and the button of the whole lesson: "open" does not
  // promise a slot to put the skill in.
  EXPECT_EQ(Marks(EntryOf(*tutor, 27)), "open");
  EXPECT_FALSE(LearnOn(*tutor));
}

TEST_F(RealmTutorRunTest, LearnSendsTheHeroAndSlotAndTheReplyRefreshesFromTheRunCaches) {
  LoadRun();
  auto* tutor = Open<UISystemRealmTutor>();
  ASSERT_NE(tutor, nullptr);
  // No hero or slot is tapped first: 21 and slot 0 are what the tutor chose on opening, and 1,000
  // covers the price of 100.
  ASSERT_TRUE(Tap(tutor->gameObject().Path() + "/Window/Skill/ButtonLearn"));
  auto frames = SentFrames();
  ASSERT_EQ(frames.size(), 1u);
  // Ten bytes, little-endian: length 0x000a, id 0x0406, the 32-bit hero id 0x15 (21) and the
  // 16-bit slot.
  EXPECT_EQ(Hex(frames[0].bytes),
            "0a000604"
            "15000000"
            "0000")
      << "hero 21, slot 0";
  ASSERT_FALSE(mBlockedUntil.empty());
  EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::RealmSkillLearn);

  // The server's updates come first: the new skill on hero 21, the zone's lesson count.
  AddGear({903, 30011, 21, 0});
  // One lesson taken raises the price from 100 to 150, the change ReplySkillLearn waits for.
  LoadZones({{.id = 101, .level = 1, .tutorKind = 30011, .tutorUse = 1}});
  ReplySkillLearn();
  EXPECT_EQ(tutor->price(), 150);
  EXPECT_EQ(TextAt(&tutor->gameObject(), "Window/Skill/Remaining"), "2 left");
  EXPECT_EQ(Marks(EntryOf(*tutor, 21)), "mask+learned");
  EXPECT_FALSE(LearnOn(*tutor)) << "hero 21 knows it now";
  ASSERT_NE(tutor->skillEntry(0).gear(), nullptr);
  EXPECT_EQ(tutor->skillEntry(0).gear()->kind(), 30011) << "the slot re-read the run gear";
  EXPECT_FALSE(tutor->closing()) << "the tutor stays for the next lesson";
  ASSERT_TRUE(Select(*tutor, 25));
  EXPECT_TRUE(LearnOn(*tutor));
}

TEST_F(RealmTutorRunTest, AfterTheLastLessonOrWithTooLittleCurrencyNothingIsTaught) {
  LoadRun(1, 3);
  auto* tutor = Open<UISystemRealmTutor>();
  ASSERT_NE(tutor, nullptr);
  EXPECT_EQ(TextAt(&tutor->gameObject(), "Window/Skill/Remaining"), "0 left");
  for (const auto& entry : tutor->pawnEntries()) {
    SCOPED_TRACE(entry->pawn()->id());
    // Heroes 21 and 25 could learn in a fresh run, so tapping through the row shows that the
    // used-up lessons alone turn the button off.
    TapOn(*entry->root());
    EXPECT_FALSE(LearnOn(*tutor));
  }
  UISystem::CloseAll();
  Step(25);

  // Empties the caches before the second run is loaded, as AddGear adds to what is there. The old
  // tutor pointer is dead by now and is set again from the next Open.
  LocalRealm::ClearAll();
  LoadRun(11, 0, 3399);
  tutor = Open<UISystemRealmTutor>();
  ASSERT_NE(tutor, nullptr);
  EXPECT_EQ(tutor->price(), 3400);
  // Being one short, 3,399 against 3,400, is met after the tap with a popup, whereas used-up
  // lessons already disable the button.
  ASSERT_TRUE(Tap(tutor->gameObject().Path() + "/Window/Skill/ButtonLearn"));
  Step(3);
  EXPECT_EQ(PopupText(), "Short of currency");
  EXPECT_TRUE(SentFrames().empty());
  EXPECT_FALSE(tutor->closing());
}

TEST_F(RealmTutorTest, ATutorWithoutRecruitsShowsAnEmptyRowAndTeachesNothing) {
  Connect();
  SetSave(3, 101, 1000);
  LoadZones({{.id = 101, .level = 1, .tutorKind = 30011}});
  LoadHeroes({{26, 101, 3, 0}});
  auto* tutor = Open<UISystemRealmTutor>();
  ASSERT_NE(tutor, nullptr);
  EXPECT_TRUE(tutor->pawnEntries().empty());
  EXPECT_EQ(tutor->selectedPawn(), nullptr);
  EXPECT_FALSE(LearnOn(*tutor));
  // Calls the handler directly, past the disabled button, because it has to cope by itself with no
  // hero selected.
  tutor->OnButtonLearn();
  EXPECT_TRUE(SentFrames().empty());
}

TEST_F(RealmTutorTest, AnUltraTutorMarksUnfitClassesShowsItsChargeAndTeachesTheUltraSlot) {
  // The ultra 21101 suits base class 1 only (kind 110 is of class 1, kind 103 of class 3).
  const auto skill = GearTable::Get(21101);
  // The sample tables are checked first, so changed sample data fails here and not as a puzzling
  // window result.
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(skill->mSubType, 0);
  ASSERT_NE(RealmTutorTable::Get(21101), nullptr);
  std::shared_ptr<AbilityTable::Data> ability;
  // Stops at the first ability the table knows. Its charge requirement builds the expected text
  // below, so no fixed number has to follow the table.
  for (const int32_t kind : skill->mAbilityKind)
    if ((ability = AbilityTable::Get(kind))) break;
  ASSERT_NE(ability, nullptr);
  Connect();
  SetSave(3, 101, 1000);
  LoadZones({{.id = 101, .level = 1, .tutorKind = 21101}});
  // Hero 22, who cannot learn this skill, is loaded ahead of 21, so taking the first loaded hero
  // would pick the wrong one.
  LoadHeroes({{22, 103, 3}, {21, 110, 6}});
  auto* tutor = Open<UISystemRealmTutor>();
  ASSERT_NE(tutor, nullptr);
  EXPECT_EQ(Marks(EntryOf(*tutor, 22)), "mask+cannot");
  EXPECT_EQ(Marks(EntryOf(*tutor, 21)), "open");
  ASSERT_NE(tutor->selectedPawn(), nullptr);
  EXPECT_EQ(tutor->selectedPawn()->pawn()->id(), 21) << "the first hero who can learn";
  EXPECT_EQ(TextAt(&tutor->gameObject(), "Window/Skill/Charge"),
            "Charge: " + TextFormat::Format("{0:N0}", ability->mSuperChargeRequirement));
  EXPECT_TRUE(tutor->ultraEntry().canEquipOnSlot());
  EXPECT_FALSE(tutor->skillEntry(0).canEquipOnSlot());
  // The number 0 also stands for the first passive slot, so it does not tell the two apart; the
  // highlight alphas below do.
  EXPECT_EQ(tutor->selectedSlot(), 0);
  Step(10);
  EXPECT_FLOAT_EQ(HighlightAlpha(tutor->ultraEntry()), 1.0f);
  EXPECT_FLOAT_EQ(HighlightAlpha(tutor->skillEntry(0)), 0.0f);
  ASSERT_TRUE(Select(*tutor, 22));
  EXPECT_FALSE(tutor->ultraEntry().canEquipOnSlot()) << "an unfit hero's slot takes nothing";
  EXPECT_FALSE(LearnOn(*tutor));
}

}  // namespace realm_tutor_tests
