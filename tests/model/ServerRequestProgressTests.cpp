// Golden frames of the claim and mailbox, hero, gear and item, summon, team and loadout,
// campaign, expedition and bounty, arena and merchant requests: for every operation its
// arguments, the exact frame it sends and the blocker it opens; the requests that
// refuse and send nothing; and a scripted server closing a blocker with its reply.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FakeRoster.h"
#include "model/BattleStrategy.h"
#include "model/GearInstance.h"
#include "model/LoadoutView.h"
#include "model/MailInstance.h"
#include "model/MerchantSimpleType.h"
#include "model/MerchantType.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/ServerRequestSocial.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "model/WishListTeamInstance.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "support/RequestFixture.h"
#include "support/TestServer.h"
#include "tables/LeaderboardType.h"
#include "tables/TalentTable.h"

namespace {

using DataStructure::BattleStrategy;
using DataStructure::GearInstance;
using DataStructure::PawnInstance;
using DataStructure::ShardInstance;
using DataStructure::WishListTeamInstance;

// Plain is a blocker opened without its animation, so a row can tell it from no blocker at all.
enum class Blocks { No, Animated, Plain };

// One operation: what it is called with, its frame as hex (spaces between fields for
// the reader, ignored in the comparison) and the blocker it must open.
struct ProgressCase {
  // Shown through a scoped trace when a row fails, which is how a failure is matched to its
  // request.
  const char* name;
  std::function<void()> send;
  std::string frame;
  // A row that leaves this out still checks something: the request must open no blocker.
  Blocks blocks = Blocks::No;
  // Read when the row expects a blocker. It can differ from the request's own name: the recharge
  // update waits for CumulativeRechargeLoad, and the experience scrolls wait for PawnUpgrade.
  PlayerMessage until = PlayerMessage::Nothing;
};

// Received frames come as hex without spaces, so the spaces that group the fields in a row are
// removed before comparing.
std::string Compact(const std::string& hex) {
  std::string out;
  for (char c : hex)
    if (c != ' ') out += c;
  return out;
}
// Counts bytes, not digits: Zeros(16) gives 32 digits, the room of four 32-bit ids.
std::string Zeros(int bytes) { return std::string(static_cast<std::size_t>(bytes) * 2, '0'); }
// Spells out long runs of one unit; sixteen times 575b is the text part of the longest nickname.
std::string Repeat(const std::string& hex, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += hex;
  return out;
}

// A preset with a distinct value in every field: 1 2 3 | 4 5 6 | 7 8 | 9 10.
BattleStrategy ProgressSampleStrategy() {
  // Distinct values show a swapped or missing field. In the strategy update this preset is the
  // first of three, so a wrong preset order would show as well.
  BattleStrategy s;
  s.mPolicies = {1, 2, 3};
  s.mPolicyData = {4, 5, 6};
  s.mUltraPolicies = {7};
  s.mUltraPolicyData = {8};
  s.mSupportPolicies = {9};
  s.mSupportPolicyData = {10};
  return s;
}
// Shorts for the policies and 32-bit integers for their data add up to 30 bytes, which is why the
// two default presets after it are written as Zeros(60).
const std::string kProgressSampleStrategyHex = "0100 0200 0300 04000000 05000000 06000000 0700 08000000 0900 0a000000";

// A hero view over a new record; the kind is never sent.
std::shared_ptr<Wrapper::Pawn> Hero(int32_t id, const BattleStrategy& preset0 = BattleStrategy()) {
  // A fresh record for each call, so heroes with the same id can still have different presets, as
  // the two heroes with id 21 do.
  auto record = std::make_shared<PawnInstance>();
  record->mID = id;
  // Kept far from the id so that a mix-up is visible: hero 21 must send 15000000, while its kind
  // 9021 would send 3d230000.
  record->mKind = 9000 + id;
  // Index 0 is filled here, while the other presets stay at their defaults.
  record->mStrategy[0] = preset0;
  return std::make_shared<Wrapper::Pawn>(record);
}
GearInstance Gear(int32_t id) {
  // The salvage requests take whole records, so a kind unlike the id reveals a request that sends
  // the wrong one of the two.
  GearInstance g;
  g.mID = id;
  g.mKind = 9000 + id;  // never sent
  return g;
}
ShardInstance Shard(int32_t id, int32_t amount) {
  // Whether the amount goes out depends on the request: a skin reinforcement sends id and amount
  // in pairs, while a shard exchange sends the id alone.
  ShardInstance s;
  s.mID = id;
  s.mKind = 7;  // never sent
  s.mAmount = amount;
  return s;
}

// Adds a talent table with one row and a table-driven check of frames and blockers to the shared
// request fixture. Its Run expects a frame from each row, so requests that must stay silent are
// tested apart.
class ProgressRequests : public RequestFixture {
 protected:
  void SetUp() override {
    // The base is set up first, then the table. The single row has kind 102 and book type 2;
    // TalentInvest needs it to find the book type that it sends.
    RequestFixture::SetUp();
    // kind, prerequisite, prerequisite level, unlock level, book type, cost, growth,
    // level cap, gear kind, class, name key, description key.
    TalentTable().Load("102 101 3 5 2 2 102 10 90102 0 talent_name_102 talent_desc_102\n", false);
  }
  void TearDown() override {
    // The table is reached through a function and not owned by this fixture, so loading an empty
    // text keeps row 102 from reaching tests that run later. The base is torn down last, in the
    // reverse of the setup order.
    TalentTable().Load("", false);
    RequestFixture::TearDown();
  }

