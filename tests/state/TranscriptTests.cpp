// The transcript runner: the login transcript against its goldens, the field lists of
// the wire records against the records' own Read, and the lines the format refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "model/AccountBrief.h"
#include "model/AccountInfo.h"
#include "model/BattleRecord.h"
#include "model/ChatMessage.h"
#include "model/ExpeditionInstance.h"
#include "model/ExploreEnemyInfo.h"
#include "model/ExplorePawnState.h"
#include "model/ExploreSaveData.h"
#include "model/ExploreZoneInfo.h"
#include "model/GearInstance.h"
#include "model/GuildChapterHistory.h"
#include "model/LegionBattleStat.h"
#include "model/LegionChapterRecord.h"
#include "model/LegionGear.h"
#include "model/LegionParticipant.h"
#include "model/LegionPawn.h"
#include "model/LegionPawnView.h"
#include "model/LegionSchedule.h"
#include "model/LegionSkill.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/MailInstance.h"
#include "model/OnlineRewardData.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnBrief.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "model/SelectableProductData.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "model/VipPrivilege.h"
#include "model/WishListTeamInstance.h"
#include "model/XenoRecord.h"
#include "net/CustomTimeline.h"
#include "net/CustomTimelines.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerTimeline.h"
#include "net/Timelines.h"
#include "state/GuildInfoCache.h"
#include "state/LocalAchievement.h"
#include "state/LocalArena.h"
#include "state/LocalCampaign.h"
#include "state/LocalChatRoom.h"
#include "state/LocalCompendium.h"
#include "state/LocalEvents.h"
#include "state/LocalExpedition.h"
#include "state/LocalExplore.h"
#include "state/LocalFriendList.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalGuildWar.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalLegion.h"
#include "state/LocalMailbox.h"
#include "state/LocalMarketshop.h"
#include "state/LocalMaze.h"
#include "state/LocalMerchants.h"
#include "state/LocalNotice.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "state/LocalRealm.h"
#include "state/LocalResonatingCrystal.h"
#include "state/LocalShop.h"
#include "state/LocalTalentTree.h"
#include "state/LocalTeamStrategy.h"
#include "state/LocalVip.h"
#include "state/LocalXarena.h"
#include "state/LocalXeno.h"
#include "state/PawnBriefCache.h"
#include "state/RecentChapterRecordsCache.h"
#include "support/Golden.h"
#include "support/SampleTables.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "support/TranscriptRunner.h"
#include "support/WireRecords.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/PeriodicalBundleSubType.h"
#include "tables/Table.h"

