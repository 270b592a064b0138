#pragma once
// BattleSlowMotion: the owner of the engine's global time scale during play. It joins
// the manual play rate (the battle speed toggle: 1, 2 or 3) with up to eight short
// slow-motion requests raised at dramatic moments (deaths, barrier breaks, ultra casts).
// Requests last in unscaled seconds, so a slow motion of 0.3 s is 0.3 real seconds
// whatever the scale.
//
// Scale = m' x rate, with m the smallest requested scale below 1 (1 without any) and
// m' = 1 + (m - 1) x 0.2 while the rate is above 2.1, m otherwise.
//
// One host per process at a time: the component on an object "_SlowMo" that Begin and
// SetPlayRate create in the active scene. Unloading that scene destroys it, which puts
// the time scale back to 1 and forgets the manual rate. Main thread only.

#include <array>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class BattleSlowMotion : public Component {
 public:
  // Memory from the shared recycler: each battle scene makes its own host.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  static constexpr int maxMotions = 8;
  static constexpr float kSoftenAboveRate = 2.1f;
  static constexpr float kSoftening = 0.2f;

  // Its start in unscaled seconds since start-up, kept in double: the fixed frame steps
  // add up exactly in double, so how long a motion lasts in frames does not depend on
  // how long the process ran before (a float clock rounds differently later on).
  struct Motion {
    bool mActive = false;
    double mStartTime = 0.0;
    float mDuration = 0.0f;
    float mScale = 1.0f;
  };

  // A factor on every manual rate; only the developer console changes it.
  static inline float RateModifier = 1.0f;

  // Slow motion at `scale` for `duration` unscaled seconds; a ninth simultaneous request
  // is dropped. Creates the host when there is none.
  static void Begin(float duration, float scale);
  // The manual play rate (times RateModifier). Creates the host when there is none.
  static void SetPlayRate(float rate);
  // Back to the manual rate 1 when a host exists (the battle end).
  static void Revert();
  // The host's manual rate, 1 without a host.
  static float playRate();
  // The current host, or null.
  static BattleSlowMotion* instance() { return mInstance.Get(); }

  void SetManualPlayRate(float rate);
  const std::array<Motion, maxMotions>& motions() const { return mMotions; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static BattleSlowMotion& Host();
  void Add(float duration, float scale);
  void RefreshTimeScale();

  static inline Ref<BattleSlowMotion> mInstance;
  std::array<Motion, maxMotions> mMotions{};
  float mManualPlayRate = 1.0f;
};
