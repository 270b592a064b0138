/*
 * Turns one firing of a trigger into the list of pawns a template ability acts on. Create maps a
 * policy code to a small class, Setup hands it the table's values, and Pick then runs for a
 * firing, reading the trigger data and the owner pawn's lists. The answer is null, one of the
 * pawn's own lists passed out unowned through Shared, or a list built in storage from FreshPick.
 * Whoever receives a shared list must leave it unchanged, so the policies that filter or sort work
 * in a FreshPick list. Setup has to come before Pick, since radii, amounts and factions are 0
 * until then.
 */
#include "battle/abilities/template/AbilityTargetSelector.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/TemplateArgs.h"
#include "battle/abilities/template/AbilityTemplate.h"
#include "battle/pawn/BattlePawn.h"
#include "core/MathU.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "tables/PawnTable.h"

using Policy = AbilityTargetSelector::Policy;
using PawnList = std::vector<BattlePawn*>;

namespace {

// One of the pawn's own lists, handed out without ownership.
TemplateTargetList Shared(const PawnList& list) { return TemplateTargetList(std::shared_ptr<void>(), &list); }
// An owned pick to fill: one of the thread's kept lists that nobody holds any more,
// emptied, else a new one, kept too while they are few. Whoever holds a pick keeps it
// from reuse, so a pick never changes under its holder, nested triggers included.
std::shared_ptr<PawnList> FreshPick() {
  // The pool belongs to one thread, so searching it needs no lock, and its lists stay allocated
  // until that thread ends.
  thread_local std::vector<std::shared_ptr<PawnList>> kept;
  for (const std::shared_ptr<PawnList>& list : kept) {
    // A count of 1 means that the pool's own pointer is the last one left. Returning a copy raises
    // it to 2, which marks the list as taken until its holder lets go.
    if (list.use_count() == 1) {
      list->clear();
      return list;
    }
  }
  auto list = std::make_shared<PawnList>();
  list->reserve(8);
  // With 16 lists already kept, a further one stays out of the pool and is freed together with its
  // last holder.
  if (kept.size() < 16) kept.push_back(list);
  return list;
}
TemplateTargetList Made(std::initializer_list<BattlePawn*> pawns) {
  std::shared_ptr<PawnList> picked = FreshPick();
  picked->assign(pawns);
  return picked;
}

// The guard avoids a division by zero: a pawn whose maximum is 0 or less counts as 0 and so ranks
// among the weakest.
float HpProportion(const BattlePawn& pawn) {
  const float max = pawn.attributes().mMaxHitpoints;
  return max > 0.0f ? pawn.hitpoints() / max : 0.0f;
}

// Null covers two cases, data of another kind and a null damage pointer, so callers need one test
// for both. Firings that carry no data, such as those of a timer, end up here as null too.
DataStructure::BattleDamage* DamageOf(const TemplateTriggerData& data) {
  auto* const* damage = std::get_if<DataStructure::BattleDamage*>(&data);
  return damage ? *damage : nullptr;
}

// The pawns of the list whose distance from the centre passes the test, in list order.
template <class Test>
TemplateTargetList ByDistance(const PawnList& list, const glm::vec3& centre, Test test) {
  // The result is made before the test runs, so a search that finds nobody gives an empty list and
  // not null.
  std::shared_ptr<PawnList> picked = FreshPick();
  for (BattlePawn* pawn : list) {
    if (test(glm::distance(pawn->position(), centre))) picked->push_back(pawn);
  }
  return picked;
}

// amount below 1: none; at least the list's size: the list itself; else a random pick.
TemplateTargetList RandomAmount(const PawnList& list, int32_t amount) {
  // Without this test a negative amount would reach the cast below, where -1 becomes a huge size
  // and would select the whole list.
  if (amount < 1) return nullptr;
  // For an amount of 5 and a list of 3 pawns the pawn's own list goes out, with no copy and no
  // shuffle.
  if (static_cast<std::size_t>(amount) >= list.size()) return Shared(list);
  const std::vector<int32_t> order = MathU::GenerateShuffleList(static_cast<int32_t>(list.size()));
  std::shared_ptr<PawnList> picked = FreshPick();
  picked->reserve(static_cast<std::size_t>(amount));
  // The front of the shuffled order serves as indices: an amount of 2 and an order of 2, 0, 1
  // picks list[2] and then list[0].
  for (int32_t i = 0; i < amount; ++i)
    picked->push_back(list[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
  return picked;
}

// The first member with the lowest key, or none for an empty list.
template <class Key>
TemplateTargetList LowestOf(const PawnList& list, Key key) {
  // front() below needs at least one member.
  if (list.empty()) return nullptr;
  BattlePawn* best = list.front();
  for (BattlePawn* pawn : list) {
    // The strict comparison keeps the earlier pawn on a tie: keys 0.5, 0.3, 0.3 leave the second
    // pawn as the best.
    if (key(*pawn) < key(*best)) best = pawn;
  }
  return Made({best});
}

class SelectDamageTarget : public AbilityTargetSelector {
 public:
  SelectDamageTarget() : AbilityTargetSelector(Policy::DamageTarget) {}
  TemplateTargetList Pick(const TemplateTriggerData& data) override {
    const auto* damage = DamageOf(data);
    // A target that died from the damage is not picked, so appliers then receive no list at all.
    if (!damage || !damage->mTarget || !damage->mTarget->alive()) return nullptr;
    return Made({damage->mTarget});
  }
};

class SelectDamageInstigator : public AbilityTargetSelector {
 public:
  SelectDamageInstigator() : AbilityTargetSelector(Policy::DamageInstigator) {}
  TemplateTargetList Pick(const TemplateTriggerData& data) override {
    const auto* damage = DamageOf(data);
    // The pick is the instigator, yet it hangs on the target as well: with the target missing or
    // dead there is no pick.
    if (!damage || !damage->mTarget || !damage->mTarget->alive() || !damage->mInstigator) return nullptr;
    return Made({damage->mInstigator});
  }
};

class SelectAllEnemy : public AbilityTargetSelector {
 public:
  SelectAllEnemy() : AbilityTargetSelector(Policy::AllEnemy) {}
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    const BattlePawn* owner = ownerPawn();
    return owner ? Shared(owner->enemies()) : nullptr;
  }
};

class SelectRandomAmount : public AbilityTargetSelector {
 public:
  SelectRandomAmount(Policy policy, bool fromAllies) : AbilityTargetSelector(policy), mFromAllies(fromAllies) {}
  // The table stores floats, so the amount is rounded to a whole number once here and not at each
  // firing.
  void InterpretArgs() override { mAmount = TemplateArgs::RoundToInt(GetArg(0)); }
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    const BattlePawn* owner = ownerPawn();
    if (!owner) return nullptr;
    return RandomAmount(mFromAllies ? owner->allies() : owner->enemies(), mAmount);
  }
  std::string PrintSelf() const override {
    return AbilityTargetSelector::PrintSelf() + TextFormat::Format(" pick={0}", mAmount);
  }

 private:
  bool mFromAllies;
  int32_t mAmount = 0;
};

// Enemies within the radius of the owner, within the radius of the damage's target, or
// beyond the radius of the owner.
class SelectEnemyByRadius : public AbilityTargetSelector {
 public:
  // One class serves three policies, and Pick looks at mPolicy to choose the centre and the
  // direction of the test.
  explicit SelectEnemyByRadius(Policy policy) : AbilityTargetSelector(policy) {}
  void InterpretArgs() override { mRadius = GetArg(0); }
  TemplateTargetList Pick(const TemplateTriggerData& data) override {
    const BattlePawn* owner = ownerPawn();
    if (!owner) return nullptr;
    const float radius = mRadius;
    if (mPolicy == Policy::EnemyFarawayMyself) {
      // Strictly beyond, while the test further down includes the edge. With a radius of 5, an
      // enemy at exactly 5 is around the owner and not far away, so no enemy falls under both
      // policies.
      return ByDistance(owner->enemies(), owner->position(), [radius](float d) { return d > radius; });
    }
    glm::vec3 centre = owner->position();
    if (mPolicy == Policy::EnemyAroundTarget) {
      const auto* damage = DamageOf(data);
      // This policy needs damage data. The target may be dead here, because just its position is
      // used.
      if (!damage || !damage->mTarget) return nullptr;
      centre = damage->mTarget->position();
    }
    // The candidates stay the owner's enemies even when the centre is the damage's target. If the
    // target is one of them, its distance is 0 and any radius from 0 up includes it.
    return ByDistance(owner->enemies(), centre, [radius](float d) { return d <= radius; });
  }
  std::string PrintSelf() const override {
    return AbilityTargetSelector::PrintSelf() + TextFormat::Format(" radius={0}", mRadius);
  }