namespace {

// Plays scripted server messages through a TranscriptRunner and checks what they leave behind: the
// text of the dump, events and sent frames, or the state of the global caches. Tests on the data
// scripts pass a file through WorldPartOf, which turns a login script into lines the runner takes,
// then read the caches' static getters while the runner is in scope. Other tests check the format
// itself: records written from field lists are read back by their own Read, single lines are
// compared with their frames, and bad lines must raise TranscriptError. The campaign test only
// parses its script and plays nothing.
const std::string kTranscripts = GAME_SOURCE_DIR "/tests/state/transcripts/";

using golden::ExpectGolden;
using golden::ReadFile;

TEST(TranscriptTest, LoginMatchesItsGoldens) {
  const std::string transcript = ReadFile(kTranscripts + "login.txt");
  // An empty text holds no steps, so the test stops here rather than compare the goldens with an
  // empty run.
  ASSERT_FALSE(transcript.empty());
  TranscriptRunner runner;
  const TranscriptResult result = runner.Run(transcript);
  // One run feeds all three goldens, so a changed handler can be traced to the state it left, the
  // events it raised or the frames it sent.
  ExpectGolden(kTranscripts + "login.dump.golden", result.dump);
  ExpectGolden(kTranscripts + "login.events.golden", result.events);
  ExpectGolden(kTranscripts + "login.sent.golden", result.sent);
}

// Bus events land under the line whose message raised them, in order; a message cut
// short closes the connection after what its handler raised before the cut, and the
// events say so.
TEST(TranscriptTest, RecordsEventsInOrderAndAConnectionClosedByAShortMessage) {
  TranscriptRunner runner;
  // The test's own handler for PlayerKick raises Login before it touches the body and RoleLevelUp
  // only after reading four bytes, so the place of the cut can be seen in the events.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PlayerKick, [](NetReader& reader) {
    Events::Invoke(EventEnum::Login);
    // ReadI32 is an argument of Invoke and so runs first; when the read fails, RoleLevelUp is
    // never raised.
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
  // The message id plays no part here: only the body after the header is read back.
  NetPacket packet = NetPacket::Create(PlayerMessage::Nothing);
  wire_reflect::Put(packet, filled);
  ASSERT_TRUE(packet.UpdateHeader());
  // The first four bytes are the header, a 16-bit length and a 16-bit id, which the record's Read
  // does not expect.
  NetReader reader(packet.Base().subspan(4));
  // The record starts value-initialised, so a field that Read passes over keeps its default and
  // differs from the filled one.
  R read{};
  read.Read(reader);
  // Bytes left over mean that the list wrote more than Read took, even where the values read so
  // far agree.
  EXPECT_EQ(reader.Remaining(), 0u);
  // Comparing the printed forms needs no == on the records, and a failure shows both texts.
  EXPECT_EQ(ShowWire(read), ShowWire(filled));
}

// The seed restarts at 0 for each call, so a record's values do not depend on which records were
// filled before it.
template <class R>
R Filled() {
  R record{};
  int seed = 0;
  wire_reflect::Fill(record, seed);
  return record;
}

// A record is covered only if it is named here, so a new field list needs its own line. Records
// that cannot come back exactly as they were filled are adjusted by hand first, as account and
// chat are.
TEST(TranscriptTest, FieldListsAgreeWithTheRecordsRead) {
  auto account = Filled<DataStructure::AccountInfo>();
  // Read does not store these slots, so they come back as 0. Left filled, they would print numbers
  // that the read record lacks, and a correct field list would fail.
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
  ExpectRoundTrip(Filled<DataStructure::ArenaParticipant>());
  ExpectRoundTrip(Filled<DataStructure::ArenaGeneralInfo>());
  ExpectRoundTrip(Filled<DataStructure::ArenaRivalAggregation>());
  ExpectRoundTrip(Filled<DataStructure::XarenaAggregation>());
  ExpectRoundTrip(Filled<DataStructure::LeaderboardEntry>());
  ExpectRoundTrip(Filled<DataStructure::RealmParticipant>());
  ExpectRoundTrip(Filled<DataStructure::RealmSaveState>());
  ExpectRoundTrip(Filled<DataStructure::RealmPawn>());
  ExpectRoundTrip(Filled<DataStructure::RealmMerchantInstance>());
  ExpectRoundTrip(Filled<DataStructure::RealmZoneInstance>());
  ExpectRoundTrip(Filled<DataStructure::RealmEncounterInstance>());
  ExpectRoundTrip(Filled<DataStructure::RealmPortalInstance>());
  ExpectRoundTrip(Filled<DataStructure::RealmArtifactInstance>());
  ExpectRoundTrip(Filled<DataStructure::RealmGear>());
  ExpectRoundTrip(Filled<DataStructure::BattleAttributeGroup>());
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
  ExpectRoundTrip(Filled<DataStructure::ExpeditionInstance>());
  ExpectRoundTrip(Filled<DataStructure::LegionParticipant>());
  ExpectRoundTrip(Filled<DataStructure::LegionSchedule>());
  ExpectRoundTrip(Filled<DataStructure::LegionPawn>());
  ExpectRoundTrip(Filled<DataStructure::LegionGear>());
  ExpectRoundTrip(Filled<DataStructure::LegionSkill>());
  ExpectRoundTrip(Filled<DataStructure::LegionChapterRecord>());
  ExpectRoundTrip(Filled<DataStructure::LegionBattleStat>());
  ExpectRoundTrip(Filled<DataStructure::XenoRecord>());
  ExpectRoundTrip(Filled<DataStructure::ExploreSaveData>());
  ExpectRoundTrip(Filled<DataStructure::ExploreZoneInfo>());
  ExpectRoundTrip(Filled<DataStructure::ExploreEnemyInfo>());
  ExpectRoundTrip(Filled<DataStructure::ExplorePawnState>());
  ExpectRoundTrip(Filled<DataStructure::GuildChapterHistory>());
  ExpectRoundTrip(Filled<DataStructure::AccountBrief>());
  ExpectRoundTrip(Filled<DataStructure::PawnBrief>());
  ExpectRoundTrip(Filled<DataStructure::ArenaDefenseTeamBrief>());
  ExpectRoundTrip(Filled<DataStructure::MailInstance>());
  // Kept in a variable because one field has to change before the round trip; the move then hands
  // the record over without a copy.
  auto chat = Filled<DataStructure::ChatMessage>();
  chat.mExtraType = ChatMessageExtraType::None;  // the extra records are not described
  ExpectRoundTrip(std::move(chat));
  ExpectRoundTrip(Filled<ServerTimeline>());
  ExpectRoundTrip(Filled<CustomTimeline>());
  ExpectRoundTrip(Filled<DataStructure::FetterInstance>());
  ExpectRoundTrip(Filled<DataStructure::PawnBattleInfoAggregation>());
  ExpectRoundTrip(Filled<DataStructure::MonsterAttributeScale>());
  ExpectRoundTrip(Filled<DataStructure::BattlePawnProxyDesc>());
}

// ---- The scripted login against the caches of the entrance ------------------------

// The component types of the entrance scene's "Caches" object, in its order.
std::vector<std::string> EntranceCaches() {
  // With exceptions turned off, a broken scene file yields a discarded value, which is neither
  // object nor array. The walk then adds nothing, and the caller's check for more than 30 types
  // fails.
  const auto scene = nlohmann::json::parse(ReadFile(GAME_SOURCE_DIR "/data/Scenes/Entrance.json"), nullptr, false);
  std::vector<std::string> types;
  // It is a std::function because the lambda calls itself by name. Capturing by reference lets it
  // see walk once it has been assigned, and lets every level append to the same list.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      // A missing name counts as an empty string and does not match. The types keep the order of
      // the components array. A component without a type adds an empty string, which the fill test
      // then reports as a cache without a check.
      if (node.value("name", "") == "Caches" && node.contains("components"))
        for (const auto& component : node["components"]) types.push_back(component.value("type", ""));
      // The search goes on below a match, so an object of the same name deeper down would add its
      // components too.
      for (const auto& [key, child] : node.items()) walk(child);
    } else if (node.is_array()) {
      for (const auto& child : node) walk(child);
    }
  };
  walk(scene);
  return types;
}

