// The team strategy cache: the option words in both directions, the request of one
// team place, the load message grouped by section, what ApplyOption marks and Sync
// sends, the place and option limits of the VIP level, the two alternative unlock
// requirements, and a short load that closes the connection.

#include "state/LocalTeamStrategy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LocalPlayerTestAccess.h"
#include "model/AccountInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "state/ServerRequestTeamStrategy.h"
#include "support/RequestFixture.h"
#include "tables/TeamStrategyOptionUnlockTable.h"

namespace {

constexpr uint16_t kStrategyLoad = 2280;
// The client sends this one. UpdateHex builds it only to compare with what went out, while the
// other two are delivered to the caches.
constexpr uint16_t kStrategyUpdate = 2281;
constexpr uint16_t kVipLevelUpdate = 3301;

using Option = LocalTeamStrategy::StrategyOption;
using Target = TargetPolicyOption;
using Ultra = UltraPolicyOption;
using Support = SupportPolicyOption;

// A place has three target options but one ultra and one support option, so only index 0 is set
// for the last two.
Option MakeOption(std::array<Target, 3> target, Ultra ultra, Support support, bool inUse) {
  Option option;
  option.mTargetOptions = target;
  option.mUltraOptions[0] = ultra;
  option.mSupportOptions[0] = support;
  option.mInUse = inUse;
  return option;
}

// The words of one team as the load carries them, by place.
struct TeamStrategyWireTeam {
  // Whatever a test leaves out is zero, which reads as Default options and a place not in use. The
  // array index is the place.
  int32_t team = 0;
  std::array<int64_t, 4> target{};
  std::array<int64_t, 4> ultra{};
  std::array<int64_t, 4> support{};
  std::array<int16_t, 4> inUse{};
};

// Grouped by section: four target words, four ultra words, four support words, four
// in-use values.
void TeamStrategyAddTeam(TestFrame& frame, const TeamStrategyWireTeam& t) {
  // A record takes 108 bytes: 4 for the team, 12 words of 8 bytes, and four in-use values of 2
  // bytes.
  frame.I32(t.team);
  for (int64_t w : t.target) frame.I64(w);
  for (int64_t w : t.ultra) frame.I64(w);
  for (int64_t w : t.support) frame.I64(w);
  for (int16_t v : t.inUse) frame.I16(v);
}

// The count always matches the records here, so the test of a short load builds its frame by hand.
TestFrame StrategyLoad(const std::vector<TeamStrategyWireTeam>& teams) {
  TestFrame frame(kStrategyLoad);
  frame.I16(static_cast<int16_t>(teams.size()));
  for (const TeamStrategyWireTeam& t : teams) TeamStrategyAddTeam(frame, t);
  return frame;
}

class LocalTeamStrategyTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    // An option without a row counts as unlocked, so a leftover row from another test could lock
    // one.
    TeamStrategyOptionUnlockTable::Clear();
    // Adding a component wakes it at once, so the caches can take messages without the engine
    // stepping first.
    GameObject* host = GameObject::Create("Caches");
    (void)host->AddComponent<LocalPlayer>();
    (void)host->AddComponent<LocalVip>();
    (void)host->AddComponent<LocalTeamStrategy>();
  }
  // The caches and the table are static and outlive the host object, so each is emptied by hand
  // before the base fixture shuts down.
  void TearDown() override {
    LocalTeamStrategy::Clear();
    LocalVip::Clear();
    LocalPlayer::Clear();
    TeamStrategyOptionUnlockTable::Clear();
    RequestFixture::TearDown();
  }

  // Hands the bytes straight to the world, past the socket, so the caches are up to date when this
  // returns.
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  void SetVipLevel(int32_t level) { Deliver(TestFrame(kVipLevelUpdate).I32(level).I32(0)); }

  // The request of one place as the server reads it.
  static std::string UpdateHex(int32_t team, int16_t pos, const Option& o) {
    // The words come from the option's own Encode functions, so this comparison checks team, place
    // and order. The byte values themselves are pinned by the literal hex in the request test.
    return Hex(TestFrame(kStrategyUpdate)
                   .I32(team)
                   .I16(pos)
                   .I64(o.EncodeTargt())
                   .I64(o.EncodeUltra())
                   .I64(o.EncodeSupport())
                   .I16(o.mInUse ? 1 : 0)
                   .bytes());
  }

  // As a member it exists before SetUp creates the host object and is destroyed only after
  // TearDown has run.
  Engine mEngine;
};

