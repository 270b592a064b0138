// The Realm cache: the run's heroes, party and gear as the server loads and updates
// them, the zone, encounter, portal and artifact merge rules, the season window, the
// passports, rewards and merchant stock, and the two sync routines driven by a server
// that answers some frames later.
#include "state/LocalRealm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/RealmArtifactType.h"
#include "model/RealmGearView.h"
#include "model/RealmPawnView.h"
#include "net/Timelines.h"
#include "tables/MerchantRealmTable.h"

namespace {

// Client and server share these ids in both directions: Sync, for example, sends kParticipantLoad
// with an empty body as its request, and the answer comes back under the same id with the record
// in it.
constexpr uint16_t kParticipantLoad = 181, kRealmPawnLoad = 182, kRealmPawnUpdate = 183, kRealmGearLoad = 184,
                   kRealmGearUpdate = 185;
constexpr uint16_t kSaveStateUpdate = 1016, kZoneLoad = 1017, kRealmZoneUpdate = 1018, kEncounterLoad = 1021,
                   kEncounterUpdate = 1022, kEncounterRemove = 1024, kRealmGearRemove = 1031, kRealmGearAdd = 1032,
                   kUpdateState = 1033, kPortalLoad = 1036, kPortalUpdate = 1037, kArtifactLoad = 1045,
                   kArtifactUpdate = 1046, kRealmMerchantLoad = 1048, kRealmMerchantUpdate = 1049, kLeaderboard = 1051,
                   kTalentLoad = 1052, kTalentUpdate = 1053;
constexpr uint16_t kPassportLoad = 2100, kPassportUpdate = 2101, kRewardLoad = 2110, kRewardUpdate = 2111,
                   kCurrencyUpdate = 2121;
// Server time at the start of every test. Season windows and list ages are written as offsets from
// it, so an edge case reads as plus or minus one second.
constexpr int64_t kRealmNow = 1'700'000'000;
constexpr int32_t kSeason = 12;
// Bits of one flags field, so a hero can be both recruited and dead. A dead recruit still keeps
// its party slot.
constexpr int16_t kRecruited = 1, kDeath = 2;

// The defaults describe a hero that is neither recruited nor in one of the four party slots.
struct RealmHero {
  int32_t id;
  int16_t order = -1;
  int16_t flags = 0;
};

// Builds a whole hero load: a 16-bit count, then for each hero the base record followed by its
// realm fields. The count is taken from the vector, so a message cut short has to be made by
// trimming the finished bytes.
TestFrame RealmHeroes(const std::vector<RealmHero>& heroes) {
  TestFrame frame(kRealmPawnLoad);
  frame.I16(static_cast<int16_t>(heroes.size()));
  for (const RealmHero& h : heroes) {
    wire::Add(frame, wire::Hero{.id = h.id});
    // The first realm field is the original id, offset by 1000 so that it can't be mistaken for
    // the hero's own id: hero 4 has to read back as 1004.
    frame.I32(h.id + 1000).I16(1).I16(1).I16(h.order).I16(h.flags).I16(0).I32(0).I32(0).I32(0);
  }
  return frame;
}

// Appends one piece and no count. A load writes its count first, while a gear add is the bare
// record. obtain goes last; an update that takes it from 1 to 0 marks the piece as newly acquired.
TestFrame& AddGear(TestFrame& frame, int32_t id, int16_t obtain) {
  wire::Add(frame, wire::Piece{.id = id, .kind = 5});
  return frame.I32(0).I16(0).I16(obtain);
}

// realm is the season the participation belongs to. currencyTotal counts only while the time-line
// runs that same season.
TestFrame RealmParticipantFrame(int32_t player, int32_t realm, int32_t currencyTotal) {
  return TestFrame(kParticipantLoad).I32(player).I32(realm).I64(kRealmNow - 500).I16(3).I32(currencyTotal).I32(0);
}

// Just three fields vary. zone is what currentZone looks up and what UpdateState sends back, and
// currency is the amount CheckCurrency compares with.
TestFrame SaveState(int16_t level, int16_t zone, int32_t currency) {
  TestFrame frame(kSaveStateUpdate);
  frame.I16(level).I32(0).I16(0).I16(zone).I16(0).I16(0).I32(0).I32(0).I16(4).I16(5);
  return frame.I32(0).I32(0).I32(0).I32(currency).I32(0).I16(0);
}

// One encounter record without a count, usable in a load and as the whole body of an update. It
// returns the frame so that calls can nest, and the innermost call is written first.
TestFrame& AddEncounter(TestFrame& frame, int32_t id, int16_t zone, int16_t state, int16_t level) {
  return frame.I32(id).I16(zone).I16(1).I32(77).I16(0).I16(state).I16(9).I16(level);
}

TestFrame& AddZone(TestFrame& frame, int16_t zone, int16_t level) {
  return frame.I16(zone).I16(level).I16(1).I32(300).I16(0).I16(0);
}

// A leaderboard list: ten records, slot n has player id first + n.
TestFrame TopTen(int32_t first) {
  // The leading 0 names the part of the leaderboard that holds the ten records; part 1 holds the
  // player's own standing. No record count is sent, so fewer than ten records make the message
  // fail.
  TestFrame frame(kLeaderboard);
  frame.I16(0);
  for (int32_t n = 0; n < 10; ++n) frame.I32(first + n).I32(kSeason).I64(0).I16(1).I32(100 - n).I32(0);
  return frame;
}

class LocalRealmTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kRealmNow);
    Timelines::Clear();
    // A wake alone isn't enough for a fresh start: it keeps the participation, the save state and
    // the top ten, which would carry over from the test before.
    LocalRealm::ClearAll();
    mCache = Wake<LocalRealm>();
  }
  void TearDown() override {
    LocalRealm::ClearAll();
    // The presenter and the opener are lambdas that hold references to locals of the test body.
    // Those locals are gone once the body returns, so both callbacks are detached here.
    LocalRealm::SetCurrencyShortPresenter(nullptr);
    LocalRealm::SetEntranceOpener(nullptr);
    Timelines::Clear();
    MerchantRealmTable::Clear();
    CacheFixture::TearDown();
  }

  // Installs a single season window, and a later call in the same test takes the place of the
  // earlier one. repeat is the season number that participations, passports and rewards are
  // matched against.
  static void SetSeason(int64_t start, int64_t end, int32_t repeat) {
    const std::vector<uint8_t> body = Body(TestFrame(0).I16(1).I16(1001).I64(start).I64(end).I32(repeat));
    NetReader reader(body);
    // The handler runs on a temporary object, so what it stores has to be static for LocalRealm to
    // find it afterwards.
    Timelines().HandleTimelineReplicate(reader);
  }

  // An empty slot is reported as 0, which can't clash with a hero because the tests number heroes
  // from 1.
  static std::vector<int32_t> PartyIds() {
    std::vector<int32_t> ids;
    for (const auto& pawn : LocalRealm::party()) ids.push_back(pawn ? pawn->id() : 0);
    return ids;
  }

  // Steps the routine once per frame as its screen does; the server's answer arrives
  // answerAfter frames after the first step. Returns the frames the routine ran, or -1
  // when it was still running after 20.
  int RunAgainstLateServer(Routine routine, int answerAfter, const std::vector<TestFrame>& answer) {
    SteppedRoutine sync(std::move(routine));
    for (int frame = 0; frame < 20; ++frame) {
      // The answer is delivered before the routine's step of the same frame, so that step already
      // sees it. With answerAfter 3 the routine ends in its fourth step and the result is 4; with
      // 99 no answer ever arrives.
      if (frame == answerAfter)
        for (const TestFrame& f : answer) Deliver(f);
      Step();
      // A result of 1 means the routine ended in its very first step and so didn't wait at all.
      if (!sync.Step()) return frame + 1;
    }
    return -1;
  }

  // Needed by Rejects, which calls one handler on this object through a member pointer. Results
  // are read through the static accessors.
  LocalRealm* mCache = nullptr;
};

