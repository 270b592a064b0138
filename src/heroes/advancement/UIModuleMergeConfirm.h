#pragma once
// UIModuleMergeConfirm: the temple's confirm panel ("MergeConfirm" in its scene). It shows
// the primary hero now and after its merge or over-limit, its first four attributes and
// level cap both ways, and the fodder heroes; OK sends PawnMerge (54) or PawnOverLimit
// (3042) with the primary id and the fodder ids, and the temple's reply handler closes
// the panel. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/advancement/MergePanel.h"
#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class GameObject;
class Image;
class Text;
class UIRuntimeSpriteHolder;
enum class AttributeType : int32_t;

class UIModuleMergeConfirm : public MergePanel {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr float kGlowPeriod = 2.0f;
  static constexpr int kShownAttributes = 4;
  // The attribute types both panels list, of which the first kShownAttributes are shown.
  static const std::array<AttributeType, 12> attributeTypes;

  // One side of the panel: a hero's card, attribute values and level cap.
  class PawnAttributeEntry {
   public:
    explicit PawnAttributeEntry(GameObject* root);
    ~PawnAttributeEntry();
    void Refresh(const PawnPtr& pawn, const UIRuntimeSpriteHolder* sprites);
    GameObject* root() const { return mRoot.Get(); }

   private:
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    Ref<GameObject> mAttribute;
    Ref<Text> mMaxLevel;
  };

  // The hero after the step: a copy one rarity (merge) or one limit break (over-limit)
  // higher, wearing the primary hero's active-team loadout.
  static PawnPtr MakeAfterPawn(const Wrapper::Pawn& primary, bool overLimit);
  // The level cap the panel shows for a hero, counting the over-limit caps it has
  // beyond the roster hero of the same id.
  static int32_t LevelCapOf(const Wrapper::Pawn& pawn);

  // The caller's fodder list is copied; its empty places are passed over.
  void SetCombine(const PawnPtr& primary, const std::vector<PawnPtr>& fodders, bool overLimit);
  // The price of the merge (rich text) above the buttons; hidden when empty.
  void SetCost(const std::string& text);
  void OnButtonOK();
  void OnButtonClose();

  const PawnPtr& primary() const { return mPrimary; }
  const PawnPtr& after() const { return mAfter; }
  const std::vector<PawnPtr>& fodderPawns() const { return mFodderPawns; }
  bool isOverLimit() const { return mIsOverLimit; }
  size_t fodderCardCount() const { return mFodders.size(); }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UIModuleMergeConfirm();
  ~UIModuleMergeConfirm() override;
  static void Register();

 private:
  void Initialize() override;
  void SetLabel(const char* path, const std::string& text);

  PawnPtr mPrimary;
  PawnPtr mAfter;
  std::vector<PawnPtr> mFodderPawns;
  bool mIsOverLimit = false;
  std::vector<std::unique_ptr<UIInfoFiller::Pawn>> mFodders;
  std::unique_ptr<PawnAttributeEntry> mPrimaryAttributeBefore;
  std::unique_ptr<PawnAttributeEntry> mPrimaryAttributeAfter;
  Ref<Text> mTitle;
  Ref<Text> mAddLevelCap;
  Ref<GameObject> mFodderTemplate;
  std::vector<Ref<Image>> mGlows;
  bool mInitialized = false;
};