TEST(StrategyOptionWords, DecodeTakesByteIAsOptionIAndUndefinedValuesAsDefault) {
  const struct {
    // Byte 0 is the lowest. 0x070501 gives 1, 5, 7, so Boss, Knight, Sage; in 0x000807 the 8 is
    // undefined and turns into Default. The third row has a 5 in byte 3, past the three targets,
    // and the last row fills only bytes 6 and 7.
    int64_t target, ultra, support;
    std::array<Target, 3> targets;
    Ultra ultraOption;
    Support supportOption;
  } cases[] = {
      {0x070501, 3, 3, {Target::Boss, Target::Knight, Target::Sage}, Ultra::SelfHighHP, Support::Sage},
      {0x000807, 4, 4, {Target::Sage, Target::Default, Target::Default}, Ultra::Default, Support::Default},
      {0x05'000000 | 0x0403,
       0x0102,
       0x0201,
       {Target::Strongest, Target::Weakest, Target::Default},
       Ultra::AllyLowHP,
       Support::Knight},  // bytes past a section's options are ignored
      {-1, -1, -1, {Target::Default, Target::Default, Target::Default}, Ultra::Default, Support::Default},  // 0xff
      {0x0106'000000'000000,
       0,
       0,
       {Target::Default, Target::Default, Target::Default},
       Ultra::Default,
       Support::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.target << " " << c.ultra << " " << c.support);
    const Option option = Option::Decode(c.target, c.ultra, c.support);
    EXPECT_EQ(option.mTargetOptions, c.targets);
    EXPECT_EQ(option.mUltraOptions[0], c.ultraOption);
    EXPECT_EQ(option.mSupportOptions[0], c.supportOption);
    // The in-use flag is not part of the three words, so Decode leaves it false and the caller
    // sets it.
    EXPECT_FALSE(option.mInUse);
  }
}

TEST(StrategyOptionWords, EncodePutsOptionIInByteIAndDecodesBack) {
  const Option option =
      MakeOption({Target::Strongest, Target::Default, Target::Weakest}, Ultra::TargetHighHP, Support::Rogue, true);
  // Strongest is 3 in byte 0, Default is 0 in byte 1 and Weakest is 4 in byte 2, which makes
  // 0x040003.
  EXPECT_EQ(option.EncodeTargt(), 3 + 4 * 65536);
  EXPECT_EQ(option.EncodeUltra(), 1);
  EXPECT_EQ(option.EncodeSupport(), 2);
  Option back = Option::Decode(option.EncodeTargt(), option.EncodeUltra(), option.EncodeSupport());
  // HasSameValue compares the in-use flag as well, so it has to be restored before the round trip
  // can match.
  back.mInUse = true;
  EXPECT_TRUE(back.HasSameValue(&option));
  // An option never set encodes to 0, the same word that decodes to all Default.
  EXPECT_EQ(Option().EncodeTargt(), 0);
}

TEST_F(LocalTeamStrategyTest, TheRequestOfOnePlaceCarriesItsThreeWordsAndInUseWithoutBlocker) {
  const Option option =
      MakeOption({Target::Boss, Target::Sage, Target::Default}, Ultra::AllyLowHP, Support::Default, true);
  ServerRequest::PlayerUpdateTeamMemberStrategy(7, 2, option);
  // The 36 bytes are the 4-byte header, 4 for the team, 2 for the place, three 8-byte words and 2
  // for the in-use flag, all little-endian.
  EXPECT_EQ(NextFrameHex(),
            "2400e908"  // 36 bytes, 2281
            "07000000"
            "0200"              // team 7, place 2
            "0107000000000000"  // Boss, Sage, Default
            "0200000000000000"  // AllyLowHP
            "0000000000000000"  // Default
            "0100");            // in use
  EXPECT_TRUE(BlockedUntil().empty());

  // A negative team goes out unchanged in two's complement, -3 as fdffffff. The 48 zeros are the
  // three empty words.
  ServerRequest::PlayerUpdateTeamMemberStrategy(-3, 0, Option());
  EXPECT_EQ(NextFrameHex(),
            "2400e908"
            "fdffffff"
            "0000" +
                std::string(48, '0') + "0000");
}