 private:
  float mRadius = 0;
};

class SelectSelf : public AbilityTargetSelector {
 public:
  SelectSelf() : AbilityTargetSelector(Policy::Self) {}
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    // The owner is wrapped in a list of one, so appliers handle it like any other pick.
    BattlePawn* owner = ownerPawn();
    return owner ? Made({owner}) : nullptr;
  }
};

class SelectFriends : public AbilityTargetSelector {
 public:
  SelectFriends(Policy policy, bool includeSelf) : AbilityTargetSelector(policy), mIncludeSelf(includeSelf) {}
  void InterpretArgs() override { mFactionRequire = TemplateArgs::RoundToInt(GetArg(0)); }
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    const BattlePawn* owner = ownerPawn();
    if (!owner) return nullptr;
    const PawnList& list = mIncludeSelf ? owner->teamList() : owner->allies();
    // A requirement of 0 means no faction filter, and the pawn's own list can go out uncopied.
    if (mFactionRequire == 0) return Shared(list);
    std::shared_ptr<PawnList> picked = FreshPick();
    for (BattlePawn* pawn : list) {
      const PawnTable::Data* hero = pawn->heroData();
      // With a filter set, a pawn without hero data has no faction to compare and drops out.
      if (hero && static_cast<int32_t>(hero->mFaction) == mFactionRequire) picked->push_back(pawn);
    }
    return picked;
  }

 private:
  bool mIncludeSelf;
  int32_t mFactionRequire = 0;
};

