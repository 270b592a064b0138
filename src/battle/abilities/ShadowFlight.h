#pragma once
// ShadowFlight: the 16 shadow slots of a shadow-stream ultra. Launch sends a shadow from a
// point 10 away and 15 up beside its target (drawn on the seeded sequence) on a line that
// speeds up into the target's chest, landing 0.3 to 0.6 s later; Tick moves the flying
// ones and calls the landing back for each shadow whose time has come. Once the form
// sheet "E_ShadowRush_Formsheet" (bundle "effects") has loaded, each launch also draws
// one of its curves, and the shadow bends sideways by 5 × that curve along its flight.

#include <array>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "core/ABM.h"
#include "platform/Ref.h"

class BattlePawn;
class VisualEffectHandler;
class WindTrailFormSheet;

struct ShadowInstance {
  static constexpr int32_t noForm = -1;  // the flight is straight

  bool mActive = false;
  Ref<BattlePawn> mTarget;
  Ref<VisualEffectHandler> mTrailRoot;
  int32_t mFormIndex = noForm;  // the curve of the form sheet it bends by
  glm::vec3 mStartPosition{0.0f};
  float mHitTime = 0.0f;
  float mTimer = 0.0f;
  float mLifetime = 0.0f;
};

class ShadowFlight {
 public:
  static constexpr size_t maxShadows = 16;
  static constexpr float trailStartRadius = 10.0f;
  static constexpr float trailStartElevation = 1.5f;
  static constexpr float trailTangentDistance = 5.0f;
  // A landing: the shadow's target (may be dead or gone) and its start point.
  using Landing = std::function<void(BattlePawn* target, const glm::vec3& start)>;

  static constexpr const char* formSheetName = "E_ShadowRush_Formsheet";

  // Asks for the form sheet (the ultras' warm-up).
  void PrepareFormSheet();
  // The form sheet once its request has finished, else null.
  const WindTrailFormSheet* formSheet();
  void Reset();
  // A shadow at the target; nothing without a target or a free slot.
  void Launch(BattlePawn* target, float now, const std::shared_ptr<ABM::Request>& trail);
  // Lands the due shadows (their trails fade) and moves the others.
  void Tick(float now, float timeslice, const Landing& landing);
  // Every trail fades; the shadows fly on without them.
  void ClearTrails();
  size_t active() const;
  const std::array<ShadowInstance, maxShadows>& slots() const { return mSlots; }

 private:
  std::array<ShadowInstance, maxShadows> mSlots;
  std::shared_ptr<ABM::Request> mFormSheetRequest;
  std::shared_ptr<WindTrailFormSheet> mFormSheet;
};
