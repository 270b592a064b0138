#pragma once
// UISystemTempleOfAscension: the hero ascension screen, the additive scene
// "TempleOfAscension". The player picks a primary hero from the grid, fills the fodder
// slots of its next step (a merge below rarity 10, an over-limit from rarity 10) with
// other owned heroes, and the confirm panel sends the step; the reply opens the result
// panel, whose dismissal shows what the fodder returned and rebuilds the grid. The
// primary hero stands as a 3D model on the pedestal of the "Prefabs/Castle/TemplePortraits"
// rig, filmed into the background image. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UIModuleMergeResult.h"
#include "model/PawnMergeCombine.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Button;
class GameObject;
class MerchInfo;
class NetReader;
class PawnFilter;
class RawImage;
class RenderTexture;
class Text;
class UIModuleMergeConfirm;
class UIModuleMergeResult;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UISystemTempleOfAscension : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr const char* kSceneName = "TempleOfAscension";
  static constexpr const char* kPortraitsResource = "Prefabs/Castle/TemplePortraits";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t mDefaultFodderNum = 2;
  static constexpr int32_t kGuidePawnMerge = 1066;
  static constexpr int16_t kOverLimitRarity = 10;

  enum class PawnState : int32_t { Valide = 0, Selected = 1, Mergeable = 2, InvalideFodder = 3, CantMergeAnyMore = 4 };

  // One grid entry: its hero, state and marks.
  class PawnEntry {
   public:
    PawnEntry(UISystemTempleOfAscension& owner, GameObject& object);
    ~PawnEntry();
    void SetPawn(const PawnPtr& pawn);
    void SetState(PawnState state, bool banInvalid);
    void OnTapped();

    const PawnPtr& pawn() const { return mPawn; }
    PawnState State = PawnState::CantMergeAnyMore;
    bool BanInvalid = false;
    GameObject* object() const { return mObject.Get(); }
    GameObject* mark(int index) const { return mMarks[static_cast<size_t>(index)].Get(); }

   private:
    void ShowMark(int index, bool on);

    UISystemTempleOfAscension* mOwner;
    Ref<GameObject> mObject;
    PawnPtr mPawn;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    Ref<GameObject> mMarks[3];  // mergeable, selected, invalid
  };

  // One fodder slot.
  class FodderEntry {
   public:
    FodderEntry(UISystemTempleOfAscension& owner, GameObject& object);
    ~FodderEntry();
    void Show(const PawnPtr& pawn);
    void ShowRequirement(const PawnFilter* filter);
    void Clear();

    PawnPtr Pawn;
    int32_t Index = 0;
    GameObject* object() const { return mObject.Get(); }

   private:
    UISystemTempleOfAscension* mOwner;
    Ref<GameObject> mObject;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
  };

  static void Show();

  // Rebuilds the grid and clears the primary hero after a batch merge reply.
  void OnPawnMerge();
  // Shows what the consumed fodder returned, then rebuilds the grid without a primary hero.
  void DisplayRewards();

  // The hero's next step: whether one exists, and whether it can be taken now.
  static bool HasNextStep(const Wrapper::Pawn& pawn);
  // The grid order: mergeable first, then higher level, rarity and kind.
  bool Comparer(const PawnPtr& x, const PawnPtr& y) const;
  bool PawnFilterCheck(const Wrapper::Pawn& pawn) const;

  const std::vector<PawnPtr>& pawnList() const { return mPawnList; }
  const std::vector<std::unique_ptr<PawnEntry>>& pawnEntrys() const { return mPawnEntrys; }
  const std::vector<std::unique_ptr<FodderEntry>>& fodderEntrys() const { return mFodderEntrys; }
  const std::vector<PawnPtr>& fodders() const { return mFodders; }
  const PawnPtr& primaryPawn() const { return mPrimaryPawn; }
  bool isOverLimit() const { return mIsOverLimit; }
  bool mergeable() const { return mMergeable; }
  int32_t fodderNumber() const { return mFodderNumber; }
  const std::vector<DataStructure::PawnMergeCombine>& combines() const { return mCombines; }
  GameObject* pawnModel() const { return mPawnModel.Get(); }
  UIModuleMergeConfirm* mergeConfirm() const;
  UIModuleMergeResult* mergeResult() const;
  const UIRuntimeSpriteHolder* sprites() const;

  void OnPawnTapped(PawnEntry& entry);
  void OnFodderClick(FodderEntry& slot);
  void OnButtonPrimary();
  void OnButtonMerge();
  void OnButtonOverLimit();
  void OnButtonBatchMerge();
  void OnButtonPawnMergePreview();
  void OnButtonBack();
  void OnButtonExplain();
  void SetPrimaryPawn(const PawnPtr& pawn);

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemTempleOfAscension();
  ~UISystemTempleOfAscension() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Clear() override;

 private:
  void RefreshPawnList();
  void ApplyFilter();
  void RefreshPawnStatus();
  void RefreshButtons();
  void RefreshCost();
  // The price of the current merge or over-limit step against the amounts held; empty
  // when it costs nothing.
  std::string CostText() const;
  void ShowPawnModel(const PawnPtr& pawn);
  void OnModelLoaded(GameObject* model, const PawnPtr& pawn);
  const std::shared_ptr<PawnFilter>* FilterAt(int32_t index) const;
  bool SlotPasses(int32_t index) const;
  void AddFodderSlot();
  void HandlePawnMerge(NetReader& reader);
  void HandlePawnOverLimit(NetReader& reader);
  void HandleStepReply(int32_t pawnId, bool overLimit);
  Button* Bind(const char* path, void (UISystemTempleOfAscension::*handler)());

  std::vector<PawnPtr> mPawnList;
  std::set<int32_t> mMergeablePawns;
  std::vector<std::unique_ptr<PawnEntry>> mPawnEntrys;
  PawnPtr mPrimaryPawn;
  bool mIsOverLimit = false;
  std::shared_ptr<const void> mStepRow;  // keeps the step's row (and its filters) alive
  int32_t mMoneyPrice = 0;
  std::vector<std::shared_ptr<MerchInfo>> mOverLimitCosts;
  int32_t mFodderNumber = 0;
  std::vector<std::shared_ptr<PawnFilter>> mFodderFilters;
  bool mHasFilters = false;
  std::vector<std::unique_ptr<FodderEntry>> mFodderEntrys;
  std::vector<PawnPtr> mFodders;
  bool mMergeable = false;
  std::vector<DataStructure::PawnMergeCombine> mCombines;
  int32_t mFilterWeapon = 0;
  int32_t mFilterFaction = 0;

  Ref<GameObject> mContent;
  Ref<GameObject> mEntryTemplate;
  Ref<GameObject> mCombine;
  Ref<GameObject> mSlotTemplate;
  std::unique_ptr<UIInfoFiller::Pawn> mPrimaryFiller;
  std::unique_ptr<UIInfoFiller::Pawn> mPrimaryFillable;
  Ref<GameObject> mPrimaryFillableObject;
  Ref<GameObject> mPlaceholder;  // the empty panel's prompt while no primary hero is chosen
  Ref<GameObject> mCost;
  Ref<Text> mCostValue;
  Ref<Button> mButtonMerge;
  Ref<Button> mButtonOverLimit;
  Ref<Button> mButtonBatchMerge;
  Ref<Button> mButtonPreview;
  Ref<UIModuleTabBar> mWeaponFilter;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<UIModuleMergeConfirm> mMergeConfirm;
  Ref<UIModuleMergeResult> mMergeResult;
  Ref<RawImage> mPortraitsViewer;
  Ref<GameObject> mPortraitsRoot;
  std::shared_ptr<RenderTexture> mRenderTarget;
  Ref<GameObject> mPawnModel;
  int32_t mModelRequestSerial = 0;
};