class SelectFriendAroundMySelf : public AbilityTargetSelector {
 public:
  SelectFriendAroundMySelf(Policy policy, bool includeSelf)
      : AbilityTargetSelector(policy), mIncludeSelf(includeSelf) {}
  void InterpretArgs() override { mRadius = GetArg(0); }
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    const BattlePawn* owner = ownerPawn();
    if (!owner) return nullptr;
    const float radius = mRadius;
    // mIncludeSelf decides which list is searched; the distance test itself does not treat the
    // owner specially.
    return ByDistance(mIncludeSelf ? owner->teamList() : owner->allies(), owner->position(),
                      [radius](float d) { return d <= radius; });
  }
  std::string PrintSelf() const override {
    return AbilityTargetSelector::PrintSelf() + TextFormat::Format(" radius={0}", mRadius);
  }

 private:
  float mRadius = 0;
  bool mIncludeSelf;
};

class SelectWeakestTeammate : public AbilityTargetSelector {
 public:
  SelectWeakestTeammate() : AbilityTargetSelector(Policy::WeakestTeammate) {}
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    const BattlePawn* owner = ownerPawn();
    // Compares the share of hitpoints left, not the amount: 300 of 1000 (0.3) is weaker than 200
    // of 400 (0.5).
    return owner ? LowestOf(owner->teamList(), HpProportion) : nullptr;
  }
};

class SelectHitpointsMinTeammate : public AbilityTargetSelector {
 public:
  SelectHitpointsMinTeammate() : AbilityTargetSelector(Policy::HitpointsMinTeammate) {}
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    const BattlePawn* owner = ownerPawn();
    // Compares raw hitpoints, so of a pawn at 300 of 1000 and one at 200 of 400 this picks the
    // second, the opposite of the policy that goes by proportion.
    return owner ? LowestOf(owner->teamList(), [](const BattlePawn& pawn) { return pawn.hitpoints(); }) : nullptr;
  }
};

class SelectPawnsSortByHp : public AbilityTargetSelector {
 public:
  SelectPawnsSortByHp(Policy policy, bool fromAlly, bool sortByHigherHp)
      : AbilityTargetSelector(policy), mFromAlly(fromAlly), mSortByHigherHp(sortByHigherHp) {}
  void InterpretArgs() override { mAmount = TemplateArgs::RoundToInt(GetArg(0)); }
  TemplateTargetList Pick(const TemplateTriggerData&) override {
    const BattlePawn* owner = ownerPawn();
    if (!owner) return nullptr;
    std::shared_ptr<PawnList> picked = FreshPick();
    PawnList& sorted = *picked;
    // Copies the pawn's list before sorting. Sorting in place would reorder a list that the rest
    // of the battle reads.
    sorted = mFromAlly ? owner->teamList() : owner->enemies();
    const bool higher = mSortByHigherHp;
    // Both branches compare strictly, as std::sort requires of its ordering. The sort is not
    // stable, so pawns with equal proportions may come out in any order.
    std::sort(sorted.begin(), sorted.end(), [higher](const BattlePawn* a, const BattlePawn* b) {
      return higher ? HpProportion(*a) > HpProportion(*b) : HpProportion(*a) < HpProportion(*b);
    });
    // Clamps to what is there: 3 wanted of 2 pawns gives 2. An amount of 0 or less gives an empty
    // list, not null, and never reaches the unsigned cast.
    const std::size_t count = mAmount > 0 ? std::min(static_cast<std::size_t>(mAmount), sorted.size()) : 0;
    sorted.resize(count);
    return picked;
  }
  std::string PrintSelf() const override {
    return AbilityTargetSelector::PrintSelf() + TextFormat::Format(" amount={0}", mAmount);
  }

