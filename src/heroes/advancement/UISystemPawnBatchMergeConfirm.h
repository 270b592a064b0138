#pragma once
// UISystemPawnBatchMergeConfirm: many merges in one request, the additive scene
// "PawnBatchMergeConfirm". It lists the merges the roster allows with same-hero fodder
// (the hero that stays, its fodder and the hero it becomes), all ticked; the player
// unticks what he wants to keep; the cost line shows the silver held against the
// ticked merges' total. Proceed sends the ticked merges as one PawnBatchMerge (3033)
// request; the reply's raised heroes fill a result grid, and a tap on it shows what the
// consumed fodder heroes returned in the loot popup. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "model/PawnMergeCombine.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class AudioClip;
class Button;
class GameObject;
class NetReader;
class RectTransform;
class Text;
class Toggle;
class UIRuntimeSpriteHolder;

class UISystemPawnBatchMergeConfirm : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnBatchMergeConfirm";
  static constexpr float kCloseLinger = 2.0f;
  // Columns and visible rows of the result grid; a row is kResultRowHeight high and the
  // frame around the grid kResultFrameHeight.
  static constexpr int32_t RESULT_COLUMN_NUM = 6;
  static constexpr int32_t RESULT_MIN_ROW_NUM = 3;
  static constexpr int32_t RESULT_MAX_ROW_NUM = 10;
  static constexpr float kResultRowHeight = 120.0f;
  static constexpr float kResultFrameHeight = 164.0f;
  // The silver short of the total turns the cost line this colour.
  static constexpr const char* kInsufficientColor = "ff0000";

  // One listed merge: its primary hero, up to two fodder heroes, the hero it becomes and
  // the tick that keeps it in the request.
  class CombineEntry {
   public:
    CombineEntry(UISystemPawnBatchMergeConfirm& owner, GameObject* row);
    ~CombineEntry();
    CombineEntry(const CombineEntry&) = delete;
    CombineEntry& operator=(const CombineEntry&) = delete;

    void Refresh(const DataStructure::PawnMergeCombine& combine);
    GameObject* object() const { return mRow.Get(); }
    const DataStructure::PawnMergeCombine& combine() const { return mCombine; }
    // The hero the primary becomes, as the "Target" card shows it.
    const std::shared_ptr<Wrapper::Pawn>& target() const { return mTarget; }

   private:
    void OnToggle(bool isOn);

    Ref<UISystemPawnBatchMergeConfirm> mOwner;
    Ref<GameObject> mRow;
    Ref<Toggle> mCheckMark;
    Ref<GameObject> mMark;
    int mListener = 0;
    std::unique_ptr<UIInfoFiller::Pawn> mPrimary;
    std::unique_ptr<UIInfoFiller::Pawn> mFodder1;
    std::unique_ptr<UIInfoFiller::Pawn> mFodder2;
    std::unique_ptr<UIInfoFiller::Pawn> mTargetFiller;
    std::shared_ptr<Wrapper::Pawn> mTarget;
    DataStructure::PawnMergeCombine mCombine;
    bool mShown = false;
  };

  // One cell of the result grid: a raised hero.
  class ResultEntry {
   public:
    ResultEntry(GameObject* cell);
    ~ResultEntry();
    ResultEntry(const ResultEntry&) = delete;
    ResultEntry& operator=(const ResultEntry&) = delete;

    void Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn, const UIRuntimeSpriteHolder& sprites);
    GameObject* object() const { return mCell.Get(); }
    const std::shared_ptr<Wrapper::Pawn>& pawn() const;

   private:
    Ref<GameObject> mCell;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
  };

  // Replaces the listed merges and opens the screen.
  static void Show(const std::vector<DataStructure::PawnMergeCombine>& combines);
  // The result rectangle's height for a reply of that many heroes.
  static float ResultHeight(int32_t count);

  // A row's tick: on keeps the merge in the request, off leaves it out.
  void OnCombineChecked(bool value, const DataStructure::PawnMergeCombine& combine);
  void OnButtonProceed();
  void OnButtonClose();
  // The tap on the result grid: the returned items, then the screen closes.
  void OnButtonResult();

  static const std::vector<DataStructure::PawnMergeCombine>& combines() { return mCombines; }
  const std::map<int32_t, DataStructure::PawnMergeCombine>& section() const { return mSection; }
  int64_t totalMoney() const { return mTotalMoney; }
  const std::vector<std::unique_ptr<CombineEntry>>& entrys() const { return mEntrys; }
  const std::vector<std::unique_ptr<ResultEntry>>& results() const { return mResults; }
  const std::vector<MerchInfo>& merchList() const { return mMerchList; }
  const UIRuntimeSpriteHolder* sprites() const;

  // Set by the scene: the clip played when the merges come back, and the sprites of the
  // hero cards.
  std::string promoteSfx;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnBatchMergeConfirm();
  ~UISystemPawnBatchMergeConfirm() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void Refresh();
  void RefreshCost();
  void RefreshMerchList();
  void HandlePawnBatchMerge(NetReader& reader);
  void ClearResults();

  static inline std::vector<DataStructure::PawnMergeCombine> mCombines;

  std::map<int32_t, DataStructure::PawnMergeCombine> mSection;
  // Summed in 64 bits: many merges of high rarity add up past what 32 bits hold.
  int64_t mTotalMoney = 0;
  std::vector<std::unique_ptr<CombineEntry>> mEntrys;
  std::vector<std::unique_ptr<ResultEntry>> mResults;
  std::vector<MerchInfo> mMerchList;
  std::shared_ptr<AudioClip> mPromoteClip;

  Ref<GameObject> mWindow;
  Ref<GameObject> mEntryTemplate;
  Ref<Text> mCost;
  Ref<Button> mButtonProceed;
  Ref<GameObject> mResult;
  Ref<RectTransform> mResultRoot;
  Ref<GameObject> mResultTemplate;
  Ref<RectTransform> mEntryLayout;
  Ref<RectTransform> mResultLayout;
  float mEntryLayoutHeight = 0.0f;
  float mResultLayoutHeight = 0.0f;
};
