#include <gtest/gtest.h>

#include <new>
#include <tuple>
#include <utility>

#include "battle/ai/CachedDynamicCast.h"

namespace {

struct View {
  virtual ~View() = default;
  int mView = 1;
};
struct Other {
  virtual ~Other() = default;
  double mOther = 2.0;
};
// The view is the second base: casting to it and back moves the pointer.
struct Unit : Other, View {
  int mUnit = 3;
};
struct CachedDynamicCastHero : Unit {};
struct Prop : View {};
struct PropA : Prop {};
struct PropB : Prop {};
struct PropC : Prop {};

using BehaviorTree::CachedDynamicCast;

// Every answer equals dynamic_cast's, for objects of several types met again and
// again, and for const views.
TEST(CachedDynamicCastTest, AnswersAsDynamicCastForEveryType) {
  Unit unit;
  CachedDynamicCastHero hero;
  Prop prop;
  PropA a;
  PropB b;
  PropC c;
  View* views[] = {&unit, &hero, &prop, &a, &b, &c};
  for (int round = 0; round < 3; ++round)
    for (View* v : views) {
      EXPECT_EQ(CachedDynamicCast<Unit>(v), dynamic_cast<Unit*>(v));
      EXPECT_EQ(CachedDynamicCast<Other>(v), dynamic_cast<Other*>(v));
      const View* cv = v;
      EXPECT_EQ(CachedDynamicCast<const Unit>(cv), dynamic_cast<const Unit*>(cv));
    }
  EXPECT_NE(CachedDynamicCast<Unit>(static_cast<View*>(&hero)), nullptr);
  EXPECT_EQ(CachedDynamicCast<Unit>(static_cast<View*>(nullptr)), nullptr);
}

// Many types, far more than the table holds, met in turns: every set overflows and
// evicts, and each answer (with its pointer shift, or null) stays dynamic_cast's.
template <int N>
struct ManyUnits : Unit {};
template <int N>
struct ManyProps : Prop {};

template <int... N>
void CastManyTypesInTurns(std::integer_sequence<int, N...>) {
  std::tuple<ManyUnits<N>...> units;
  std::tuple<ManyProps<N>...> props;
  View* views[] = {static_cast<View*>(&std::get<ManyUnits<N>>(units))...,
                   static_cast<View*>(&std::get<ManyProps<N>>(props))...};
  for (int round = 0; round < 3; ++round)
    for (View* v : views) {
      ASSERT_EQ(CachedDynamicCast<Unit>(v), dynamic_cast<Unit*>(v));
      ASSERT_EQ(CachedDynamicCast<Other>(v), dynamic_cast<Other*>(v));
    }
}

TEST(CachedDynamicCastTest, StaysRightWhenMoreTypesThanSlotsTakeTurns) {
  CastManyTypesInTurns(std::make_integer_sequence<int, 80>());
}

// An address reused by an object of another type gets that type's answer: the cache is
// keyed by type, never by address.
TEST(CachedDynamicCastTest, AReusedAddressIsCastByItsNewType) {
  alignas(CachedDynamicCastHero) unsigned char storage[sizeof(CachedDynamicCastHero) + sizeof(Prop)];
  CachedDynamicCastHero* hero = new (storage) CachedDynamicCastHero;
  View* asView = hero;
  void* at = asView;
  EXPECT_EQ(CachedDynamicCast<Unit>(asView), hero);
  hero->~CachedDynamicCastHero();

  // Put a Prop exactly where the hero's view was, so the same view pointer comes back.
  auto* slot = static_cast<unsigned char*>(at);
  ASSERT_LE(slot + sizeof(Prop), storage + sizeof storage);
  Prop* prop = new (slot) Prop;
  View* again = prop;
  ASSERT_EQ(static_cast<void*>(again), at);
  EXPECT_EQ(CachedDynamicCast<Unit>(again), nullptr);
  prop->~Prop();
}

}  // namespace
