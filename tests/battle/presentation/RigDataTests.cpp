// The sample models and weapons of data/, rigged the way the battle core rigs a pawn,
// through the packed bundles of data/StreamingAssets.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/RiggedModelFixture.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace {

// Adds nothing to its base, which loads the gear table and starts the bundle manager anew for each
// test.
class RigDataTest : public RiggedModelFixture {};

// One row per sample hero. The weapon type does double duty: it gives the id of the weapon to rig
// and decides which of shield, off hand, holster and second attack effect are expected.
struct HeroCase {
  int hero;
  WeaponType weapon;
  float radius;
  const char* weaponSocket;  // where the battle grip puts the weapon
  // Seconds at the normal play rate, before any act clip scaling.
  double attackA, attackB;   // attack clip lengths
  double hitA;               // the first attack's hit time
};

TEST_F(RigDataTest, EverySampleHeroRigsWithSocketsWeaponGripAndAttackClips) {
  const std::vector<HeroCase> cases{
      {101, WeaponType::OneHand, 0.6f, "Socket_Hand_R", 1.1, 1.2, 0.5},  // the default weapon has a shield
      {102, WeaponType::Bow, 0.45f, "Socket_Bow", 0.9, 1.0, 0.5},
      {103, WeaponType::Rod, 0.5f, "Socket_Rod", 1.2, 1.3, 0.6},
      {104, WeaponType::TwoHand, 0.6f, "Socket_Hand_R", 1.3, 1.4, 0.65},
      {105, WeaponType::Dagger, 0.45f, "Socket_Hand_R", 0.7, 0.75, 0.3},
      {106, WeaponType::Orb, 0.5f, "Socket_Orb", 1.1, 1.2, 0.55},
      {107, WeaponType::OneHand, 0.6f, "Socket_Hand_R", 1.1, 1.2, 0.5},
      {108, WeaponType::Bow, 0.45f, "Socket_Bow", 0.9, 1.0, 0.5},
      {109, WeaponType::Orb, 0.5f, "Socket_Orb", 1.1, 1.2, 0.55},
      {110, WeaponType::TwoHand, 0.6f, "Socket_Hand_R", 1.3, 1.4, 0.65},
      {111, WeaponType::Dagger, 0.45f, "Socket_Hand_R", 0.7, 0.75, 0.3},
      {112, WeaponType::Rod, 0.5f, "Socket_Rod", 1.2, 1.3, 0.6},
  };
  // Opened before the loop so that the check after it covers the rigging of every hero in the
  // table.
  LogCapture log;
  for (const HeroCase& c : cases) {
    SCOPED_TRACE(c.hero);
    // The type's number lands in the thousands: type 1 gives 40000 + 1000 + 101 = 41101, the
    // two-hand row of the act clip test below. Renumbering the enum would therefore select other
    // weapons.
    const int32_t defaultWeapon = 40000 + static_cast<int32_t>(c.weapon) * 1000 + 101;
    PawnModelLayout* rig = Rig(c.hero, defaultWeapon);
    // Rig gives null when the model or the row is missing or Setup refuses. The assertion ends the
    // whole test, so the heroes after a broken one are not tried.
    ASSERT_TRUE(rig);
    using S = PawnModelLayout::SocketType;
    for (S type : {S::Chest, S::Overhead, S::Ground, S::RightHand, S::LeftHand, S::RightWaist, S::LeftWaist, S::Back,
                   S::WeaponHandle, S::WeaponStrap})
      EXPECT_TRUE(rig->GetSocket(type)) << static_cast<int>(type);
    EXPECT_EQ(rig->GetSocket(S::Chest), rig->chestSocket());
    EXPECT_TRUE(rig->leftFootSocket() && rig->rightFootSocket() && rig->headSocket() && rig->pelvis());
    EXPECT_EQ(rig->modelRoot()->name(), "Bip01");
    EXPECT_FLOAT_EQ(rig->radius(), c.radius);
    rig->SetScale(1.3f);  // a boss
    // Scale multiplies the radius, so the plain value had to be read first: 0.6 becomes 0.78.
    EXPECT_FLOAT_EQ(rig->radius(), c.radius * 1.3f);

    ASSERT_TRUE(rig->weaponRoot());
    EXPECT_EQ(rig->weaponRoot()->parent()->name(), c.weaponSocket);
    // The shield belongs to the weapon row, not to the type. This holds because 40101 carries one;
    // with 40201 the one-hand heroes would have none.
    EXPECT_EQ(rig->hasShield(), c.weapon == WeaponType::OneHand);
    // The off hand holds either the shield or the second dagger, so both types expect it filled.
    EXPECT_EQ(rig->offhandRoot() != nullptr, c.weapon == WeaponType::OneHand || c.weapon == WeaponType::Dagger);
    if (rig->offhandRoot()) {
      EXPECT_EQ(rig->offhandRoot()->parent()->name(), "Socket_Hand_L");
    }
    EXPECT_EQ(rig->arrowHolsterRoot() != nullptr, c.weapon == WeaponType::Bow);
    EXPECT_EQ(rig->weaponAttackEffects().size(), c.weapon == WeaponType::Dagger ? 2u : 1u);
    EXPECT_TRUE(rig->spellSocket());
    EXPECT_EQ(rig->gameObject().layer(), PawnModelLayout::PawnLayer());
    EXPECT_EQ(rig->weaponRoot()->layer(), PawnModelLayout::PawnLayer());

    // The local keeps the row in hand while raw pointers to it go into the clip lookups.
    const auto row = GearTable::Get(defaultWeapon);
    const auto attacks = rig->animationHolder()->GetAttackClip(row.get(), rig->hasShield());
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_DOUBLE_EQ(attacks[0]->length, c.attackA);
    EXPECT_DOUBLE_EQ(attacks[1]->length, c.attackB);
    const auto& events = attacks[0]->events;
    // Makes front() and back() below valid. The act clip test hears four events from such a clip:
    // begin, timer, hit and end.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front().function, "ActBegin");
    EXPECT_EQ(events.back().function, "ActEnd");
    const auto hit =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.function == "ActTrigger"; });
    // Without a hit event the iterator is end() and must not be read.
    ASSERT_NE(hit, events.end());
    EXPECT_DOUBLE_EQ(hit->time, c.hitA);
    EXPECT_FALSE(rig->animationHolder()->GetSpecialAttackClip(row.get(), rig->hasShield()).empty());

    // The battle controller's slots hold the weapon's clips.
    auto overrides = rig->animationOverrider();
    ASSERT_TRUE(overrides);
    EXPECT_EQ(overrides->Resolve("Idle")->name, *rig->GetStandbyClipAssetName());
    EXPECT_TRUE(overrides->GetClip("Run"));
    EXPECT_TRUE(overrides->GetClip("Death"));
    EXPECT_TRUE(rig->hasLowerBodyAnimation());
    // No frame is stepped between heroes, so the rig is removed at once and the next one starts
    // without it.
    Object::DestroyImmediate(&rig->gameObject());
  }
  // The message after << is evaluated just on failure, so front() is not called on an empty log.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

