#pragma once
// UISystemPawnLimitBreak: raises one owned hero's limit-break count by a step, the
// additive scene "PawnLimitBreak". It shows the hero with its stars, limit breaks, level,
// experience and attributes, the silver and badge prices of the next step beside what the
// account holds, the points the step grants and one fodder slot that takes a copy of the
// hero (same kind and rarity) through the hero picker. The limit-break button sends
// PawnLimitBreak (57) with the fodder once it is chosen, the prices are held and the hero
// is below 10 breaks; while the VIP privilege allows it, the express button offers the
// step without fodder for gold, confirmed first. The point-allocation button opens the
// point allocator. The reply for this hero plays a short effect sequence and refreshes the
// screen from the roster, which the account cache has updated by then; a reply for another
// hero is ignored. A reply withheld for BoundedReply::kTimeout seconds frees the screen
// with the "limit_break_timeout" popup. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "heroes/advancement/HeroAdvancementScreen.h"
#include "platform/Routine.h"

class GameObject;
class NetReader;

class UISystemPawnLimitBreak : public HeroAdvancementScreen {
 public:
  static constexpr const char* kSceneName = "PawnLimitBreak";
  static constexpr float kEffectStepPause = 0.3f;
  static constexpr int32_t kMaxLimitBreak = 10;

  // The fodder slot "Operation/Fodder" and the hero chosen for it.
  struct FodderEntry {
    PawnPtr mPawn;
    std::unique_ptr<UIInfoFiller::Pawn> filler;
  };

  // ---- Scene settings -----------------------------------------------------------------
  float mergeEffectPause = 1.0f;

  UISystemPawnLimitBreak();
  ~UISystemPawnLimitBreak() override;

  // Stores the hero id and loads the scene.
  static void Show(int32_t pawnID);
  static int32_t pawnID() { return mPawnID; }

  // ---- Controls -----------------------------------------------------------------------
  void OnTapFodder();
  // The picker's answer: the first hero fills the slot, an empty selection empties it.
  void PawnSelectorCallback(const std::vector<PawnPtr>& selection);
  void OnButtonLimitBreak();
  void OnButtonExpress();
  void OnButtonPointAlloc();

  // ---- State read by tests ------------------------------------------------------------
  const PawnPtr& fodder() const { return mFodder.mPawn; }
  bool affordable() const { return mAffordable; }
  int16_t leftPoint() const { return mLeftPoint; }

  void HandlePawnLimitBreak(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void BackToFocus(UISystem* prev) override;

 private:
  void RefreshFodderFiller();
  void RefreshAttributes();
  void RefreshPrices();
  void RefreshButtons();
  Routine SuccessSequence();

  static inline int32_t mPawnID = 0;

  FodderEntry mFodder;
  bool mAffordable = true;
  int16_t mLeftPoint = 0;
  Ref<Text> mLimitBreak;
  Ref<Button> mButtonLimitBreak;
  Ref<Button> mButtonExpress;
  Ref<Text> mPointGain;
};