TEST_F(LocalRealmTest, ThePartyShowsTheLastMatchWhileLookupsReturnTheFirst) {
  // Heroes 1 and 2 both claim slot 0. The party view lets the later one win and shows 2, while
  // GetPawnInParty stops at the first match and returns 1.
  Deliver(RealmHeroes(
      {{1, 0, kRecruited}, {2, 0, kRecruited}, {3, 1, kRecruited | kDeath}, {4, 2, 0}, {5, 7, kRecruited}}));
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{2, 3, 0, 0}));  // 4 is not recruited, order 7 fills nothing
  EXPECT_EQ(LocalRealm::GetPawnInParty(0)->id(), 1);
  EXPECT_EQ(LocalRealm::GetPawnInParty(0x10000)->id(), 1);  // compared as 16-bit
  // Heroes 1, 2, 3 and 5 count: neither death nor an order outside the party removes a recruit,
  // and hero 4 lacks the flag.
  EXPECT_EQ(LocalRealm::recruitedPawns().size(), 4u);
  EXPECT_FALSE(LocalRealm::partyIsEmpty());
  EXPECT_EQ(LocalRealm::GetPawn(4)->realm().mOriginalID, 1004);

  // The swap works on the heroes the party view shows, 2 and 3. Hero 1 keeps order 0, yet slot 0
  // now shows hero 3, because 3 comes after 1 in the list.
  LocalRealm::SwapPawnsInParty(0, 1);  // the later hero of order 0 and the dead one trade
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{3, 2, 0, 0}));
  EXPECT_EQ(LocalRealm::GetPawn(1)->realm().mPartyOrder, 0);
  // The swap changes the cache alone; telling the server is not part of it.
  EXPECT_TRUE(NothingSent());
}

