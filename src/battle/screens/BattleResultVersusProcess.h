#pragma once
// BattleResultVersusProcess: the result sequences of the battle result screen for the
// modes fought against other players and for the guild modes: the arena (tier change
// and point breakdown), the friendly match, the guild war (guild points) and the guild
// chapter, Legion and Xarena battles (hero growth and drops). None waits for the
// battle's end: each starts when the screen is set up, runs the screen's header
// sequence, adds its own steps and ends by enabling the buttons.
//
// One object lives in the frame of the routine that runs a sequence, on the screen, so
// it never outlives the screen; everything it touches in the scene is held by handle.
// The hero growth rows and the reward drop list are the screen's own reward steps.
// Main thread only; every wait is in scaled game time.

#include <cstdint>
#include <vector>

#include "battle/screens/UISystemBattleResult.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Animator;
class GameObject;
class Image;
class Text;

class BattleResultVersusProcess {
 public:
  // The number of sub-tier pips one tier may draw; a table row asking for more draws
  // this many.
  static constexpr int kMaxSubTiers = 16;
  // The tier image is drawn at this fraction of its sprite's native size.
  static constexpr float kTierImageScale = 0.7f;

  // Installs the six sequences on the result screen (Arena, Friendly, GuildWar,
  // GuildChapter, Legion, Xarena).
  static void Install();

  explicit BattleResultVersusProcess(UISystemBattleResult& screen);

  // ---- Sequences ----------------------------------------------------------------------
  Routine ArenaProcess();
  Routine FriendlyMatchProcess();
  Routine GuildWarProcess();
  Routine GuildChapterProcess();
  Routine LegionProcess();
  Routine XarenaProcess();

  // ---- Steps --------------------------------------------------------------------------
  // The arena tier before the battle, its pip animation, then the tier now.
  Routine TierProcess();
  // Rebuilds the pips: count pips under the sub-tier layout, the first `filled` full, and
  // the tier image at 0.7 of its native size.
  void FillTier(int32_t tier, int32_t filled, int32_t count);
  // The arena point breakdown.
  Routine PointProcess();
  // The guild chapter's fixed drops after a battle not won.
  Routine FixedDropProcess();

  // The pips the last FillTier built.
  const std::vector<Ref<GameObject>>& subTierEntries() const { return mSubTierEntries; }

 private:
  // What every sequence hides first; the name keeps the state the scene gave it.
  void Prepare();
  // Team growth, then the drop step (or the fixed drop step), then the last wait.
  Routine GuildRewardSteps(bool fixedDropOnLoss);
  Routine Finish();
  void RevealButtons(const char* trigger) const;

  UISystemBattleResult& mScreen;
  bool mNameShown = false;
  Ref<GameObject> mName;
  Ref<GameObject> mAccountSection;
  Ref<GameObject> mTierSection;
  Ref<Animator> mTierAnimator;
  Ref<Image> mTierImage;
  Ref<GameObject> mSubTierLayout;
  Ref<GameObject> mSubTierTemplate;
  Ref<GameObject> mTeamSection;
  Ref<GameObject> mPointSection;
  Ref<GameObject> mGuildWarSection;
  Ref<GameObject> mFixedDropSection;
  Ref<Animator> mButtonLayoutAnimator;
  Ref<Animator> mWindowAnimator;
  std::vector<Ref<GameObject>> mSubTierEntries;
};