// The hero stays the same in both rows, so each difference in clips comes from the weapon alone.
TEST_F(RigDataTest, OneHandClipsFollowTheShieldOfTheWeapon) {
  // weapon_0_1 (40101) carries a shield, weapon_0_2 (40201) does not.
  struct Case {
    int32_t weapon;
    bool shield;
    const char* standby;
    double attack;
  };
  for (const Case& c : std::vector<Case>{{40101, true, "Standby_1h_Shield", 1.1}, {40201, false, "Standby_1h", 1.0}}) {
    PawnModelLayout* rig = Rig(107, c.weapon);
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->hasShield(), c.shield);
    EXPECT_EQ(rig->GetStandbyClipAssetName(), c.standby);
    // The stun slot is filled with the standby clip of the weapon, shielded or not.
    EXPECT_EQ(rig->animationOverrider()->Resolve("Stun")->name, c.standby);
    EXPECT_EQ(rig->animationOverrider()->Resolve("Run")->name, c.shield ? "Run_1h_Shield" : "Run_1h");
    auto attacks = rig->animationHolder()->GetAttackClip(rig->weaponData(), rig->hasShield());
    ASSERT_FALSE(attacks.empty());
    EXPECT_DOUBLE_EQ(attacks[0]->length, c.attack);
    Object::DestroyImmediate(&rig->gameObject());
  }
}

TEST_F(RigDataTest, AnActClipFiresItsEventsThroughTheRigAtItsScaledTimes) {
  PawnModelLayout* rig = Rig(104, 41101);  // two-hand: attack A is 1.3 s, hit at 0.65 s
  ASSERT_TRUE(rig);
  Steps(1);
  auto clip = rig->animationHolder()->GetAttackClip(rig->weaponData(), false).at(0);
  // The rate is clip length over allowed length: 1.3 / 0.65 = 2.
  rig->OverrideActClip(clip, 0.65f);  // twice the allowed length: twice the rate
  EXPECT_FLOAT_EQ(rig->animator()->GetFloat("ActPlayRate"), 2.0f);

  std::vector<std::string> heard;
  AnimationEventReceiver& events = *rig->animationEvents();
  // Each entry starts with the frame number, so the one comparison at the end checks order and
  // timing together.
  auto note = [&](const char* what) { heard.push_back(fmt::format("{} {}", Time::frameCount(), what)); };
  events.OnActBegin.Add({nullptr, "begin", [&] { note("begin"); }});
  // The formatted temporary lives until the call to note returns, and note builds its own string
  // from it.
  events.OnActTimer.Add({nullptr, "timer", [&](float s) { note(fmt::format("timer {}", s).c_str()); }});
  events.OnActTrigger.Add({nullptr, "hit", [&] { note("hit"); }});
  events.OnActEnd.Add({nullptr, "end", [&] { note("end"); }});
  rig->animator()->SetTrigger("Act");
  Steps(1);
  // The frame that takes up the trigger is also the one expected to report the begin; the other
  // events are counted from it.
  const int64_t begin = Time::frameCount();
  // Twenty frames at rate 2 are 2.5 s of clip, well past its end at 1.3 s, so an event fired twice
  // would show up as an extra entry.
  Steps(20);
  // 1/16 s frames at rate 2 advance the clip 0.125 s each: the timer (0.325 s) in the
  // third frame after the act starts, the hit (0.65 s) in the sixth, the end (1.3 s) in
  // the eleventh.
  EXPECT_EQ(heard, (std::vector<std::string>{fmt::format("{} begin", begin), fmt::format("{} timer 0.325", begin + 3),
                                             fmt::format("{} hit", begin + 6), fmt::format("{} end", begin + 11)}));
}

}  // namespace
