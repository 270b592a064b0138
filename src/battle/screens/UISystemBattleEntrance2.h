#pragma once
// UISystemBattleEntrance2: the team entry screen in front of most battles (additive scene
// "BattleEntrance2"). It shows the enemy line-up with its power rating and faction
// synergy, lets the player build the team of four from the roster (tap, drag and drop,
// class and faction tabs, saved teams), shows the team's rating, synergies and strategy
// positions, and on confirm sends the battle start of the mode it was opened for.
//
//   UISystemBattleEntrance2::Show(BattleMode::Maze, chapter, 0);
//   UISystemBattleEntrance2::SetEnemyPawns(encounterHeroes);  // right after Show
//
// The entry parameters are static (one copy per process): Show and the setters store
// them, the screen reads them when it starts, so setters called right after Show still
// apply; they keep their values after the screen closes until the next Show or
// ClearOldParams. Every team edit is sent to the server at once (TeamUpdatePawn).
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "model/BattleMode.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"
#include "platform/Ref.h"
#include "tables/ChapterMonsterTable.h"
#include "ui/widgets/TeamBuildingScreen.h"

class SynergyGenerator;

class UISystemBattleEntrance2 : public TeamBuildingScreen {
 public:
  static constexpr const char* kSceneName = "BattleEntrance2";

  // ---- Entry parameters ------------------------------------------------------------
  static inline int32_t mChapter = 0;
  static inline BattleMode mBattleMode = BattleMode::Campaign;
  // Rival index (Arena, GuildWar), level (Challenge), tower kind (ChallengeTower),
  // rival player id (Friendly).
  static inline int32_t mSubData = 0;
  // The team to edit; below 1 the active team.
  static inline int16_t mTeamID = 0;
  static inline bool mAllowSwitchTeam = true;
  // When not empty, only heroes of these factions are listed.
  static inline std::vector<int16_t> mAllowedFactions;
  // The chapter's displayed enemies; the line-up uses the first four.
  static inline std::vector<ChapterMonsterTable::Monster> mEnemies;
  // Enemy heroes given by the caller (Explore, Maze, Friendly); null places stay empty.
  static inline std::vector<PawnPtr> mEnemyPawns;
  // Another player's team and talents (Arena, GuildWar); none when not given.
  static inline std::optional<std::vector<DataStructure::PawnBattleInfoAggregation>> mEnemyTeam;
  static inline std::optional<std::vector<DataStructure::TalentInstance>> mEnemyTalents;

  // The map modes say which encounter the party is engaged with: the enemy record's id
  // (for the battle start) and its enemy-table kind (Maze, for the combat value). Unset
  // or answering none: no encounter, and the confirm sends nothing.
  struct Encounter {
    int32_t mID = 0;
    int32_t mKind = 0;
  };
  using EncounterSource = std::function<std::optional<Encounter>()>;
  static inline HookFor<EncounterSource> mazeEncounter{"UISystemBattleEntrance2::mazeEncounter"};
  static inline HookFor<EncounterSource> exploreEncounter{"UISystemBattleEntrance2::exploreEncounter"};
  // The challenge tower's rules by tower kind, which the tower system installs: whether
  // the kind is open today, its not-open text, and whether more victories are allowed.
  // Unset: the tower confirm sends nothing.
  struct ChallengeTowerRules {
    Hook<bool(int32_t kind)> isOpenTime{"UISystemBattleEntrance2::challengeTower.isOpenTime"};
    Hook<std::string(int32_t kind)> notOpenTips{"UISystemBattleEntrance2::challengeTower.notOpenTips"};
    Hook<bool(int32_t kind)> checkLimitVictories{"UISystemBattleEntrance2::challengeTower.checkLimitVictories"};
  };
  static ChallengeTowerRules challengeTower;  // defined below the class: its slots need the whole class