TEST_F(LocalRealmTest, ADeadPartyIsEmptyAndTheRunIsOverOnlyWhenNoRecruitedHeroLives) {
  // One hero for each distinction: 1 is in the party but dead, 2 is alive but at order 5 beyond
  // the slots, and 3 is alive in slot 1 but not recruited, so it doesn't fill that slot.
  Deliver(RealmHeroes({{1, 0, kRecruited | kDeath}, {2, 5, kRecruited}, {3, 1, 0}}));
  EXPECT_EQ(PartyIds(), (std::vector<int32_t>{1, 0, 0, 0}));  // dead, still in its slot
  EXPECT_TRUE(LocalRealm::partyIsEmpty());
  EXPECT_FALSE(LocalRealm::gameOver());  // hero 2 lives outside the party
  // The fields are id, party order, flags and lost energy. With hero 2 dead as well, no living
  // recruit is left.
  Deliver(TestFrame(kRealmPawnUpdate).I32(2).I16(5).I16(kRecruited | kDeath).I16(3));
  EXPECT_TRUE(LocalRealm::gameOver());  // hero 3 lives but was never recruited
}

TEST_F(LocalRealmTest, UpdatesMarkRecruitsAndAcquisitionsOnceAndSkipUnknownIds) {
  Deliver(RealmHeroes({{1, -1, 0}}));
  // Held across the updates on purpose: the new values show up through this handle, so an update
  // has to change the cached hero in place and not swap in another object.
  const auto hero = LocalRealm::GetPawn(1);
  // Flags go from 0 to recruited, and it is this change that sets the mark checkNewRecruit reads
  // and clears.
  Deliver(TestFrame(kRealmPawnUpdate).I32(1).I16(2).I16(kRecruited).I16(6));
  EXPECT_EQ(hero->realm().mPartyOrder, 2);
  EXPECT_EQ(hero->realm().mLostEnergy, 6);
  EXPECT_TRUE(hero->checkNewRecruit());
  EXPECT_FALSE(hero->checkNewRecruit());  // read once
  Deliver(TestFrame(kRealmPawnUpdate).I32(1).I16(3).I16(kRecruited).I16(6));
  EXPECT_FALSE(hero->checkNewRecruit());         // still recruited: nothing new
  // An unknown id ends the handler right after the id is read, so the absent order, flags and
  // energy don't count as a short message.
  Deliver(TestFrame(kRealmPawnUpdate).I32(99));  // not cached: the missing rest is never read
  EXPECT_FALSE(Rejects(*mCache, &LocalRealm::HandlePawnUpdate, TestFrame(kRealmPawnUpdate).I32(99)));

  TestFrame gears(kRealmGearLoad);
  gears.I16(2);
  // Piece 10 starts with obtain 1 and piece 11 with 0. Both updates below send 0, so only piece 10
  // sees a change from 1 to 0.
  AddGear(gears, 10, 1);
  AddGear(gears, 11, 0);
  Deliver(gears);
  Deliver(TestFrame(kRealmGearUpdate).I32(10).I32(1).I16(3).I16(0));
  Deliver(TestFrame(kRealmGearUpdate).I32(11).I32(1).I16(4).I16(0));
  EXPECT_EQ(LocalRealm::GetGear(10)->realm().mEquipPlace, 3);
  EXPECT_TRUE(LocalRealm::GetGear(10)->checkNewAcquisition());
  EXPECT_FALSE(LocalRealm::GetGear(10)->checkNewAcquisition());  // read once
  EXPECT_FALSE(LocalRealm::GetGear(11)->checkNewAcquisition());  // 0 to 0
  // The last field is missing. The handler has to read the whole record before it stores anything,
  // or the piece would already have moved to hero 2.
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandleGearUpdate, TestFrame(kRealmGearUpdate).I32(11).I32(2).I16(5)));
  EXPECT_EQ(LocalRealm::GetGear(11)->equipPawnId(), 1);  // the short update changed nothing
  EXPECT_FALSE(Rejects(*mCache, &LocalRealm::HandleGearUpdate, TestFrame(kRealmGearUpdate).I32(99)));
}