// The world server's part of a scripted login (data/transcripts/), as the runner plays
// it: the sample tables, the login of the ticket's account on the accepted server, then
// every server message after `logged-in`.
std::string WorldPartOf(const std::string& scripted) {
  // For example, an "authenticated" line with guid=7 followed by "logged-in server=1" gives
  // "sample-tables", then "login player=7 server=1", then each later line. Of the lines before
  // logged-in only the guid is kept. The tables step comes first, so they are loaded before any
  // message is handled.
  std::string out = "sample-tables\n";
  std::string guid;
  bool world = false;
  std::istringstream lines(scripted);
  for (std::string line; std::getline(lines, line);) {
    // This branch is tested first, so an authenticated line is never copied, not even after the
    // login. It has to come before logged-in in the script, or the login line would name no
    // player.
    if (line.rfind("authenticated ", 0) == 0) {
      const auto at = line.find("guid=");
      // The value starts five characters in, after "guid=", and runs to the next space. When it is
      // the last thing on the line, find returns npos, the length becomes huge and substr stops at
      // the line's end.
      guid = line.substr(at + 5, line.find(' ', at) - at - 5);
    } else if (line.rfind("logged-in ", 0) == 0) {
      // substr(10) drops "logged-in" and its space; the rest of the line, such as server=1,
      // follows the player unchanged.
      out += "login player=" + guid + " " + line.substr(10) + "\n";
      world = true;
    } else if (world) {
      // Blank lines and # comments are copied as well, which does no harm since the parser accepts
      // both.
      out += line + "\n";
    }
  }
  return out;
}

