/*
 * Writes the state caches out as one text, a bracketed heading per section. Each section function
 * appends to the same string, so the order of calls in DumpCaches is the order of the text. Some
 * sections write their heading in any case, while others first test whether anything is held and
 * return without a trace if not. Records go through ShowWire, which returns text, and single
 * fields through wire_reflect::Show, which appends to the line being built.
 */
#include "support/CacheDump.h"

#include <cstddef>
#include <string>

#include "model/AccountInfo.h"
#include "model/BattleRecord.h"
#include "model/BountyLevelData.h"
#include "model/BountyTaskData.h"
#include "model/Convene.h"
#include "model/CumulativeRecharge.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/FetterGroupInstance.h"
#include "model/GearView.h"
#include "model/GrowthPlanData.h"
#include "model/GuildChapterReward.h"
#include "model/LoadoutView.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/MonthCardData.h"
#include "model/MonthCardTaskData.h"
#include "model/MonthFundData.h"
#include "model/OnlineRewardData.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnView.h"
#include "model/PlayerApplication.h"
#include "model/PlayerConvene.h"
#include "model/PlayerCumulativeRecharge.h"
#include "model/PopupBundleInstance.h"
#include "model/QuestInstance.h"
#include "model/RangingHistory.h"
#include "model/RealmPawnView.h"
#include "model/RechargeRecord.h"
#include "model/ShardInstance.h"
#include "model/SummonAppointData.h"
#include "model/SummonFactionData.h"
#include "model/SummonPityStreakRecord.h"
#include "model/TeamInstance.h"
#include "model/VipPrivilege.h"
#include "model/WishListTeamInstance.h"
#include "state/LocalAchievement.h"
#include "state/LocalArena.h"
#include "state/LocalCampaign.h"
#include "state/LocalCompendium.h"
#include "state/LocalEvents.h"
#include "state/LocalFriendList.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalMailbox.h"
#include "state/LocalMarketshop.h"
#include "state/LocalMaze.h"
#include "state/LocalMerchants.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "state/LocalRealm.h"
#include "state/LocalResonatingCrystal.h"
#include "state/LocalShop.h"
#include "state/LocalTalentTree.h"
#include "state/LocalTeamStrategy.h"
#include "state/LocalVip.h"
#include "state/LocalXarena.h"
#include "state/RecentChapterRecordsCache.h"
#include "support/WireRecords.h"
#include "tables/MerchInfo.h"

