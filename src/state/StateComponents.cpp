#include "state/StateComponents.h"

#include "net/ServerReplication.h"
#include "net/Timelines.h"
#include "state/LocalArena.h"
#include "state/LocalCache.h"
#include "state/LocalCampaign.h"
#include "state/LocalExpedition.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalMarketshop.h"
#include "state/LocalMerchants.h"
#include "state/LocalLegion.h"
#include "state/LocalMaze.h"
#include "state/LocalExplore.h"
#include "state/LocalXarena.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "state/LocalSettings.h"
#include "state/LocalShop.h"
#include "state/LocalTeamStrategy.h"
#include "state/LocalVip.h"
#include "state/LocalXeno.h"
#include "state/RecentChapterRecordsCache.h"
#include "tables/SummonPoolTable.h"
#include "tables/VipPrivilegeTable.h"

void RegisterStateComponents() {
  LocalPlayer::Register();
  // The per-frame steps below the caches wait for the account to load.
  ServerReplication::SetAccountLoadedQuery(&LocalPlayer::loaded);
  Timelines::SetAccountLoadedQuery(&LocalPlayer::loaded);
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
  // The shop catalogue, the merchants and the market shop.
  LocalShop::Register();
  LocalMerchants::Register();
  LocalMarketshop::Register();
  LocalLeaderboard::InstallHooks();
  LocalSettings::Register();
  LocalCache::Register();
}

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
  LocalShop::Clear();
  LocalMerchants::Clear();
  LocalMarketshop::Clear();
}
