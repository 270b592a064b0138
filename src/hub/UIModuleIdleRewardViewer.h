#pragma once
// UIModuleIdleRewardViewer: the castle hub's panel ("MinorSystems/RewardViewer") that
// shows what an idle-reward collection brought: the idle time, the income per minute
// and the rewards. Closing it (OK or the background) sends hero experience and silver
// flying with a sound and a count of icons that grow with the idle time, and opens the
// account level-up screen when the collection raised the account level. The panel is
// deactivated 3 s of game time after it transitions out. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UIModule.h"

class Animator;
class RectTransform;
class UIResourceEffect;
class AudioClip;
class Text;
class UIModuleMerchandiseListing;

class UIModuleIdleRewardViewer : public UIModule {
 public:
  static constexpr float kDeactivateDelay = 3.0f;

  // What closing the panel plays for an idle time: the sound (1 to 3, 0 none), the
  // icons of each of the two flights and the flight time.
  struct Flight {
    int clip = 0;
    int icons = 0;
    float seconds = 0.0f;
    bool operator==(const Flight&) const = default;
  };
  static Flight FlightFor(float durationSeconds);

  // Shows a collection: the idle time in seconds and the rewards in order.
  void DisplayIdleReward(int32_t duration, std::span<const MerchInfo> rewards);
  // The three income labels, as on the hub.
  void RefreshIncome();
  void OnButtonClose();

  // "income_per_minute" of the account's income in the three labels (any may be null).
  static void ShowIncome(Text* accountExp, Text* pawnExp, Text* silver);

  float idleRewardDuration() const { return mIdleRewardDuration; }
  // The flight the last close played (its sound, icons and time); for tests.
  const Flight& lastFlight() const { return mLastFlight; }
  int flightsPlayed() const { return mFlightsPlayed; }

  // The sounds for short, medium and long idle times.
  std::shared_ptr<AudioClip> mIdleRewardAudioClip1;
  std::shared_ptr<AudioClip> mIdleRewardAudioClip2;
  std::shared_ptr<AudioClip> mIdleRewardAudioClip3;

  static void Register();

  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void LookUp();
  void OnButtonRewardConfirm();

  float mIdleRewardDuration = 0.0f;
  bool mInitialized = false;
  Flight mLastFlight;
  int mFlightsPlayed = 0;
  Ref<Animator> mAnimator;
  Ref<Text> mTitle;
  Ref<Text> mDuration;
  Ref<Text> mAccountExpPerMinute;
  Ref<Text> mPawnExpPerMinute;
  Ref<Text> mSilverPerMinute;
  Ref<UIModuleMerchandiseListing> mDropListing;
  Ref<GameObject> mResourceIconPool;
  Ref<GameObject> mPawnExpPfb;
  Ref<GameObject> mSilverPfb;
  Ref<UIResourceEffect> mResEffect;
  Ref<RectTransform> mPawnExpStartTrans;
  Ref<RectTransform> mPawnExpEndTrans;
  Ref<RectTransform> mSilverPfbStartTrans;
  Ref<RectTransform> mSilverPfbEndTrans;
};