// Whether each cache holds what the scripted login sends it.
const std::map<std::string, std::function<bool()>>& FillChecks() {
  // The keys are the component types as the scene spells them. Each check reads the static caches
  // when it is called, after a run, so building the map once on first use is enough. The expected
  // numbers belong to data/transcripts/login.txt, and a change to that script has to be followed
  // here.
  static const std::map<std::string, std::function<bool()>> checks = {
      // The service calendar and the server's configuration record (its campaign battles
      // last six minutes).
      {"ServerReplication",
       [] {
         return ServerReplication::dayOfService() == 20450 &&
                ServerReplication::campaignModule().mBattleDuration == 360;
       }},
      {"Timelines", [] { return Timelines::Get(TimelineType::EventRoyalSupply) != nullptr; }},
      {"CustomTimelines", [] { return CustomTimelines::Get(CustomTimelineType::LimitCumulativeRecharge) != nullptr; }},
      {"LocalPlayer",
       [] {
         // These are exact counts, not merely non-empty lists, so a hero, gear or bundle that is
         // lost or added twice fails as well.
         return LocalPlayer::pawns().size() == 3 && LocalPlayer::gears().size() == 3 &&
                LocalPlayer::popupBundles().size() == 1;
       }},
      {"LocalVip", [] { return LocalVip::Level() == 5; }},
      {"LocalTeamStrategy", [] { return !LocalTeamStrategy::teamSettings().empty(); }},
      {"RecentChapterRecordsCache", [] { return !RecentChapterRecordsCache::GetTowerRankingList(0).empty(); }},
      {"LocalCampaign",
       [] { return LocalCampaign::chapterRecords().size() == 2 && !LocalCampaign::rangingRecords().empty(); }},
      {"LocalArena", [] { return LocalArena::season() == 4 && !LocalArena::defenseRecords().empty(); }},
      {"LocalLeaderboard", [] { return LocalLeaderboard::GetTotalCount(static_cast<LeaderboardType>(8)) == 120; }},
      {"LocalExpedition", [] { return LocalExpedition::Get(5001001) != nullptr; }},
      {"LocalLegion", [] { return LocalLegion::playerInfo().mCoins == 120; }},
      {"LocalXeno", [] { return LocalXeno::record().mXeno == 1; }},
      {"LocalRealm", [] { return LocalRealm::participant().mRealmID == 1; }},
      {"LocalMaze", [] { return LocalMaze::saveData().mZoneId == 102; }},
      {"LocalExplore", [] { return LocalExplore::saveData().mHadInit == 1; }},
      {"LocalXarena", [] { return LocalXarena::Season() == 1; }},
      {"LocalGuild", [] { return LocalGuild::HasGuild() && LocalGuild::Members().size() == 2; }},
      {"GuildInfoCache", [] { return GuildInfoCache::GetInfo(8) != nullptr; }},
      {"LocalGuildCampaign", [] { return LocalGuildCampaign::GetHistory().mLastOpenChapter == 4001002; }},
      {"LocalGuildWar", [] { return LocalGuildWar::seasonID() == 1; }},
      {"PawnBriefCache", [] { return PawnBriefCache::GetPawnBrief(5300, 61) != nullptr; }},
      {"LocalFriendList", [] { return LocalFriendList::takeCount() == 2 && LocalFriendList::pushCount() == 1; }},
      {"LocalChatRoom",
       [] {
         const LocalChatRoom::Channel* world = LocalChatRoom::GetChannel(ChatChannel::World);
         // The pointer is tested first, so a missing channel makes the check false instead of
         // crashing the test.
         return world && world->messages().size() == 1;
       }},
      {"LocalMailbox", [] { return LocalMailbox::mails().size() == 1; }},
      {"LocalAchievement", [] { return LocalAchievement::MaxRecord(static_cast<LeaderboardType>(0)) == 40; }},
      {"LocalPawnAid", [] { return !LocalPawnAid::aidPawns().empty(); }},
      {"LocalResonatingCrystal", [] { return LocalResonatingCrystal::Slots().size() == 1; }},
      {"LocalTalentTree", [] { return LocalTalentTree::GetAll().size() == 2; }},
      {"LocalQuests", [] { return LocalQuests::loaded() && LocalQuests::quests().size() == 2; }},
      {"LocalEvents", [] { return LocalEvents::earlyAdopter().mPoints == 30; }},
      {"LocalCompendium", [] { return LocalCompendium::GetAll().size() == 2; }},
      {"LocalShop", [] { return !LocalShop::GetSelectableProducts().empty(); }},
      {"LocalMerchants",
       [] { return !LocalMerchants::merchants().empty() && !LocalMerchants::purchasedBundles().empty(); }},
      {"LocalMarketshop", [] { return !LocalMarketshop::records().empty(); }},
  };
  return checks;
}

// Caches of the entrance that no login fills, and why.
const std::map<std::string, std::string> kNotFilledByALogin = {
    {"AccountBriefCache", "keeps only the briefs a screen asked for; no screen asks during a login"},
    {"TeamSnapshotCache", "keeps only the team snapshots a screen asked for; no screen asks during a login"},
    {"LocalSettings", "the stored settings of the device, not the server's"},
    {"LocalCache", "the device's own flags, not the server's"},
    {"LocalServerInfo", "the world server's broadcast notices (played by tests/ui), not the account's"},
    {"BattleEntrance", "starts battles; no cache"},
};

// The scripted server's login transcript fills every cache the entrance installs: the
// world server's part played into those caches with the sample game's tables.
TEST(TranscriptTest, TheScriptedLoginFillsEveryCacheTheEntranceInstalls) {
  const std::vector<std::string> caches = EntranceCaches();
  // Guards the loop below: if the scene did not parse or its "Caches" object were renamed, the
  // list would be empty and the test would pass without looking at a single cache.
  ASSERT_GT(caches.size(), 30u);
  const std::string scripted = ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  ASSERT_FALSE(scripted.empty());
  TranscriptRunner runner;
  const TranscriptResult result = runner.Run(WorldPartOf(scripted));
  // Every message has a handler and reads whole (PlayerLoginFinish is the login flow's).
  std::istringstream events(result.events);
  for (std::string line; std::getline(events, line);) {
    // The runner marks its own notes with ~, such as a closed connection or a message without a
    // handler. The note about PlayerLoginFinish is let through, and it may also be absent. EXPECT
    // keeps the loop going, so one run lists every other note.
    if (line.find("~ ") != std::string::npos) {
      EXPECT_EQ(line, "  ~ no handler for PlayerLoginFinish");
    }
  }
  for (const std::string& cache : caches) {
    SCOPED_TRACE(cache);
    // Only the names count here; the reasons in that map are for the reader. A cache listed there
    // is skipped even if FillChecks has an entry for it.
    if (kNotFilledByALogin.contains(cache)) continue;
    const auto check = FillChecks().find(cache);
    // A cache added to the scene needs an entry in FillChecks or in kNotFilledByALogin, or the
    // test ends here. It has to be an ASSERT, since the iterator is dereferenced next.
    ASSERT_NE(check, FillChecks().end()) << "no fill check for the entrance's cache " << cache;
    EXPECT_TRUE(check->second()) << cache << " holds nothing of the login";
  }
}

