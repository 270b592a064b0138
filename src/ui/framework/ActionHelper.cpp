/*
 * Turns an action, a type with up to two data values, into opened screens. DoAction maps the type
 * to a feature and asks LocalPlayer whether it is locked; a lock shows its message in a popup box
 * unless a VIP privilege lifts it. A type in range then goes to Perform, whose cases combine a few
 * steps: choosing a tray tab, opening a scene by its registered name and closing what lies above
 * the castle hub. GetQuestAction supplies the action for a quest condition, and the workshop
 * buttons send theirs through the barracks action.
 */
#include "ui/framework/ActionHelper.h"

#include <set>

#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/QuestCondition.h"
#include "tables/UnlockableFeature.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {
namespace feature_actions {

using Type = ActionHelper::ActionType;
using Tab = NavigationTray::TrayButton;
using Arguments = RegisteredScreen::ShowArguments;

// A destination screen: its registered type name and its additive scene.
struct Screen {
  // The type alone does not identify a destination: UISystemMerchant is paired with two scenes
  // below, so both names are needed.
  const char* type;
  const char* scene;
};

// Looked up as text among the open screens, and kHubShow is invoked by name in the same way.
// Renaming either on the hub's side would not be caught at compile time.
constexpr const char* kHub = "UISystemCastle";
constexpr const char* kHubShow = "Show";

constexpr Screen kSummon{"UISystemSummon", "Summon"};
constexpr Screen kBattleEntrance{"UISystemBattleEntrance2", "BattleEntrance2"};
constexpr Screen kParalogue{"UISystemParalogue", "Paralogue"};
constexpr Screen kArena{"UISystemArena", "Arena"};
constexpr Screen kMerchantBlackMarket{"UISystemMerchant", "MerchantBlackMarket"};
constexpr Screen kMerchantArena{"UISystemMerchant", "MerchantArena"};
constexpr Screen kMerchantSummonShop{"UISystemMerchantSimple", "MerchantSummonShop"};
constexpr Screen kItemDetailResource{"UISystemItemDetailResource", "ItemDetailResource"};
constexpr Screen kInventory{"UISystemInventory", "Inventory"};
// The inventory's registered Show opens on value0's tab only when value1 says so; the
// menus' plain opening returns to the tab the player left.
constexpr int32_t kInventoryWithTab = 1;
constexpr Screen kDailyQuests{"UISystemDailyQuests", "DailyQuests"};
constexpr Screen kRoyalSupply{"UISystemEventRoyalSupply", "EventRoyalSupply"};
constexpr Screen kXarena{"UISystemXarena", "Xarena"};
constexpr Screen kGuild{"UISystemGuild", "Guild"};
constexpr Screen kGuildStore{"UISystemGuildStore", "GuildStore"};
constexpr Screen kGuildGuide{"UISystemGuildGuide", "GuildGuide"};
constexpr Screen kTalentTree{"UISystemTalentTree", "TalentTree"};
constexpr Screen kResonatingCrystal{"UISystemResonatingCrystal", "ResonatingCrystal"};
constexpr Screen kPurchaseGold{"UISystemPurchaseGoldPopup", "PurchaseGoldPopup"};
constexpr Screen kMilestone{"UISystemMilestone", "Milestone"};
constexpr Screen kEventsHub{"UISystemNewEvents", "NewEvents"};
constexpr Screen kOffersHub{"UISystemNewEventsRecharge", "NewEventsRecharge"};
constexpr Screen kTarotCard{"UISystemTarotCard", "TarotCard"};
constexpr Screen kChallengeTower{"UISystemChallengeTowerSelection", "ChallengeTowerSelection"};
constexpr Screen kTempleOfAscension{"UISystemTempleOfAscension", "TempleOfAscension"};
constexpr Screen kPawnFetter{"UISystemPawnFetter", "PawnFetter"};
constexpr Screen kVip{"UISystemVIP", "VIP"};
constexpr Screen kMonthFund{"UISystemMonthFund", "MonthFund"};
constexpr Screen kRanging{"UISystemRanging", "Ranging"};
constexpr Screen kFirstRecharge{"UISystemBundleFirstRecharge", "BundleFirstRecharge"};
constexpr Screen kMonthCardTask{"UISystemMonthCardTask", "MonthCardTask"};
constexpr Screen kCharacterGrowth{"UISystemCharacterGrowth", "CharacterGrowth"};
constexpr Screen kBountyTask{"UISystemBountyTask", "BountyTask"};
constexpr Screen kMazeEntrance{"UISystemMazeEntrance", "MazeEntrance"};
constexpr Screen kExpedition{"UISystemExpedition", "Expedition"};

// First-level tabs of the events hub (UISystemNewEvents::FirstLevelTag), 1 to 8.
enum EventsTab : int32_t {
  // These numbers are passed on unchanged as the hub's first argument. They are also what the
  // Events action carries as data, so data 3 opens the daily login tab.
  kEarlyStageQuest = 1,
  kNewComerLogin = 2,
  kDailyLogin = 3,
  kConvene = 4,
  kCumulativeRecharge = 5,
  kDailyBundle = 6,
  kOnlineReward = 7,
  // Also the upper bound in the Events range check; a tab added after it has to move this value.
  kLastEventsTab = 8,
};
// First-level tabs of the offers hub (UISystemNewEventsRecharge::FirstLevelTag), 1 to 6.
enum OffersTab : int32_t {
  // Same scheme as the events tabs, but a separate numbering: 4 is the growth plan here and the
  // convene tab there.
  kDisparityBundle = 1,
  kPreferentialBundle = 2,
  kMonthCardBundle = 3,
  kGrowthPlanBundle = 4,
  kMaterialBundle = 5,
  kLastOffersTab = 6,
};
// The Xarena screen's sub-screens (UIModuleXarenaEntrance::SubSystemTag).
constexpr int32_t kXarenaEntrance = 0;
constexpr int32_t kXarenaStore = 1;
// MerchantType and MerchantSimpleType values of the merchants opened here.
constexpr int32_t kBlackMarket = 0;
// The merchant constants belong to two enums, which is why the black market and the summon shop
// can both be 0; the screen they are passed to tells them apart.
constexpr int32_t kArenaMerchant = 1;
constexpr int32_t kSummonShop = 0;
// MerchType of a loot crate.
constexpr int32_t kLootcrateMerch = 2001;

void Open(const Screen& screen, const Arguments& arguments = {}) {
  RegisteredScreen::OpenScene(screen.type, screen.scene, arguments);
}

// Without a tray this does nothing, and the remaining steps of the action still run.
void SetTab(Tab tab) {
  if (NavigationTray* tray = NavigationTray::Get()) tray->SetTab(tab);
}

// Goes through the tray's own button handler instead of SetTab, so the action does what a tap on
// that button does.
void Adventure() {
  if (NavigationTray* tray = NavigationTray::Get()) tray->OnButtonAdventure();
}

// The first id names the follow-up action inside the barracks, with 0 for none; the second is that
// action's data. A missing tray is logged here because the barracks can be opened only through it.
void Barracks(int32_t id, int32_t id1) {
  if (NavigationTray* tray = NavigationTray::Get()) tray->OpenBarracks(id, id1);
  else Log::Warning("no navigation tray: the barracks ({0}, {1}) is not opened", id, id1);
}

// Closes every listed screen above the topmost castle hub, which stays; every listed
// screen when no hub is open.
void CloseToHub() { UISystem::CloseAll(RegisteredScreen::FindOpen(kHub)); }

// The hub's Show brings it back into view when it was out of view.
void ShowHub() {
  // With no hub open there is nothing to show and nothing is logged; the warning is for a hub that
  // does not accept the call.
  UISystem* hub = RegisteredScreen::FindOpen(kHub);
  if (hub && !ComponentRegistry::Invoke(*hub, kHubShow)) Log::Warning("{0} takes no {1}", kHub, kHubShow);
}

// Used for destinations that lie over the castle. Callers open their screen after this returns, so
// it is not among the screens closed here.
void BackToHub() {
  SetTab(Tab::Castle);
  CloseToHub();
  ShowHub();
}

// Both ends are included: for 1 to 8, the values 1 and 8 pass while 0 and 9 do not.
bool InRange(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last; }

// Refuses (logged) a tab or sub-screen number that the destination does not have.
bool Known(bool known, Type type, int32_t data) {
  // Hands its first argument back, so a case can test, log and leave in one line.
  if (!known)
    Log::Warning("action {0}: the destination has no page {1}; nothing is opened", static_cast<int32_t>(type), data);
  return known;
}

void OpenEventsHub(int32_t tab) { Open(kEventsHub, {tab}); }
void OpenOffersHub(int32_t tab) { Open(kOffersHub, {tab}); }

// The steps of one action type (1 to 54), in order.
void Perform(const ActionHelper::Action& action) {
  // What the data means depends on the type: a tab for Events, a chapter for Expedition, a crate
  // kind for OpenLootcrate, a follow-up action for OpenBarrack.
  const int32_t data = action.mData;
  switch (action.mType) {
    case Type::Summon:
      SetTab(Tab::Summon);
      Open(kSummon, {data});
      CloseToHub();
      return;
    case Type::Campaign: {
      const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
      // A player without account data counts as being at chapter 0. A result of 0 means that no
      // chapter follows, and the action ends before any screen is opened.
      const int32_t chapter = ChapterLayoutTable::GetNextCampaignChapter(account ? account->mCurrentChapter : 0);
      if (chapter == 0) {
        Log::Warning("action Campaign: no campaign chapter follows {0}", account ? account->mCurrentChapter : 0);
        return;
      }
      Open(kBattleEntrance, {static_cast<int32_t>(BattleMode::Campaign), chapter, 0});
      return;
    }
    case Type::Paralogue:
      Adventure();
      Open(kParalogue, {data});
      return;
    case Type::Arena:
      SetTab(Tab::Adventure);
      Open(kArena, {0});
      CloseToHub();
      return;
    case Type::MerchantBlackMarket:
      Open(kMerchantBlackMarket, {kBlackMarket});
      return;
    case Type::MerchantArena:
      SetTab(Tab::Adventure);
      // The arena is requested before its merchant, so both screens belong to this action and not
      // the merchant alone.
      Open(kArena, {0});
      Open(kMerchantArena, {kArenaMerchant});
      CloseToHub();
      return;
    case Type::OpenLootcrate:
      // The resource detail takes a crate merchandise of the kind and the player's
      // stack of that kind (none when the player holds none).
      if (!LocalPlayer::GetLootcrate(data)) Log::Info("action OpenLootcrate: no crates of kind {0} held", data);
      // The kind travels as the second argument. Holding no crate of that kind is only logged; the
      // detail screen is opened all the same.
      Open(kItemDetailResource, {kLootcrateMerch, data, 0});
      return;
    case Type::OpenInventory:
      Open(kInventory, {data, kInventoryWithTab});
      CloseToHub();
      return;
    case Type::OpenDailyQuest:
      Open(kDailyQuests);
      CloseToHub();
      return;
    case Type::OpenRoyalSupply:
      Open(kRoyalSupply);
      CloseToHub();
      return;
    case Type::OpenBarrack:
      // The first id is the barracks' follow-up action; one it cannot know opens the
      // barracks alone.
      if (!InRange(data, 0, ActionHelper::kLastAction)) {
        Log::Warning("action OpenBarrack: unknown follow-up action {0}; the barracks opens alone", data);
        // Both ids are dropped, as the second one has no meaning without a valid follow-up action.
        Barracks(0, 0);
        return;
      }
      // For the workshop buttons, data is the number of the Workshop action and mData1 the
      // workshop tab.
      Barracks(data, action.mData1);
      return;
    case Type::Xarena:
      Adventure();
      Open(kXarena, {kXarenaEntrance});
      return;
    case Type::MerchantGuild:
      SetTab(Tab::Guild);
      CloseToHub();
      // The store is opened together with the guild screen, and only for a member; a player
      // without a guild gets the guild guide instead.
      if (LocalGuild::HasGuild()) {
        Open(kGuild);
        Open(kGuildStore);
      } else {
        Open(kGuildGuide);
      }
      return;
    case Type::MerchantSummon:
      SetTab(Tab::Summon);
      Open(kSummon, {data});
      Open(kMerchantSummonShop, {kSummonShop});
      return;
    case Type::TalentTree:
      SetTab(Tab::Castle);
      Open(kTalentTree);
      CloseToHub();
      return;
    case Type::ResonatingCrystal:
      SetTab(Tab::Barracks);
      // Opens the barracks without a follow-up action, then requests the crystal screen as a
      // destination of its own.
      Barracks(0, 0);
      Open(kResonatingCrystal);
      return;
    case Type::Workshop:
      // Passes its own type number as the follow-up action, which makes this the same barracks
      // call as OpenBarrack with Workshop as its data.
      Barracks(static_cast<int32_t>(Type::Workshop), action.mData1);
      return;
    case Type::PurchaseGoldPopup:
      BackToHub();
      Open(kPurchaseGold);
      return;
    case Type::Milestone:
      SetTab(Tab::Castle);
      CloseToHub();
      Open(kMilestone);
      return;
    case Type::DailyLogin:
      SetTab(Tab::Castle);
      CloseToHub();
      OpenEventsHub(kDailyLogin);
      ShowHub();
      return;
    case Type::TaroCard:
      SetTab(Tab::Castle);
      Open(kTarotCard);
      CloseToHub();
      return;
    case Type::ChallengeTower:
      Adventure();
      Open(kChallengeTower);
      return;
    // PawnMerge has no screen of its own and leads to the temple.
    case Type::TempleOfAscension:
    case Type::PawnMerge:
      SetTab(Tab::Barracks);
      Open(kTempleOfAscension);
      CloseToHub();
      return;
    case Type::Events:
      // Checked before the tray is touched, so a refused tab number leaves the current screens and
      // the tray tab as they are.
      if (!Known(InRange(data, 1, kLastEventsTab), action.mType, data)) return;
      SetTab(Tab::Castle);
      OpenEventsHub(data);
      CloseToHub();
      return;
    case Type::EventsRecharge:
      // The bound is the offers hub's own: 6 passes, while 7 is refused here although the events
      // hub has a tab 7.
      if (!Known(InRange(data, 1, kLastOffersTab), action.mType, data)) return;
      SetTab(Tab::Castle);
      OpenOffersHub(data);
      CloseToHub();
      return;
    case Type::PawnFetter:
      SetTab(Tab::Barracks);
      Open(kPawnFetter);
      CloseToHub();
      return;
    case Type::VIP:
      SetTab(Tab::Castle);
      Open(kVip);
      CloseToHub();
      return;
    // Both types reach the barracks with Pawn as the follow-up action, so PawnSkill is not seen as
    // such there; only mData1 tells two calls apart.
    case Type::Pawn:
    case Type::PawnSkill:
      Barracks(static_cast<int32_t>(Type::Pawn), action.mData1);
      return;
    case Type::MonthFund:
      SetTab(Tab::Castle);
      Open(kMonthFund);
      CloseToHub();
      return;
    case Type::XarenaShop:
      Adventure();
      Open(kXarena, {kXarenaStore});
      return;
    case Type::Castle:
      if (NavigationTray* tray = NavigationTray::Get()) tray->OnButtonCastle();
      return;
    case Type::Ranging:
      Adventure();
      Open(kRanging);
      return;
    case Type::GuildEntrance:
      SetTab(Tab::Castle);
      Open(kGuild);
      CloseToHub();
      return;
    case Type::Convene:
      // This and the similar cases below clear the way to the hub first and then open one fixed
      // tab, so the action's data is not used.
      BackToHub();
      OpenEventsHub(kConvene);
      return;
    case Type::CumulativeRecharge:
      BackToHub();
      OpenEventsHub(kCumulativeRecharge);
      return;
    case Type::DailyBundle:
      BackToHub();
      OpenEventsHub(kDailyBundle);
      return;
    case Type::DisparityBundle:
      BackToHub();
      OpenOffersHub(kDisparityBundle);
      return;
    case Type::EarlyStageQuest:
      BackToHub();
      OpenEventsHub(kEarlyStageQuest);
      return;
    case Type::FirstRecharge:
      BackToHub();
      Open(kFirstRecharge);
      return;
    case Type::GrowthPlan:
      BackToHub();
      OpenOffersHub(kGrowthPlanBundle);
      return;
    case Type::MaterialBundle:
      BackToHub();
      OpenOffersHub(kMaterialBundle);
      return;
    case Type::NewComerLogin:
      // The events hub opens this tab only once the first tutorial guides are done.
      BackToHub();
      OpenEventsHub(kNewComerLogin);
      return;
    case Type::NormalMonthCard:
      BackToHub();
      OpenOffersHub(kMonthCardBundle);
      return;
    case Type::OnlineReward:
      BackToHub();
      OpenEventsHub(kOnlineReward);
      return;
    case Type::PreferentialBundle:
      BackToHub();
      OpenOffersHub(kPreferentialBundle);
      return;
    case Type::SpecialMonthCard:
      BackToHub();
      Open(kMonthCardTask);
      return;
    case Type::CharacterGrowth:
      // Opened over whatever is showing: neither the tray tab nor the open screens change.
      Open(kCharacterGrowth, {data});
      return;
    case Type::BountyTask:
      SetTab(Tab::Adventure);
      Open(kBountyTask);
      CloseToHub();
      return;
    case Type::Maze:
      SetTab(Tab::Adventure);
      Open(kMazeEntrance);
      CloseToHub();
      return;
    case Type::Expedition:
      // At the chapter the data names, else at the chapter list.
      SetTab(Tab::Adventure);
      Open(kExpedition, {data});
      CloseToHub();
      return;
    // Listed so that these types end here quietly; DoAction still returns true for any of them
    // that reaches the switch.
    case Type::Nothing:
    case Type::Unused1:
    case Type::Unused2:
      return;
  }
}

}  // namespace feature_actions
}  // namespace

