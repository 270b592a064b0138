/*
 * Wires the state caches together at start-up and empties them when the account goes. Registration
 * makes the component types known and hands lower layers functions through which they read the
 * caches, so those layers need not include them. The sources given as lambdas look their values up
 * at each call, not when they are installed. Clearing is a separate pass over the caches'
 * contents.
 */
#include "state/StateComponents.h"

#include "model/QuestInstance.h"
#include "net/ServerReplication.h"
#include "net/Timelines.h"
#include "state/AccountBriefCache.h"
#include "state/ChallengeTowerSystem.h"
#include "state/GuildInfoCache.h"
#include "state/LocalAchievement.h"
#include "state/LocalArena.h"
#include "state/LocalCache.h"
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
#include "state/LocalSettings.h"
#include "state/LocalShop.h"
#include "state/LocalTalentTree.h"
#include "state/LocalTeamStrategy.h"
#include "state/LocalVip.h"
#include "state/LocalXarena.h"
#include "state/LocalXeno.h"
#include "state/OfferLinks.h"
#include "state/PawnBriefCache.h"
#include "state/RecentChapterRecordsCache.h"
#include "state/TeamSnapshotCache.h"
#include "tables/SummonPoolTable.h"
#include "tables/VipPrivilegeTable.h"

void LinkGuildAndSocialCaches() {
  // Only the function's address is stored here; no brief is looked up until the guild cache calls
  // it.
  LocalGuild::SetBriefSource(&AccountBriefCache::GetBriefForUpdate);
  // Asked anew at each call, so joining or leaving a guild shows without linking again. Id 0
  // stands for having no guild.
  LocalChatRoom::ownGuildSource = [] {
    const auto& guild = LocalGuild::GuildInfo();
    return guild ? guild->mID : 0;
  };
  LocalChatRoom::guildChatLog = &LocalGuild::AppendChat;
}

void LinkOfferCaches() {
  OfferLinks::shop.GetShopItem = [](const std::string& productID) {
    return LocalShop::GetShopItem(productID).get();  // the catalogue keeps the item
  };
  OfferLinks::shop.GetShopItems = [](ShopType type) {
    std::vector<const DataStructure::ShopItemInfo*> items;
    // The raw pointers do not keep the items alive; they are good only as long as the catalogue
    // holds those items.
    for (const auto& item : LocalShop::GetShopItems(type)) items.push_back(item.get());
    return items;
  };
  OfferLinks::eventState.isConveneAvailable = &LocalEvents::isConveneAvailable;
  OfferLinks::eventState.isEarlyAdopterAvailable = &LocalEvents::isEarlyAdopterAvailable;
  // Passes on the address of the event cache's own object, not a copy, so the reader sees its
  // current contents.
  OfferLinks::eventState.earlyAdopter = [] { return &LocalEvents::earlyAdopter(); };
  // Copies just the progression and status out of the quest record. No value means there is no
  // record, which callers can tell apart from a quest with progression 0.
  OfferLinks::eventState.GetQuest = [](int32_t kind) -> std::optional<QuestTable::QuestProgress> {
    const DataStructure::QuestInstance* quest = LocalQuests::GetQuest(kind);
    if (!quest) return std::nullopt;
    return QuestTable::QuestProgress{quest->mProgression, quest->mStatus};
  };
  // Connects the notice checks to the merchants cache, the one link here that does not go through
  // OfferLinks.
  LocalNotice::merchantSource = &LocalMerchants::GetMerchant;
}

