#pragma once
// UISystemBattleEntrance: the simpler pre-battle team screen. It shows one saved team at
// a time (paged with "Window/PageTurner"), its power rating and synergy, the factions of
// the chapter's enemies, the chapter's recommended level and the team requirements set
// for the battle (hero classes, summed rarity, power rating); confirm is interactable
// only while every requirement set is met, and sends the battle start of the mode with
// the team shown. Show stores the mode, chapter and sub-data, reads the chapter's enemy
// kinds, clears the requirements and loads the additive scene "BattleEntrance"; the
// requirement setters are called after Show, before the screen wakes. The parameters
// are static (one copy per process) and keep their values until the next Show or
// ClearRequirements. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "tables/PawnClassRequirement.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class Button;
class GameObject;
class RectTransform;
class SynergyGenerator;
class Text;
class UIModulePageTurner;
class UIModulePawnFaction;
class UIModulePawnListing;
enum class BattleMode : int16_t;
namespace DataStructure {
class TeamInstance;
}

class UISystemBattleEntrance : public AnimatedScreen {
 public:
  using PawnClassRequirement = ::PawnClassRequirement;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kScene = "BattleEntrance";
  static constexpr float kCloseLinger = 2.0f;
  // The window's height without the optional sections, and what each section adds (the
  // level section adds its own height plus the gap).
  static constexpr float kBaseHeight = 607.0f;
  static constexpr float kRequirementHeight = 138.0f;
  static constexpr float kFactionHeight = 83.0f;
  static constexpr float kLevelGap = 5.0f;
  static constexpr int kFactionCount = 5;
  // Values shown white when met, in this colour when not.
  static inline const glm::vec4 kColorUnmet{241.0f / 255.0f, 26.0f / 255.0f, 67.0f / 255.0f, 1.0f};

  // Opens the screen for a battle of the mode: the chapter's enemy kinds are read, the
  // requirements cleared and the scene loaded.
  static void Show(BattleMode battleMode, int32_t chapter, int32_t subData);
  // The three requirement flags off and the class list emptied; the numbers stay.
  static void ClearRequirements();
  static void SetClassRequirements(const std::vector<PawnClassRequirement>& requirements);
  static void SetRarityRequirements(int32_t requirement);
  static void SetPowerRatingRequirements(int32_t requirement);
  static void SetEnemyPawns(const std::vector<int32_t>& pawnKinds);
  // The hero kinds of the chapter's monsters for the modes fought on a chapter, in list
  // order; empty (a warning logged) for a chapter without monsters and for other modes.
  static std::vector<int32_t> EnemyKindsOf(BattleMode battleMode, int32_t chapter);

  static int32_t chapter() { return mChapter; }
  static BattleMode battleMode() { return mBattleMode; }
  static int32_t subData() { return mSubData; }
  static bool classRequired() { return mClassRequired; }
  static const std::vector<PawnClassRequirement>& classRequirements() { return mClassRequirements; }
  static bool rarityRequired() { return mRarityRequired; }
  static int32_t rarityRequirement() { return mRarityRequirement; }
  static bool powerRatingRequired() { return mPowerRatingRequired; }
  static int32_t powerRequirement() { return mPowerRequirement; }
  static const std::vector<int32_t>& enemyPawns() { return mEnemyPawns; }

  static void Register();

  // Shows the next saved team and refreshes.
  void OnButtonTeamIndex();
  // A page of the page turner: page p shows team p + 1.
  void OnPageTurn(int page);
  void OnButtonChallenge();
  void OnButtonClose();
  void Refresh();

  const DataStructure::TeamInstance* currentTeam() const { return mCurrentTeam.get(); }
  int16_t teamIDAtFirst() const { return mTeamIDAtFirst; }
  const std::vector<std::shared_ptr<TeamSynergyTable::Data>>& activeTeamSynergy() const { return mActiveTeamSynergy; }
  // The summed power rating of the heroes shown.
  float teamPower() const { return mTeamPower; }

 protected:
  void Init() override;
  void PostInit() override;

 private:
  // The heroes of the shown team's positions, null where the roster lacks one.
  std::array<PawnPtr, 4> ShownPawns() const;
  // Shows the requirement section and evaluates it; true when every requirement is met.
  bool RefreshRequirements(const std::array<PawnPtr, 4>& pawns);
  // The faction badges of the enemies; true when any badge shows.
  bool RefreshEnemyFactions();
  void OnButtonSynergy();
  void OnButtonFactionCatalogue();
  // The scene's fixed captions from the localisation bundle.
  void LocaliseCaptions();
  void ShowTeam(std::shared_ptr<DataStructure::TeamInstance> team);
  // Sends the battle start of the mode with the team id; nothing for a mode started
  // elsewhere.
  void SendBattleStart(int16_t teamID) const;

  static inline int32_t mChapter = 0;
  static inline BattleMode mBattleMode{};
  static inline int32_t mSubData = 0;
  static inline bool mClassRequired = false;
  static inline std::vector<PawnClassRequirement> mClassRequirements;
  static inline bool mRarityRequired = false;
  static inline int32_t mRarityRequirement = 0;
  static inline bool mPowerRatingRequired = false;
  static inline int32_t mPowerRequirement = 0;
  static inline std::vector<int32_t> mEnemyPawns;

  std::shared_ptr<DataStructure::TeamInstance> mCurrentTeam;
  int16_t mTeamIDAtFirst = 0;
  std::vector<std::shared_ptr<TeamSynergyTable::Data>> mActiveTeamSynergy;
  float mTeamPower = 0.0f;

  Ref<RectTransform> mWindow;
  Ref<GameObject> mRequirementLayout;
  Ref<GameObject> mClassReq, mRarityReq, mPowerReq;
  Ref<GameObject> mEnemyFaction;
  std::array<Ref<UIModulePawnFaction>, kFactionCount> mFactionBadges;
  Ref<Text> mTitle;
  Ref<UIModulePageTurner> mPageTurner;
  Ref<UIModulePawnListing> mTeamLayout;
  Ref<Text> mRating;
  Ref<Button> mButtonChallenge;
  Ref<SynergyGenerator> mSynergyIcon;
  Ref<RectTransform> mChapterLevel;
  Ref<Text> mChapterLevelText;
};
