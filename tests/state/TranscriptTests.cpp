// The transcript runner: the login transcript against its goldens, the field lists of
// the wire records against the records' own Read, and the lines the format refuses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/BattleRecord.h"
#include "model/GearInstance.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "model/VipPrivilege.h"
#include "model/WishListTeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "support/Golden.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "support/TranscriptRunner.h"
#include "support/WireRecords.h"

namespace {

const std::string kTranscripts = GAME_SOURCE_DIR "/tests/state/transcripts/";

using golden::ExpectGolden;
using golden::ReadFile;

TEST(TranscriptTest, LoginMatchesItsGoldens) {
  const std::string transcript = ReadFile(kTranscripts + "login.txt");
  ASSERT_FALSE(transcript.empty());
  TranscriptRunner runner;
  const TranscriptResult result = runner.Run(transcript);
  ExpectGolden(kTranscripts + "login.dump.golden", result.dump);
  ExpectGolden(kTranscripts + "login.events.golden", result.events);
  ExpectGolden(kTranscripts + "login.sent.golden", result.sent);
}

// Bus events land under the line whose message raised them, in order; a message cut
// short closes the connection after what its handler raised before the cut, and the
// events say so.
TEST(TranscriptTest, RecordsEventsInOrderAndAConnectionClosedByAShortMessage) {
  TranscriptRunner runner;
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PlayerKick, [](NetReader& reader) {
    Events::Invoke(EventEnum::Login);
    Events::Invoke(EventEnum::RoleLevelUp, reader.ReadI32());
  });
  const TranscriptResult result = runner.Run(
      "login player=1 server=1\n"
      "raw PlayerKick 1f000000\n"
      "raw PlayerKick 1f00\n");
  EXPECT_EQ(result.events,
            "line 2: raw PlayerKick 1f000000\n  Login\n  RoleLevelUp\n"
            "line 3: raw PlayerKick 1f00\n  Login\n  ~ the connection closed\n");
  EXPECT_EQ(result.sent, "");
}

// Every field filled with a distinct value, written from the field list, read back by
// the record's own Read: the same record, and every byte consumed. A list with a field
// missing, out of order or at the wrong width fails here.
template <class R>
void ExpectRoundTrip(R filled) {
  NetPacket packet = NetPacket::Create(PlayerMessage::Nothing);
  wire_reflect::Put(packet, filled);
  ASSERT_TRUE(packet.UpdateHeader());
  NetReader reader(packet.Base().subspan(4));
  R read{};
  read.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(ShowWire(read), ShowWire(filled));
}

template <class R>
R Filled() {
  R record{};
  int seed = 0;
  wire_reflect::Fill(record, seed);
  return record;
}