  // Clears the old parameters, stores these, reads the chapter's enemies and loads the
  // scene additively.
  static void Show(BattleMode battleMode, int32_t chapter, int32_t subData);
  // The same, keeping the parameters the challenge tower set before.
  static void ShowForChallengeTower(BattleMode battleMode, int32_t chapter, int32_t subData);
  static void ClearOldParams();
  static void SetEnemyPawns(std::span<const PawnPtr> pawns);
  static void SetEnemyPawns(std::span<const DataStructure::PawnBattleInfoAggregation> team,
                            std::span<const DataStructure::TalentInstance> talents);
  static void SetTeamID(int16_t id) { mTeamID = id; }
  static void SetAllowSwitchTeam(bool allow) { mAllowSwitchTeam = allow; }
  static void SetAllowedFactions(std::vector<int16_t> factions) { mAllowedFactions = std::move(factions); }
  // The monsters a chapter's line-up shows: every boss in list order, filled up to four
  // with the other monsters in list order.
  static std::vector<ChapterMonsterTable::Monster> PickEnemies(const ChapterMonsterTable::MonsterList& monsters);
  // The open screen (if any) comes back and refreshes: the hero detail screen closed.
  static void TransitionInFromSystemPawn();
  // For a screen that steps aside while the team entry it opened is shown: delay seconds
  // of game time later (the entry's scene loads meanwhile) back is bound to the open team
  // entry's closing, or runs at once when none is open then, so that the screen never
  // stays hidden. Nothing runs once owner is gone.
  static constexpr float kWatchDelay = 0.1f;
  static void WhenClosed(Object& owner, std::function<void()> back, float delay = kWatchDelay);

  // ---- Instance ----------------------------------------------------------------------
  UISystemBattleEntrance2();

  UIModulePawnListing* EnemyListing() const;
  const SynergyList& enemySynergy() const { return mEnemySynergy; }
  // The 4 shown enemy places (null: empty).
  const std::array<PawnPtr, 4>& enemyLineUp() const { return mEnemyLineUp; }

  // Player actions, as the scene's widgets call them; the others are the base's.
  void OnTapRosterPawn(const PawnPtr& pawn) override;
  void OnTapTeamPawn(const PawnPtr& pawn) override;
  void OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position) override;
  void OnLongPressRosterPawn(const PawnPtr& pawn);
  void OnSelectTeam(int16_t teamID) override;
  void OnButtonChallenge();
  void OnButtonClose() override;
  // A card of the team was picked up: its drag copy is the object.
  static void OnDragCopy(GameObject& copy);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  bool AcceptsPawn(const Wrapper::Pawn& pawn) const override;
  void TeamEdited() override { SendTeamUpdate(); }
  void OnPlayerTeamShown(const TeamPawns& team) override;
  bool AllowsTeamSwitch() const override { return mAllowSwitchTeam; }
  bool AcceptsRowTap() const override;

 private:
  static void ReadEnemiesOfChapter(int32_t chapter);
  void BuildEnemyPawns();
  void RefreshEnemyLineUp();
  bool IsAllowedInMapMode(const Wrapper::Pawn& pawn) const;
  void SendBattleStart();
  void StartChallengeTower();
  int32_t ActiveTeamID() const;
  // The active team, held through the player's team list where it is listed.
  static std::shared_ptr<DataStructure::TeamInstance> ActiveTeam();

  // Parts of the scene.
  Ref<UIModulePawnListing> mEnemyListing;
  Ref<Text> mEnemyRating;
  Ref<SynergyGenerator> mEnemySynergyIcon;
  std::array<Ref<SynergyGenerator>, 2> mPlayerSynergyIcons;
  Ref<GameObject> mSynergyLine;
  Ref<Text> mSynergyLineLabel;
  Ref<GameObject> mRosterSynergyIcon;
  Ref<GameObject> mButtonTeamEditing;

  // State.
  SynergyList mEnemySynergy;
  std::array<PawnPtr, 4> mEnemyLineUp;
};

inline UISystemBattleEntrance2::ChallengeTowerRules UISystemBattleEntrance2::challengeTower;
