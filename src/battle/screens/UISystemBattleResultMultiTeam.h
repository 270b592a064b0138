#pragma once
// UISystemBattleResultMultiTeam: the screen that closes an Xarena match of up to three
// rounds of team against team. It drops a victory header when the player won at least
// two rounds (else a defeat header), then reveals one row per round fought with both
// sides' names, each side's outcome and the four heroes of each side (fallen heroes and
// empty slots greyed), the score and the rank change, and a quit button back to the
// Xarena screen, which works from the start.
//
// Show keeps the round results and the round teams until the next Show and loads the
// additive scene "BattleResultMultiTeam". A round outside the arrays reads as a defeat
// with no heroes; a round without a team list shows every slot empty and greyed. The
// players' names are plain text through the censorship filter. Main thread only; the
// header waits in scaled game time.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "battle/modes/BattleModeHooks.h"
#include "battle/screens/ResultHeaderReveal.h"
#include "model/BattleResult.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class GameObject;
class GrayoutHelper;
class Text;
class UIRuntimeSpriteHolder;

class UISystemBattleResultMultiTeam : public UISystem {
 public:
  static constexpr const char* kScene = "BattleResultMultiTeam";
  static constexpr int kRounds = 3;
  static constexpr int kSlots = 4;
  static constexpr float headerFirstAppearY = 250.0f;

  using RoundTeams = BattleModeHooks::RoundTeams;
  using Team = std::vector<DataStructure::MultiTeamBattlePawnData>;

  // One hero slot: the hero's card and, for a fallen hero or an empty slot, grey.
  class RoundPawnEntry {
   public:
    RoundPawnEntry(GameObject* root, const DataStructure::MultiTeamBattlePawnData* data,
                   const UIRuntimeSpriteHolder* sprites);
    ~RoundPawnEntry();
    RoundPawnEntry(RoundPawnEntry&&) noexcept;
    RoundPawnEntry& operator=(RoundPawnEntry&&) noexcept;
    bool grey() const { return mGrey; }

   private:
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    Ref<GrayoutHelper> mGrayout;
    bool mGrey = false;
  };

  // One round's row.
  class RoundEntry {
   public:
    RoundEntry(GameObject* root, int round, const UIRuntimeSpriteHolder* sprites);
    void SetActive(bool active);
    const std::vector<RoundPawnEntry>& mine() const { return mMine; }
    const std::vector<RoundPawnEntry>& targets() const { return mTargets; }

   private:
    Ref<GameObject> mRoot;
    std::vector<RoundPawnEntry> mMine;
    std::vector<RoundPawnEntry> mTargets;
  };

  // ---- Settings (the scene may override them) ---------------------------------------
  float startDelay = 1.8f;
  float tillHeaderMoveUp = 0.35f;
  float tillWindowReveal = 0.35f;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Keeps the results (missing rounds read as Defeat) and the teams, loads the scene.
  static void Show(std::span<const BattleResult> results, const RoundTeams& teams);
  static void Register();
  // Hands the Xarena battle mode this screen for a decided match, and the Xarena cache's
  // way of showing a match that ended on an empty team: the fade, the screen 0.5 s later,
  // the loading veil lifted 1.5 s after that.
  static void InstallHooks();

  // Defeat for a round outside 0 to 2.
  static BattleResult GetResult(int round);
  // Null for a round outside 0 to 2 or a round without a team list.
  static const Team* GetTeam(int round);

  void OnButtonQuit();

  const std::vector<RoundEntry>& rounds() const { return mRounds; }

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Routine HeaderProcess();
  void RefreshTeams();

  static inline std::array<BattleResult, kRounds> mResult{BattleResult::Defeat, BattleResult::Defeat,
                                                          BattleResult::Defeat};
  static inline RoundTeams mTeams;

  ResultHeaderReveal mReveal;
  Ref<Animator> mWindowAnimator;
  Ref<Text> mTotalLabel;
  Ref<Text> mRankUpLabel;
  Ref<GameObject> mRoundLayout;
  std::vector<RoundEntry> mRounds;
};
