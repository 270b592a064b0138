#pragma once
// UISystemPawnMergePreview: every merge step of one hero kind, the additive scene
// "PawnMergePreview". One row per merge row of the kind, in table order: the hero before
// and after the step and the fodder heroes it asks for. The description shows the step
// the hero stands at. With the current-step marks on (and the hero below rarity 10), the
// rows are numbered, the current step is highlighted and the steps other than the
// current and the next carry a line. Built once when it opens. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "tables/PawnMergeTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Text;
class UIRuntimeSpriteHolder;

class UISystemPawnMergePreview : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnMergePreview";
  static constexpr float kCloseLinger = 2.0f;
  // The marks show only for heroes at or below this rarity.
  static constexpr int kMarkRarityLimit = 9;

  // One row: a copy of "Window/Content/Template".
  class Entry {
   public:
    explicit Entry(GameObject& root);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Fills the row from a merge row of the kind.
    void SetUp(const std::shared_ptr<const PawnMergeTable::Data>& row, const UIRuntimeSpriteHolder& sprites);
    GameObject* root() const { return mRoot.Get(); }
    const std::shared_ptr<const PawnMergeTable::Data>& mergeData() const { return mMergeData; }
    // The heroes the row shows before and after its step (null before SetUp).
    std::shared_ptr<Wrapper::Pawn> currentPawn() const;
    std::shared_ptr<Wrapper::Pawn> targetPawn() const;

   private:
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Pawn> mTargetPawn;
    std::unique_ptr<UIInfoFiller::Pawn> mCurrentPawn;
    std::array<Ref<GameObject>, 2> mFodderObjects;
    std::array<std::unique_ptr<UIInfoFiller::Pawn>, 2> mFodderPawns;
    std::shared_ptr<const PawnMergeTable::Data> mMergeData;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnMergePreview();
  ~UISystemPawnMergePreview() override;

  // Stores the hero and the mark flag and loads the scene; a null hero is refused.
  static void Show(std::shared_ptr<Wrapper::Pawn> pawn, bool refreshCur);
  static const std::shared_ptr<Wrapper::Pawn>& pawn() { return mPawn; }
  static bool refreshCur() { return mRefreshCur; }

  const std::vector<std::unique_ptr<Entry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnButtonClose();

  static inline std::shared_ptr<Wrapper::Pawn> mPawn;
  static inline bool mRefreshCur = false;

  std::vector<std::shared_ptr<const PawnMergeTable::Data>> mMergeDataList;
  std::vector<std::unique_ptr<Entry>> mEntries;
  Ref<Text> mDesc;
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
};
