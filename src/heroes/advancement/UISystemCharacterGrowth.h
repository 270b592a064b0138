#pragma once
// UISystemCharacterGrowth: the read-only growth guide, the additive scene
// "CharacterGrowth", with four tabs filled from the growth tables: advice with a link to
// the screen where it is acted on, the ways of obtaining resources (each folding open
// to its links), recommended squads of four heroes with their team synergy, and
// questions folding open to their answers. Each tab is built on its first selection and
// kept; links run through ActionHelper, which shows a locked feature's message itself.
// Opened from the castle hub's growth button and by the growth goto action (its data
// word picks the tab). It sends no request. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class UIModuleNewTabBar;
class UIRuntimeSpriteHolder;

class UISystemCharacterGrowth : public AnimatedScreen {
 public:
  enum class TabBarTag : int32_t {
    UICharacterGrowth = 0,
    UIObtainResources = 1,
    UIRecommendSquad = 2,
    UIQAndA = 3,
    Count = 4
  };

  static constexpr const char* kSceneName = "CharacterGrowth";
  static constexpr const char* mAssetPath = "icons/charactergrowth";
  static constexpr int16_t kSquadRarity = 6;
  static constexpr float kCloseLinger = 2.0f;

  // One page: the tab's content, its laid-out list and the hidden entry template.
  struct Layout {
    Ref<GameObject> mContent;
    Ref<RectTransform> mLayout;
    Ref<GameObject> mTemplate;
  };

  // A height animation of one foldable part of an entry, with the fade group and the
  // arrow that go with it. One runs per part; starting one replaces the previous.
  struct Fold {
    Ref<RectTransform> mRoot;
    Ref<CanvasGroup> mGroup;
    Ref<RectTransform> mArrow;
    Ref<Button> mButton;
    bool mRunning = false;
    bool mFinishing = false;
    bool mExpanding = false;
    float mElapsed = 0.0f, mStart = 0.0f, mTarget = 0.0f, mAlphaStart = 0.0f;
    std::function<void()> mOnDone;
  };

  // A resources or questions entry: a header that folds its inner list open.
  struct FoldEntry {
    Ref<GameObject> mRoot;
    Ref<RectTransform> mInner;
    bool mExpand = true;  // true: collapsed, ready to expand
    float mOriginHeight = 0.0f;
    int32_t mIndex = 0;
    Fold mFold;
  };

  struct SquadEntry {
    Ref<GameObject> mRoot;
    std::array<std::shared_ptr<Wrapper::Pawn>, 4> mPawns;
    std::vector<std::unique_ptr<UIInfoFiller::Pawn>> mFillers;
    std::vector<int32_t> mSynergyKinds;
    bool mExpand0 = true, mExpand1 = true;
    float mOriginHeight0 = 0.0f, mHeight0 = 0.0f, mOriginHeight1 = 0.0f, mHeight1 = 0.0f;
    Fold mFold0, mFold1;
  };

  // Stores the tab and loads the scene.
  static void Show(TabBarTag tag);
  static TabBarTag currentTag() { return mCurrentTag; }

  float collapseDuration = 0.15f;
  AnimationCurve dropdownCollapseCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  Ref<UIRuntimeSpriteHolder> mUIRuntimeSpriteHolder;

  UISystemCharacterGrowth();
  ~UISystemCharacterGrowth() override;

  void OnTab(int32_t tag);
  // Expands the entry at the index of the tab and collapses every other one of it.
  void ExpandChild(TabBarTag tab, int32_t index);
  void OnButtonClose();

  // The rows of an answer: (title, text) pairs; one untitled row for an answer without
  // "#"; none for an odd count of "#".
  static std::vector<std::pair<std::string, std::string>> SplitAnswer(const std::string& answer);

  const std::vector<Ref<GameObject>>& charaGrowthEntries() const { return mEntryCharaGrowthList; }
  const std::vector<std::unique_ptr<FoldEntry>>& obtainResourcesEntries() const { return mEntryObtainResourcesList; }
  const std::vector<std::unique_ptr<SquadEntry>>& recommendSquadEntries() const { return mEntryRecommendSquadList; }
  const std::vector<std::unique_ptr<FoldEntry>>& qAndAEntries() const { return mEntryQAndAList; }
  const Layout& layout(TabBarTag tab) const { return mLayouts[static_cast<size_t>(tab)]; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildCharaGrowth();
  void BuildObtainResources();
  void BuildRecommendSquad();
  void BuildQAndA();
  GameObject* NewEntry(TabBarTag tab);
  std::unique_ptr<FoldEntry> NewFoldEntry(TabBarTag tab, GameObject* root, int32_t index, const char* header,
                                          const char* arrow);
  void OnTapFoldHeader(TabBarTag tab, int32_t index);
  std::vector<std::unique_ptr<FoldEntry>>* FoldList(TabBarTag tab);
  void ExpandFold(FoldEntry& entry);
  void CollapseFold(FoldEntry& entry);
  void OpenSquadStrip(SquadEntry& entry);
  void CloseSquadStrip(SquadEntry& entry);
  void OpenSquadDetails(SquadEntry& entry);
  void CloseSquadDetails(SquadEntry& entry);
  void StartFold(Fold& fold, float target, bool expanding, std::function<void()> onDone);
  void StepFold(Fold& fold, float delta);
  void Relayout(TabBarTag tab);
  bool Built(TabBarTag tab) const;

  static inline TabBarTag mCurrentTag = TabBarTag::UICharacterGrowth;

  Ref<UIModuleNewTabBar> mUIModuleNewTabBar;
  std::array<Layout, 4> mLayouts;
  bool mCharaGrowthInited = false, mObtainResourcesInited = false, mRecommendSquadInited = false, mQAndAInited = false;
  std::vector<Ref<GameObject>> mEntryCharaGrowthList;
  std::vector<std::unique_ptr<FoldEntry>> mEntryObtainResourcesList;
  std::vector<std::unique_ptr<SquadEntry>> mEntryRecommendSquadList;
  std::vector<std::unique_ptr<FoldEntry>> mEntryQAndAList;
};