TEST_F(LocalRealmTest, GearAddAppendsDuplicatesAndRemoveTakesThemAll) {
  TestFrame add(kRealmGearAdd);
  AddGear(add, 10, 0);
  Deliver(add);
  // Adding doesn't look for an existing id, so the same frame twice gives two entries of piece 10,
  // and piece 12 makes three.
  Deliver(add);
  TestFrame other(kRealmGearAdd);
  AddGear(other, 12, 0);
  Deliver(other);
  EXPECT_EQ(LocalRealm::gears().size(), 3u);
  // Removal goes through the whole list and doesn't stop at the first match; both entries of piece
  // 10 go.
  Deliver(TestFrame(kRealmGearRemove).I32(10));
  ASSERT_EQ(LocalRealm::gears().size(), 1u);
  EXPECT_EQ(LocalRealm::gears()[0]->realm().mInstance.mID, 12);
}

TEST_F(LocalRealmTest, ZoneEncounterPortalArtifactAndTalentMergeRules) {
  TestFrame zones(kZoneLoad);
  // The inner call runs first, so the bytes are the count 2, then zone 3, then zone 4.
  AddZone(AddZone(zones.I16(2), 3, 1), 4, 1);
  Deliver(zones);
  Deliver(TestFrame(kZoneLoad).I16(0));  // adds nothing, keeps the rest
  TestFrame zoneUpdate(kRealmZoneUpdate);
  // Zone 4 is already known, so its record is replaced and the count of visited zones stays at 2.
  Deliver(AddZone(zoneUpdate, 4, 6));
  EXPECT_EQ(LocalRealm::vistedZoneCount(), 2);
  EXPECT_EQ(LocalRealm::GetZoneInstance(4)->mZoneLevel, 6);
  EXPECT_EQ(LocalRealm::GetZoneInstance(0x10003)->mZone, 3);  // compared as 16-bit
  // currentZone has no zone of its own: it takes the zone number from the save state and looks it
  // up among the loaded zones.
  Deliver(SaveState(2, 3, 0));
  ASSERT_NE(LocalRealm::currentZone(), nullptr);
  EXPECT_EQ(LocalRealm::currentZone()->mZone, 3);

  TestFrame encounters(kEncounterLoad);
  AddEncounter(AddEncounter(encounters.I16(2), 50, 3, 0, 2), 51, 4, 0, 2);
  Deliver(encounters);
  TestFrame changed(kEncounterUpdate);
  // Zone 9 and level 8 are decoys. For a known encounter they must be dropped, which the checks
  // for zone 3 and level 2 below confirm.
  Deliver(AddEncounter(changed, 50, 9, 1, 8));  // only the state changes
  TestFrame added(kEncounterUpdate);
  // Id 52 is unknown, so here the update adds an encounter.
  Deliver(AddEncounter(added, 52, 9, 2, 8));
  const auto* e = LocalRealm::GetEncounterInstance(50);
  EXPECT_EQ(e->mState, RealmEncounterState::Cleared);
  EXPECT_EQ(e->mZone, 3);
  EXPECT_EQ(e->mLevel, 2);
  // The zone argument doesn't filter: encounters 50, 51 and 52 lie in zones 3, 4 and 9, and all of
  // them come back.
  EXPECT_EQ(LocalRealm::GetEncounters(3).size(), 3u);  // every zone's
  Deliver(TestFrame(kEncounterRemove).I32(51));
  // Removing an id that isn't cached changes nothing, so two of the three encounters remain after
  // both removals.
  Deliver(TestFrame(kEncounterRemove).I32(77));
  EXPECT_EQ(LocalRealm::GetEncounterInstance(51), nullptr);
  EXPECT_EQ(LocalRealm::encounters().size(), 2u);

  Deliver(TestFrame(kPortalLoad).I16(1).I16(3).I16(4).I64(100));
  // A portal is identified by its two zones in either order. 4 to 3 therefore updates the portal
  // loaded as 3 to 4, while 4 to 5 has no match and becomes the second portal.
  Deliver(TestFrame(kPortalUpdate).I16(4).I16(3).I64(200));
  Deliver(TestFrame(kPortalUpdate).I16(4).I16(5).I64(300));
  EXPECT_EQ(LocalRealm::portals().size(), 2u);
  EXPECT_EQ(LocalRealm::GetPortal(3, 4)->mCooldownEndTime, 200);
  EXPECT_EQ(LocalRealm::GetPortal(5, 4)->mCooldownEndTime, 300);

  Deliver(TestFrame(kArtifactLoad).I16(1).I32(2).I64(10).I32(1).I32(1));
  // The last field is the available count, which goes from 1 to 3 for the same artifact type.
  Deliver(TestFrame(kArtifactUpdate).I32(2).I64(20).I32(5).I32(3));
  EXPECT_EQ(LocalRealm::GetArtifact(static_cast<RealmArtifactType>(2))->mAvaliableCount, 3);
  Deliver(TestFrame(kArtifactLoad).I16(0));  // empties the list first
  EXPECT_TRUE(LocalRealm::artifacts().empty());

  Deliver(TestFrame(kTalentLoad).I16(2).I32(7).I16(1).I32(8).I16(1));
  // Talent 8 is changed where it stands, at index 1, and the unknown talent 9 is appended, which
  // makes three.
  Deliver(TestFrame(kTalentUpdate).I32(8).I16(4));
  Deliver(TestFrame(kTalentUpdate).I32(9).I16(1));
  ASSERT_EQ(LocalRealm::talents().size(), 3u);
  EXPECT_EQ(LocalRealm::talents()[1].mLevel, 4);
}

