/*
 * Checks which look a camera pass shows when several appliers are registered with it, and how fast
 * it gets there. Appliers register themselves: a manual one on Apply, a volume on activation or
 * contact, a thunderstorm for the length of a flash. On each step the pass blends what it shows
 * towards the winner's target, or towards its own base look when nobody wins. The tests steer this
 * with priority, saturation and transition speed, then read the blended settings, so expected
 * values depend on the speed and step length used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Rigidbody.h"
#include "platform/Screen.h"
#include "platform/SphereCollider.h"
#include "render/GlintpassPostProcess.h"
#include "render/PostProcessManual.h"
#include "render/PostProcessProfileSetter.h"
#include "render/PostProcessThunderstorm.h"
#include "render/PostProcessVolume.h"
#include "render/RenderComponents.h"

namespace {

using Glintpass::GlintpassPostProcess;
using Glintpass::GlintpassSettings;

// A new object on each call, so two looks with equal values can still be told apart by pointer.
std::shared_ptr<GlintpassSettings> Saturated(float saturation) {
  auto s = std::make_shared<GlintpassSettings>("Look");
  s->saturation = saturation;
  return s;
}

class PostProcessApplierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
    Screen::SetSize({1280.0f, 720.0f});
  }

  // The main camera with the pass, its base saturation 1.
  GlintpassPostProcess& MakePass() {
    // No test hands this pass to an applier; the appliers must find it in the scene. It is
    // therefore made first, except where a late pass is the very case under test.
    GameObject* o = GameObject::Create("StageCamera");
    o->SetTag("MainCamera");
    (void)o->AddComponent<Camera>();
    GlintpassPostProcess* pass = o->AddComponent<GlintpassPostProcess>();
    pass->settings = Saturated(1.0f);
    return *pass;
  }
  // An applier of the kind on an object of its own, set before it wakes.
  template <class T>
  T& Make(int priority, float saturation, float speed = 1000.0f) {
    // The default speed of 1000 covers far more than the whole way in one frame (1000 × 0.016 =
    // 16), so the target is reached at once without overshoot. Tests that look at the blend itself
    // pass a small speed.
    GameObject* o = GameObject::Create("Applier");
    o->SetActive(false);
    T& a = *o->AddComponent<T>();
    a.priority = priority;
    a.settings = Saturated(saturation);
    a.transitionSpeed = speed;
    // Activation comes last because an applier may act on its fields as soon as it wakes.
    o->SetActive(true);
    return a;
  }
  // This is the look being shown, which trails behind; the settings member of the pass is only the
  // base it falls back to.
  float Saturation(const GlintpassPostProcess& pass) const { return pass.blendedSettings()->saturation; }

  Engine engine;
};

// Ties go to the earliest registered; a higher priority takes over at its own speed.
TEST_F(PostProcessApplierTest, TheFirstOfTheHighestPriorityWinsAndANewWinnerArrivesAtItsSpeed) {
  GlintpassPostProcess& pass = MakePass();
  PostProcessManual& first = Make<PostProcessManual>(5, 0.5f);
  // Equal priority but an opposite saturation, so the blended value tells which of the two won.
  PostProcessManual& second = Make<PostProcessManual>(5, 1.5f);
  first.Apply();
  second.Apply();
  engine.Step(0.016f);
  EXPECT_FLOAT_EQ(Saturation(pass), 0.5f) << "speed 1000 jumps in one frame";
  PostProcessManual& higher = Make<PostProcessManual>(6, 1.5f, 2.0f);
  higher.Apply();
  engine.Step(0.016f);
  EXPECT_NEAR(Saturation(pass), 0.5f + 1.0f * 0.032f, 1e-5f) << "speed 2 at 0.016 s moves 3.2 %";
  engine.Step(0.016f);
  // The blend covers a share of what is left, not a fixed amount: 0.532 + 0.968 × 0.032 is about
  // 0.563.
  EXPECT_NEAR(Saturation(pass), 0.532f + (1.5f - 0.532f) * 0.032f, 1e-5f);
}

TEST_F(PostProcessApplierTest, TargetsAndExtrasOfTheChosenApplier) {
  struct Case {
    const char* what;
    int priority;
    bool settings;
    float saturation, saturationAddon, saturationBase, contrastAddon, contrastBase;
    float blendedSaturation, blendedContrast;
  };
  // Saturation is the target plus both extras: 0.2 - 0.3 - 0.2 = -0.3 is floored to 0, and 0.2 +
  // 0.1 + 0.2 = 0.5. Contrast starts from 1 in these settings, so two extras of 0.25 give 1.5.
  // Without settings the base saturation 1 takes the place of the target: 1 + 0.5 = 1.5.
  const Case cases[] = {
      {"a priority of -1 never wins", -1, true, 0.2f, 0, 0, 0, 0, 1.0f, 1.0f},
      {"the saturation target is floored at 0", 0, true, 0.2f, -0.3f, -0.2f, 0, 0, 0.0f, 1.0f},
      {"extras add to the target", 0, true, 0.2f, 0.1f, 0.2f, 0.25f, 0.25f, 0.5f, 1.5f},
      {"without settings the pass's own with the extras", 0, false, 0, 0.5f, 0, 0.5f, 0, 1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    // The engine is shared by all rows, so each builds its own pass and applier and destroys both
    // at the end. A pass left over would be a second main camera for the next row.
    GlintpassPostProcess& pass = MakePass();
    PostProcessManual& a = Make<PostProcessManual>(c.priority, c.saturation);
    if (!c.settings) a.settings.reset();
    a.saturationAddon = c.saturationAddon;
    a.saturationBase = c.saturationBase;
    a.contrastAddon = c.contrastAddon;
    a.contrastBase = c.contrastBase;
    a.Apply();
    engine.Step(0.016f);
    EXPECT_NEAR(Saturation(pass), c.blendedSaturation, 1e-5f) << c.what;
    EXPECT_NEAR(pass.blendedSettings()->contrast, c.blendedContrast, 1e-5f) << c.what;
    Object::DestroyImmediate(&pass.gameObject());
    Object::DestroyImmediate(&a.gameObject());
  }
}

TEST_F(PostProcessApplierTest, ABoundlessVolumeOutranksAManualApplierUntilItIsDestroyed) {
  GlintpassPostProcess& pass = MakePass();
  PostProcessManual& manual = Make<PostProcessManual>(5, 0.5f, 2.0f);
  manual.Apply();
  GameObject* o = GameObject::Create("Volume");
  // The volume registers on activation, so boundless has to be set while the object is still
  // inactive.
  o->SetActive(false);
  auto& volume = *o->AddComponent<PostProcessVolume>();
  volume.boundless = true;
  volume.priority = 10;
  volume.settings = Saturated(1.5f);
  volume.transitionSpeed = 1000.0f;
  o->SetActive(true);
  // No step has run yet: registration does not wait for the next frame.
  EXPECT_TRUE(volume.registered()) << "registered when created";
  engine.Step(0.016f);
  EXPECT_FLOAT_EQ(Saturation(pass), 1.5f);
  Object::DestroyImmediate(o);
  EXPECT_EQ(pass.appliers().size(), 1u) << "the volume left the pass";
  // The manual applier stayed registered while it was outranked, so it takes over again without
  // another Apply. Its speed 2 gives 1.5 - 1.0 × 0.032 = 1.468.
  engine.Step(0.016f);
  EXPECT_NEAR(Saturation(pass), 1.5f - 1.0f * 0.032f, 1e-5f) << "towards the manual one at its speed";
}

// Colliders are not counted: the first to leave unregisters the volume.
TEST_F(PostProcessApplierTest, AVolumeEnteredByTwoCollidersLeavesWithTheFirstToGo) {
  GlintpassPostProcess& pass = MakePass();
  GameObject* zone = GameObject::Create("Zone");
  zone->SetActive(false);
  auto* box = zone->AddComponent<BoxCollider>();
  // Centred on the origin, the zone spans x from -2 to 2.
  box->SetSize({4, 2, 4});
  box->SetIsTrigger(true);
  (void)zone->AddComponent<PostProcessVolume>();
  zone->SetActive(true);
  std::vector<GameObject*> walkers;
  // Half a unit apart and moving half a unit a step, the second walker does everything one step
  // after the first.
  for (float x : {-3.0f, -3.5f}) {
    GameObject* w = GameObject::Create("Walker");
    w->transform().SetPosition({x, 0, 0});
    (void)w->AddComponent<SphereCollider>();
    (void)w->AddComponent<Rigidbody>();
    walkers.push_back(w);
  }
  auto walk = [&] {
    // Both are moved before the step, so the engine sees the two new positions in the same frame.
    for (GameObject* w : walkers) w->transform().SetPosition(w->transform().position() + glm::vec3(0.5f, 0, 0));
    engine.Step(0.02f);
  };
  walk();  // the first touches the zone
  EXPECT_EQ(pass.appliers().size(), 1u);
  walk();  // the second enters too
  EXPECT_EQ(pass.appliers().size(), 1u) << "registered once";
  for (int i = 0; i < 9; ++i) walk();
  // After eleven walks the two stand at x 2.5 and 2.
  EXPECT_EQ(pass.appliers().size(), 1u) << "both inside";
  walk();  // the first has left (x 3), the second is still inside (x 2.5)
  // Makes sure the second walker has not left as well; otherwise an empty list would prove nothing
  // about the first.
  EXPECT_LE(walkers[1]->transform().position().x, 2.5f);
  EXPECT_TRUE(pass.appliers().empty());
}

TEST_F(PostProcessApplierTest, ApplyingTwiceAndUnapplyingOnceLeavesAManualApplierUnregistered) {
  GlintpassPostProcess& pass = MakePass();
  PostProcessManual& manual = Make<PostProcessManual>(1, 0.5f);
  manual.Apply();
  // Applying is not counted: the repeat adds no second entry, so a single Unapply is enough to
  // undo both.
  manual.Apply();
  EXPECT_EQ(pass.appliers().size(), 1u);
  manual.Unapply();
  EXPECT_FALSE(manual.registered());
  manual.Unapply();  // not registered: nothing
  EXPECT_TRUE(pass.appliers().empty());
}

// Appliers of every kind leave the pass when destroyed, even mid-flash; the pass also
// drops a handle whose applier went without telling it.
TEST_F(PostProcessApplierTest, DestroyedAppliersAreDroppedNeverRead) {
  GlintpassPostProcess& pass = MakePass();
  PostProcessManual& manual = Make<PostProcessManual>(3, 0.5f);
  manual.Apply();
  PostProcessThunderstorm& storm = Make<PostProcessThunderstorm>(4, 0.2f);
  // Shorter than one step of 0.02 s, so the first flash is due on the frame after the start.
  storm.minLongInterval = storm.maxLongInterval = 0.01f;
  // The flash has to outlast the remaining steps, or the storm would leave the pass by itself
  // before it is destroyed.
  storm.flashDurationMin = storm.flashDurationMax = 10.0f;
  engine.Step(0.02f);  // starts
  engine.Step(0.02f);  // the first flash
  ASSERT_TRUE(storm.flashing());
  EXPECT_EQ(pass.appliers().size(), 2u);
  Object::Destroy(&storm.gameObject());
  Object::Destroy(&manual.gameObject());
  engine.Step(0.02f);
  EXPECT_TRUE(pass.appliers().empty());
  engine.Step(0.02f);
  // Only one step counts here: 0.2 + 0.8 × 0.02 = 0.216. During the step that carried out the
  // destruction the pass still showed the storm's look.
  EXPECT_NEAR(Saturation(pass), 0.2f + 0.8f * 0.02f, 1e-5f) << "back towards the base look at rate 1";
}

TEST_F(PostProcessApplierTest, WithoutAPassRegistrationIsSkippedAndAManualApplierFindsALaterOne) {
  PostProcessManual& early = Make<PostProcessManual>(1, 0.5f);
  early.Apply();
  // An Apply that finds no pass is not remembered; it has to be called again once there is one.
  EXPECT_FALSE(early.registered());
  PostProcessThunderstorm& storm = Make<PostProcessThunderstorm>(1, 0.5f);
  storm.minLongInterval = storm.maxLongInterval = 0.01f;
  for (int i = 0; i < 3; ++i) engine.Step(0.02f);
  EXPECT_TRUE(storm.flashing()) << "the timers run";
  EXPECT_FALSE(storm.registered());
  GlintpassPostProcess& pass = MakePass();
  early.Apply();
  // No step has run since the pass appeared, so the one entry is the manual applier, not the
  // storm.
  EXPECT_EQ(pass.appliers().size(), 1u);
}

// Bursts of 1 to numConsecutiveFlashes - 1 flashes, each registered for its duration,
// between long pauses; a seeded storm repeats.
TEST_F(PostProcessApplierTest, ThunderstormBurstsHoldOneToThreeFlashesForFourConsecutive) {
  GlintpassPostProcess& pass = MakePass();
  auto run = [&](int seed) {
    PostProcessThunderstorm& storm = Make<PostProcessThunderstorm>(9, 2.0f);
    // Seed and intervals are set after waking but before the first step, so the storm has to take
    // them up when it starts.
    storm.seed = seed;
    storm.numConsecutiveFlashes = 4;
    storm.minLongInterval = 1.0f, storm.maxLongInterval = 1.5f;
    storm.flashDurationMin = 0.1f, storm.flashDurationMax = 0.15f;
    storm.flashIntervalMin = 0.2f, storm.flashIntervalMax = 0.3f;
    std::vector<int> bursts;
    int flashes = 0, quiet = 0;
    bool was = false;
    // 3000 frames of 0.02 s make one minute of storm.
    for (int frame = 0; frame < 3000; ++frame) {
      engine.Step(0.02f);
      const bool on = pass.HasPostProcessSettingApplier(storm);
      EXPECT_EQ(on, storm.flashing());
      if (on && !was) {
        // 0.9 s lies between the longest gap inside a burst (0.3 s) and the shortest pause between
        // bursts (1 s), so a longer silence means a new burst. The check for flashes keeps the
        // pause before the first flash from being stored as an empty burst.
        if (quiet * 0.02f > 0.9f && flashes > 0) bursts.push_back(flashes), flashes = 0;
        ++flashes;
      }
      quiet = on ? 0 : quiet + 1;
      was = on;
    }
    // A burst still open when the frames run out is not stored, so a cut-off one cannot distort
    // the sizes.
    Object::DestroyImmediate(&storm.gameObject());
    return bursts;
  };
  const std::vector<int> bursts = run(7);
  // Enough bursts that each of the three sizes can be expected to turn up at least once.
  ASSERT_GT(bursts.size(), 20u);
  std::set<int> sizes(bursts.begin(), bursts.end());
  EXPECT_EQ(sizes, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(run(7), bursts) << "the same seed, the same storm";

  PostProcessThunderstorm& single = Make<PostProcessThunderstorm>(9, 2.0f);
  single.numConsecutiveFlashes = 1;
  single.seed = 3;
  engine.Step(0.02f);
  // With 1 the range from 1 to numConsecutiveFlashes - 1 is empty; the storm must still plan one
  // flash and not none.
  EXPECT_EQ(single.remainingFlashes(), 1);
}

TEST_F(PostProcessApplierTest, AProfileSetterReplacesTheMainPassBaseLookWhenItStarts) {
  GlintpassPostProcess& pass = MakePass();
  GameObject* o = GameObject::Create("Profile");
  o->SetActive(false);
  auto& setter = *o->AddComponent<PostProcessProfileSetter>();
  setter.settings = Saturated(0.25f);
  o->SetActive(true);
  engine.Step(0.5f);
  // Compares pointers: the pass shares the setter's object and does not hold a copy.
  EXPECT_EQ(pass.settings, setter.settings);
  // The base changes at once but the shown look glides: 1 - 0.75 × 0.5 = 0.625 after half a
  // second.
  EXPECT_NEAR(Saturation(pass), 1.0f - 0.75f * 0.5f, 1e-5f) << "blended from what it showed at rate 1";
}

}  // namespace
