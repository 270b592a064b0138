#pragma once
// ActionHelper: the one way a screen or popup leads to another feature. A button that
// goes elsewhere (a quest row, a banner, an item's source, a missing-currency hint)
// holds an Action; DoAction first checks that the feature behind it is unlocked for the
// account (a locked one shows its lock message in the popup box, OK only), then
// switches the navigation tray, closes the screens above the castle hub and opens the
// destination. Destinations are opened by their registered type names
// (RegisteredScreen), so a screen not in this build is logged, and the tray and the
// castle hub are driven through NavigationTray and the hub's "Show" entry point.
//
//   ActionHelper::DoAction({ActionHelper::ActionType::Summon, poolKind});
//   ActionHelper::DoAction(row.mActionType, row.mActionData);  // numbers from a table
//
// Static, with no state besides its constant sets. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

enum class QuestCondition : int32_t;
enum class UnlockableFeature : int16_t;

class ActionHelper {
 public:
  // A value not listed (from a table or the server) is kept as it stands and does
  // nothing.
  enum class ActionType : int32_t {
    Nothing = 0,
    Summon = 1,
    Campaign = 2,
    Paralogue = 3,
    Expedition = 4,
    Arena = 5,
    MerchantBlackMarket = 6,
    MerchantArena = 7,
    OpenLootcrate = 8,
    OpenInventory = 9,
    OpenDailyQuest = 10,
    OpenRoyalSupply = 11,
    OpenBarrack = 12,
    Xarena = 13,
    MerchantGuild = 14,
    MerchantSummon = 15,
    TalentTree = 16,
    ResonatingCrystal = 17,
    Workshop = 18,
    PurchaseGoldPopup = 19,
    Milestone = 20,
    DailyLogin = 21,
    TaroCard = 22,
    ChallengeTower = 23,
    TempleOfAscension = 24,
    Events = 25,
    EventsRecharge = 26,
    PawnFetter = 27,
    VIP = 28,
    Pawn = 29,
    PawnMerge = 30,
    MonthFund = 31,
    PawnSkill = 32,
    XarenaShop = 33,
    Castle = 34,
    Ranging = 35,
    GuildEntrance = 36,
    Convene = 37,
    CumulativeRecharge = 38,
    DailyBundle = 39,
    Unused1 = 40,
    DisparityBundle = 41,
    EarlyStageQuest = 42,
    FirstRecharge = 43,
    GrowthPlan = 44,
    MaterialBundle = 45,
    Unused2 = 46,
    NewComerLogin = 47,
    NormalMonthCard = 48,
    OnlineReward = 49,
    PreferentialBundle = 50,
    SpecialMonthCard = 51,
    CharacterGrowth = 52,
    BountyTask = 53,
    Maze = 54,
  };
  static constexpr int32_t kFirstAction = 1;
  static constexpr int32_t kLastAction = 54;

  // What a go-to button holds: what to open and two parameters (a pool, chapter, tab,
  // loot crate kind, sub-screen or quest data by type; the second one is handed to the
  // barracks and the workshop).
  struct Action {
    ActionType mType = ActionType::Nothing;
    int32_t mData = 0;
    int32_t mData1 = 0;
    bool operator==(const Action&) const = default;
  };

  // The workshop's tabs, for OnBtnWorkShop.
  static constexpr int32_t kWorkshopGear = 1;
  static constexpr int32_t kWorkshopGem = 2;
  static constexpr int32_t kWorkshopSkillScroll = 3;

  // False when the action was refused for a locked feature (its message shown); true
  // otherwise, also when it did nothing (Nothing, the unused types, a type
  // outside 1 to 54).
  static bool DoAction(const Action& action);
  // The same for a type number and its data as tables and the server give them.
  static bool DoAction(int32_t type, int32_t data, int32_t data1 = 0);
  // The lock message of the action's feature; none when it is unlocked or needs no check.
  static std::optional<std::string> FeatureCheck(const Action& action);
  // True only for TaroCard while the VIP privilege OpenTarotCard can be used.
  static bool VipFeatureCheck(const Action& action);
  // The feature an action type checks; Nothing for the types that check none.
  static UnlockableFeature FeatureOf(ActionType type);

  // The action that leads to where a quest of the condition can be fulfilled; mData1 is
  // always 0, and a condition without a destination gives Nothing.
  static Action GetQuestAction(QuestCondition condition, int32_t data);
  // Conditions whose quests show no progress count.
  static bool IsNoProgressionQuestCondition(QuestCondition condition);

  // Button handlers: the barracks opened on to the workshop at a tab (OpenBarrack with
  // mData Workshop), so they check the Barracks feature.
  static bool OnBtnWorkShop(int32_t tab);
  static void OnBtnWorkShopGear();
  static void OnBtnWorkShopGem();
  static void OnBtnWorkShopSkillScroll();
};