TEST_F(LocalRealmTest, AFailedMessageStoresNothingOfIt) {
  // Good data goes in first, so that a failing message that cleared or overwrote part of the cache
  // would show in the checks at the end.
  Deliver(RealmHeroes({{1, 0, kRecruited}}));
  // Counts the bytes cannot hold, and records cut short.
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandlePawnLoad, TestFrame(kRealmPawnLoad).I16(30000).I32(1)));
  TestFrame shortHeroes = RealmHeroes({{2}, {3}});
  const std::vector<uint8_t> bytes = Body(shortHeroes);
  // Dropping four bytes removes the final 32-bit field of hero 3. Hero 2 is complete in the
  // message and still must not be stored.
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandlePawnLoad,
                      TestFrame(kRealmPawnLoad).Raw(std::vector<uint8_t>(bytes.begin(), bytes.end() - 4))));
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandleZoneInstanceLoad, TestFrame(kZoneLoad).I16(2).I16(3)));
  // The order 3 is present but the flags are missing, so hero 1 has to keep order 0.
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandlePawnUpdate, TestFrame(kRealmPawnUpdate).I32(1).I16(3)));
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandlePassportLoad, TestFrame(kPassportLoad).I32(kSeason).I16(5).I16(1)));
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandleLeaderboardQuery,
                      TestFrame(kLeaderboard).I16(0).I32(1).I32(kSeason)));  // ten records announced, one begun
  Deliver(TestFrame(kArtifactLoad).I16(1).I32(2).I64(10).I32(1).I32(1));
  // A negative count is an empty list.
  EXPECT_FALSE(Rejects(*mCache, &LocalRealm::HandleArtifactLoad, TestFrame(kArtifactLoad).I16(-1).I32(2)));
  // Puts one artifact back, because the negative count has just emptied the list. The failing load
  // that follows must leave this one alone.
  Deliver(TestFrame(kArtifactLoad).I16(1).I32(2).I64(10).I32(1).I32(1));
  EXPECT_TRUE(Rejects(*mCache, &LocalRealm::HandleArtifactLoad, TestFrame(kArtifactLoad).I16(2).I32(2)));

  EXPECT_EQ(LocalRealm::pawns().size(), 1u);
  EXPECT_EQ(LocalRealm::GetPawn(1)->realm().mPartyOrder, 0);
  EXPECT_TRUE(LocalRealm::zones().empty());
  EXPECT_TRUE(LocalRealm::passports().empty());
  EXPECT_FALSE(LocalRealm::leaderboardLoaded());
  EXPECT_EQ(LocalRealm::topPlayers()[0].mPlayerID, 0);
  EXPECT_EQ(LocalRealm::artifacts().size(), 1u);  // the failed load did not empty the list
}

TEST_F(LocalRealmTest, UpdateStateStoresTheLocationAndSendsItWithTheZone) {
  Deliver(SaveState(3, 7, 40));
  EXPECT_TRUE(LocalRealm::hasSaveState());
  LocalRealm::UpdateState(-2, 300);
  EXPECT_EQ(LocalRealm::saveState().mLocation, (std::array<int16_t, 2>{-2, 300}));
  // The zone, 7 here, comes from the save state and goes out ahead of the two coordinates.
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kUpdateState).I16(7).I16(-2).I16(300).bytes()));
}

