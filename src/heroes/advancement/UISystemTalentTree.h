#pragma once
// UISystemTalentTree: the account's talents, the additive scene "TalentTree". One common
// talent (kind 0, paid in common talent books) unlocks and caps the class talents of the
// knight, rogue and sage trees (each paid in its own books). A node per talent of the
// layout; tapping one opens its panel (name, effects, next level, cost, invest), a tap on
// the bare tree deselects. A reset (gold, or free while the VIP allowance of the day
// lasts) asks the server to return every talent. The panel "ListViewer" lists the held
// talents' effects by class. The resource panel, the profile and the goto action
// "TalentTree" open it. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/TalentTable.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class Image;
class NetReader;
class ScrollRect;
class Text;
class UIModuleTalentViewer;
class UIRuntimeSpriteHolder;

// The verdict on raising a class talent.
enum class TalentUpgradeJudgeResult : int32_t {
  Permit = 0,
  Unknown = 1,
  Unlock = 2,
  OutofTalentBook = 3,
  LevelLimited = 4,
  LevelMax = 5,
};

class UISystemTalentTree : public AnimatedScreen {
 public:
  using TalentData = std::shared_ptr<const TalentTable::Data>;

  static constexpr const char* kSceneName = "TalentTree";
  static constexpr int32_t kCommonTalentKind = 0;
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kInstructionType = 1069;
  // The gold a reset asks the player to hold before it is offered.
  static constexpr int64_t kResetGoldCheck = 100;
  static constexpr float descWidth1 = 378.0f;
  static constexpr float descWidth2 = 550.0f;
  // A release within this distance (squared) and time of its press is a tap.
  static constexpr float kTapDistanceSquared = 64.0f;
  static constexpr float kTapTime = 0.2f;
  static constexpr float kCenterDuration = 0.25f;
  static constexpr float kBackgroundDegreesPerSecond = 10.0f;

  // One node of the tree.
  class TalentEntry {
   public:
    static constexpr glm::vec4 linkColorInactive{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 linkColorActive{1.0f, 1.0f, 1.0f, 1.0f};

    TalentEntry(UISystemTalentTree& owner, int32_t kind, TalentData data, GameObject& root, GameObject* link);
    // Redraws the node from the caches; a later refresh animates a level rise or unlock.
    void Refresh(bool initial);
    // The locked node's text; empty for the common talent.
    std::string TooltipContent() const;

    int32_t mKind = 0;
    TalentData mTalentData;
    bool mAvailable = false;
    int16_t mLevelNumber = 0;
    Ref<GameObject> mRoot;
    Ref<Image> mIcon;
    Ref<Image> mBackground;
    Ref<Button> mButton;
    Ref<GameObject> mLevelFrame;
    Ref<Text> mLevelLabel;
    Ref<GameObject> mTitleFrame;
    Ref<Text> mTitleLabel;
    Ref<Image> mLink;
    Ref<Animator> mLinkAnimator;
    Ref<Animator> mAnimator;
    Ref<Image> mActivated;

   private:
    Routine UnlockProcess();
    void SetLinkColor(const glm::vec4& color);

    UISystemTalentTree* mOwner = nullptr;  // the screen owns its entries
    bool mUnlockRunning = false;
    int32_t mUnlockGeneration = 0;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::vector<std::string> mCrystals;   // by class; the last marks a locked node
  std::vector<std::string> mLinkLines;  // 0 locked link, 1 available link

  static void Show();

  // ---- Rules --------------------------------------------------------------------------
  // A talent can be raised now (the common talent by its books, else any class verdict
  // Permit).
  static bool IsAnyTalentActived();
  static bool CanTalentUnlock(const TalentTable::Data& data);
  static TalentUpgradeJudgeResult CanTalentUpgrade(const TalentTable::Data& data);
  // Books for the next level of a class talent; 0 for the common talent.
  static int32_t GetUpgradeCost(const TalentTable::Data& data);
  // Books for the next level of the common talent at its current level.
  static int32_t GetCommonUpgradeCost();

  // Read back by tests.
  const TalentEntry* selectedEntry() const { return mSelectedEntry; }
  const TalentEntry* FindEntry(int32_t kind) const;
  std::size_t entryCount() const { return mTalentEntries.size(); }

  void SelectTalent(TalentEntry& entry);
  void SelectCommonTalent(TalentEntry& entry);
  void DeselectTalent();
  void OnButtonInvest();
  void OnButtonReset();

  UISystemTalentTree();
  ~UISystemTalentTree() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Update() override;

 private:
  friend class TalentEntry;

  void OnResetDecision(bool confirmed);
  void HandleTalentInvest(NetReader& reader);
  void HandleTalentReset(NetReader& reader);
  void RefreshStock();
  void RefreshOperationPanel();
  void RefreshCommonTalentOperationPanel();
  void RefreshAllEntries(bool initial);
  void ActiveUpgradeEffect();
  void CenterOn(const TalentEntry* entry);
  void OnBackgroundPress(const glm::vec2& position);
  void OnBackgroundRelease(const glm::vec2& position);
  void ShowHighlight(const TalentEntry* entry);
  void OnButtonClose();
  void OnButtonExplain();
  void OnButtonViewAll();
  void OnTapEntry(int32_t kind);
  TalentEntry* MutableEntry(int32_t kind);

  std::unique_ptr<TalentEntry> mCommonTalentEntry;
  std::vector<std::unique_ptr<TalentEntry>> mTalentEntries;
  TalentEntry* mSelectedEntry = nullptr;  // one of the two above, or null
  glm::vec2 mBackgroundPressPosition{0.0f};
  float mBackgroundPressTime = -1.0f;
  float initTime = 0.0f;
  bool mCentering = false;
  float mCenterTimer = 0.0f;
  glm::vec2 mCenterStart{0.0f};
  glm::vec2 mCenterTarget{0.0f};

  Ref<Animator> mAnimator;
  std::array<Ref<GameObject>, 4> mUpgradeTalentEffects;
  std::array<Ref<Text>, 4> mStockLabels;
  Ref<GameObject> mOperationPanel;
  Ref<GameObject> mCommonPanel;
  Ref<GameObject> mHighlight;
  Ref<Animator> mHighlightAnimator;
  Ref<ScrollRect> mScroll;
  Ref<GameObject> mRotatingBackground;
  Ref<UIModuleTalentViewer> mViewer;
};