// False means exactly one thing, that the feature is locked. True does not promise a screen: type
// 0, an unknown type and a tab refused inside Perform return true as well.
bool ActionHelper::DoAction(const Action& action) {
  const int32_t type = static_cast<int32_t>(action.mType);
  // The VIP check runs only when there is a lock message, so it can lift a lock but never impose
  // one.
  if (const std::optional<std::string> message = FeatureCheck(action); message && !VipFeatureCheck(action)) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(*message, true)) box->SetButtonLayout(1);
    return false;
  }
  // Keeps numbers outside the known range away from Perform. Zero is the ordinary "no action" and
  // passes without a warning.
  if (type < kFirstAction || type > kLastAction) {
    if (type != 0)
      Log::Warning("unknown action type {0} (data {1}, {2}): nothing is opened", type, action.mData, action.mData1);
    return true;
  }
  Log::Info("action {0} (data {1}, {2})", type, action.mData, action.mData1);
  feature_actions::Perform(action);
  return true;
}

// For callers that hold plain numbers, such as table values. Any number may be passed: 999 maps to
// no feature, is logged as unknown by the other overload and opens nothing.
bool ActionHelper::DoAction(int32_t type, int32_t data, int32_t data1) {
  return DoAction(Action{static_cast<ActionType>(type), data, data1});
}