TEST_F(LocalTeamStrategyTest, WakeEmptiesTheSettingsAndSubscribesTheLoad) {
  // Asking for a setting creates it, which gives the waking cache something to empty.
  LocalTeamStrategy::GetSetting(1);
  (void)GameObject::Create("Caches")->AddComponent<LocalTeamStrategy>();
  EXPECT_TRUE(LocalTeamStrategy::teamSettings().empty());
  EXPECT_TRUE(mWorld.HasHandler(PlayerMessage::PlayerTeamStrategyLoad));
}

// Each place takes its own word of each section, so a reader that walked the record
// by place would mix them up.
TEST_F(LocalTeamStrategyTest, LoadBuildsOneSettingPerRecordFromTheWordsGroupedBySection) {
  // The words differ by place, so a mix-up shows. Read place by place, the first team would begin
  // 1, 2, 3 and place 0 would get ultra 2; read by section it gets target 1, ultra 0 and support
  // 3.
  Deliver(StrategyLoad({
      {3, {1, 2, 3, 4}, {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 2, -1}},
      {5, {0x0706, 0, 0, 0}, {}, {}, {}},
  }));
  ASSERT_EQ(LocalTeamStrategy::teamSettings().size(), 2u);
  const auto setting = LocalTeamStrategy::GetSetting(3);
  const Target targets[] = {Target::Boss, Target::Minion, Target::Strongest, Target::Weakest};
  const Ultra ultras[] = {Ultra::Default, Ultra::TargetHighHP, Ultra::AllyLowHP, Ultra::SelfHighHP};
  const Support supports[] = {Support::Sage, Support::Rogue, Support::Knight, Support::Default};
  // Only a value above zero means in use: the 2 of place 2 reads true and the -1 of place 3 reads
  // false.
  const bool inUse[] = {true, false, true, false};
  for (int pos = 0; pos < 4; ++pos) {
    SCOPED_TRACE(pos);
    const Option option = setting->GetOptionValue(pos);
    EXPECT_EQ(option.mTargetOptions[0], targets[pos]);
    EXPECT_EQ(option.mUltraOptions[0], ultras[pos]);
    EXPECT_EQ(option.mSupportOptions[0], supports[pos]);
    EXPECT_EQ(setting->PositionInUse(pos), inUse[pos]);
    // Values that come from a load are already known to the server, so they must not be marked for
    // sending.
    EXPECT_FALSE(setting->IsDirty(pos));
  }
  const Option five = LocalTeamStrategy::GetSetting(5)->GetOptionValue(0);
  // 0x0706 has 6 in byte 0 and 7 in byte 1, so Rogue comes first and Sage second.
  EXPECT_EQ(five.mTargetOptions[0], Target::Rogue);
  EXPECT_EQ(five.mTargetOptions[1], Target::Sage);
}

TEST_F(LocalTeamStrategyTest, GetSettingKeepsOneObjectPerTeamAndALoadRefillsIt) {
  // GetSetting creates a default setting for a team it does not hold, so callers need no null
  // check, and it returns that same object from then on.
  const auto empty = LocalTeamStrategy::GetSetting(4);
  EXPECT_EQ(empty->team(), 4);
  EXPECT_EQ(LocalTeamStrategy::GetSetting(4), empty);
  EXPECT_TRUE(empty->GetOptionValue(0).IsDefaultSettng());

  // A screen asked before the saved strategies arrived: the object it holds shows them.
  Deliver(StrategyLoad({{4, {7, 0, 0, 0}, {}, {}, {1, 0, 0, 0}}}));
  // The load writes into the object handed out earlier. A second object for team 4 would leave the
  // screen holding one that no longer changes.
  EXPECT_EQ(LocalTeamStrategy::teamSettings().size(), 1u);
  EXPECT_EQ(LocalTeamStrategy::GetSetting(4), empty);
  EXPECT_EQ(empty->GetOptionValue(0).mTargetOptions[0], Target::Sage);
  EXPECT_TRUE(empty->PositionInUse(0));
}

