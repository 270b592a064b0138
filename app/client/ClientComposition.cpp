#include "ClientComposition.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CacheHooks.h"
#include "battle/BattleComponents.h"
#include "battle/StrategyHelper.h"
#include "battle/modes/BattleModeComponents.h"
#include "battle/pawn/BattlePawnComponents.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/registration/BattleAbilities.h"
#include "battle/screens/UIBattleComponents.h"
#include "core/CoreComponents.h"
#include "events/EventsComponents.h"
#include "events/UISystemAccountDetails.h"
#include "gear/GearComponents.h"
#include "guild/GuildComponents.h"
#include "heroes/HeroesComponents.h"
#include "heroes/UISystemPawn.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemCharacter.h"
#include "hub/HubComponents.h"
#include "login/LoginComponents.h"
#include "login/LoginHooks.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "mapmode/showcase/MapModeShowcaseComponents.h"
#include "modes/arena/ArenaComponents.h"
#include "modes/leaderboard/LeaderboardComponents.h"
#include "modes/legion/LegionComponents.h"
#include "modes/paralogue/ParalogueComponents.h"
#include "modes/ranging/RangingComponents.h"
#include "modes/tower/TowerComponents.h"
#include "modes/xarena/XarenaComponents.h"
#include "modes/xeno/XenoComponents.h"
#include "net/NetComponents.h"
#include "render/GlintpassPostProcess.h"
#include "render/RenderComponents.h"
#include "shop/ShopComponents.h"
#include "state/LocalSettings.h"
#include "state/StateComponents.h"
#include "summon/SummonComponents.h"
#include "tables/TableComponents.h"
#include "tools/ServerlessCastle.h"
#include "tools/ToolsComponents.h"
#include "tutorial/TutorialGuides.h"
#include "tutorial/TutorialScreens.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UISystemOptionPicker.h"
#include "ui/guidance/GuidanceComponents.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

// The hand-overs between libraries that link neither side of each other.
void InstallCrossLibraryHooks() {
  // The scene post-process draws bloom only above the low graphics levels.
  Glintpass::GlintpassPostProcess::bloomEnabled = [] { return LocalSettings::bloomEnabled(); };
  // Closing the server switch (login) brings back the screen that opened it: the account
  // details (events) when they did, else the player profile (hero advancement).
  LoginHooks::openPlayerProfile = [] {
    if (!UISystemAccountDetails::ReopenAfterServerSwitch()) UISystemCharacter::Show();
  };
  // A hero tapped in the offline battle tool opens the hero detail screen, without a list.
  // The battle policies' pickers (battle) open the framework's option picker.
  StrategyHelper::SetOptionPickerOpener([](const std::string& title, const std::vector<std::string>& options, bool slim,
                                           bool scroll, std::function<void(int32_t)> listener) {
    if (UISystemOptionPicker* picker = UISystemOptionPicker::Show(title, options, slim, scroll))
      picker->listener(std::move(listener));
  });
  ServerlessCastle::SetPawnDetailOpener(
      [](const ServerlessCastle::PawnPtr& pawn) { (void)UISystemPawn::Show(pawn, nullptr); });
}

}  // namespace

void ComposeClient() {
  RegisterCoreComponents();
  RegisterNetComponents();
  RegisterTableComponents();
  RegisterStateComponents();
  RegisterBattleComponents();
  RegisterUIFrameworkComponents();
  RegisterRenderComponents();
  RegisterGuidanceComponents();
  RegisterUIWidgetsComponents();
  RegisterBattlePresentationComponents();
  RegisterBattlePawnComponents();
  RegisterBattleModeComponents();
  InstallCacheHooks();
  RegisterBattleAbilities();
  RegisterLoginComponents();
  RegisterHubComponents();
  RegisterHeroesComponents();
  RegisterHeroesAdvancementComponents();
  RegisterGearComponents();
  RegisterSummonComponents();
  RegisterUIBattleComponents();
  RegisterToolsComponents();
  RegisterMapModeComponents();
  RegisterRealmModeComponents();
  InstallRealmModeHooks();
  // After the Realm's: the Maze answers the map battle hooks for its own battles.
  RegisterMazeModeComponents();
  InstallMazeModeHooks();
  // After the Maze's: Explore answers the map battle hooks for its own battles.
  RegisterExploreModeComponents();
  InstallExploreModeHooks();
  // Over the three modes' zones, which the shared map-mode library cannot see.
  RegisterMapModeShowcaseComponents();
  // The competitive modes' screens.
  RegisterLeaderboardComponents();
  InstallLeaderboardHooks();
  RegisterArenaComponents();
  InstallArenaHooks();
  RegisterRangingComponents();
  InstallRangingHooks();
  RegisterXarenaComponents();
  InstallXarenaHooks();
  RegisterXenoComponents();
  InstallXenoHooks();
  RegisterParalogueComponents();
  InstallParalogueHooks();
  RegisterTowerComponents();
  InstallTowerHooks();
  RegisterLegionComponents();
  InstallLegionHooks();
  RegisterGuildComponents();
  InstallGuildHooks();
  RegisterShopComponents();
  InstallShopHooks();
  RegisterEventsComponents();
  InstallEventsHooks();
  // Over every screen the tutorial leads through.
  RegisterTutorialScreens();
  InstallTutorialGuides();
  InstallCrossLibraryHooks();
}

// Every destination is built: no hook is left empty on purpose.
std::span<const UnbuiltDestination> UnbuiltDestinations() { return {}; }