// Several types can share a feature, as Arena and its merchant do. A type without a case maps to
// Nothing, so a new action that needs a lock has to be added here as well as in Perform.
UnlockableFeature ActionHelper::FeatureOf(ActionType type) {
  using F = UnlockableFeature;
  switch (type) {
    case ActionType::Summon:
    case ActionType::MerchantSummon:
      return F::Summon;
    case ActionType::Campaign:
      return F::Campaign;
    case ActionType::Paralogue:
      return F::Paralogue;
    case ActionType::Arena:
    case ActionType::MerchantArena:
      return F::Arena;
    case ActionType::MerchantBlackMarket:
      return F::BlackMarket;
    case ActionType::OpenBarrack:
      return F::Barracks;
    case ActionType::Xarena:
    case ActionType::XarenaShop:
      return F::Xarena;
    case ActionType::MerchantGuild:
    case ActionType::GuildEntrance:
      return F::GuildOpen;
    case ActionType::TalentTree:
      return F::TalentTree;
    case ActionType::ResonatingCrystal:
      return F::Crystal;
    case ActionType::Workshop:
      return F::Workshop;
    case ActionType::DailyLogin:
      return F::DailyLogin;
    case ActionType::TaroCard:
      return F::TarotCard;
    case ActionType::ChallengeTower:
      return F::ChallengeTower;
    case ActionType::PawnMerge:
      return F::PawnMerge;
    case ActionType::Ranging:
      return F::Ranging;
    case ActionType::Convene:
      return F::Convene;
    case ActionType::BountyTask:
      return F::BountyTask;
    case ActionType::Maze:
      return F::Maze;
    default:
      return F::Nothing;
  }
}