namespace {

// Only the containers that hold something.
template <class Container>
void Counts(std::string& out, const char* name, const Container& records) {
  // The leading space separates the entries, so two containers give " convenes=3 monthCard=1" and
  // an empty one leaves no gap.
  if (records.empty()) return;
  out += ' ';
  out += name;
  out += '=';
  out += std::to_string(records.size());
}

// Returns a std::string, which lets the callers join it to literals with +. The int64_t parameter
// takes the narrower integer fields without a cast.
std::string Number(int64_t value) { return std::to_string(value); }

// Heroes, gear and loadouts in list order, one a line: the record's identity and the
// values the handlers change, then what the cache derives (a hero's loadouts, a piece's
// wearer and its count of wearing loadouts).
void DumpRoster(std::string& out) {
  // The three headings of the roster are written even when their lists are empty.
  out += "pawns:\n";
  for (const LocalPlayer::PawnPtr& pawn : LocalPlayer::pawns()) {
    const DataStructure::PawnInstance& p = pawn->instance();
    std::string line = "  id=" + Number(p.mID) + " kind=" + Number(p.mKind) + " rarity=" + Number(p.mRarity) +
                       " level=" + Number(p.mLevel) + " exp=" + Number(p.mExperience) +
                       " limitBreaks=" + Number(p.mLimitBreakCount) + " points=";
    // Show appends to the string it is given, so the line is built in steps instead of in one
    // expression.
    wire_reflect::Show(line, p.mLimitBreakPoints);
    line += " awakening=" + Number(p.mAwakeningTier);
    // Written only for a non-zero id, so the lines of other heroes carry no aid field.
    if (p.mAidID != 0) line += " aid=" + Number(p.mAidID);
    line += " loadouts=[";
    // The separator goes before each id but the first: loadouts 4 and 9 give "[4, 9]", and a hero
    // without loadouts gives "[]".
    for (std::size_t i = 0; i < pawn->loadouts().size(); ++i)
      line += (i ? ", " : "") + Number(pawn->loadouts()[i]->id());
    const LocalPlayer::LoadoutPtr main = pawn->mainLoadout();
    // A hero may have no main loadout, and the null pointer then prints as "none".
    line += "] main=" + (main ? Number(main->id()) : std::string("none"));
    out += line + "\n";
  }
  out += "gears:\n";
  for (const LocalPlayer::GearPtr& gear : LocalPlayer::gears()) {
    // Both values come from the gear view and not from the loadout list below, so the two parts of
    // the dump can be checked against each other.
    out += "  id=" + Number(gear->id()) + " kind=" + Number(gear->kind()) + " level=" + Number(gear->level()) +
           " wearer=" + Number(gear->equipPawnID()) + " wornBy=" + Number(gear->numEquipLoadout()) + "\n";
  }
  out += "loadouts:\n";
  for (const LocalPlayer::LoadoutPtr& loadout : LocalPlayer::loadouts()) {
    const DataStructure::PawnLoadoutInstance& l = loadout->instance();
    std::string line = "  id=" + Number(l.mID) + " pawn=" + Number(l.mPawnID) + " type=" + Number(l.mType) + " gears=";
    wire_reflect::Show(line, l.mGears);
    out += line + "\n";
  }
}

// Popup offers in list order, purchase records, month funds and the festival records,
// one a line, once any is held.
void DumpOffers(std::string& out) {
  // Collected apart from the output, so that the heading can be left out when all five sources
  // turn out empty.
  std::string lines;
  for (const auto& offer : LocalPlayer::popupBundles()) lines += "  popup " + ShowWire(offer) + "\n";
  for (const auto& record : LocalPlayer::rechargeRecords()) lines += "  recharge " + ShowWire(record) + "\n";
  // The map key is not written. The line shows only what the record itself holds.
  for (const auto& [id, fund] : LocalPlayer::monthFund()) lines += "  monthFund " + ShowWire(fund) + "\n";
  // The event is optional, so it is tested before it is dereferenced. DumpLocalPlayer also writes
  // "set" or "none" for it, whether or not this section appears.
  if (const auto festival = LocalPlayer::festivalEvent()) lines += "  festival " + ShowWire(*festival) + "\n";
  for (const auto& bundle : LocalPlayer::festivalRecord()) lines += "  festivalBundle " + ShowWire(bundle) + "\n";
  if (!lines.empty()) out += "offers:\n" + lines;
}

void DumpLocalPlayer(std::string& out) {
  out += "[LocalPlayer]\n";
  out += "guid=" + std::to_string(LocalPlayer::guid()) + " server=" + std::to_string(LocalPlayer::currServerID()) +
         " loaded=" + (LocalPlayer::loaded() ? "true" : "false") + "\n";
  // A null account is a state of its own and prints as "none", apart from an account whose fields
  // are all zero.
  if (const DataStructure::AccountInfo* account = LocalPlayer::accountInfo())
    out += "accountInfo " + ShowWire(*account, true) + "\n";
  else out += "accountInfo none\n";
  out += "teams:\n";
  for (const LocalPlayer::TeamPtr& team : LocalPlayer::teams()) out += "  " + ShowWire(*team) + "\n";
  // Taken through the test access class, which gives the held pointer itself. Only the id is
  // written, as the team's content already stands in the list above if it is one of those teams.
  const LocalPlayer::TeamPtr& active = LocalPlayerTestAccess::heldActiveTeam();
  out += "activeTeam=" + (active ? std::to_string(active->mID) : std::string("none")) + "\n";
  out += "wishListTeams:\n";
  for (const auto& [faction, wish] : LocalPlayer::wishListTeams()) out += "  " + ShowWire(wish) + "\n";
  DumpRoster(out);
  out += "stacks:\n";
  for (const auto& shard : LocalPlayer::shards()) out += "  shard " + ShowWire(shard) + "\n";
  for (const auto& crate : LocalPlayer::lootcrates()) out += "  lootcrate " + ShowWire(crate) + "\n";
  for (const auto& key : LocalPlayer::lootcrateKeys()) out += "  lootcrateKey " + ShowWire(key) + "\n";
  // Collected first, so the "records:" line is left out when every container is empty. These are
  // sizes only: a change inside a record that keeps the size does not show here. Bounty tasks and
  // pity records are written in full by DumpRewardState.
  std::string counts;
  Counts(counts, "fetterGroup", LocalPlayer::fetterGroup());
  Counts(counts, "cumulativeRecharge", LocalPlayer::cumulativeRecharge());
  Counts(counts, "playerCumulativeRecharge", LocalPlayer::playerCumulativeRecharge());
  Counts(counts, "convenes", LocalPlayer::convenes());
  Counts(counts, "playerConvenes", LocalPlayer::playerConvenes());
  Counts(counts, "monthCard", LocalPlayer::monthCard());
  Counts(counts, "growthPlan", LocalPlayer::growthPlan());
  Counts(counts, "bountyTasks", LocalPlayer::bountyTasks());
  Counts(counts, "rangingHistory", LocalPlayer::rangingHistory());
  Counts(counts, "myApplications", LocalPlayer::myApplications());
  Counts(counts, "summonPityStreakRecords", LocalPlayer::summonPityStreakRecords());
  Counts(counts, "itemList", LocalPlayer::itemList());
  Counts(counts, "pawnHandbook", LocalPlayer::pawnHandbook());
  Counts(counts, "guildChapterRecords", LocalPlayer::guildChapterRecords());
  if (!counts.empty()) out += "records:" + counts + "\n";
  // Stands between the counts and the closing line of values. It adds nothing when no offer is
  // held, so the lines around it then follow each other directly.
  DumpOffers(out);
  // This line is written whatever the state, with zeros and empty lists included.
  std::string values = "festivalEvent=" + std::string(LocalPlayer::festivalEvent() ? "set" : "none");
  values += " aidList=";
  wire_reflect::Show(values, LocalPlayer::aidList());
  values += " firstRechargeKindStatus=";
  wire_reflect::Show(values, LocalPlayer::firstRechargeKindStatus());
  values += " prevAccountLevel=" + std::to_string(LocalPlayer::prevAccountLevel());
  values += " prevAccountExp=" + std::to_string(LocalPlayer::prevAccountExp());
  values += " totalOverLimitLevelCap=" + std::to_string(LocalPlayer::totalOverLimitLevelCap());
  out += values + "\n";
}

void DumpLocalVip(std::string& out) {
  out += "[LocalVip]\n";
  // Level and points are written even at zero, and the privileges heading even with no privilege
  // below it.
  out += "level=" + std::to_string(LocalVip::Level()) + " point=" + std::to_string(LocalVip::Point()) + "\n";
  out += "privileges:\n";
  for (const DataStructure::VipPrivilege& privilege : LocalVip::privileges()) out += "  " + ShowWire(privilege) + "\n";
}

void DumpLocalTeamStrategy(std::string& out) {
  out += "[LocalTeamStrategy]\n";
  for (const auto& setting : LocalTeamStrategy::teamSettings()) {
    out += "team=" + std::to_string(setting->team()) + "\n";
    // Each team gets a line for every position from 0 to kPositionCount - 1, including positions
    // nobody has set, so the number of lines per team is fixed.
    for (int32_t pos = 0; pos < LocalTeamStrategy::kPositionCount; ++pos) {
      const LocalTeamStrategy::StrategyOption option = setting->GetOptionValue(pos);
      std::string line = "  pos=" + std::to_string(pos) + " target=";
      wire_reflect::Show(line, option.mTargetOptions);
      line += " ultra=";
      wire_reflect::Show(line, option.mUltraOptions);
      line += " support=";
      wire_reflect::Show(line, option.mSupportOptions);
      line += std::string(" inUse=") + (option.mInUse ? "true" : "false");
      // The dirty mark is kept by the setting per position and is not part of the option, hence
      // the second lookup with the same index.
      line += std::string(" dirty=") + (setting->IsDirty(pos) ? "true" : "false");
      out += line + "\n";
    }
  }
}

void DumpTowerRankings(std::string& out) {
  out += "[RecentChapterRecordsCache]\n";
  for (int16_t kind = 0; kind < RecentChapterRecordsCache::kNumTowerKinds; ++kind) {
    const auto& records = RecentChapterRecordsCache::GetTowerRankingList(kind);
    const int32_t ranking = RecentChapterRecordsCache::myOwnRanking()[static_cast<std::size_t>(kind)];
    // A tower is skipped only when both are missing. With no records but a ranking of 15, tower 2
    // still gives "tower=2 ownRanking=15".
    if (records.empty() && ranking == 0) continue;
    out += "tower=" + std::to_string(kind) + " ownRanking=" + std::to_string(ranking) + "\n";
    for (const DataStructure::BattleRecord& record : records) out += "  " + ShowWire(record) + "\n";
  }
}

void DumpLocalCampaign(std::string& out) {
  out += "[LocalCampaign]\n";
  // Tells a chapter list that is empty because nothing was loaded from one that was loaded and is
  // empty.
  out += std::string("recordsLoaded=") + (LocalCampaign::RecordsLoaded() ? "true" : "false") + "\n";
  for (const auto& [chapter, record] : LocalCampaign::chapterRecords()) out += "  " + ShowWire(record) + "\n";
  out += "ranging:\n";
  for (const DataStructure::RangingRecord& record : LocalCampaign::rangingRecords())
    out += "  " + ShowWire(record) + "\n";
}

void DumpLocalArena(std::string& out) {
  out += "[LocalArena]\n";
  // The state is written as the number of its enumerator, so reordering that enumeration changes
  // the dump.
  out += "season=" + std::to_string(LocalArena::season()) +
         " state=" + std::to_string(static_cast<int>(LocalArena::state())) +
         " period=" + std::to_string(LocalArena::period()) + " timestamp=" + std::to_string(LocalArena::timestamp()) +
         " seasonEnd=" + std::to_string(LocalArena::seasonEndTimestamp()) +
         " stamina=" + std::to_string(LocalArena::stamina()) + "\n";
  out += "defense:\n";
  for (const DataStructure::ArenaDefense& record : LocalArena::defenseRecords()) out += "  " + ShowWire(record) + "\n";
}

void DumpLocalLeaderboard(std::string& out) {
  out += "[LocalLeaderboard]\n";
  for (int32_t board = 0; board < LocalLeaderboard::kNumBoards; ++board) {
    const auto type = static_cast<LeaderboardType>(board);
    const auto* ranks = LocalLeaderboard::GetRankList(type);
    // The null test has to come first, since the list is dereferenced right after it. A board with
    // a total of 40 and no entries is still written, as its heading line alone; an empty board
    // with total 0 is not.
    if (!ranks || (ranks->empty() && LocalLeaderboard::GetTotalCount(type) == 0)) continue;
    out += "board=" + std::to_string(board) + " total=" + std::to_string(LocalLeaderboard::GetTotalCount(type)) + "\n";
    for (const auto& [rank, entry] : *ranks) out += "  " + ShowWire(entry) + "\n";
  }
}

void DumpLocalRealm(std::string& out) {
  out += "[LocalRealm]\n";
  // Flags in this section go through std::to_string, so a bool reads 1 or 0 here and not true or
  // false as in other sections.
  out += "loaded=" + std::to_string(LocalRealm::realmLoaded()) + " participant " + ShowWire(LocalRealm::participant()) +
         "\n";
  out += "save " + ShowWire(LocalRealm::saveState()) + "\n";
  // Only the realm part of each hero is written, with the flags as one number.
  for (const auto& pawn : LocalRealm::pawns()) {
    const auto& r = pawn->realm();
    out += "  pawn id=" + std::to_string(pawn->id()) + " original=" + std::to_string(r.mOriginalID) +
           " order=" + std::to_string(r.mPartyOrder) + " flags=" + std::to_string(static_cast<int32_t>(r.mFlags)) +
           " lostEnergy=" + std::to_string(r.mLostEnergy) + " justRecruited=" + std::to_string(pawn->justRecruited()) +
           "\n";
  }
  // One line per season with the passport types as numbers: types 1 and 2 in season 3 give
  // "passports season=3: 1 2".
  for (const auto& [season, types] : LocalRealm::passports()) {
    out += "  passports season=" + std::to_string(season) + ":";
    for (RealmPassportType type : types) out += " " + std::to_string(static_cast<int32_t>(type));
    out += "\n";
  }
  for (const auto& item : LocalRealm::shopItems()) out += "  shop " + ShowWire(item) + "\n";
  out += "ownStanding=" + std::to_string(LocalRealm::ownStanding()) +
         " leaderboardLoaded=" + std::to_string(LocalRealm::leaderboardLoaded()) + "\n";
}

// The map-mode and Xarena sections appear once something is held, so that dumps of
// sessions that never reach these modes stay as they were.
void DumpLocalMaze(std::string& out) {
  // All five conditions must hold to skip the section, and the test stands before the heading so
  // that nothing is written. One of them failing, such as a group id other than 0, brings out the
  // whole section.
  if (!LocalMaze::saveUpdated() && LocalMaze::enemies().empty() && LocalMaze::pawnStates().empty() &&
      LocalMaze::groupData().mGroupId == 0 && LocalMaze::vistedZoneCount() == 0)
    return;
  out += "[LocalMaze]\n";
  out += "save " + ShowWire(LocalMaze::saveData()) + "\n";
  out += "group " + ShowWire(LocalMaze::groupData()) + "\n";
  out += std::string("finished=") + (LocalMaze::mazeFinished() ? "true" : "false") +
         " zones=" + std::to_string(LocalMaze::vistedZoneCount()) +
         " enemies=" + std::to_string(LocalMaze::enemies().size()) + "\n";
  // Hero states are written in full, while enemies appear above only as a count.
  for (const auto& [id, state] : LocalMaze::pawnStates()) out += "  " + ShowWire(state) + "\n";
}

void DumpLocalXarena(std::string& out) {
  // A season, a rank or one defence record is enough to show the section. The timestamps are not
  // tested, so they do not bring it out by themselves.
  if (LocalXarena::Season() == 0 && LocalXarena::Info().mRank == 0 && LocalXarena::DefenseRecrods().empty()) return;
  out += "[LocalXarena]\n";
  out += "season=" + std::to_string(LocalXarena::Season()) +
         " begin=" + std::to_string(LocalXarena::SeasonBeginTimeStamp()) +
         " end=" + std::to_string(LocalXarena::SeasonEndTimeStamp()) +
         " lastSeasonEnd=" + std::to_string(LocalXarena::LastSeasonEndTimeStamp()) +
         " rank=" + std::to_string(LocalXarena::Info().mRank) +
         " newestDefense=" + std::to_string(LocalXarena::DefenseRecordNewestTime()) + "\n";
  for (const auto& record : LocalXarena::DefenseRecrods()) out += "  " + ShowWire(record) + "\n";
}

void DumpLocalGuild(std::string& out) {
  out += "[LocalGuild]\n";
  if (!LocalGuild::HasGuild() && LocalGuild::Members().empty()) {
    out += "none\n";
  } else {
    out += "info " + ShowWire(*LocalGuild::GuildInfo()) + "\n";
    for (const auto& member : LocalGuild::Members()) out += "  member " + ShowWire(member) + "\n";
    for (const auto& applicant : LocalGuild::Applicants()) out += "  applicant " + ShowWire(applicant) + "\n";
    for (const auto& event : LocalGuild::GuildEvents()) out += "  event " + ShowWire(event) + "\n";
  }
  // Outside the branch, so the guild campaign's chapter is written with or without a guild.
  out += "campaignLastOpen=" + std::to_string(LocalGuildCampaign::GetHistory().mLastOpenChapter) + "\n";
}

// The social sections appear once something is held, like the map-mode ones.
void DumpLocalFriendList(std::string& out) {
  if (LocalFriendList::friendList().empty() && LocalFriendList::receptors().empty() &&
      LocalFriendList::requestList().empty() && LocalFriendList::addition().mPlayer == 0)
    return;
  out += "[LocalFriendList]\n";
  out += "addition " + ShowWire(LocalFriendList::addition()) + "\n";
  // Friends appear only as a number. A change inside a friend's record does not show, while
  // receptors and requests are written in full.
  out += "friends=" + std::to_string(LocalFriendList::friendCount()) + "\n";
  for (const auto& receptor : LocalFriendList::receptors()) out += "  receptor " + ShowWire(receptor) + "\n";
  for (const auto& request : LocalFriendList::requestList()) out += "  request " + ShowWire(request) + "\n";
}

void DumpLocalMailbox(std::string& out) {
  // The load time is tested too, so a mailbox that was loaded and found empty still shows, with
  // "mails=0".
  if (LocalMailbox::mails().empty() && LocalMailbox::lastLoadTime() == 0 && LocalMailbox::lastNotifyReloadTime() == 0)
    return;
  out += "[LocalMailbox]\n";
  out += "mails=" + std::to_string(LocalMailbox::mails().size()) +
         " lastLoad=" + std::to_string(LocalMailbox::lastLoadTime()) +
         " lastNotifyReload=" + std::to_string(LocalMailbox::lastNotifyReloadTime()) +
         " needReload=" + (LocalMailbox::NeedReload() ? "true" : "false") + "\n";
}

// The talent, crystal, lent-hero and achievement sections appear once something is held.
void DumpLocalTalentTree(std::string& out) {
  if (LocalTalentTree::GetAll().empty()) return;
  out += "[LocalTalentTree]\n";
  for (const auto& talent : LocalTalentTree::GetAll()) out += "  " + ShowWire(*talent) + "\n";
}

void DumpLocalResonatingCrystal(std::string& out) {
  // Names the function without calling it. Each top(n) below is a fresh lookup for one of the
  // indices 0 to 3.
  const auto& top = LocalResonatingCrystal::GetTopPawn;
  // Capacity, level and the growing flag are not tested, so a non-zero capacity alone does not
  // bring out the section.
  if (LocalResonatingCrystal::Slots().empty() && top(0) == 0 && top(1) == 0 && top(2) == 0 && top(3) == 0) return;
  out += "[LocalResonatingCrystal]\n";
  out += "top=[" + Number(top(0)) + ", " + Number(top(1)) + ", " + Number(top(2)) + ", " + Number(top(3)) +
         "] growing=" + (LocalResonatingCrystal::IsGrowing() ? "true" : "false") +
         " capacity=" + Number(LocalResonatingCrystal::Capacity()) +
         " level=" + Number(LocalResonatingCrystal::CrystalLevel()) + "\n";
  // The suffix " listed" comes from a separate lookup by hero. A slot line without it shows that
  // the lookup does not report the hero of that slot.
  for (const auto& [slot, record] : LocalResonatingCrystal::Slots())
    out +=
        "  " + ShowWire(record) + (LocalResonatingCrystal::IsPawnInCrystalSlot(record.mPawn) ? " listed" : "") + "\n";
}

void DumpLocalPawnAid(std::string& out) {
  if (LocalPawnAid::aidList().empty() && LocalPawnAid::aidPawns().empty()) return;
  out += "[LocalPawnAid]\n";
  for (const auto& aid : LocalPawnAid::aidList()) out += "  " + ShowWire(aid) + "\n";
  out += "views=[";
  // The lent heroes' views are reduced to their aid ids in view order, for comparison with the
  // records above.
  for (std::size_t i = 0; i < LocalPawnAid::aidPawns().size(); ++i)
    out += (i ? ", " : "") + Number(LocalPawnAid::aidPawns()[i]->aidID());
  out += "]\n";
}

void DumpLocalAchievement(std::string& out) {
  bool scores = false;
  // Looks for one non-zero maximum among the types. Once found, the || stops further MaxRecord
  // calls. The loaded maxima are not tested, so they do not bring out the section alone.
  for (int32_t type = 0; type < static_cast<int32_t>(LocalAchievement::kTypeCount); ++type)
    scores = scores || LocalAchievement::MaxRecord(static_cast<LeaderboardType>(type)) != 0;
  if (!scores && LocalAchievement::achievementRecords().empty() && LocalAchievement::rewardRecords().empty()) return;
  out += "[LocalAchievement]\n";
  // Both lists grow in the same loop, so equal positions belong to the same type: "max=[5, 0]
  // loaded=[3, 0]" means type 0 stands at 5 with 3 loaded.
  std::string max = "max=[", loaded = " loaded=[";
  for (int32_t type = 0; type < static_cast<int32_t>(LocalAchievement::kTypeCount); ++type) {
    const auto t = static_cast<LeaderboardType>(type);
    max += (type ? ", " : "") + Number(LocalAchievement::MaxRecord(t));
    loaded += (type ? ", " : "") + Number(LocalAchievement::LoadedMaxRecord(t));
  }
  out += max + "]" + loaded + "]\n";
  for (const auto& [id, record] : LocalAchievement::achievementRecords()) out += "  " + ShowWire(record) + "\n";
  // The prefix tells these records from the achievement records above, which carry none.
  for (const auto& [id, record] : LocalAchievement::rewardRecords()) out += "  reward " + ShowWire(record) + "\n";
}

// The quest, event and compendium sections appear once something is held.
void DumpLocalQuests(std::string& out) {
  // A quest list that was loaded and is empty still shows, which sets it apart from one never
  // loaded.
  if (!LocalQuests::loaded() && LocalQuests::quests().empty()) return;
  out += "[LocalQuests]\n";
  out += std::string("loaded=") + (LocalQuests::loaded() ? "true" : "false") +
         " dailyQuestAny=" + (LocalQuests::DailyQuestAny() ? "true" : "false") +
         " dailyKind=" + std::to_string(LocalQuests::dailyQuestAcceptableKind()) +
         " chainReward=" + (LocalQuests::questChain().HasRewardToAccept() ? "true" : "false") + "\n";
  for (const DataStructure::QuestInstance* quest : LocalQuests::quests()) out += "  " + ShowWire(*quest) + "\n";
  // Writes the front step of each chain. A step may have no quest record, and its null pointer
  // then prints as "none".
  for (const QuestChain::ChainStep* step : LocalQuests::questChain().GetAllChainsFrontStep()) {
    out += "  front kind=" + std::to_string(step->mQuestKind) +
           " record=" + (step->mInstance ? ShowWire(*step->mInstance) : std::string("none")) + "\n";
  }
}

void DumpLocalEvents(std::string& out) {
  const auto& early = LocalEvents::earlyAdopter();
  const auto& royal = LocalEvents::royalSupply();
  // An empty text from ShowFields counts as nothing held, so no field has to be named here. The
  // refresh flag lives outside both records and needs its own test.
  if (wire_reflect::ShowFields(early, true).empty() && wire_reflect::ShowFields(royal, true).empty() &&
      !LocalEvents::dailyQuestRefreshing())
    return;
  out += "[LocalEvents]\n";
  out += "earlyAdopter " + ShowWire(early) + "\n";
  out += "royalSupply " + ShowWire(royal) + "\n";
  out += std::string("dailyQuestRefreshing=") + (LocalEvents::dailyQuestRefreshing() ? "true" : "false") + "\n";
}

void DumpLocalCompendium(std::string& out) {
  if (LocalCompendium::GetAll().empty()) return;
  out += "[LocalCompendium]\n";
  for (const auto& entry : LocalCompendium::GetAll()) out += "  " + ShowWire(entry) + "\n";
}

// The sections below appear once something is held, like the map-mode ones.
void DumpRewardState(std::string& out) {
  const auto& reward = LocalPlayer::onlineReward();
  const auto& bounty = LocalPlayer::bountyLevel();
  const auto& appoint = LocalPlayer::summonAppoint();
  // Any one of the five sources brings out the whole section, so a lone bounty task also prints
  // the online reward and the summon appointment at their current values.
  if (!reward.mIsInit && bounty.mLevel == 0 && LocalPlayer::bountyTasks().empty() && appoint.mSummonPoolKind == 0 &&
      LocalPlayer::summonPityStreakRecords().empty())
    return;
  out += "[LocalPlayer rewards]\n";
  out += "onlineReward " + ShowWire(reward) +
         " finished=" + (LocalPlayer::isFinishedOnlineReward() ? "true" : "false") +
         " last=" + std::to_string(LocalPlayer::lastOnlineRewardId()) + "\n";
  out += "bountyLevel " + ShowWire(bounty) + "\n";
  // Written in full here, where DumpLocalPlayer gives only the number of tasks.
  for (const auto& [index, task] : LocalPlayer::bountyTasks()) out += "  task " + ShowWire(task) + "\n";
  for (const auto& pity : LocalPlayer::summonPityStreakRecords()) out += "  pity " + ShowWire(pity) + "\n";
  out += "summonAppoint " + ShowWire(appoint) + " enabled=" + (LocalPlayer::enableSummonAppoint() ? "true" : "false") +
         " step=" + std::to_string(LocalPlayer::summonAppointStep()) + "\n";
}

void DumpLocalShop(std::string& out) {
  if (LocalShop::shopItems().empty() && LocalShop::GetSelectableProducts().empty()) return;
  out += "[LocalShop]\n";
  // Shop items appear as a count, while each selectable product gets its own line.
  out += "shopItems=" + std::to_string(LocalShop::shopItems().size()) + "\n";
  for (const auto& [kind, product] : LocalShop::GetSelectableProducts()) out += "  " + ShowWire(product) + "\n";
}

void DumpLocalMerchants(std::string& out) {
  // One entry in any of the three lists shows the section. The prefixes below keep the lists
  // apart, since no subheadings are written.
  if (LocalMerchants::merchants().empty() && LocalMerchants::merchantSimples().empty() &&
      LocalMerchants::purchasedBundles().empty())
    return;
  out += "[LocalMerchants]\n";
  for (const auto& merchant : LocalMerchants::merchants()) out += "  merchant " + ShowWire(merchant) + "\n";
  for (const auto& simple : LocalMerchants::merchantSimples()) out += "  simple " + ShowWire(simple) + "\n";
  for (const auto& bundle : LocalMerchants::purchasedBundles()) out += "  bundle " + ShowWire(bundle) + "\n";
}

void DumpLocalMarketshop(std::string& out) {
  // A scheduled update time is enough to show the section without records. The loading flag alone
  // is not.
  if (LocalMarketshop::records().empty() && LocalMarketshop::nextUpdateTime() == 0) return;
  out += "[LocalMarketshop]\n";
  out += "nextUpdateTime=" + std::to_string(LocalMarketshop::nextUpdateTime()) +
         " loading=" + (LocalMarketshop::loading() ? "true" : "false") + "\n";
  for (const auto& record : LocalMarketshop::records()) out += "  " + ShowWire(record) + "\n";
}

}  // namespace

// With nothing held, the text still has the headings of the player, VIP, team strategy, tower
// ranking, campaign, arena, leaderboard, realm and guild sections. A new section that is written
// in any case would change every dump, while one that returns early when empty changes only those
// that hold its data.
std::string DumpCaches() {
  std::string out;
  DumpLocalPlayer(out);
  DumpLocalVip(out);
  DumpLocalTeamStrategy(out);
  DumpTowerRankings(out);
  DumpLocalCampaign(out);
  DumpLocalArena(out);
  DumpLocalLeaderboard(out);
  DumpLocalRealm(out);
  DumpLocalMaze(out);
  DumpLocalXarena(out);
  DumpLocalGuild(out);
  DumpLocalFriendList(out);
  DumpLocalMailbox(out);
  DumpLocalTalentTree(out);
  DumpLocalResonatingCrystal(out);
  DumpLocalPawnAid(out);
  DumpLocalAchievement(out);
  DumpLocalQuests(out);
  DumpLocalEvents(out);
  DumpLocalCompendium(out);
  // Reads LocalPlayer like the first section but stands apart from it, because it can be absent.
  DumpRewardState(out);
  DumpLocalShop(out);
  DumpLocalMerchants(out);
  DumpLocalMarketshop(out);
  return out;
}