TEST_F(LocalTeamStrategyTest, PlacesOutsideTheTeamReadDefaultAndAreIgnored) {
  // All four places are in use and set to Boss, so an index clamped to place 0 or 3 would show up
  // as a value that is not default.
  Deliver(StrategyLoad({{1, {1, 1, 1, 1}, {}, {}, {1, 1, 1, 1}}}));
  const auto setting = LocalTeamStrategy::GetSetting(1);
  const Option defaults;
  for (int pos : {-1, 4, 1000}) {
    SCOPED_TRACE(pos);
    EXPECT_TRUE(setting->GetOptionValue(pos).HasSameValue(&defaults));
    EXPECT_FALSE(setting->PositionInUse(pos));
    setting->ApplyOption(pos, MakeOption({Target::Sage}, Ultra::Default, Support::Default, false));
  }
  // The Sage option differs from what every place holds, so had any of the three calls landed on a
  // real place, Sync would send it.
  setting->Sync();
  EXPECT_TRUE(NothingSent());
}

// The screen's save: ApplyOption on every place with its copies, then Sync.
TEST_F(LocalTeamStrategyTest, SyncSendsOnlyTheChangedPlacesInPlaceOrderOnce) {
  Deliver(StrategyLoad({{2, {1, 2, 3, 4}, {}, {}, {1, 1, 0, 0}}}));
  const auto setting = LocalTeamStrategy::GetSetting(2);
  std::array<Option, 4> copies;
  for (int pos = 0; pos < 4; ++pos) copies[pos] = setting->GetOptionValue(pos);
  EXPECT_TRUE(setting->IsSameAs(copies));

  // ApplyOption marks a place only when the value differs, so the screen can save all four without
  // checking which were edited.
  for (int pos = 0; pos < 4; ++pos) setting->ApplyOption(pos, copies[pos]);  // nothing changed
  setting->Sync();
  EXPECT_TRUE(NothingSent());

  copies[3].mTargetOptions[0] = Target::Knight;
  copies[0].mInUse = false;  // the in-use flag alone is a change
  EXPECT_FALSE(setting->IsSameAs(copies));
  EXPECT_EQ(setting->GetOptionValue(3).mTargetOptions[0], Target::Weakest);  // copies are copies

  // Applied from last to first on purpose: the requests below still go out as place 0, then place
  // 3, so the order comes from Sync and not from the calls.
  for (int pos = 3; pos >= 0; --pos) setting->ApplyOption(pos, copies[pos]);
  EXPECT_TRUE(setting->IsSameAs(copies));
  EXPECT_TRUE(setting->IsDirty(0));
  EXPECT_FALSE(setting->IsDirty(1));
  setting->Sync();
  EXPECT_EQ(NextFrameHex(), UpdateHex(2, 0, copies[0]));
  EXPECT_EQ(NextFrameHex(), UpdateHex(2, 3, copies[3]));
  EXPECT_TRUE(BlockedUntil().empty());
  // Sync clears the marks as it sends, so a second call has nothing left to send.
  setting->Sync();
  EXPECT_TRUE(NothingSent());
  EXPECT_FALSE(setting->IsDirty(3));
}

TEST_F(LocalTeamStrategyTest, IsSameAsWantsExactlyFourOptions) {
  const auto setting = LocalTeamStrategy::GetSetting(1);
  const std::vector<Option> four(4), three(3), five(5);
  // A new setting holds four Default options, equal to four new Option objects. The shorter and
  // longer lists hold equal options too, so only their length makes them differ.
  EXPECT_TRUE(setting->IsSameAs(four));
  EXPECT_FALSE(setting->IsSameAs(three));
  EXPECT_FALSE(setting->IsSameAs(five));
  // An empty list must not count as equal just because it has no option that differs.
  EXPECT_FALSE(setting->IsSameAs({}));
}

TEST_F(LocalTeamStrategyTest, PlaceAndOptionLimitsFollowTheVipLevel) {
  // A level counts once it is reached. VIP 5 brings the second policy, and 9, 11 and 13 each add a
  // place to the first one: VIP 12 has passed two of them, so 1 + 2 = 3. Level -1 gets the same
  // limits as 0.
  const struct {
    int32_t vip;
    int32_t positions;
    int32_t policies;
  } cases[] = {{0, 1, 1},  {4, 1, 1},  {5, 1, 2},  {8, 1, 2},  {9, 2, 2}, {10, 2, 2},
               {11, 3, 2}, {12, 3, 2}, {13, 4, 2}, {30, 4, 2}, {-1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vip);
    SetVipLevel(c.vip);
    EXPECT_EQ(LocalTeamStrategy::positionLimit(), c.positions);
    // The same limit for a level passed in, independent of the account's current one.
    EXPECT_EQ(LocalTeamStrategy::GetPositionLimit(c.vip), c.positions);
    EXPECT_EQ(LocalTeamStrategy::policyLimit(), c.policies);
  }
  EXPECT_EQ(LocalTeamStrategy::GetExtraPositionVipLevels(), (std::array<int32_t, 3>{9, 11, 13}));
}