  // The rows share one connection and are played in order. Because a row takes exactly one frame,
  // a surplus frame would be read by the next row and fail there.
  void Run(const std::vector<ProgressCase>& cases) {
    for (const ProgressCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Blockers recorded by earlier rows would spoil the count below, which must be for this row
      // alone.
      mBlockers.clear();
      c.send();
      EXPECT_EQ(NextFrameHex(), Compact(c.frame));
      if (c.blocks == Blocks::No) {
        EXPECT_TRUE(blockers().empty());
      } else {
        // Fatal, since the following lines read the first element. It ends this Run call and skips
        // the remaining rows.
        ASSERT_EQ(blockers().size(), 1u);
        EXPECT_EQ(blockers()[0].until, c.until);
        // Animated expects true and Plain expects false; the No case has already been handled by
        // the other branch.
        EXPECT_EQ(blockers()[0].withAnimation, c.blocks == Blocks::Animated);
        EXPECT_FLOAT_EQ(blockers()[0].delay, 3.0f);
      }
    }
    // Leaves the record empty, so checks made after Run do not see the last row's blocker.
    mBlockers.clear();
  }
};

// Sixteen ideographs: 48 bytes of UTF-8 but 16 UTF-16 units, exactly the limit.
std::string Ideographs(int count) {
  // Each character is three bytes of UTF-8 but a single UTF-16 unit, so byte length and unit
  // length differ. A limit counted in bytes would refuse 16 of them, and 17 are used to show that
  // the limit in units holds.
  std::string out;
  for (int i = 0; i < count; ++i) out += "\xe5\xad\x97";  // U+5B57
  return out;
}

// Text goes out as a two-byte length in bytes followed by UTF-16 little-endian units: "Ann" is
// 0600 4100 6e00 6e00. Empty text is allowed and sends the length 0.
TEST_F(ProgressRequests, ClaimsAndMailbox) {
  // The mail requests take the whole record but send its id alone; the title is there to show up
  // if more were sent.
  DataStructure::MailInstance mail;
  mail.mID = 9;
  mail.mTitle = "never sent";
  constexpr Blocks A = Blocks::Animated;
  // The longest nickname makes a frame of 4 + 2 + 16 x 2 = 38 bytes, or 2600, with the length
  // field 2000 for 32. The mail rows come with the blocking flag on and off: the flag decides the
  // blocker and never changes the bytes, as the two MailLoad rows show.
  Run({
      {"NicknameUpdate", [] { ServerRequest::NicknameUpdate("Ann"); }, "0c00 2100 0600 4100 6e00 6e00", A,
       PlayerMessage::NicknameUpdate},
      {"NicknameUpdate empty", [] { ServerRequest::NicknameUpdate(""); }, "0600 2100 0000", A,
       PlayerMessage::NicknameUpdate},
      {"NicknameUpdate at the limit", [] { ServerRequest::NicknameUpdate(Ideographs(16)); },
       "2600 2100 2000" + Repeat("575b", 16), A, PlayerMessage::NicknameUpdate},
      {"OnlineRewardReceived", [] { ServerRequest::OnlineRewardReceived(); }, "0400 7c17", A,
       PlayerMessage::OnlineRewardReceive},
      {"CumulativeRechargeReceived", [] { ServerRequest::CumulativeRechargeReceived(7); }, "0800 7d17 07000000", A,
       PlayerMessage::CumulativeRechargeReceive},
      {"CumulativeRechargeUpdate", [] { ServerRequest::CumulativeRechargeUpdate(); }, "0400 c100", A,
       PlayerMessage::CumulativeRechargeLoad},
      {"ConveneReceived", [] { ServerRequest::ConveneReceived(0x01020304); }, "0800 c900 04030201", A,
       PlayerMessage::ConveneReceive},
      {"MonthCardReceived", [] { ServerRequest::MonthCardReceived(2); }, "0800 8617 02000000", A,
       PlayerMessage::MonthCardReceive},
      {"MonthCardTaskReceived", [] { ServerRequest::MonthCardTaskReceived(-1); }, "0800 8a17 ffffffff", A,
       PlayerMessage::MonthCardTaskReceive},
      {"GrowthPlanReceived", [] { ServerRequest::GrowthPlanReceived(1, 300); }, "0c00 9017 01000000 2c010000", A,
       PlayerMessage::GrowthPlanReceive},
      {"GrowthPlanRemind", [] { ServerRequest::GrowthPlanRemind(2); }, "0800 9117 02000000"},
      {"MonthFundReceived", [] { ServerRequest::MonthFundReceived(5); }, "0800 9a17 05000000", A,
       PlayerMessage::MonthFundReceive},
      {"NewComerLoginClaim", [] { ServerRequest::NewComerLoginClaim(); }, "0400 8d00", A,
       PlayerMessage::NewComerLoginClaim},
      {"DailyLoginClaim", [] { ServerRequest::DailyLoginClaim(); }, "0400 c500", A, PlayerMessage::DailyLoginClaim},
      {"EventEarlyAdopterAcceptQuestReward", [] { ServerRequest::EventEarlyAdopterAcceptQuestReward(1001); },
       "0800 9200 e9030000", A, PlayerMessage::EventEarlyAdopterAcceptQuestReward},
      {"EventEarlyAdopterAcceptTierReward", [] { ServerRequest::EventEarlyAdopterAcceptTierReward(2); },
       "0600 9300 0200", A, PlayerMessage::EventEarlyAdopterAcceptTierReward},
      {"MailLoad blocking", [] { ServerRequest::MailLoad(40, true); }, "0800 7c00 28000000", A,
       PlayerMessage::MailLoad},
      {"MailLoad", [] { ServerRequest::MailLoad(40, false); }, "0800 7c00 28000000"},
      {"MailRead", [&] { ServerRequest::MailRead(mail, false); }, "0800 7f00 09000000"},
      {"MailRead blocking", [&] { ServerRequest::MailRead(mail, true); }, "0800 7f00 09000000", A,
       PlayerMessage::MailRead},
      {"MailAcceptAttachment", [&] { ServerRequest::MailAcceptAttachment(mail, true); }, "0800 8000 09000000", A,
       PlayerMessage::MailAcceptAttachment},
      {"MailRemove", [&] { ServerRequest::MailRemove(mail, true); }, "0800 8100 09000000", A,
       PlayerMessage::MailRemove},
      {"MailReadAll", [] { ServerRequest::MailReadAll(true); }, "0400 8200", A, PlayerMessage::MailReadAll},
      {"MailRemoveAll", [] { ServerRequest::MailRemoveAll(false); }, "0400 8300"},
      {"MailAcceptAll", [] { ServerRequest::MailAcceptAll(true); }, "0400 8400", A, PlayerMessage::MailAcceptAll},
  });
}

// The requests here differ in how they send a list: with a four-byte count, with a two-byte count,
// with none, or padded to a fixed size. The expected lengths pin which one applies to which
// request.
TEST_F(ProgressRequests, HeroesGearAndItems) {
  const auto h21 = Hero(21), h22 = Hero(22);
  // Shares id 21 with the first hero but has the sample preset, so the strategy update is told
  // apart by its presets.
  const auto strategist = Hero(21, ProgressSampleStrategy());
  const GearInstance g41 = Gear(41), g42 = Gear(42), g61 = Gear(61);
  // 300 needs more than one byte and goes out as 2c010000, which also shows the byte order of the
  // amounts.
  const std::vector<ShardInstance> skinShards{Shard(91, 5), Shard(92, 300)};
  // The amount 50 must not appear in a frame: the exchange requests send the shard id 91, and the
  // hero exchange takes its own numbers as arguments.
  const ShardInstance shard = Shard(91, 50);
  constexpr Blocks A = Blocks::Animated;
  using M = PlayerMessage;
  // Upgrading a hero and using scrolls share id 0x35 and its blocker; the length tells them apart,
  // 12 bytes against 20. Flags vary in width: one byte for a limit break or an awakening, two for
  // the gear refinement decision. An express limit break must send 0 for the material even though
  // 21 is passed in.
  Run({
      {"PawnUpgrade", [] { ServerRequest::PawnUpgrade(11, 30); }, "0c00 3500 0b000000 1e000000", A, M::PawnUpgrade},
      {"PawnUseExpScroll",
       [] {
         // Three amounts follow the hero id without a count, since their number is fixed: 4 + 4 +
         // 3 x 4 = 20 bytes.
         ServerRequest::PawnUseExpScroll(11, std::array<int32_t, 3>{1, 2, 3});
       },
       "1400 3500 0b000000 01000000 02000000 03000000", A, M::PawnUpgrade},
      // A short array still gives three amounts.
      {"PawnUseExpScroll short", [] { ServerRequest::PawnUseExpScroll(11, std::array<int32_t, 1>{5}); },
       "1400 3500 0b000000 05000000 00000000 00000000", A, M::PawnUpgrade},
      {"PawnMerge empty", [] { ServerRequest::PawnMerge(11, {}); }, "0c00 3600 0b000000 00000000", A, M::PawnMerge},
      {"PawnMerge",
       [] {
         // The count takes four bytes here and is sent for an empty list too, where the frame ends
         // after the 0.
         ServerRequest::PawnMerge(11, std::array<int32_t, 2>{21, 22});
       },
       "1400 3600 0b000000 02000000 15000000 16000000", A, M::PawnMerge},
      {"PawnOverLimit", [] { ServerRequest::PawnOverLimit(11, std::array<int32_t, 1>{21}); },
       "1000 e20b 0b000000 01000000 15000000", A, M::PawnOverLimit},
      // A null entry is left out of the count and the ids alike.
      {"PawnSalvage",
       [&] {
         // Three entries with a null between two heroes must give the count 2. The count has two
         // bytes, unlike in a merge, so the frame is 4 + 2 + 2 x 4 = 14 bytes.
         const std::array<const Wrapper::Pawn*, 3> pawns{h21.get(), nullptr, h22.get()};
         ServerRequest::PawnSalvage(pawns);
       },
       "0e00 3700 0200 15000000 16000000", A, M::PawnSalvage},
      {"PawnUpdateStrategy", [&] { ServerRequest::PawnUpdateStrategy(*strategist); },
       "6200 3800 15000000 " + kProgressSampleStrategyHex + Zeros(60)},
      {"PawnLimitBreak", [] { ServerRequest::PawnLimitBreak(false, 11, 21); }, "0d00 3900 00 0b000000 15000000", A,
       M::PawnLimitBreak},
      {"PawnLimitBreak express", [] { ServerRequest::PawnLimitBreak(true, 11, 21); }, "0d00 3900 01 0b000000 00000000",
       A, M::PawnLimitBreak},
      {"PawnLimitBreakAllocate",
       [] {
         // Four shorts without a count; sent as 32-bit values they would make the frame 24 bytes
         // long and not 16.
         ServerRequest::PawnLimitBreakAllocate(11, std::array<int16_t, 4>{1, 2, 3, 4});
       },
       "1000 3a00 0b000000 0100 0200 0300 0400", A, M::PawnLimitBreakAllocate},
      {"PawnLimitBreakReallocate", [] { ServerRequest::PawnLimitBreakReallocate(11); }, "0800 3b00 0b000000", A,
       M::PawnLimitBreakReallocate},
      {"PawnAwaken", [] { ServerRequest::PawnAwaken(true, 11); }, "0900 d50b 01 0b000000", A, M::PawnAwaken},
      // The second field is the talent's book type from the table (2), not its kind.
      {"TalentInvest", [] { ServerRequest::TalentInvest(102); }, "0c00 4c00 66000000 02000000", A, M::TalentInvest},
      {"TalentReset", [] { ServerRequest::TalentReset(); }, "0400 4d00", A, M::TalentReset},
      {"GearUpgrade", [] { ServerRequest::GearUpgrade(31, 5); }, "0a00 4000 1f000000 0500", A, M::GearUpgrade},
      {"GearRefine",
       [] {
         // Each flag takes two bytes: the three abilities in order, then the separate last
         // argument. In the next row one ability is passed and the two missing ones are filled
         // with 0, so the last flag keeps its position.
         ServerRequest::GearRefine(31, std::array<bool, 3>{true, false, true}, true);
       },
       "1000 4100 1f000000 0100 0000 0100 0100", A, M::GearRefine},
      {"GearRefine one ability", [] { ServerRequest::GearRefine(31, std::array<bool, 1>{true}, false); },
       "1000 4100 1f000000 0100 0000 0000 0000", A, M::GearRefine},
      {"GearRefineDecision", [] { ServerRequest::GearRefineDecision(31, false); }, "0a00 4200 1f000000 0000", A,
       M::GearRefineDecision},
      // No count: 13 bytes of payload for two materials.
      {"GearReinforce",
       [] {
         // The receiver can derive the number of materials from the length: (17 - 9) / 4 = 2. With
         // no material the frame is the 9 bytes before the list.
         ServerRequest::GearReinforce(false, 31, std::array<int32_t, 2>{41, 42});
       },
       "1100 4300 00 1f000000 29000000 2a000000", A, M::GearReinforce},
      {"GearReinforce no material", [] { ServerRequest::GearReinforce(false, 31, {}); }, "0900 4300 00 1f000000", A,
       M::GearReinforce},
      {"GearFeed",
       [] {
         // Five amounts of fixed number come first without a count, and the materials follow with
         // one: 4 + 4 + 5 x 4 + 4 + 2 x 4 = 40 bytes.
         ServerRequest::GearFeed(31, std::array<int32_t, 5>{1, 2, 3, 4, 5}, std::array<int32_t, 2>{41, 42});
       },
       "2800 ea0b 1f000000 01000000 02000000 03000000 04000000 05000000 02000000 29000000 2a000000", A, M::GearFeed},
      // Missing oil kinds are 0; a 0 among the materials is neither counted nor sent.
      {"GearFeed sparse",
       [] {
         // The count has to be taken after the zero is dropped, so it is 2 for three entries. The
         // frame is then as long as the one with all oil amounts given.
         ServerRequest::GearFeed(31, std::array<int32_t, 1>{7}, std::array<int32_t, 3>{41, 0, 42});
       },
       "2800 ea0b 1f000000 07000000 00000000 00000000 00000000 00000000 02000000 29000000 2a000000", A, M::GearFeed},
      {"GearSalvage",
       [&] {
         // The request reads the records through pointers and sends their ids behind a two-byte
         // count; the kinds 9041 and 9042 must not appear.
         const std::array<const GearInstance*, 2> gears{&g41, &g42};
         ServerRequest::GearSalvage(gears);
       },
       "0e00 4400 0200 29000000 2a000000", A, M::GearSalvage},
      {"SkillLearn", [] { ServerRequest::SkillLearn(51, 11, 52); }, "1000 4500 33000000 0b000000 34000000", A,
       M::SkillLearn},
      {"GearDiscard", [] { ServerRequest::GearDiscard(31); }, "0800 4600 1f000000", A, M::GearDiscard},
      {"GemUpgrade", [] { ServerRequest::GemUpgrade(61, 3); }, "0a00 4700 3d000000 0300", A, M::GemUpgrade},
      {"GemReinforce",
       [] {
         // Gem materials follow the gem id without a count, as with gear, but with no flag byte
         // ahead of them: 4 + 4 + 2 x 4 = 16 bytes.
         ServerRequest::GemReinforce(61, std::array<int32_t, 2>{62, 63});
       },
       "1000 f303 3d000000 3e000000 3f000000", A, M::GemReinforce},
      {"GemSalvage",
       [&] {
         // Gems are passed as gear records, yet their salvage has its own message id, 0x48 against
         // 0x44 for gear.
         const std::array<const GearInstance*, 1> gems{&g61};
         ServerRequest::GemSalvage(gems);
       },
       "0a00 4800 0100 3d000000", A, M::GemSalvage},
      {"SkillScrollSalvage empty", [] { ServerRequest::SkillScrollSalvage({}); }, "0600 4900 0000", A,
       M::SkillScrollSalvage},
      {"StarStoneReinforce", [] { ServerRequest::StarStoneReinforce(71, std::array<int32_t, 1>{72}); },
       "0c00 f40b 47000000 48000000", A, M::StarStoneReinforce},
      {"StarStoneBatchReinforce empty", [] { ServerRequest::StarStoneBatchReinforce({}, {}); },
       "0c00 f50b 00000000 00000000", A, M::StarStoneBatchReinforce},
      {"StarStoneBatchReinforce",
       [] {
         // Each list has its own four-byte count. Lists of unequal length, two and one, show that
         // the counts are not shared or swapped.
         ServerRequest::StarStoneBatchReinforce(std::array<int32_t, 2>{71, 72}, std::array<int32_t, 1>{73});
       },
       "1800 f50b 02000000 47000000 48000000 01000000 49000000", A, M::StarStoneBatchReinforce},
      {"SkinReinforce", [&] { ServerRequest::SkinReinforce(81, skinShards); },
       "1c00 ee07 51000000 02000000 5b000000 05000000 5c000000 2c010000", A, M::SkinReinforce},
      {"ShardExchange", [&] { ServerRequest::ShardExchange(shard, true); }, "0800 5000 5b000000", A, M::ShardExchange},
      {"ShardExchange in a row", [&] { ServerRequest::ShardExchange(shard, false); }, "0800 5000 5b000000"},
      {"ShardExchangePawn", [&] { ServerRequest::ShardExchangePawn(shard, 5, 2); }, "0e00 f103 5b000000 0500 02000000",
       A, M::ShardExchangePawn},
      {"LootcrateOpen", [] { ServerRequest::LootcrateOpen(2001, 10); }, "0c00 5300 d1070000 0a000000", A,
       M::LootcrateOpen},
  });
}

// Covers requests built from records with fixed places, where an empty place is written as zero so
// that later ones keep their position.
TEST_F(ProgressRequests, SummonsTeamsAndLoadouts) {
  // The two untouched lists surround the changed one, which shows that the request picks lists by
  // their dirty flag and not by position.
  WishListTeamInstance clean1, wished, clean2;
  wished.mFaction = 2;
  // The capacity decides how many ids are written: three places are sent, the middle one as 0
  // because it is never filled.
  wished.mCapacity = 3;
  wished.ModifyPawnId(0, 101);
  wished.ModifyPawnId(2, 103);
  // The pointers are not const because the request clears the dirty flag of a list it has sent, as
  // checked after the table.
  const std::array<WishListTeamInstance*, 3> wishLists{&clean1, &wished, &clean2};

  DataStructure::TeamInstance team;
  team.mID = 1;
  team.mName = "Ab";
  // Members and loadouts go out in pairs, place by place: 101, 201, 102, 202, 0, 0, 104, 204. The
  // third place is empty in both arrays, so its pair is eight zero bytes.
  team.mMembers = {101, 102, 0, 104};
  team.mLoadouts = {201, 202, 0, 204};
  // The presets go out as shorts in the order of the places, with the third one sent although that
  // place has no hero.
  team.mStrategyPreset = {0, 1, 2, 1};
  // The copy is made before the name is cleared, so the named team stays intact for the other
  // rows. An empty name is accepted and sends the length 0.
  DataStructure::TeamInstance unnamed = team;
  unnamed.mName.clear();

  // Slots 0, 5 and 19 hold owned gear; slot 7 names a gear the player does not own,
  // which goes out as an empty slot.
  FakeRoster roster;
  // Gear 77 is left out on purpose: the loadout below refers to it, and the roster cannot resolve
  // it.
  for (int32_t id : {31, 41, 42}) roster.AddGear(id, 9000 + id);
  auto record = std::make_shared<DataStructure::PawnLoadoutInstance>();
  record->mID = 301;
  record->mPawnID = 21;  // never sent
  // The first and last slots and one in the middle are filled, so an offset or a short loop moves
  // or loses a value.
  record->mGears[0] = 31;
  record->mGears[5] = 41;
  // Sent as it stands it would read 4d000000. Instead it falls within Zeros(52), the thirteen
  // empty slots from 6 to 18.
  record->mGears[7] = 77;
  record->mGears[19] = 42;
  // Places follow after all twenty gear ids, as shorts and not next to their gear. Slot 5
  // therefore comes after the two zero bytes of slot 0 and the eight of slots 1 to 4.
  record->mGearPlaces[5] = 2;
  record->mGearPlaces[19] = 1;
  Wrapper::Loadout loadout(record);
  const BattleStrategy strategy = ProgressSampleStrategy();

  constexpr Blocks A = Blocks::Animated;
  using M = PlayerMessage;
  // The faction switch is the one row here whose blocker has no animation. Team ids take two
  // bytes, while a loadout id takes four, as in 2d010000 for 301.
  Run({
      {"PawnPull", [] { ServerRequest::PawnPull(3, 10, 1, 2); }, "1400 3400 03000000 0a000000 01000000 02000000", A,
       M::PawnPull},
      {"TarotCardDrawReward", [] { ServerRequest::TarotCardDrawReward(1); }, "0800 7217 01000000", A,
       M::TarotCardDrawReward},
      {"SummonFactionUpdate", [] { ServerRequest::SummonFactionUpdate(); }, "0400 a317", A, M::SummonFactionUpdate},
      {"SummonFactionSwitch", [] { ServerRequest::SummonFactionSwitch(4); }, "0800 a417 04000000", Blocks::Plain,
       M::SummonFactionSwitch},
      // Of three lists only the dirty second one: its count 1, faction, capacity and
      // the ids of its three usable places.
      {"WishListUpdate", [&] { ServerRequest::WishListUpdate(wishLists); },
       "1c00 bd00 01000000 02000000 03000000 65000000 00000000 67000000"},
      {"TeamUpdateName", [&] { ServerRequest::TeamUpdateName(team); }, "0c00 5500 0100 0400 4100 6200"},
      {"TeamUpdateName empty", [&] { ServerRequest::TeamUpdateName(unnamed); }, "0800 5500 0100 0000"},
      {"TeamUpdatePawn", [&] { ServerRequest::TeamUpdatePawn(team); },
       "2600 5600 0100 65000000 c9000000 66000000 ca000000 00000000 00000000 68000000 cc000000"},
      {"TeamUpdateStrategy", [&] { ServerRequest::TeamUpdateStrategy(team); }, "0e00 5700 0100 0000 0100 0200 0100"},
      {"TeamSetActive", [] { ServerRequest::TeamSetActive(2); }, "0600 5800 0200"},
      {"TeamLockLoadout", [&] { ServerRequest::TeamLockLoadout(team, 1); }, "0800 5900 0100 0100", A,
       M::TeamLockLoadout},
      // 124 bytes of payload: the id, twenty gear ids, twenty places.
      {"LoadoutUpdateGear", [&] { ServerRequest::LoadoutUpdateGear(loadout); },
       "8000 5e00 2d010000 1f000000" + Zeros(16) + "29000000" + Zeros(52) + "2a000000" + "0000" + Zeros(8) + "0200" +
           Zeros(26) + "0100"},
      {"LoadoutUpdateStrategy", [&] { ServerRequest::LoadoutUpdateStrategy(301, strategy); },
       "2600 5f00 2d010000 " + kProgressSampleStrategyHex},
      {"LoadoutTemplateSave", [] { ServerRequest::LoadoutTemplateSave(21, 1); }, "0a00 6000 15000000 0100", A,
       M::LoadoutTemplateSave},
  });
  // Writing the update cleared the flag it was sent for.
  EXPECT_FALSE(clean1.dirty() || wished.dirty() || clean2.dirty());
}

// The leaderboards cache submits the team battle-power board after the team update, so
// the server ranks the new line-up: its submission follows the update on the wire.
TEST_F(ProgressRequests, TeamUpdatePawnAsksForTheTeamPowerBoardAfterSending) {
  // Collects the boards asked for, so the test can tell one request from several.
  std::vector<LeaderboardType> asked;
  // Stands in for the leaderboards cache. It also sends the submission itself, since the order of
  // the two messages can be read only if both go over the connection.
  ServerRequest::SetLeaderboardSubmitter([&](LeaderboardType type) {
    asked.push_back(type);
    ServerRequest::ReuqestLeaderboardSubmit(type, false);
  });
  DataStructure::TeamInstance team;
  // The members stay at their defaults; the id is enough to recognise the frame.
  team.mID = 3;
  ServerRequest::TeamUpdatePawn(team);
  // The callback refers to a local list, so it must be removed before the test ends. Removing it
  // here also sets up the second half, where no cache is installed.
  ServerRequest::SetLeaderboardSubmitter(nullptr);

  EXPECT_EQ(asked, std::vector<LeaderboardType>{LeaderboardType::TeamBattlePower});
  // Twelve digits are the first six bytes: length 38, id 0x56 and team 3. The members are checked
  // elsewhere and do not matter for the order.
  EXPECT_EQ(NextFrameHex().substr(0, 12), "260056000300");
  // The submission has to be the second frame: id 0x0c82 with the board type 6 in two bytes. Sent
  // before the update, it would be read first and fail the previous check.
  EXPECT_EQ(NextFrameHex(), "0600820c0600");
  // Without a cache installed the update goes out alone.
  ServerRequest::TeamUpdatePawn(team);
  EXPECT_EQ(NextFrameHex().substr(0, 12), "260056000300");
  // With no submitter the call must neither fail nor send a submission of its own.
  EXPECT_TRUE(NothingSent());
}

// Expedition and bounty lists have a fixed number of places per team, so their heroes are sent
// without a count.
TEST_F(ProgressRequests, CampaignExpeditionAndBounty) {
  // The ids 21 to 24 go out as 15, 16, 17 and 18 in hex, which shows at a glance which hero lands
  // in which place.
  const auto h21 = Hero(21), h22 = Hero(22), h23 = Hero(23), h24 = Hero(24);
  constexpr Blocks A = Blocks::Animated;
  constexpr Blocks P = Blocks::Plain;
  using M = PlayerMessage;
  using Dispatch = ServerRequest::BountyDispatch;
  // The four bounty rows that ask for days, a refresh, a dispatch or a reward expect a blocker
  // without animation; the other blocking rows expect one with it. A reward for task -1 goes out
  // as ffffffff.
  Run({
      {"ChapterRecordInsert", [] { ServerRequest::ChapterRecordInsert(1002); }, "0800 6300 ea030000"},
      {"ChapterRewardAccept", [] { ServerRequest::ChapterRewardAccept(2, 1, 0); }, "0c00 6600 02000000 0100 0000"},
      {"XenoChapterRecordInsert", [] { ServerRequest::XenoChapterRecordInsert(3001); }, "0800 d207 b90b0000"},
      {"XenoChapterRewardAccept", [] { ServerRequest::XenoChapterRewardAccept(3, 2, 1, 2); },
       "1000 d507 03000000 02000000 0100 0200", A, M::XenoChapterRewardAccept},
      {"XenoShopPurchase", [] { ServerRequest::XenoShopPurchase(3, 7); }, "0c00 e407 03000000 07000000", A,
       M::XenoShopPurchase},
      {"RequestRecentChapterRecords", [] { ServerRequest::RequestRecentChapterRecords(1002); }, "0800 9713 ea030000"},
      {"RequestTowerRankingList", [] { ServerRequest::RequestTowerRankingList(4); }, "0600 9613 0400"},
      // A team of two: their ids, then two empty places.
      {"ExpeditionBegin",
       [&] {
         // The frame has the same 26 bytes however many heroes are passed: 4 + 4 + 2 + 4 x 4.
         const std::array<const Wrapper::Pawn*, 2> two{h21.get(), h22.get()};
         ServerRequest::ExpeditionBegin(1002, 120, two);
       },
       "1a00 6900 ea030000 7800 15000000 16000000 00000000 00000000", A, M::ExpeditionBegin},
      // Exactly four places whatever is passed: an empty one is 0, a fifth is not sent.
      {"ExpeditionBegin five",
       [&] {
         // The null keeps the second place, in contrast to the salvage request, which drops it.
         // Hero 22 is therefore third, 23 fourth, and 24 has no place left.
         const std::array<const Wrapper::Pawn*, 5> five{h21.get(), nullptr, h22.get(), h23.get(), h24.get()};
         ServerRequest::ExpeditionBegin(1002, 1, five);
       },
       "1a00 6900 ea030000 0100 15000000 00000000 16000000 17000000", A, M::ExpeditionBegin},
      {"ExpeditionCollect suspend", [] { ServerRequest::ExpeditionCollect(1002, true); }, "0a00 6a00 ea030000 0100", A,
       M::ExpeditionCollect},
      {"ExpeditionCollect", [] { ServerRequest::ExpeditionCollect(1002, false); }, "0a00 6a00 ea030000 0000", A,
       M::ExpeditionCollect},
      {"ExpeditionCollectAll", [] { ServerRequest::ExpeditionCollectAll(); }, "0400 d30b", A, M::ExpeditionCollectAll},
      {"ExpeditionCheck", [] { ServerRequest::ExpeditionCheck(1002); }, "0800 6b00 ea030000"},
      {"ExpeditionUseBooster", [] { ServerRequest::ExpeditionUseBooster(1002, 2); }, "0c00 ed03 ea030000 02000000", A,
       M::ExpeditionUseBooster},
      {"ExpeditionLootPurchase", [] { ServerRequest::ExpeditionLootPurchase(1002, 1); }, "0a00 ee03 ea030000 0100", A,
       M::ExpeditionLootPurchase},
      {"BountyTaskDaysUpdate", [] { ServerRequest::BountyTaskDaysUpdate(); }, "0400 b217", P, M::BountyTaskDaysUpdate},
      {"BountyTaskRefresh", [] { ServerRequest::BountyTaskRefresh(); }, "0400 af17", P, M::BountyTaskRefresh},
      // Two tasks: 4 + 2 x 16 bytes, each task's heroes without a count, in the order given.
      {"BountyTaskDispatch",
       [] {
         // In the second task the zeros are given explicitly and sent as they are. The result is
         // the same as padding, which the next row tests with a list of one hero.
         const std::vector<Dispatch> tasks{{2, {21, 22, 23}}, {0, {24, 0, 0}}};
         ServerRequest::BountyTaskDispatch(tasks);
       },
       "2800 b017 02000000 02000000 15000000 16000000 17000000 00000000 18000000 00000000 00000000", P,
       M::BountyTaskDispatch},
      {"BountyTaskDispatch short list",
       [] {
         // One hero is padded to three places, so the task still takes 16 bytes and the next task
         // would start at a fixed offset.
         const std::vector<Dispatch> tasks{{1, {21}}};
         ServerRequest::BountyTaskDispatch(tasks);
       },
       "1800 b017 01000000 01000000 15000000 00000000 00000000", P, M::BountyTaskDispatch},
      {"BountyTaskReceived all", [] { ServerRequest::BountyTaskReceived(-1); }, "0800 b117 ffffffff", P,
       M::BountyTaskReceived},
  });
}

// Arena requests are mostly bare headers. The merchant ones add a shop type and one more field,
// whose width depends on the kind of shop.
TEST_F(ProgressRequests, ArenaAndMerchants) {
  constexpr Blocks A = Blocks::Animated;
  using M = PlayerMessage;
  // Of the two flags of a merchant refresh, the first goes out in two bytes and the second decides
  // the blocker: false and true send 0000 and still block. A normal trade names its goods in two
  // bytes, while a simple trade needs four, with 1201 as b1040000.
  Run({
      {"ArenaSync", [] { ServerRequest::ArenaSync(); }, "0400 6e00"},
      {"ArenaLoad", [] { ServerRequest::ArenaLoad(); }, "0400 6f00"},
      {"ArenaParticipate", [] { ServerRequest::ArenaParticipate(); }, "0400 7000"},
      {"ArenaRivalRefresh", [] { ServerRequest::ArenaRivalRefresh(2, false); }, "0600 7100 0200"},
      {"ArenaRivalRefresh blocking", [] { ServerRequest::ArenaRivalRefresh(2, true); }, "0600 7100 0200", A,
       M::ArenaRivalRefresh},
      {"ArenaParticipantReplicate", [] { ServerRequest::ArenaParticipantReplicate(); }, "0400 7200"},
      {"ArenaTopPlayerReplicate", [] { ServerRequest::ArenaTopPlayerReplicate(); }, "0400 7600"},
      {"ArenaDefenseLoad", [] { ServerRequest::ArenaDefenseLoad(); }, "0400 7700"},
      {"ArenaStaminaPurchase", [] { ServerRequest::ArenaStaminaPurchase(); }, "0400 7800", A, M::ArenaStaminaPurchase},
      {"ArenaTierRewardClaim", [] { ServerRequest::ArenaTierRewardClaim(3); }, "0600 7900 0300", A,
       M::ArenaTierRewardClaim},
      {"ArenaLeaderboardReplicate", [] { ServerRequest::ArenaLeaderboardReplicate(); }, "0400 7a00"},
      {"ArenaDefenseTeamBriefReplicate", [] { ServerRequest::ArenaDefenseTeamBriefReplicate(0x01020304); },
       "0800 7b00 04030201"},
      {"BattleFriendly", [] { ServerRequest::BattleFriendly(1, 77); }, "0a00 b400 0100 4d000000", A, M::BattleFriendly},
      {"MerchantRefresh automatic", [] { ServerRequest::MerchantRefresh(MerchantType::Legion, false, false); },
       "0800 8700 0300 0000"},
      {"MerchantRefresh restock", [] { ServerRequest::MerchantRefresh(MerchantType::BlackMarket, true, true); },
       "0800 8700 0000 0100", A, M::MerchantRefresh},
      {"MerchantSimpleRefresh",
       [] { ServerRequest::MerchantSimpleRefresh(MerchantSimpleType::SummonShop, false, true); }, "0800 bd04 0000 0000",
       A, M::MerchantSimpleRefresh},
      {"MerchantTrade", [] { ServerRequest::MerchantTrade(MerchantType::Arena, 5); }, "0800 8800 0100 0500", A,
       M::MerchantTrade},
      {"MerchantTradeSimple", [] { ServerRequest::MerchantTradeSimple(MerchantSimpleType::SummonShop, 1201); },
       "0a00 8900 0000 b1040000", A, M::MerchantTradeSimple},
  });
}

// Requests that must not go out: nothing is sent, no blocker waits for a reply that
// would never come, and the log says why without repeating the typed text.
TEST_F(ProgressRequests, RefusedRequestsSendNothingAndOpenNoBlocker) {
  WishListTeamInstance clean1, clean2;
  // The null shows that a missing list is passed over like a clean one.
  const std::array<WishListTeamInstance*, 3> cleanLists{&clean1, nullptr, &clean2};
  DataStructure::TeamInstance longName;
  longName.mID = 1;
  // Seventeen characters, one above the limit. The word also serves as a marker that must not turn
  // up in the log.
  longName.mName = "Seventeen-letters";
  struct Refusal {
    const char* name;
    std::function<void()> send;
    // A part of the expected log line is enough. Empty means that the case makes no claim about
    // the log, as with wish lists that have nothing to send.
    std::string logged;
  };
  const std::vector<Refusal> refusals = {
      {"nickname of 17 letters", [] { ServerRequest::NicknameUpdate("Seventeen-letters"); },
       "Request NicknameUpdate not sent: its nickname is 17 UTF-16 units long, at most 16"},
      {"nickname of 17 ideographs", [] { ServerRequest::NicknameUpdate(Ideographs(17)); },
       "its nickname is 17 UTF-16 units long"},
      // Fifteen letters and one character outside the basic plane: 17 units.
      {"nickname with a surrogate pair", [] { ServerRequest::NicknameUpdate("fifteen-letters\xf0\x9f\x98\x80"); },
       "its nickname is 17 UTF-16 units long"},
      {"team name of 17 letters", [&] { ServerRequest::TeamUpdateName(longName); },
       "Request TeamUpdateName not sent: its team name is 17 UTF-16 units long, at most 16"},
      {"talent kind not in the table", [] { ServerRequest::TalentInvest(999); },
       "Request TalentInvest not sent: the talent table has no kind 999"},
      {"bounty task with four heroes",
       [] {
         // The first task is valid and the second has four heroes. The request must be refused as
         // a whole, without sending the first task or cutting the second to three, and the log
         // counts tasks from 0.
         const std::vector<ServerRequest::BountyDispatch> tasks{{0, {21, 22, 23}}, {1, {24, 25, 26, 27}}};
         ServerRequest::BountyTaskDispatch(tasks);
       },
       "task 1 names 4 heroes, at most 3"},
      {"wish lists none dirty", [&] { ServerRequest::WishListUpdate(cleanLists); }, ""},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // A new capture for each case, so a line logged by one refusal cannot satisfy the check of the
    // next.
    LogCapture log;
    r.send();
    EXPECT_TRUE(NothingSent());
    // A blocker opened before the refusal would wait for a reply to a message that was never sent.
    EXPECT_TRUE(BlockedUntil().empty());
    if (!r.logged.empty()) {
      EXPECT_TRUE(log.Contains(r.logged));
    }
    // The two fragments come from the typed names, so they would appear if a refusal quoted its
    // text. The expected messages give the length and not the name.
    EXPECT_FALSE(log.Contains("Seventeen") || log.Contains("fifteen"));
  }
  // The refusals left the connection usable: the next request goes out as usual.
  ServerRequest::ArenaSync();
  // Also shows that no part of a refused frame stayed behind, as it would stand before these four
  // bytes.
  EXPECT_EQ(NextFrameHex(), "04006e00");
}

// Skill 0 is sent and not refused: the frame carries 0, the hero 11 and the replaced skill 52 in
// this order, 16 bytes in all.
TEST_F(ProgressRequests, SkillLearnLogsTheSkillAndTheOneItReplaces) {
  // Has to exist before the request is made, as the line is logged during the call.
  LogCapture log;
  ServerRequest::SkillLearn(0, 11, 52);
  EXPECT_EQ(NextFrameHex(), "10004500000000000b00000034000000");
  EXPECT_TRUE(log.Contains("skill learn 0  replace 52"));
}

// The server's side of a blocking request: the blocker stays through unrelated replies
// and closes once the world connection has handled the request's own reply. A request
// sent without its blocker flag leaves nothing open even though its reply arrives.
TEST_F(ProgressRequests, BlockerClosesWhenTheServerRepliesWithItsIdentifier) {
  struct OpenBlocker {
    PlayerMessage until;
    // Blockers start open and are marked closed instead of being removed, so their indexes in the
    // list stay valid.
    bool open = true;
  };
  std::vector<OpenBlocker> open;
  // Each blocker adds a listener of its own, and their numbers are kept so that all can be removed
  // at the end.
  std::vector<int> listeners;
  ServerRequest::SetInputBlocker([&](PlayerMessage until, bool, float) {
    // The listener keeps an index and not a reference to the element, because a later push_back
    // may move the elements of the vector.
    const std::size_t index = open.size();
    open.push_back({until});
    listeners.push_back(mWorld.OnAnyMessage.Add([&open, index](PlayerMessage handled) {
      // Touches its own entry alone, so two open blockers can close independently and in either
      // order.
      if (handled == open[index].until) open[index].open = false;
    }));
  });

  ServerRequest::MailLoad(40, true);
  // Made without its blocker between two requests that have one, so its reply can show that an
  // answer without a blocker disturbs neither of the others.
  ServerRequest::ArenaRivalRefresh(1, false);
  ServerRequest::MerchantTrade(MerchantType::Guild, 2);
  // The frames arrive in the order of the calls: 124 is the mail load, 113 the rival refresh and
  // 136 the merchant trade.
  EXPECT_EQ(mClient->Receive().id, 124);
  EXPECT_EQ(mClient->Receive().id, 113);
  EXPECT_EQ(mClient->Receive().id, 136);
  // Three requests but two blockers. The check is fatal because the lines below index both
  // entries.
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].until, PlayerMessage::MailLoad);
  EXPECT_EQ(open[1].until, PlayerMessage::MerchantTrade);

  // The rival refresh reply and a mail read reply close neither.
  mClient->Send({TestFrame(113).I16(1), TestFrame(127).I32(9)});
  int seen = 0;
  // Added before the connection is pumped, so it counts both replies that are already on their
  // way.
  const int counter = mWorld.OnAnyMessage.Add([&](PlayerMessage) { ++seen; });
  // Waiting for the count proves that both unrelated replies were handled, so a blocker still open
  // afterwards is a result and not a matter of timing.
  ASSERT_TRUE(PumpUntil([&] { return seen == 2; }, [&] { mWorld.Update(0.0f); }));
  EXPECT_TRUE(open[0].open);
  EXPECT_TRUE(open[1].open);

  // Each closes on its own identifier, in whichever order the replies come.
  mClient->Send(TestFrame(136).I16(0));
  // The count goes on from the earlier replies: 2 before, so 3 means that the trade reply was
  // handled.
  ASSERT_TRUE(PumpUntil([&] { return seen == 3; }, [&] { mWorld.Update(0.0f); }));
  // The mail blocker was opened first and is still open, which rules out closing by age.
  EXPECT_TRUE(open[0].open);
  EXPECT_FALSE(open[1].open);
  mClient->Send(TestFrame(124).I16(0));
  ASSERT_TRUE(PumpUntil([&] { return seen == 4; }, [&] { mWorld.Update(0.0f); }));
  EXPECT_FALSE(open[0].open);

  // The counter and the blockers' listeners refer to locals, while the connection belongs to the
  // fixture, so all are detached before the test returns.
  mWorld.OnAnyMessage.Remove(counter);
  for (int id : listeners) mWorld.OnAnyMessage.Remove(id);
}

}  // namespace
