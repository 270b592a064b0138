#pragma once
// UIModuleExpeditionBoostApplier: the expedition screen's booster panel (child
// "BoostApplier", hidden until opened). It lists every booster kind of the booster table
// with the amount held, shows the booster in effect on the chapter with a countdown,
// applies the selected booster (ExpeditionUseBooster, 1005) and leads to the quick-loot
// menu.
//
// Applying over waiting loot collects first: ExpeditionCollect (106) is sent, the panel
// waits for the screen to hand it the reply and, when the reply opened a loot popup, for
// the popup to close; then 1005 goes out. A collection that yields no loot opens no
// popup and the booster is applied right after the reply. Hiding the panel ends the
// sequence. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedPanel.h"

namespace DataStructure {
class ExpeditionBoosterUsageRecord;
}
namespace UIInfoFiller {
class Merchandise;
}
class Button;
class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;

class UIModuleExpeditionBoostApplier : public AnimatedPanel {
 public:
  static constexpr float kTickInterval = 0.3f;
  static constexpr const char* kHighlightColor = "67ff53";

  class BoosterEntry {
   public:
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Merchandise> mInfoFiller;
    Ref<GameObject> mUseMask;  // "InUse"
    Ref<GameObject> mCheckmark;
    Ref<Text> mDuration;
    MerchInfo mInfo;
    int32_t mKind = 0;
  };

  UIModuleExpeditionBoostApplier();
  ~UIModuleExpeditionBoostApplier() override;

  void Show(int32_t chapter);
  // The screen's quick-loot purchase was answered: amounts and effect again.
  void OnQuickLootCollected();
  // The screen has handled a reply to ExpeditionCollect.
  void OnCollectReplied() { mCollectReplied = true; }

  void SelectEntry(int index);
  void OnButtonApply();
  void OnButtonQuickLoot();
  // Closing also tells the screen that the effect in view may have changed.
  void TransitionOut() override;
  void Tick(float deltaTime) override;

  void HandleExpeditionUseBooster(NetReader& reader);

  // Read back by the screen and by tests.
  int32_t chapter() const { return mChapter; }
  const std::vector<BoosterEntry>& boosters() const { return mBoosters; }
  int selectedEntry() const { return mSelectedEntry; }
  bool hasEffect() const { return mHasEffect; }
  bool applying() const { return mApplyProcess.IsRunning(); }

  static void Register();

 private:
  void SetupOnce();
  void RefreshEntries();
  void RefreshSelection();
  void RefreshCurrentEffect();
  void RefreshCountdown();
  void Apply(bool collectFirst);
  Routine ApplyProcess(int32_t chapter, int32_t kind);
  // A hidden panel ends the apply sequence.
  void OnHiding() override;

  int32_t mChapter = 0;
  std::vector<BoosterEntry> mBoosters;
  int mSelectedEntry = 0;
  bool mHasEffect = false;
  int64_t mEffectEndTime = 0;
  int32_t mEffectKind = 0;
  float mTickTimer = 0.0f;
  bool mInitialized = false;
  bool mCollectReplied = false;

  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<Text> mTitle;
  Ref<Text> mDesc;
  Ref<GameObject> mCur;
  Ref<Text> mEffect;
  Ref<Text> mCountdown;
  Ref<Button> mButtonApply;
  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;
  RoutineHandle mApplyProcess;
};