// Holds a message when the action's feature is locked and is empty when the action may go ahead;
// DoAction shows the text to the player as it is.
std::optional<std::string> ActionHelper::FeatureCheck(const Action& action) {
  return LocalPlayer::FeatureCheckDesc(FeatureOf(action.mType), 0);
}

// Concerns the tarot card alone: a usable privilege opens it while the feature itself is still
// locked. For other types the comparison fails first and the privilege is not looked up.
bool ActionHelper::VipFeatureCheck(const Action& action) {
  return action.mType == ActionType::TaroCard && LocalVip::IsPrivilegeUseable(VipPrivilegeType::OpenTarotCard, 0, 0);
}

// Gives the action that leads to where a quest is fulfilled. The quest's data is passed on only
// where it can name a place; the other conditions send 0, so a required count or level is not
// mistaken for a tab or a follow-up action.
ActionHelper::Action ActionHelper::GetQuestAction(QuestCondition condition, int32_t data) {
  using C = QuestCondition;
  switch (condition) {
    case C::AccountReachLevel:
    case C::CampaignBattle:
    case C::CampaignBattleOfDifficulty:
    case C::BattlePerformance:
    case C::A_CampaignPassWholeChapter:
      return {ActionType::Campaign, 0};
    case C::SpecificChapterClear:
      return {ActionType::Campaign, data};
    case C::PawnAcquire:
    case C::PawnAcquireRarity:
    case C::PawnAcquireRarityGE:
    case C::Summon:
      return {ActionType::Summon, 0};
    case C::GearUpgradeToLevel:
    case C::PawnDeployment:
    case C::GearUpgrade:
      return {ActionType::OpenInventory, 0};
    case C::ConsumeMoney0:
    case C::GemUpgradeToLevel:
    case C::GearReinforceToQuality:
    // These conditions share the barracks, and data 0 opens it without a follow-up action.
    case C::PawnUpgrade:
    case C::PawnMerge:
    case C::GearReinforce:
    case C::PawnUpgradeToLevel:
      return {ActionType::OpenBarrack, 0};
    case C::CrystalSlotNum:
      return {ActionType::ResonatingCrystal, 0};
    case C::PawnFetterActiveCount:
      return {ActionType::PawnFetter, 0};
    case C::ArenaBattle:
    case C::ArenaPointAccumulation:
    case C::ArenaTierReach:
      return {ActionType::Arena, 0};
    case C::ExpeditionCollect:
    case C::ExpeditionChallengeLevel:
      return {ActionType::Expedition, data};
    case C::ChallengeTowerPass:
    case C::ChallengeTowerVictories:
    case C::ChallengeTowerBattles:
      return {ActionType::ChallengeTower, data};
    case C::NewEvents:
      // The data is a first-level tab of the events hub: 7 leads to the online reward tab, and
      // Perform refuses a number outside 1 to 8.
      return {ActionType::Events, data};
    case C::NewEventsRecharge:
      return {ActionType::EventsRecharge, data};
    case C::A_ParalogueBattleAny:
    case C::A_ParaloguePassSpecific:
    case C::A_ParaloguePassAny:
      return {ActionType::Paralogue, 0};
    case C::MazeLoadBattle:
      return {ActionType::Maze, 0};
    case C::BountyTaskDispatch:
    case C::BountyTaskReceived:
      return {ActionType::BountyTask, 0};
    case C::DailyQuestComplete:
      return {ActionType::OpenDailyQuest, 0};
    case C::EventRoyalSupplyAccept:
      return {ActionType::OpenRoyalSupply, 0};
    default:
      // A condition without a destination yields a default-built action.
      return {};
  }
}