// The Legion transcript's season as the Legion screens read it: seven heroes (one fallen,
// one at low life, two of one kind) with their gear and skills (some not set), the two
// completed chapters opening the third, and the shop's stock of six with one sold out.
TEST(TranscriptTest, TheLegionTranscriptFillsTheLegionSeason) {
  std::string world;
  std::istringstream lines(WorldPartOf(ReadFile(GAME_SOURCE_DIR "/data/transcripts/legion.txt")));
  // Lines that start with await or pings are left out, and the rest reach the runner in their
  // order. The space in each prefix spares a message whose name merely begins with those letters.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("await ", 0) != 0 && line.rfind("pings ", 0) != 0) world += line + "\n";
  TranscriptRunner runner;
  const TranscriptResult result = runner.Run(world);
  std::istringstream events(result.events);
  for (std::string line; std::getline(events, line);) {
    if (line.find("~ ") != std::string::npos) {
      EXPECT_EQ(line, "  ~ no handler for PlayerLoginFinish");
    }
  }

  EXPECT_EQ(LocalLegion::state(), LegionState::Ongoing);
  EXPECT_EQ(LocalLegion::schedule().mCatalog, 1);
  EXPECT_EQ(LocalLegion::playerInfo().mCoins, 860);
  EXPECT_EQ(LocalLegion::pawnCount(), 7);
  // The seven heroes less the fallen one, id 16, which is checked by itself below.
  EXPECT_EQ(LocalLegion::aliveCount(), 6);
  // Hero 14 is the one at low life. The pointer is asserted before it is used, and its share of
  // life is compared with a float tolerance, as 0.15 has no exact binary form.
  const auto low = LocalLegion::GetLegionPawn(14);
  ASSERT_NE(low, nullptr);
  EXPECT_FLOAT_EQ(low->legionPI().mLifePercent, 0.15f);
  EXPECT_TRUE(LocalLegion::GetLegionPawn(16)->dead());
  // Two ids share one kind, so the heroes must be held by id: keyed by kind, one of the pair would
  // replace the other and the count of seven would be wrong.
  EXPECT_EQ(LocalLegion::GetLegionPawn(11)->kind(), LocalLegion::GetLegionPawn(23)->kind());
  for (const auto& [id, pawn] : LocalLegion::pawns()) {
    SCOPED_TRACE(id);
    // Gear must be exactly four entries for each hero, while skills have only a lower bound, so
    // the transcript may give a hero more than seven without a change here.
    EXPECT_EQ(LocalLegion::GetGearsByPawn(id).size(), 4u);
    EXPECT_GE(LocalLegion::GetSkillsByPawn(id).size(), 7u);
    EXPECT_NE(pawn->legionPI().mUltra, 0);
    // The indices ask for the first policy of the third strategy, so a strategy list that is read
    // short or left empty shows up for the hero named by the trace.
    EXPECT_NE(pawn->legionPI().mInstance.mStrategy[2].mPolicies[0], 0);
  }
  // Passed to the verification and printed only if it refuses the team, so that the failure says
  // why.
  std::string reason;
  EXPECT_TRUE(LocalLegion::VerifyActiveTeamForBattle(reason)) << reason;
  EXPECT_TRUE(LocalLegion::ChapterCleared(3001002));
  // The whole list is compared, so a cleared chapter still on offer, or a later one opened too
  // early, fails as well.
  EXPECT_EQ(LocalLegion::GetAvailableChapters(), std::vector<int32_t>{3001003});
  const auto* shop = LocalMerchants::GetMerchant(MerchantType::Legion);
  ASSERT_NE(shop, nullptr);
  // Index 5 is the last of the six slots, so its kind shows that the stock was read to the end.
  // Index 2 is the third slot, the one that is sold out.
  EXPECT_EQ(shop->mMerchKind[5], 6);
  EXPECT_EQ(shop->mStatus[2], 1);
}