// Some hooks name caches that are registered further down. That works because installing a hook
// only stores a function; one that read its cache at once would have to move below that cache's
// registration.
void RegisterStateComponents() {
  LocalPlayer::Register();
  // The per-frame steps below the caches wait for the account to load; the time-lines
  // for its quests too.
  ServerReplication::SetAccountLoadedQuery(&LocalPlayer::loaded);
  // Needs both caches: with the account loaded but the quests still missing, the answer is false.
  // LocalQuests is registered only later in this function, but the lambda asks it when called.
  Timelines::SetAccountLoadedQuery([] { return LocalPlayer::loaded() && LocalQuests::loaded(); });
  LocalVip::Register();
  LocalTeamStrategy::Register();
  // A VipLimited summon pool is open while the special-pool privilege of the player's
  // VIP level names it.
  SummonPoolTable::SetSpecialPoolSource(
      [] { return VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::OpenSpecialSummonPool); });
  RecentChapterRecordsCache::Register();
  LocalCampaign::Register();
  LocalArena::Register();
  LocalLeaderboard::Register();
  LocalExpedition::Register();
  LocalLegion::Register();
  LocalXeno::Register();
  LocalRealm::Register();
  LocalMaze::Register();
  LocalExplore::Register();
  LocalXarena::Register();
  ChallengeTowerSystem::Register();
  // The tower board scores the main tower's floor.
  LocalLeaderboard::SetTowerFloorSource(
      [] { return ChallengeTowerSystem::GetFloor(static_cast<int16_t>(TowerKind::Main)); });
  // The own guild and the other guilds' records.
  LocalGuild::Register();
  GuildInfoCache::Register();
  LocalGuildCampaign::Register();
  LocalGuildWar::Register();
  // Installed once the guild cache and the three caches registered after it are in place.
  LocalGuild::InstallHooks();
  LocalAchievement::Register();
  LocalPawnAid::Register();
  LocalResonatingCrystal::Register();
  LocalTalentTree::Register();
  // Quests (installs the quest order's record lookup), events, compendium.
  LocalQuests::Register();
  LocalEvents::Register();
  LocalCompendium::Register();
  // The shop catalogue, the merchants and the market shop.
  LocalShop::Register();
  LocalMerchants::Register();
  LocalMarketshop::Register();
  LocalLeaderboard::InstallHooks();
  // Social caches and the briefs of other players.
  AccountBriefCache::Register();
  TeamSnapshotCache::Register();
  PawnBriefCache::Register();
  LocalFriendList::Register();
  LocalChatRoom::Register();
  LocalMailbox::Register();
  // Lets LocalXarena get nicknames from the account briefs without depending on that cache itself.
  LocalXarena::nicknameSource = &AccountBriefCache::GetNickname;
  // The two link steps follow the registration of every cache they name.
  LinkGuildAndSocialCaches();
  LinkOfferCaches();
  LocalSettings::Register();
  LocalCache::Register();
}

// Registration does not enrol a cache here: a new cache holding account data needs its own line in
// this list as well as in RegisterStateComponents, or its contents outlive this call. The hooks
// installed at start-up are not reset here.
void ClearAccountCaches() {
  LocalPlayer::Clear();
  LocalCampaign::Clear();
  LocalArena::Clear();
  LocalLeaderboard::Clear();
  LocalExpedition::Clear();
  LocalLegion::ClearAll();
  LocalXeno::Clear();
  LocalRealm::ClearAll();
  LocalMaze::Clear();
  LocalExplore::ClearAll();
  LocalXarena::Clear();
  ChallengeTowerSystem::Clear();
  LocalGuild::Clear();
  GuildInfoCache::Clear();
  LocalGuildCampaign::Clear();
  LocalGuildWar::Clear();
  AccountBriefCache::Clear();
  TeamSnapshotCache::Clear();
  // PawnBriefCache::OnLogout makes the same call, so this Clear has to bear being run twice in one
  // logout.
  PawnBriefCache::Clear();
  LocalFriendList::ClearAll();
  LocalChatRoom::ClearMessages();
  LocalMailbox::Clear();
  LocalAchievement::Clear();
  LocalPawnAid::Clear();
  LocalResonatingCrystal::Clear();
  LocalTalentTree::Clear();
  LocalQuests::Clear();
  LocalEvents::Clear();
  LocalCompendium::Clear();
  LocalShop::Clear();
  LocalMerchants::Clear();
  LocalMarketshop::Clear();
}