TEST_F(LocalRealmTest, CheckCurrencyShowsThePopupOnlyWhenShortAndAsked) {
  Localization::Load("realm_currency_not_enough=Not enough Realm currency");
  std::vector<std::string> shown;
  LocalRealm::SetCurrencyShortPresenter([&shown](const std::string& text) { shown.push_back(text); });
  Deliver(SaveState(1, 1, 50));
  EXPECT_TRUE(LocalRealm::CheckCurrency(50, true));  // exactly enough
  // Short by one, but the caller didn't ask for the popup, so only the return value tells.
  EXPECT_FALSE(LocalRealm::CheckCurrency(51, false));
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(LocalRealm::CheckCurrency(51, true));
  EXPECT_EQ(shown, (std::vector<std::string>{"Not enough Realm currency"}));
}

TEST_F(LocalRealmTest, TheSeasonWindowIncludesBothEndsAndOldParticipationsCountNothing) {
  EXPECT_FALSE(LocalRealm::RealmPeroidOnGoing());
  // Without a time-line no season can be current, so every season number counts as outdated.
  EXPECT_TRUE(LocalRealm::RealmPeroidOutdated(kSeason));
  Deliver(RealmParticipantFrame(4711, kSeason, 900));
  EXPECT_EQ(LocalRealm::currencyTotal(), 0);  // no time-line
  struct Case {
    int64_t start, end;
    bool ongoing, outdated;
  };
  // The four windows start now, end now, ended a second ago and start in a second. The last is
  // neither ongoing nor outdated: a season still to come is not an old one.
  for (const Case& c :
       {Case{kRealmNow, kRealmNow + 10, true, false}, Case{kRealmNow - 10, kRealmNow, true, false},
        Case{kRealmNow - 10, kRealmNow - 1, false, true}, Case{kRealmNow + 1, kRealmNow + 10, false, false}}) {
    SetSeason(c.start, c.end, kSeason);
    EXPECT_EQ(LocalRealm::RealmPeroidOnGoing(), c.ongoing) << c.start - kRealmNow << " " << c.end - kRealmNow;
    EXPECT_EQ(LocalRealm::RealmPeroidOutdated(kSeason), c.outdated) << c.start - kRealmNow << " " << c.end - kRealmNow;
  }
  SetSeason(kRealmNow - 10, kRealmNow, kSeason);
  EXPECT_EQ(LocalRealm::currencyTotal(), 900);
  // The update carries the new total and not an increase: the result is 1200, not 2100.
  Deliver(TestFrame(kCurrencyUpdate).I32(1200));
  EXPECT_EQ(LocalRealm::currencyTotal(), 1200);
  SetServerTime(kRealmNow + 1);
  EXPECT_EQ(LocalRealm::currencyTotal(), 0);
  SetSeason(kRealmNow - 10, kRealmNow + 10, kSeason + 1);  // the next season: the record is an old one
  EXPECT_EQ(LocalRealm::currencyTotal(), 0);
}

TEST_F(LocalRealmTest, PassportsAndRewardsAreReadUnderTheRunningSeason) {
  // Both rows ask for the same 500, so the passport type alone decides how their results differ.
  const RealmPassportTable::Data platinumRow{
      .mKind = 31, .mPassportType = RealmPassportType::Platinum, .mRequirement = 500};
  const RealmPassportTable::Data normalRow{
      .mKind = 32, .mPassportType = RealmPassportType::Normal, .mRequirement = 500};
  EXPECT_TRUE(LocalRealm::PossessPassport(RealmPassportType::Normal));  // even without a time-line
  EXPECT_FALSE(LocalRealm::PossessPassport(RealmPassportType::Platinum));
  SetSeason(kRealmNow - 10, kRealmNow + 10, kSeason);
  Deliver(RealmParticipantFrame(4711, kSeason, 500));
  // Stored under season 11 while 12 is running, so this passport must not count.
  Deliver(TestFrame(kPassportLoad).I32(kSeason - 1).I16(1).I16(1));  // a past season
  EXPECT_FALSE(LocalRealm::PossessPassport(RealmPassportType::Platinum));
  EXPECT_FALSE(LocalRealm::RewardReceivable(platinumRow));
  EXPECT_TRUE(LocalRealm::RewardReceivable(normalRow));  // requirement equals the total

  std::vector<RealmPassportType> raised;
  struct Listener : Component {
    std::vector<RealmPassportType>* raised = nullptr;
    void On(RealmPassportType type) { raised->push_back(type); }
  };
  auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
  listener->raised = &raised;
  Events::Subscribe(EventEnum::RealmPassportAcquired, listener, &Listener::On);
  // The passport load puts the season first, so swapping the two layouts would store the passport
  // under season 1.
  Deliver(TestFrame(kPassportUpdate).I16(1).I32(kSeason));  // type first, then the season
  EXPECT_EQ(raised, (std::vector<RealmPassportType>{RealmPassportType::Platinum}));
  EXPECT_TRUE(LocalRealm::PossessPassport(RealmPassportType::Platinum));
  EXPECT_TRUE(LocalRealm::RewardReceivable(platinumRow));

  Deliver(TestFrame(kRewardUpdate).I32(31).I32(kSeason));  // kind first, then the season
  EXPECT_TRUE(LocalRealm::RewardReceived(31));
  EXPECT_FALSE(LocalRealm::RewardReceivable(platinumRow));
  // The new list holds only 32. Kind 31 is forgotten, and the normal row, receivable until now, is
  // taken.
  Deliver(TestFrame(kRewardLoad).I32(kSeason).I16(1).I32(32));  // replaces the season's list
  EXPECT_FALSE(LocalRealm::RewardReceived(31));
  EXPECT_FALSE(LocalRealm::RewardReceivable(normalRow));

  // The platinum passport is held and kind 31 is not yet received, so only the season mismatch can
  // refuse the reward: the 99999 belongs to season 11 and counts as nothing.
  Deliver(RealmParticipantFrame(4711, kSeason - 1, 99999));  // an earlier season's participation
  EXPECT_FALSE(LocalRealm::RewardReceivable(platinumRow));
}