// The sample login's account has claimed what was due, so the hub's badges stay dark:
// the pictures of the hub show what a player sees once nothing is waiting. A condition
// the sample data lights again fails here, named.
TEST(TranscriptTest, TheScriptedLoginsAccountHasNothingWaiting) {
  LoadSampleTables();
  const std::string scripted = ReadFile(GAME_SOURCE_DIR "/data/transcripts/login.txt");
  ASSERT_FALSE(scripted.empty());
  TranscriptRunner runner;
  (void)runner.Run(WorldPartOf(scripted));
  // The runner has no handler for PlayerLoginFinish, so the clock is set by hand. This has to
  // happen before the conditions below are called: the free pull, for one, is judged by its
  // remaining time.
  ServerReplication::RecordServerTime(1767000000);  // the login's PlayerLoginFinish
  // The day must still be the script's 20450 once the clock is set. On another day, a condition
  // that depends on the date could be lit or dark for reasons that have nothing to do with the
  // account.
  ASSERT_EQ(ServerReplication::dayOfService(), 20450);
  // any_of over an empty list is false, so without products the check for a free one would pass
  // and prove nothing.
  ASSERT_FALSE(LocalShop::GetSelectableProducts().empty());
  // Each entry pairs the words for the failure message with a condition that must be false. Two
  // need care. A free pull is waiting once its remaining time is below 1, so 0 is lit and 1 is
  // dark. The first recharge is negated, so an account that has not completed it counts as
  // waiting.
  const std::pair<const char*, std::function<bool()>> waiting[] = {
      {"the free pull", [] { return LocalPlayer::GetFreePullRemainTime() < 1; }},
      {"a first-recharge reward", [] { return !LocalPlayer::IsFirstChargeComplete(); }},
      {"the daily login reward", [] { return LocalEvents::isDailyLoginCanAccive(); }},
      {"a free daily bundle", [] { return LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Daily); }},
      {"a free weekly bundle", [] { return LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Weekly); }},
      {"a free monthly bundle", [] { return LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Monthly); }},
      {"a cumulative recharge reward", [] { return LocalPlayer::anyCumulativeRechargeCanReceive(); }},
      {"the online reward", [] { return LocalPlayer::onlineReward().IsFinished(); }},
      {"a free selectable product",
       [] {
         const auto& products = LocalShop::GetSelectableProducts();
         // One free product is enough to light the badge. The container holds key and value pairs,
         // and the check takes the address of the product itself.
         return std::any_of(products.begin(), products.end(),
                            [](const auto& entry) { return LocalShop::SelectableProductBuble(&entry.second); });
       }},
      {"a loot crate", [] { return LocalNotice::LootcrateAvailable(); }},
      {"an unread mail", [] { return LocalMailbox::HasUnread(); }},
      {"a friend's gift", [] { return LocalFriendList::allReadFlag(); }},
      {"a friend request", [] { return LocalFriendList::receptorFlag(); }},
  };
  // The conditions are called only here, after the login and the clock. EXPECT lets the loop go
  // on, so one run names every badge that is lit.
  for (const auto& [what, lit] : waiting) EXPECT_FALSE(lit()) << what << " is waiting";
}

// Every hero of the sample accounts shows a level a player can meet: at least 1 (a hero in
// a crystal slot takes the crystal's level, capped by its tier), and within the cap of its
// awakening tier; a hero at its cap gains no experience, so it holds none.
TEST(TranscriptTest, SampleAccountsHeroesHaveLevelsWithinTheirCaps) {
  // The list holds literals, and name is a std::string so that + can join it to the path below.
  for (const std::string name : {"login", "batchmerge", "tarot", "temple", "campaign"}) {
    SCOPED_TRACE(name);
    const std::string scripted = ReadFile(GAME_SOURCE_DIR "/data/transcripts/" + name + ".txt");
    ASSERT_FALSE(scripted.empty());
    // The login's records, up to its finish (what a transcript plays after it waits on the client).
    const std::string world = WorldPartOf(scripted);
    // Each account gets a runner of its own. The script is cut at the newline before
    // PlayerLoginFinish, so the name matches only at the start of a line and the finish itself is
    // not played. Without such a line, find gives npos and the whole text is played.
    TranscriptRunner runner;
    (void)runner.Run(world.substr(0, world.find("\nPlayerLoginFinish")));
    // An empty hero list would skip the loop and pass for this account.
    ASSERT_FALSE(LocalPlayer::pawns().empty());
    for (const auto& pawn : LocalPlayer::pawns()) {
      EXPECT_GE(pawn->level(), 1) << "hero " << pawn->id();
      EXPECT_LE(pawn->level(), pawn->softLevelCap()) << "hero " << pawn->id();
      // With a cap of 20, a hero at level 19 may hold any experience, one at level 20 must hold 0,
      // and one at level 21 has already failed the check above.
      if (pawn->level() == pawn->softLevelCap()) {
        EXPECT_EQ(pawn->exp(), 0) << "hero " << pawn->id();
      }
    }
  }
}