bool ActionHelper::IsNoProgressionQuestCondition(QuestCondition condition) {
  // Built on the first call and kept afterwards. It is independent of GetQuestAction, which has a
  // destination for each of these five conditions.
  static const std::set<QuestCondition> kNoProgressionQuestConditions = {
      QuestCondition::ArenaTierReach, QuestCondition::SpecificChapterClear, QuestCondition::ExpeditionChallengeLevel,
      QuestCondition::A_CampaignPassWholeChapter, QuestCondition::ChallengeTowerPass};
  return kNoProgressionQuestConditions.count(condition) != 0;
}

// Reaches the workshop by way of the barracks: the Workshop type goes in as data and the tab as
// data1, and Perform hands both to the tray. The lock tested is therefore the one for Barracks,
// and false is returned when it applies.
bool ActionHelper::OnBtnWorkShop(int32_t tab) {
  return DoAction(Action{ActionType::OpenBarrack, static_cast<int32_t>(ActionType::Workshop), tab});
}

// The three button handlers differ only in the tab and drop the result, since DoAction has already
// told the player about a lock.
void ActionHelper::OnBtnWorkShopGear() { OnBtnWorkShop(kWorkshopGear); }
void ActionHelper::OnBtnWorkShopGem() { OnBtnWorkShop(kWorkshopGem); }
void ActionHelper::OnBtnWorkShopSkillScroll() { OnBtnWorkShop(kWorkshopSkillScroll); }