TEST_F(LocalRealmTest, RemainingStockUsesTheLastEntryOfTheKindAndIsNotClamped) {
  // The third column is the stock limit, 8 for item 1 and 3 for item 2. Remaining stock is this
  // limit minus the purchases recorded for the item.
  MerchantRealmTable().Load("1 25 8 10 4 2 1001 2010\n2 25 3 10 4 2 1001 2010", false);
  EXPECT_EQ(LocalRealm::ShopItemRemainingStock(1), 8);
  EXPECT_EQ(LocalRealm::ShopItemRemainingStock(9), 0);  // no row
  // Three pairs of item and purchase count: 1 with 1, 1 with 2, and 2 with 5. Item 1 leaves 8 - 2
  // = 6, so its entries are not summed, and item 2 leaves 3 - 5 = -2.
  Deliver(TestFrame(kRealmMerchantLoad).I16(3).I32(1).I32(1).I32(1).I32(2).I32(2).I32(5));
  EXPECT_EQ(LocalRealm::ShopItemRemainingStock(1), 6);
  Deliver(TestFrame(kRealmMerchantUpdate).I32(1).I32(7));
  EXPECT_EQ(LocalRealm::shopItems()[0].mRepeat, 1);  // the earlier entry stays
  EXPECT_EQ(LocalRealm::ShopItemRemainingStock(1), 1);
  EXPECT_EQ(LocalRealm::ShopItemRemainingStock(2), -2);
  // An empty load clears the purchases, and item 2 is back at its full limit.
  Deliver(TestFrame(kRealmMerchantLoad).I16(0));
  EXPECT_EQ(LocalRealm::ShopItemRemainingStock(2), 3);
}

TEST_F(LocalRealmTest, SyncAsksOnceAndEndsWhenTheLateAnswerArrives) {
  // Both answers land in frame 3, so the routine ends in its fourth step.
  EXPECT_EQ(RunAgainstLateServer(LocalRealm::Sync(), 3,
                                 {RealmParticipantFrame(4711, kSeason, 10), RealmHeroes({{1, 0, kRecruited}})}),
            4);
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kParticipantLoad).bytes()));
  EXPECT_TRUE(NothingSent());  // asked once, not once per frame
  EXPECT_TRUE(LocalRealm::participated());
  EXPECT_EQ(LocalRealm::pawns().size(), 1u);

  EXPECT_EQ(RunAgainstLateServer(LocalRealm::Sync(), 99, {}), 1);  // loaded: ends at once
  EXPECT_TRUE(NothingSent());
}

TEST_F(LocalRealmTest, SyncLeaderboardWaitsForTheListAndReusesItForFiveMinutes) {
  // Part 1 alone never ends the wait.
  EXPECT_EQ(RunAgainstLateServer(LocalRealm::SyncLeaderboard(), 2, {TestFrame(kLeaderboard).I16(1).I32(17)}), -1);
  EXPECT_EQ(LocalRealm::ownStanding(), 17);
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kLeaderboard).bytes()));
  Deliver(TestFrame(kLeaderboard).I16(5).I32(1));  // another part: ignored
  // The first wait received only the standing, so no list is cached and a second request goes out.
  // The answer in frame 5 ends the routine in its sixth step.
  EXPECT_EQ(RunAgainstLateServer(LocalRealm::SyncLeaderboard(), 5, {TopTen(100)}), 6);
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kLeaderboard).bytes()));
  EXPECT_EQ(LocalRealm::topPlayers()[9].mPlayerID, 109);
  EXPECT_EQ(LocalRealm::leaderboardLastSyncTime(), kRealmNow);

  // An age of exactly 300 s still counts as fresh; one second more sends a new request.
  SetServerTime(kRealmNow + 300);
  EXPECT_EQ(RunAgainstLateServer(LocalRealm::SyncLeaderboard(), 99, {}), 1);
  EXPECT_TRUE(NothingSent());
  SetServerTime(kRealmNow + 301);
  EXPECT_EQ(RunAgainstLateServer(LocalRealm::SyncLeaderboard(), 1, {TopTen(200)}), 2);
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kLeaderboard).bytes()));
  EXPECT_EQ(LocalRealm::topPlayers()[0].mPlayerID, 200);
}