TEST(TranscriptTest, FieldListsAgreeWithTheRecordsRead) {
  auto account = Filled<DataStructure::AccountInfo>();
  for (std::size_t i = DataStructure::AccountInfo::kStoredTalentBooks; i < account.mTalentBookMap.size(); ++i)
    account.mTalentBookMap[i] = 0;  // read and dropped by the record
  ExpectRoundTrip(account);
  ExpectRoundTrip(Filled<DataStructure::TeamInstance>());
  ExpectRoundTrip(Filled<DataStructure::WishListTeamInstance>());
  ExpectRoundTrip(Filled<DataStructure::VipPrivilege>());
  ExpectRoundTrip(Filled<DataStructure::BattleRecord>());
  ExpectRoundTrip(Filled<DataStructure::PawnInstance>());
  ExpectRoundTrip(Filled<DataStructure::GearInstance>());
  ExpectRoundTrip(Filled<DataStructure::PawnLoadoutInstance>());
  ExpectRoundTrip(Filled<DataStructure::ShardInstance>());
  ExpectRoundTrip(Filled<DataStructure::LootcrateInstance>());
  ExpectRoundTrip(Filled<DataStructure::LootcrateKeyInstance>());
  ExpectRoundTrip(Filled<DataStructure::ChapterRecord>());
  ExpectRoundTrip(Filled<DataStructure::RangingRecord>());
  ExpectRoundTrip(Filled<DataStructure::ArenaDefense>());
  ExpectRoundTrip(Filled<DataStructure::LeaderboardEntry>());
  ExpectRoundTrip(Filled<DataStructure::RealmParticipant>());
  ExpectRoundTrip(Filled<DataStructure::RealmSaveState>());
  ExpectRoundTrip(Filled<DataStructure::RealmPawn>());
  ExpectRoundTrip(Filled<DataStructure::RealmMerchantInstance>());
  ExpectRoundTrip(Filled<DataStructure::MazeSaveData>());
  ExpectRoundTrip(Filled<DataStructure::MazePawnState>());
  ExpectRoundTrip(Filled<DataStructure::MazeGroupData>());
  ExpectRoundTrip(Filled<DataStructure::XarenaDefense>());
  ExpectRoundTrip(Filled<DataStructure::GuildInfo>());
  ExpectRoundTrip(Filled<DataStructure::GuildMember>());
  ExpectRoundTrip(Filled<DataStructure::GuildApplicant>());
  ExpectRoundTrip(Filled<DataStructure::GuildEvent>());
  ExpectRoundTrip(Filled<DataStructure::FriendAdditionInstance>());
  ExpectRoundTrip(Filled<DataStructure::FriendReceptorInstance>());
  ExpectRoundTrip(Filled<DataStructure::FriendSimpleInstance>());
  ExpectRoundTrip(Filled<DataStructure::TalentInstance>());
  ExpectRoundTrip(Filled<DataStructure::ResonatingCrystalSlot>());
  ExpectRoundTrip(Filled<DataStructure::PawnAidInstance>());
  ExpectRoundTrip(Filled<DataStructure::AchievementInstance>());
  ExpectRoundTrip(Filled<DataStructure::AchievementRewardRecord>());
  ExpectRoundTrip(Filled<DataStructure::QuestInstance>());
  ExpectRoundTrip(Filled<DataStructure::EventEarlyAdopterInstance>());
  ExpectRoundTrip(Filled<DataStructure::EventRoyalSupplyInstance>());
  ExpectRoundTrip(Filled<DataStructure::CompendiumEntry>());
  ExpectRoundTrip(Filled<DataStructure::FetterGroupInstance>());
  ExpectRoundTrip(Filled<DataStructure::PawnHandbookRecordInfo>());
  ExpectRoundTrip(Filled<DataStructure::PlayerApplication>());
  ExpectRoundTrip(Filled<DataStructure::GuildChapterReward>());
  ExpectRoundTrip(Filled<DataStructure::RangingHistory>());
  ExpectRoundTrip(Filled<DataStructure::PopupBundleInstance>());
  ExpectRoundTrip(Filled<DataStructure::RechargeRecord>());
  ExpectRoundTrip(Filled<DataStructure::MonthFundData>());
  ExpectRoundTrip(Filled<DataStructure::FestivalEventInfo>());
  ExpectRoundTrip(Filled<DataStructure::FestivalBundleInfo>());
  ExpectRoundTrip(Filled<DataStructure::SelectableProductData>());
  ExpectRoundTrip(Filled<DataStructure::MerchantInstance>());
  ExpectRoundTrip(Filled<DataStructure::MerchantSimpleInstance>());
  ExpectRoundTrip(Filled<DataStructure::BundlePurchaseRecord>());
  ExpectRoundTrip(Filled<DataStructure::MarketshopInstance>());
  ExpectRoundTrip(Filled<DataStructure::OnlineRewardData>());
  ExpectRoundTrip(Filled<DataStructure::BountyLevelData>());
  ExpectRoundTrip(Filled<DataStructure::BountyTaskData>());
  ExpectRoundTrip(Filled<DataStructure::SummonPityStreakRecord>());
  ExpectRoundTrip(Filled<DataStructure::SummonAppointData>());
}

// The encoder's frame for a line, as hex.
std::string EncodedHex(const std::string& line) {
  const TranscriptStep step = ParseTranscript(line).at(0);
  const TranscriptMessage* message = FindServerMessage(step.word);
  if (!message) return "no message";
  return HexOf(message->encode(step.named));
}

TEST(TranscriptTest, LinesEncodeToTheirFrames) {
  struct Case {
    const char* line;
    const char* hex;
  };
  const Case cases[] = {
      // by name or number; omitted fields stay 0; negative and hexadecimal numbers
      {"NewComerUpdate claimCount=3 lastClaimDay=-2", "0c002800" "03000000" "feffffff"},
      {"40 lastClaimDay=0x10", "0c002800" "00000000" "10000000"},
      // an i16 count, then a fixed 17-unit name padded with NULs
      {"TeamLoad teams=[{mID=1 mName=\"A\u00e9\" mMembers=[7]}]",
       "5200" "5400" "0100" "0100" "4100e900" "000000000000000000000000000000000000000000000000000000000000"
       "07000000000000000000000000000000" "00000000000000000000000000000000" "0000000000000000"},
      {"VipLoad level=1 point=2 privileges=[]", "0e00e40c" "01000000" "02000000" "0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EncodedHex(c.line), c.hex);
  }
}

TEST(TranscriptTest, BadLinesAreRefusedWithTheirLineNumber) {
  const struct {
    const char* transcript;
    const char* error;
  } cases[] = {
      {"# fine\n\nNewComerUpdate lastClaimDay=1 claimCount=2", "line 3: field claimCount is unknown or out of wire order"},
      {"NewComerUpdate claimCount=99999999999", "line 1: claimCount: 99999999999 is out of range"},
      {"TeamLoad teams=[{mID=1 mMembers=[1,2,3,4,5]}]", "line 1: teams: mMembers: the list has 5 values"},
      {"NewComerUpdate claimCount=\"x", "line 1: a text is not closed"},
      {"NoSuchMessage", "line 1: unknown step NoSuchMessage"},
      {"MoneyUpdate", "line 1: MoneyUpdate has no body description"},
      {"TeamLoad teams=[]", "line 1: the client is not connected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transcript);
    TranscriptRunner runner;
    try {
      runner.Run(c.transcript);
      ADD_FAILURE() << "no error";
    } catch (const TranscriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
