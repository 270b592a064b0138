#pragma once
// UISystemPawnPreview: the compact card of a hero, the additive scene "PawnPreview":
// thumbnail, name, class, trait with its description and the base-rating chart. The
// background grows by as much as the trait description is taller than built. A tap
// outside the window closes it. Main thread only.

#include <memory>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class PawnPreviewCard;
class UIRuntimeSpriteHolder;

class UISystemPawnPreview : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnPreview";
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemPawnPreview();
  ~UISystemPawnPreview() override;

  // Stores the hero and loads the scene; a null hero is refused with a log.
  static void Show(std::shared_ptr<Wrapper::Pawn> pawn);
  // The hero shown; cleared when the popup is about to close.
  static const std::shared_ptr<Wrapper::Pawn>& displayPawn() { return mDisplayPawn; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void AboutToClose() override;

 private:
  void OnButtonClose();

  static inline std::shared_ptr<Wrapper::Pawn> mDisplayPawn;

  std::unique_ptr<PawnPreviewCard> mCard;
};