// The scripted campaign (data/transcripts/campaign.txt) against the sample tables: its
// battle starts come in the client's own walk of the campaign, so the hub's battle button
// always asks for the chapter the server starts next; each fields that chapter's monsters
// in row order (the stage places them by their index) and is followed by the progress to
// that chapter. A table change the transcript has not followed fails here.
TEST(TranscriptTest, TheScriptedCampaignStartsEveryChapterOfTheWalkWithItsMonsters) {
  // Needed here because the script is only parsed, not run: no sample-tables step loads the tables
  // that the walk and the monster rows come from.
  LoadSampleTables();
  // The file is parsed as it stands, without WorldPartOf, so the list also holds steps of other
  // kinds. The loop passes over every word but the two it names.
  const std::vector<TranscriptStep> steps = ParseTranscript(ReadFile(GAME_SOURCE_DIR "/data/transcripts/campaign.txt"));
  // Looks a field up by name and gives null when the record has none, so callers assert before
  // they read. The result points into steps, which has to outlive it.
  auto field = [](const WireValue& record, const std::string& name) -> const WireValue* {
    for (const WireField& f : record.fields)
      if (f.name == name) return &f.value;
    return nullptr;
  };
  // started keeps the chapters in the order of their battles, and progressed is the last progress
  // the script has sent, or 0 until it sends one.
  std::vector<int32_t> started;
  int32_t progressed = 0;
  for (const TranscriptStep& step : steps) {
    if (step.word == "ChapterProgressionUpdate") {
      const WireValue* value = field(step.named, "value");
      ASSERT_NE(value, nullptr) << step.line;
      progressed = std::stoi(value->text);
      // The accepted order is progress -1, the start of the first chapter, progress to that
      // chapter, the start of the second, and so on. A progress that skips ahead or comes before
      // its battle fails.
      EXPECT_EQ(progressed, started.empty() ? -1 : started.back()) << "line " << step.line;
    }
    if (step.word != "BattleStart") continue;
    const WireValue* chapter = field(step.named, "chapter");
    const WireValue* enemies = field(step.named, "enemies");
    ASSERT_TRUE(chapter && enemies) << step.line;
    const int32_t kind = std::stoi(chapter->text);
    // The walk is asked with the progress sent so far, not with the last battle started. A script
    // that started the second chapter without the progress to the first would therefore fail,
    // since the walk would still answer with the first.
    EXPECT_EQ(kind, ChapterLayoutTable::GetNextCampaignChapter(progressed)) << "line " << step.line;
    started.push_back(kind);
    const auto monsters = ChapterMonsterTable::GetMonsters(kind);
    ASSERT_TRUE(monsters) << kind;
    // Ends the test when the counts differ, because the loop below uses one index for both lists.
    ASSERT_EQ(enemies->items.size(), monsters->size()) << kind;
    for (std::size_t i = 0; i < monsters->size(); ++i) {
      const WireValue* pawn = field(enemies->items[i], "mPawnKind");
      const WireValue* level = field(enemies->items[i], "mLevel");
      ASSERT_TRUE(pawn && level) << kind;
      // Kind and level are compared by position, not as a set, so the right monsters in another
      // order fail as well.
      EXPECT_EQ(std::stoi(pawn->text), (*monsters)[i]->mPawnkind) << kind << " monster " << i;
      EXPECT_EQ(std::stoi(level->text), (*monsters)[i]->mLevel) << kind << " monster " << i;
    }
  }
  ASSERT_FALSE(started.empty());
  // A next chapter of 0 means that the walk has ended. The checks in the loop would be content
  // with a script that stops halfway, so its end is checked here.
  EXPECT_EQ(ChapterLayoutTable::GetNextCampaignChapter(started.back()), 0)
      << "the transcript stops before the last chapter";
  // Different catalogues at the two ends prove that the walk crosses from one catalogue into
  // another at least once.
  EXPECT_NE(ChapterLayoutTable::GetCatalog(started.front()), ChapterLayoutTable::GetCatalog(started.back()))
      << "the campaign crosses a catalogue's end";
  // The tables are global and were loaded by this test itself, so it empties them again.
  Table::ClearAll();
}

