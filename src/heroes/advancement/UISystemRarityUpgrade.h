#pragma once
// UISystemRarityUpgrade: raises one hero's rarity with two heroes of its kind, the
// additive scene "PawnRarityUpgrade". The hero list shows the other heroes of the kind
// at the target's rarity or above; the player drags two of them onto the two fodder
// slots and confirms, which sends the merge (request 54, input blocked until the reply).
// The reply puts the screen back to empty slots over a refreshed list, so the hero can
// be raised again. Nothing stops one hero from being dropped into both slots; the server
// judges the merge. Main thread only.

#include <array>
#include <memory>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class UIBokehBackground;
class UIModulePawnListing;
class UIRuntimeSpriteHolder;
struct PointerEventData;

class UISystemRarityUpgrade : public UISystem {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr const char* kSceneName = "PawnRarityUpgrade";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int kFodderSlots = 2;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemRarityUpgrade();
  ~UISystemRarityUpgrade() override;

  // Stores the hero to raise and loads the scene; a null hero is refused.
  static void Show(PawnPtr target);
  static const PawnPtr& target() { return mTarget; }

  // Whether p may be offered as fodder for the target: another hero of the same kind at
  // the target's rarity or above.
  static bool FilterFodderPawn(const PawnPtr& target, const PawnPtr& p);

  // A drag from the hero list ended on a slot's object: the slot under the pointer takes
  // the dragged hero (none when the drag did not start on a hero entry).
  void OnDropIntoFodderArea(PointerEventData& data);
  // Reply 54: its fields are not read; the screen starts over with empty slots.
  void HandlePawnMerge(NetReader& reader);

  const std::array<PawnPtr, kFodderSlots>& fodders() const { return mFodders; }
  UIModulePawnListing* listing() const;
  Button* confirmButton() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void RefreshListing();
  void ClearFodders();
  void SetFodder(int slot, PawnPtr pawn);
  void RefreshConfirmButton();
  void OnButtonConfirm();
  void OnButtonClose();

  static inline PawnPtr mTarget;

  Ref<Animator> mAnimator;
  Ref<UIBokehBackground> mBackground;
  Ref<UIModulePawnListing> mListing;
  Ref<Button> mButtonConfirm;
  std::unique_ptr<UIInfoFiller::Pawn> mTargetEntry;
  std::array<Ref<GameObject>, kFodderSlots> mFodderObjects;
  std::array<std::unique_ptr<UIInfoFiller::Pawn>, kFodderSlots> mFodderEntry;
  std::array<PawnPtr, kFodderSlots> mFodders;
};