// Rows: target Boss needs VIP 6 or chapter 20; ultra AllyLowHP (1002) VIP 3; support
// Sage (2003) chapter 5; target Minion (2) has a row without requirement.
TEST_F(LocalTeamStrategyTest, EitherRequirementUnlocksAnOption) {
  // Each row is option id, VIP level, chapter. Ids are the option value plus 0 for targets, 1000
  // for ultras and 2000 for supports. A 0 beside a real requirement does not unlock: ultra 1002
  // stays closed at VIP 0 and chapter 20. Only when both are 0 is the option open.
  TeamStrategyOptionUnlockTable().Load("1 6 20\n1002 3 0\n2003 0 5\n2 0 0", false);
  const struct {
    int32_t vip;
    int32_t chapter;
    bool boss, allyLowHP, sage;
  } cases[] = {
      {6, 1, true, true, false},   {0, 20, true, false, true}, {5, 19, false, true, true},
      {0, 0, false, false, false}, {3, 4, false, true, false},
  };
  // Reaching a requirement exactly is enough: VIP 6 or chapter 20 opens Boss, while VIP 5 with
  // chapter 19 misses both. That same case still opens AllyLowHP, as 5 is at least 3, and Sage, as
  // 19 is at least 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "VIP " << c.vip << ", chapter " << c.chapter);
    SetVipLevel(c.vip);
    LocalPlayerTestAccess::account().mCurrentChapter = c.chapter;
    EXPECT_EQ(LocalTeamStrategy::Unlocked(Target::Boss), c.boss);
    EXPECT_EQ(LocalTeamStrategy::Unlocked(Ultra::AllyLowHP), c.allyLowHP);
    EXPECT_EQ(LocalTeamStrategy::Unlocked(Support::Sage), c.sage);
    // Same option values in other sections, and options without a row, stay open.
    EXPECT_TRUE(LocalTeamStrategy::Unlocked(Target::Minion));
    // Knight here is id 2001 and TargetHighHP is 1001, so neither is caught by the Boss row with
    // id 1.
    EXPECT_TRUE(LocalTeamStrategy::Unlocked(Support::Knight));
    EXPECT_TRUE(LocalTeamStrategy::Unlocked(Ultra::TargetHighHP));
    EXPECT_TRUE(LocalTeamStrategy::Unlocked(Target::Sage));
  }
}

// A load promising more records than it carries: the connection closes, nothing of the
// message is stored and the settings held before stay.
TEST_F(LocalTeamStrategyTest, AShortLoadClosesTheConnectionAndStoresNothing) {
  Deliver(StrategyLoad({{1, {5, 0, 0, 0}, {}, {}, {1, 0, 0, 0}}}));
  TestFrame frame(kStrategyLoad);
  frame.I16(2);
  // This record is complete and names the team already held, so a handler that stored records
  // while reading would overwrite Knight with Boss before noticing the cut.
  TeamStrategyAddTeam(frame, {1, {1, 1, 1, 1}, {}, {}, {0, 0, 0, 0}});
  frame.I32(8).I64(1);  // the second record, cut short
  // Sent through the socket and not through Deliver, because the test is about the connection
  // being closed.
  mClient->Send(frame);
  // An ASSERT, since the checks below say something only once the message has been handled and
  // refused.
  ASSERT_TRUE(PumpUntil([this] { return !mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
  // One setting means that team 8 from the cut record was not created.
  ASSERT_EQ(LocalTeamStrategy::teamSettings().size(), 1u);
  const Option kept = LocalTeamStrategy::GetSetting(1)->GetOptionValue(0);
  EXPECT_EQ(kept.mTargetOptions[0], Target::Knight);
  EXPECT_TRUE(kept.mInUse);
}

}  // namespace