 private:
  int32_t mAmount = 0;
  bool mFromAlly;
  bool mSortByHigherHp;
};

class SelectHealTarget : public AbilityTargetSelector {
 public:
  SelectHealTarget() : AbilityTargetSelector(Policy::HealTarget) {}
  TemplateTargetList Pick(const TemplateTriggerData& data) override {
    auto* const* effect = std::get_if<DataStructure::BattleEffect*>(&data);
    // The data must hold a battle effect of type Heal with a target. Damage and effect applier
    // data are other alternatives of the variant and end here as none.
    if (!effect || !*effect || (*effect)->mType != BattleEffectType::Heal || !(*effect)->mTarget) return nullptr;
    return Made({(*effect)->mTarget});
  }
};

// The base has a protected constructor, so this class exists to be created; it inherits the Pick
// that returns null.
class SelectNone : public AbilityTargetSelector {
 public:
  SelectNone() : AbilityTargetSelector(Policy::None) {}
};

}  // namespace

// The classes shared between policies are told apart by their flags. For the sorted ones these are
// own team or enemies, then highest or lowest proportion first.
std::unique_ptr<AbilityTargetSelector> AbilityTargetSelector::Create(Policy policy) {
  switch (policy) {
    case Policy::None:
      return std::make_unique<SelectNone>();
    case Policy::DamageTarget:
      return std::make_unique<SelectDamageTarget>();
    case Policy::AllEnemy:
      return std::make_unique<SelectAllEnemy>();
    case Policy::RandomAmountEnemy:
      return std::make_unique<SelectRandomAmount>(policy, false);
    case Policy::EnemyAroundMyself:
    case Policy::EnemyAroundTarget:
    case Policy::EnemyFarawayMyself:
      return std::make_unique<SelectEnemyByRadius>(policy);
    case Policy::Self:
      return std::make_unique<SelectSelf>();
    case Policy::Ally:
      return std::make_unique<SelectFriends>(policy, false);
    case Policy::RandomAmountAlly:
      return std::make_unique<SelectRandomAmount>(policy, true);
    case Policy::AllyAroundMyself:
      return std::make_unique<SelectFriendAroundMySelf>(policy, false);
    case Policy::WeakestTeammate:
      return std::make_unique<SelectWeakestTeammate>();
    case Policy::DamageInstigator:
      return std::make_unique<SelectDamageInstigator>();
    case Policy::StrongestTeammates:
      return std::make_unique<SelectPawnsSortByHp>(policy, true, true);
    case Policy::WeakestTeammates:
      return std::make_unique<SelectPawnsSortByHp>(policy, true, false);
    case Policy::StrongestEnemies:
      return std::make_unique<SelectPawnsSortByHp>(policy, false, true);
    case Policy::WeakestEnemies:
      return std::make_unique<SelectPawnsSortByHp>(policy, false, false);
    case Policy::HealTarget:
      return std::make_unique<SelectHealTarget>();
    case Policy::Teammates:
      return std::make_unique<SelectFriends>(policy, true);
    case Policy::TeammatesAroundMyself:
      return std::make_unique<SelectFriendAroundMySelf>(policy, true);
    case Policy::HitpointsMinTeammate:
      return std::make_unique<SelectHitpointsMinTeammate>();
  }
  // Reached by a code cast from the table that matches no enumerator; Assemble then builds the
  // ability without a selector.
  return nullptr;
}

void AbilityTargetSelector::Setup(std::span<const float> values) {
  // The arguments are stored first because InterpretArgs reads them through GetArg. It is a
  // virtual call, so it must stay out of the base constructor, where the derived version would not
  // run.
  KeepArgs(values, 0);
  InterpretArgs();
}

std::string AbilityTargetSelector::PrintSelf() const {
  return TextFormat::Format("Selector Policy={0}", CodeName(mPolicy)) + ArgsText();
}