TEST_F(LocalRealmTest, AWakeKeepsTheRunRecordsAndTheTopTenAndLogoutClearsEverything) {
  SetSeason(kRealmNow - 10, kRealmNow + 10, kSeason);
  Deliver(RealmParticipantFrame(4711, kSeason, 10));
  Deliver(SaveState(4, 2, 10));
  Deliver(RealmHeroes({{1, 0, kRecruited}}));
  Deliver(TestFrame(kTalentLoad).I16(1).I32(7).I16(1));
  Deliver(TestFrame(kPassportLoad).I32(kSeason).I16(1).I16(1));
  Deliver(TopTen(100));
  Deliver(TestFrame(kLeaderboard).I16(1).I32(17));

  // The narrowest of the three clears: heroes go, while talents and the save state stay.
  LocalRealm::ClearSave();
  EXPECT_TRUE(LocalRealm::pawns().empty());
  EXPECT_EQ(LocalRealm::talents().size(), 1u);
  EXPECT_TRUE(LocalRealm::hasSaveState());

  // Goes further than ClearSave and also drops talents, passports, the own standing and the sync
  // time. With the sync time at 0 the next leaderboard sync asks again, although the old top ten
  // is still there to show.
  LocalRealm::Clear();  // as a wake does
  EXPECT_FALSE(LocalRealm::realmLoaded());
  EXPECT_TRUE(LocalRealm::talents().empty());
  EXPECT_FALSE(LocalRealm::PossessPassport(RealmPassportType::Platinum));
  EXPECT_EQ(LocalRealm::ownStanding(), 0);
  EXPECT_EQ(LocalRealm::leaderboardLastSyncTime(), 0);
  EXPECT_TRUE(LocalRealm::participated());
  EXPECT_TRUE(LocalRealm::hasSaveState());
  EXPECT_EQ(LocalRealm::topPlayers()[0].mPlayerID, 100);

  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(LocalRealm::participated());
  EXPECT_FALSE(LocalRealm::hasSaveState());
  EXPECT_EQ(LocalRealm::topPlayers()[0].mPlayerID, 0);
}

TEST_F(LocalRealmTest, OnlyAReturnFromTheRealmWithNoDestinationOpensTheEntrance) {
  int opened = 0;
  LocalRealm::SetEntranceOpener([&opened] { ++opened; });
  // The first argument is the session the player comes from, the second the destination. The
  // opener runs only for 3 with 0.
  LocalRealm::OnCastleSessionStart(2, 0);  // from a battle
  LocalRealm::OnCastleSessionStart(3, 2);  // to the barracks
  EXPECT_EQ(opened, 0);
  LocalRealm::OnCastleSessionStart(3, 0);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(NothingSent());
}

// The list's age is a 64-bit difference: a list synced 2^32 + 100 s ago, or never synced
// at a server time past 2^31, is old, where a 32-bit difference read 100 s and a
// negative age.
TEST_F(LocalRealmTest, SyncLeaderboardMeasuresTheListsAgeIn64Bits) {
  // With no list yet the sync time is 0, so the age is 2^31 s, which a signed 32-bit value can't
  // hold.
  SetServerTime(int64_t{1} << 31);
  EXPECT_EQ(RunAgainstLateServer(LocalRealm::SyncLeaderboard(), 1, {TopTen(100)}), 2);
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kLeaderboard).bytes()));
  ASSERT_EQ(LocalRealm::leaderboardLastSyncTime(), int64_t{1} << 31);

  // The low 32 bits of this age are just 100, which would pass as fresh under the 300 s limit. The
  // new list has to arrive all the same.
  SetServerTime((int64_t{1} << 31) + (int64_t{1} << 32) + 100);
  EXPECT_EQ(RunAgainstLateServer(LocalRealm::SyncLeaderboard(), 1, {TopTen(300)}), 2);
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kLeaderboard).bytes()));
  EXPECT_EQ(LocalRealm::topPlayers()[0].mPlayerID, 300);
}

}  // namespace
