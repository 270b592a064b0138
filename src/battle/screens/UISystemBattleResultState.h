#pragma once
// UISystemBattleResultState: the per-hero statistics panel the battle result screen
// opens. For the player's team (and, in Arena and friendly matches, the opponent's) it
// lists each hero's damage dealt, damage taken and healing with the hero's share of
// its side's total as a percentage and a bar, under a victory or defeat title. It is
// built once when it opens, from the battle's units at that moment; a tap on the
// backdrop or the confirm button closes it. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePawnHandle.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class BattlePawnView;
class GameObject;
class Image;
class RawImage;
class Text;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Player;
}  // namespace UIInfoFiller

class UISystemBattleResultState : public UISystem {
 public:
  static constexpr const char* kSceneName = "BattleResultState";
  static constexpr const char* kIconBundle = "icons/battleresult";
  static constexpr float kCloseLinger = 2.0f;

  enum class ResultStateType : int32_t { AttackResult = 0, DefenseResult = 1, HealingResult = 2 };
  static constexpr int ResultStateCount = 3;
  using Totals = std::array<float, ResultStateCount>;

  // Title images: index 0 for a side that won, 1 for a side that lost.
  static constexpr std::array<const char*, 2> resultImgPath{"S_Guild_board_hongsebanner", "S_Guild_board_lansebanner"};
  static constexpr std::array<const char*, 2> resultIconPath{"S_Guild_icon_shengli", "S_Guild_icon_shibaitubiao"};
  static constexpr std::array<const char*, 2> resultBannerPath{"S_Guild_board_hongsedibian",
                                                               "S_Guild_board_lansedibian"};

  // One hero's row.
  class PawnResultEntry {
   public:
    PawnResultEntry(GameObject* root, UISystemBattleResultState* owner);
    ~PawnResultEntry();
    PawnResultEntry(const PawnResultEntry&) = delete;
    PawnResultEntry& operator=(const PawnResultEntry&) = delete;

    void Setup(bool player, BattlePawnView* battlePawn, std::shared_ptr<Wrapper::Pawn> pawn);
    void Refresh();

    bool player() const { return mPlayer; }
    GameObject* root() const;
    // The three cells' texts and bar, read back by tests.
    std::string valueText(int i) const;
    std::string percentText(int i) const;
    float bar(int i) const;

   private:
    struct Cell {
      Ref<Text> mStateText;
      Ref<Text> mSliderText;
      Ref<Image> mStateSlider;
    };

    bool mPlayer = true;
    Ref<GameObject> mRoot;
    UISystemBattleResultState* mOwner;
    std::unique_ptr<UIInfoFiller::Pawn> mPawnInfo;
    std::shared_ptr<Wrapper::Pawn> mPawn;
    BattlePawnHandle mBattlePawn;  // the unit may be gone by a later refresh
    Ref<GameObject> mStateGrid;
    std::array<Cell, ResultStateCount> mCells;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Stores the result and loads the panel's scene additively.
  static void Show(BattleResult result);
  static BattleResult battleResult() { return mBattleResult; }
  // Arena and friendly matches show the opponent's side too.
  static bool ShouldDisplayEnemyStats(BattleMode mode);
  // A side's statistic: damage dealt, damage taken, or heal applied plus self heal.
  static float StatValue(BattlePawnView& pawn, int index);
  static void Register();

  void OnButtonConfirm();

  float tickInterval() const override { return 0.5f; }
  const Totals& playerTotals() const { return mPlayerTotalState; }
  const Totals& enemyTotals() const { return mEnemyTotalState; }
  const std::vector<std::unique_ptr<PawnResultEntry>>& playerRows() const { return mPlayerStateList; }
  const std::vector<std::unique_ptr<PawnResultEntry>>& enemyRows() const { return mEnemyStateList; }

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  struct Side {
    Ref<GameObject> mRoot;
    Ref<RawImage> mTitleBackground;
    Ref<RawImage> mResultIcon;
    Ref<RawImage> mBackground;
    Ref<GameObject> mLayout;
    Ref<GameObject> mTemplate;
    Ref<UIModuleGridAnimation> mGrid;
    // The side's player card under "TeamTitle/AvatarFrame".
    Ref<GameObject> mCardRoot;
    std::shared_ptr<UIInfoFiller::Player> mCard;
    // The team's caption beside the icon, shown where no player card names the team.
    Ref<Text> mTeamName;
  };

  void FindSide(Side& side, const char* path);
  static void SetTitle(Side& side, int index);
  // Fills the side's card from the player's account brief, now or when it arrives;
  // without a signed-in account, captions the side with the text of teamKey instead.
  static void BindCard(Side& side, int32_t player, const char* teamKey);
  // The player's side alone: centred, the content (and so the back drawn behind it)
  // narrowed to it.
  void CentrePlayerSide();
  void AddRow(Side& side, bool player, BattlePawnView& pawn, std::shared_ptr<Wrapper::Pawn> hero);
  const Totals& TotalsOf(bool player) const { return player ? mPlayerTotalState : mEnemyTotalState; }

  static inline BattleResult mBattleResult = BattleResult::Victory;
  bool mShowEnemy = false;
  Totals mPlayerTotalState{};
  Totals mEnemyTotalState{};
  std::vector<std::unique_ptr<PawnResultEntry>> mPlayerStateList;
  std::vector<std::unique_ptr<PawnResultEntry>> mEnemyStateList;
  Side mPlayerSide;
  Side mEnemySide;
  Ref<GameObject> mBack;
  Ref<GameObject> mContent;
  Ref<Animator> mAnimator;
};