// The encoder's frame for a line, as hex.
std::string EncodedHex(const std::string& line) {
  // at(0) takes the first step and throws if the line holds none. An unknown word returns a text
  // that is not hex, so the comparison fails with a readable reason and encode is never called on
  // null.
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
  // A frame begins with its length and id, both 16-bit little-endian, and the length counts these
  // four bytes. 0c002800 is length 12, the header and two i32 fields, and id 40, the number that
  // starts the second line. The team frame has 0x52 = 82 bytes: header 4, count 2, mID 2, name 34,
  // and 40 for the members and the fields left out. In the name, A and é take one UTF-16 unit
  // each, 4100 and e900. An empty list is only its count, so VipLoad has 4 + 4 + 4 + 2 = 14 bytes.
  const Case cases[] = {
      // by name or number; omitted fields stay 0; negative and hexadecimal numbers
      {"NewComerUpdate claimCount=3 lastClaimDay=-2",
       "0c002800"
       "03000000"
       "feffffff"},
      {"40 lastClaimDay=0x10",
       "0c002800"
       "00000000"
       "10000000"},
      // an i16 count, then a fixed 17-unit name padded with NULs
      {"TeamLoad teams=[{mID=1 mName=\"A\u00e9\" mMembers=[7]}]",
       "5200"
       "5400"
       "0100"
       "0100"
       "4100e900"
       "000000000000000000000000000000000000000000000000000000000000"
       "07000000000000000000000000000000"
       "00000000000000000000000000000000"
       "0000000000000000"},
      {"VipLoad level=1 point=2 privileges=[]",
       "0e00e40c"
       "01000000"
       "02000000"
       "0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EncodedHex(c.line), c.hex);
  }
}

// A battle start against heroes is written under its own name, goes out as a BattleStart
// and carries the enemies as whole hero records after the team and talents; the name
// BattleStart keeps the chapter start of the campaign transcripts.
TEST(TranscriptTest, AHeroBattleStartIsABattleStartWithHeroEnemies) {
  const TranscriptStep step =
      ParseTranscript(
          "HeroBattleStart mode=13 chapter=2 team=[{mPawnInstance={mID=11 mKind=101 mLevel=20}}] "
          "enemies=[{mPawnInstance={mID=1 mKind=201 mLevel=8}}, {mPawnInstance={mID=2 mKind=202}}]")
          .at(0);
  const TranscriptMessage* message = FindServerMessage(step.word);
  ASSERT_NE(message, nullptr);
  // The separate name exists only in the transcript; on the wire both kinds of start carry the
  // same id.
  EXPECT_EQ(message->id, PlayerMessage::BattleStart);
  const std::vector<uint8_t> frame = message->encode(step.named);
  // Skips the header. The body is then read by hand in wire order: the mode as i16, the chapter as
  // i32, four team slots, the talent count, the enemy count and the enemies.
  NetReader reader(std::span<const uint8_t>(frame).subspan(4));
  EXPECT_EQ(reader.ReadI16(), 13);
  EXPECT_EQ(reader.ReadI32(), 2);
  // One object takes every hero in turn, so Read has to overwrite what the previous one left. This
  // gives the 0 expected after the loop its meaning, as the first hero had set mKind to 101.
  DataStructure::PawnBattleInfoAggregation hero;
  hero.Read(reader);
  EXPECT_EQ(hero.mPawnInstance.mKind, 101);
  // The team is four fixed slots with no count before them. The line fills one, and these three
  // reads step over the others to reach the talents.
  for (int i = 1; i < 4; ++i) hero.Read(reader);
  EXPECT_EQ(hero.mPawnInstance.mKind, 0);  // slots left out stay empty
  EXPECT_EQ(reader.ReadI16(), 0);          // no talents
  // Ends the test on a wrong count, since the reads below rely on two whole hero records being
  // there.
  ASSERT_EQ(reader.ReadI16(), 2);
  hero.Read(reader);
  EXPECT_EQ(hero.mPawnInstance.mKind, 201);
  EXPECT_EQ(hero.mPawnInstance.mLevel, 8);
  hero.Read(reader);
  EXPECT_EQ(hero.mPawnInstance.mID, 2);
  // Nothing may follow the second enemy, so the order read above accounts for the whole body.
  EXPECT_EQ(reader.Remaining(), 0u);

  // 170 is the id that both starts share. Looked up by number, it must give the message named
  // BattleStart and not the hero form, so a change to how FindServerMessage chooses between equal
  // ids can fail here.
  for (const char* campaign : {"BattleStart", "170"}) {
    const TranscriptMessage* chapter = FindServerMessage(campaign);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->name, "BattleStart");
    // The chapter start reads its enemies as proxies: hero records leave bytes over.
    EXPECT_THROW(chapter->decode(std::span<const uint8_t>(frame).subspan(4)), std::exception);
  }
}

TEST(TranscriptTest, BadLinesAreRefusedWithTheirLineNumber) {
  // The first case shows that comments and blank lines are counted, and that order matters:
  // claimCount comes before lastClaimDay on the wire. 99999999999 is above the largest i32,
  // 2147483647. In the third case the error names the path down to the field, teams and then
  // mMembers. The last line is well formed, but no login line precedes it, so it is refused for
  // the missing connection.
  const struct {
    const char* transcript;
    const char* error;
  } cases[] = {
      {"# fine\n\nNewComerUpdate lastClaimDay=1 claimCount=2",
       "line 3: field claimCount is unknown or out of wire order"},
      {"NewComerUpdate claimCount=99999999999", "line 1: claimCount: 99999999999 is out of range"},
      {"TeamLoad teams=[{mID=1 mMembers=[1,2,3,4,5]}]", "line 1: teams: mMembers: the list has 5 values"},
      {"NewComerUpdate claimCount=\"x", "line 1: a text is not closed"},
      {"NoSuchMessage", "line 1: unknown step NoSuchMessage"},
      {"GuildWarUpdateTeam", "line 1: GuildWarUpdateTeam has no body description"},
      {"TeamLoad teams=[]", "line 1: the client is not connected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transcript);
    // Each case gets a new runner. The last one depends on this, as its line is refused only while
    // no login has been played.
    TranscriptRunner runner;
    // A try block is used and not EXPECT_THROW because the text of the error is checked too. Only
    // TranscriptError is caught, so an exception of another type fails the test.
    try {
      runner.Run(c.transcript);
      // Reached only when Run accepts the transcript; without it, such a case would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const TranscriptError& e) {
      // The expected text need only be part of the message, so the error may say more around it,
      // and a mismatch prints the whole message.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
