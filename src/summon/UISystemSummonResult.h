#pragma once
// UISystemSummonResult: every hero of the last pull in one list (additive scene
// "SummonResult"), opened by the summon hall's skip-all. A tap on a hero opens its
// preview; the close button closes the screen. The heroes stay in a static list until
// the next Show. Main thread only.
//
//   UISystemSummonResult::Show(hall->pulledPawns());

#include <memory>
#include <span>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class RawImage;
class UIModulePawnListing;

class UISystemSummonResult : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "SummonResult";
  static constexpr float kCloseLinger = 2.0f;

  static inline std::vector<PawnPtr> mPawns;

  // Stores a copy of the heroes and loads the scene additively.
  static void Show(std::span<const PawnPtr> pawns);

  UIModulePawnListing* pawnListing() const;
  void OnButtonClose();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Ref<UIModulePawnListing> mPawnListing;
  Ref<RawImage> mBackground;
};
