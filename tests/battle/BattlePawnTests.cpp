#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/BattleEffect.h"
#include "battle/BattlePawnHandle.h"
#include "battle/BattleStatics.h"
#include "battle/SkirmishZone.h"
#include "battle/StrategyConfig.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/PawnModelLayout.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/BoxCollider.h"
#include "platform/NavMeshAgent.h"
#include "platform/SphereCollider.h"
#include "platform/Transform.h"
#include "support/BattleTestViews.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"

namespace {

std::vector<std::string> gTrace;

// Writes down its lifecycle calls as "<ability kind> <call>".
class PawnTraceAbility : public BattleAbility {
 public:
  void OnInit() override { Note(fmt::format("OnInit hp {}", mPawn->hitpoints() > 0 ? "set" : "unset")); }
  void PostInit() override { Note("PostInit"); }
  void OnRelease() override { Note("OnRelease"); }
  void Tick(float) override { Note("Tick"); }
  void TickEvenWhenDead(float) override { Note("TickEvenWhenDead"); }
  void Note(const std::string& what) { gTrace.push_back(fmt::format("{} {}", data()->mKind, what)); }
};
class TraceUltra : public PawnTraceAbility {
 protected:
  bool IsUltraClass() const override { return true; }
};

// Runs its action at its next Update: made before the units, it acts within a frame
// after the registry's own update and before theirs.
class RunsInItsUpdate : public Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    if (action) std::exchange(action, nullptr)();
  }
};

// The sample hero 101 wears the ultra skill 21011 (type 2022) and, here, more: its
// weapon 40101 and the passive skills 30051 and 30061 get auto and ultra types, the
// second ultra skill 21021 keeps its ultra type 2007.
class BattlePawnTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    gTrace.clear();
    AbilityTable::Get(40101)->mType = BattleAbilityType::AutoAttack;
    AbilityTable::Get(30051)->mType = BattleAbilityType::AutoHeal;
    AbilityTable::Get(30061)->mType = BattleAbilityType::HeavyAttack1;
    for (auto type : {BattleAbilityType::AutoAttack, BattleAbilityType::AutoHeal}) {
      ASSERT_TRUE(BattleAbilityFactory::Register<PawnTraceAbility>(type));
    }
    for (auto type : {BattleAbilityType::HeavyAttack1, BattleAbilityType::Blitz}) {
      ASSERT_TRUE(BattleAbilityFactory::Register<TraceUltra>(type));
    }
  }

  static std::vector<int32_t> GearKinds(const BattlePawn& pawn) {
    std::vector<int32_t> kinds;
    for (const auto& gear : pawn.listOfGears()) kinds.push_back(gear->kind());
    return kinds;
  }
  static std::vector<int32_t> AbilityKinds(const BattlePawn& pawn) {
    std::vector<int32_t> kinds;
    for (const auto& ability : pawn.battleAbilities()) kinds.push_back(ability->data()->mKind);
    return kinds;
  }

  // The combat centre at (0, 0, -15), of radius 20.
  static void EnterZoneAroundTheField() {
    GameObject* zoneObject = GameObject::Create("Zone");
    zoneObject->transform().SetPosition({0, 0, -15});
    zoneObject->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zone = zoneObject->AddComponent<SkirmishZone>();
    zone->radius = 20.0f;
    BattleStatics::EnterSkirmishZone(zone);
  }

  static std::shared_ptr<DataStructure::BattlePawnProxyDesc> Enemy(int32_t kind) {
    auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
    desc->mPawnKind = kind;
    desc->mLevel = 10;
    desc->mModelScale = 1.0f;
    return desc;
  }
};

TEST_F(BattlePawnTest, SetupFromAHeroOrdersGearAndPicksItsAutoAndUltra) {
  ASSERT_EQ(AbilityTable::Get(21011)->mType, BattleAbilityType::HeavyAttack1);
  ASSERT_EQ(AbilityTable::Get(21021)->mType, BattleAbilityType::Blitz);
  BattlePawn* pawn = Make(Hero(101, {30061, 40101, 21011, 30051, 21021}), 1, 1, {-5, 0, 0});
  ASSERT_TRUE(pawn);

  // The worn gear in slot order, then the trait of the hero.
  EXPECT_EQ(GearKinds(*pawn), (std::vector<int32_t>{30061, 40101, 21011, 30051, 21021, 80101}));
  EXPECT_EQ(AbilityKinds(*pawn), (std::vector<int32_t>{30061, 40101, 21011, 30051, 21021}));
  // The first ultra class of the ultra gear; the later of two autos.
  ASSERT_TRUE(pawn->ultra() && pawn->autoAttack());
  EXPECT_EQ(pawn->ultra()->data()->mKind, 21011);
  EXPECT_EQ(pawn->autoAttack()->data()->mKind, 30051);
  ASSERT_TRUE(pawn->weapon());
  EXPECT_EQ(pawn->weapon()->kind(), 40101);
  EXPECT_EQ(pawn->GetBattleAbility<TraceUltra>(), pawn->battleAbilities()[0].get());
  // Init after the attributes; PostInit when the unit starts; Tick and TickEvenWhenDead each frame.
  const std::vector<std::string> inits{"30061 OnInit hp set", "40101 OnInit hp set", "21011 OnInit hp set",
                                       "30051 OnInit hp set", "21021 OnInit hp set"};
  EXPECT_EQ(gTrace, inits);
  gTrace.clear();
  Steps(1);
  ASSERT_EQ(gTrace.size(), 15u);
  EXPECT_EQ(gTrace[0], "30061 PostInit");
  EXPECT_EQ(gTrace[4], "21021 PostInit");
  EXPECT_EQ(gTrace[5], "30061 Tick");
  EXPECT_EQ(gTrace[6], "30061 TickEvenWhenDead");
  gTrace.clear();
  Object::DestroyImmediate(&pawn->gameObject());
  EXPECT_EQ(gTrace.size(), 5u);
  EXPECT_EQ(gTrace.front(), "30061 OnRelease");
}

// A handle answers its unit as a BattlePawn while the unit's object lives; a plain view
// is no BattlePawn and is taken as it is.
TEST_F(BattlePawnTest, AHandleAnswersItsBattlePawnWhileItsObjectLives) {
  BattlePawn* pawn = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
  ASSERT_TRUE(pawn);
  const BattlePawnHandle handle(pawn);
  EXPECT_EQ(handle.GetBattlePawn(), pawn);
  EXPECT_EQ(handle.Get(), pawn);
  TestUnit plain(10.0f, 10.0f);
  const BattlePawnHandle viewHandle(&plain);
  EXPECT_EQ(viewHandle.Get(), &plain);
  EXPECT_EQ(viewHandle.GetBattlePawn(), nullptr);
  EXPECT_EQ(BattlePawnHandle().GetBattlePawn(), nullptr);
  Object::DestroyImmediate(&pawn->gameObject());
  EXPECT_EQ(handle.GetBattlePawn(), nullptr);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(BattlePawnTest, SetupBuildsTheModelAndTheAgent) {
  BattlePawn* pawn = Make(Hero(101, {40101}), 1, 1, {-5, 0, 0});
  ASSERT_TRUE(pawn && pawn->modelLayout());
  EXPECT_TRUE(pawn->substantiated());
  PawnModelLayout* layout = pawn->modelLayout();
  EXPECT_EQ(layout->gameObject().parent(), &pawn->gameObject());
  EXPECT_EQ(layout->state(), PawnModelLayout::State::Battle);
  ASSERT_GT(layout->radius(), 0.0f);
  EXPECT_FLOAT_EQ(pawn->agent()->radius(), layout->radius() * StrategyConfig::AvoidanceRadiusScale);
  EXPECT_EQ(pawn->agent()->avoidancePriority(), 50);
  EXPECT_TRUE(layout->blobShadow());
  EXPECT_GT(pawn->hitpoints(), 0.0f);
  EXPECT_EQ(pawn->hitpoints(), pawn->attributes().mMaxHitpoints);
}

// The unit reads its weapon row's reach and sub type (and the type's default aggro
// rate) when it is set up: each unit
// answers the row as it stood then.
TEST_F(BattlePawnTest, WeaponReachAndSubTypeFollowTheWeaponOfEachSetup) {
  const std::shared_ptr<GearTable::Data> row = GearTable::Get(40101);
  ASSERT_TRUE(row && row->mType == GearType::Weapon);
  const float reach = row->mMaxRange;
  const int32_t subType = row->mSubType;
  BattlePawn* first = Make(Hero(101, {40101}), 1, 1, {-5, 0, 0});
  row->mMaxRange = reach + 2.5f;
  row->mSubType = subType + 1;
  BattlePawn* second = Make(Hero(101, {40101}), 2, 1, {-5, 0, 5});
  row->mMaxRange = reach;
  row->mSubType = subType;
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->weapon()->data(), row);
  ASSERT_EQ(second->weapon()->data(), row);
  EXPECT_EQ(first->weaponMaxRange(), reach);
  EXPECT_EQ(first->weaponSubType(), subType);
  EXPECT_EQ(second->weaponMaxRange(), reach + 2.5f);
  EXPECT_EQ(second->weaponSubType(), subType + 1);
  const auto rateOf = [](int32_t type) {
    return StrategyConfig::DefaultWeaponAggroRate(static_cast<WeaponType>(type)).value_or(0.0f);
  };
  EXPECT_EQ(first->defaultWeaponAggroRate(), rateOf(subType));
  EXPECT_EQ(second->defaultWeaponAggroRate(), rateOf(subType + 1));
  EXPECT_NE(rateOf(subType), rateOf(subType + 1));
}

TEST_F(BattlePawnTest, SetupFromAnEnemyDescriptionScalesModelAndDetection) {
  auto desc = Enemy(102);
  desc->mIsBoss = true;
  desc->mModelScale = 2.0f;
  desc->mDetectRadiusSq = 900.0f;
  desc->mAttributeScale.mMaxHitpoints = 3.0f;
  BattlePawn* pawn = Make(Hero(102, {}), 7, 2, {5, 0, 0}, desc);
  ASSERT_TRUE(pawn && pawn->modelLayout());
  EXPECT_TRUE(pawn->isPvEPawn());
  EXPECT_TRUE(pawn->isBoss());
  EXPECT_EQ(pawn->detectRadiusSq(), 900.0f);
  EXPECT_EQ(pawn->modelLayout()->scale(), 2.0f);
  EXPECT_FALSE(pawn->multiLifeMonster());
  EXPECT_GT(pawn->attributes().mMaxHitpoints, pawn->baseAttributes().mMaxHitpoints);
}

TEST_F(BattlePawnTest, DetectionRadiusByTeamSideAndDescription) {
  struct Case {
    int32_t team;
    OffensiveOrDefensive side;
    bool described;
    float radiusSq;
  };
  const std::vector<Case> cases{{1, OffensiveOrDefensive::Defensive, false, 64.0f},
                                {1, OffensiveOrDefensive::Offensive, false, 400.0f},
                                {2, OffensiveOrDefensive::Defensive, false, 400.0f},
                                {1, OffensiveOrDefensive::Defensive, true, 144.0f}};
  int32_t id = 1;
  for (const Case& c : cases) {
    ChapterLayoutTable().Load(fmt::format("1 1 bundle stage layout path camera {}\n", static_cast<int>(c.side)), false);
    BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1);
    auto desc = c.described ? Enemy(101) : nullptr;
    if (desc) desc->mDetectRadiusSq = 144.0f;
    BattlePawn* pawn = Make(Hero(101, {}), id++, c.team, {0, 0, -15}, desc);
    ASSERT_TRUE(pawn);
    EXPECT_EQ(pawn->detectRadiusSq(), c.radiusSq) << "team " << c.team << " side " << static_cast<int>(c.side);
  }
}

TEST_F(BattlePawnTest, HitPointsSetFromAFractionOrForcefully) {
  BattlePawn* pawn = Make(Hero(101, {}), 1, 1, {0, 0, -15});
  ASSERT_TRUE(pawn);
  const float maximum = pawn->attributes().mMaxHitpoints;
  ASSERT_GT(maximum, 10.0f);
  const std::vector<std::pair<float, float>> fractions{
      {0.0f, 1.0f}, {0.5f, maximum * 0.5f}, {1.5f, maximum}, {-1.0f, 1.0f}, {NAN, 1.0f}};
  for (const auto& [fraction, expected] : fractions) {
    pawn->SetHPpercent(fraction);
    EXPECT_EQ(pawn->hitpoints(), expected) << fraction;
  }
  pawn->SetHPforcefully(0, 5000);
  EXPECT_EQ(pawn->hitpoints(), 10.0f);
  EXPECT_EQ(pawn->attributes().mMaxHitpoints, 5000.0f);
  EXPECT_EQ(pawn->baseAttributes().mMaxHitpoints, 5000.0f);
  EXPECT_FLOAT_EQ(pawn->GetHPPercent(), 10.0f / 5000.0f);
  pawn->SetHPforcefully(7000, 5000);
  EXPECT_EQ(pawn->hitpoints(), 7000.0f);
  EXPECT_EQ(pawn->GetHPPercent(), 1.0f);
}

TEST_F(BattlePawnTest, AttributeBuffersFlipWholeAndRecalculationIsRepeatable) {
  BattlePawn* pawn = Make(Hero(101, {40101, 50111, 51111, 52111}), 1, 1, {0, 0, -15});
  ASSERT_TRUE(pawn);
  const DataStructure::BattleAttributes current = pawn->attributes();
  pawn->nextAttributes().mMaxHitpoints = 1.0f;
  pawn->nextAttributeModifier().mMovementSpeedMod = 0.25f;
  EXPECT_EQ(pawn->attributes().mMaxHitpoints, current.mMaxHitpoints);
  pawn->FlipAttributeBuffers();
  EXPECT_EQ(pawn->attributes().mMaxHitpoints, 1.0f);
  EXPECT_EQ(pawn->attributeModifier().mMovementSpeedMod, 0.25f);
  EXPECT_EQ(pawn->nextAttributes().mMaxHitpoints, current.mMaxHitpoints);

  // A recalculation starts both base sets afresh: the armour is not counted twice.
  pawn->ReCalcAttributes();
  EXPECT_EQ(pawn->attributes().mMaxHitpoints, current.mMaxHitpoints);
  EXPECT_EQ(pawn->attributes().mDefense, current.mDefense);
  EXPECT_EQ(pawn->attributes().mCriticalRate, current.mCriticalRate);
}

TEST_F(BattlePawnTest, MultiLifeMonsterTakesTheLevelOfItsLife) {
  auto desc = Enemy(101);
  desc->mMultiAttributeGroup = 0;
  desc->mMultiAttributeScaleLevels = {20, 30};
  BattlePawn* pawn = Make(Hero(101, {}), 9, 2, {0, 0, 15}, desc);
  ASSERT_TRUE(pawn);
  EXPECT_TRUE(pawn->multiLifeMonster());
  EXPECT_EQ(pawn->CurLife(), 0);
  DataStructure::BattleAttributes atTwenty;
  PawnHelper::CalculatePrimaryAttributes(*pawn->wrapper(), atTwenty, 0, 20);
  EXPECT_EQ(pawn->baseAttributes().mMaxHitpoints, atTwenty.mMaxHitpoints);
}

TEST_F(BattlePawnTest, FrameFillsTeamAlliesAndEnemiesInReach) {
  BattlePawn* a = Make(Hero(101, {}), 1, 1, {-5, 0, -15});
  BattlePawn* b = Make(Hero(102, {}), 2, 1, {-3, 0, -15});
  BattlePawn* near = Make(Hero(103, {}), 3, 2, {5, 0, -15});
  BattlePawn* far = Make(Hero(104, {}), 4, 2, {15, 0, 15});
  ASSERT_TRUE(a && b && near && far);
  Steps(1);
  EXPECT_EQ(a->teamList(), (BattlePawn::PawnList{a, b}));
  EXPECT_EQ(a->allies(), (BattlePawn::PawnList{b}));
  EXPECT_EQ(a->enemies(), (BattlePawn::PawnList{near}));
  EXPECT_EQ(near->enemies(), (BattlePawn::PawnList{a, b}));
  // A unit that leaves the field leaves the lists at once.
  near->Despawn();
  EXPECT_EQ(a->enemies(), BattlePawn::PawnList{});
}

// The lists are read again only when the registry may have changed: every death,
// revival and destruction within a frame (after the registry's update, before the
// units') shows in the lists that frame, also of a unit whose object never woke (it has
// no destroy hook to tell).
TEST_F(BattlePawnTest, TeamListsFollowDeathsRevivalsAndDestructions) {
  auto* hook = GameObject::Create("Hook")->AddComponent<RunsInItsUpdate>();
  EnterZoneAroundTheField();
  BattlePawn* a = Make(Hero(101, {}), 1, 1, {-5, 0, -15});
  BattlePawn* b = Make(Hero(102, {}), 2, 1, {-3, 0, -15});
  BattlePawn* first = Make(Hero(103, {}), 3, 2, {5, 0, -15});
  BattlePawn* second = Make(Hero(104, {}), 4, 2, {3, 0, -13});
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetActive(false);
  GameObject* sleeping = Instantiate(*Resources::Load("Prefabs/Battle/Pawn"), shelf);
  auto* c = sleeping ? sleeping->GetComponent<BattlePawn>() : nullptr;
  ASSERT_TRUE(a && b && first && second && c);
  c->Setup(Hero(105, {}), {5, 1, 0}, nullptr, nullptr, 1.0f, false);
  Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, c);
  BattleStatics::RegisterClash();
  Steps(2);
  ASSERT_TRUE(BattleStatics::inRealCombat());
  ASSERT_EQ(a->teamList(), (BattlePawn::PawnList{a, b, c}));
  ASSERT_EQ(a->enemies(), (BattlePawn::PawnList{first, second}));

  struct Change {
    std::function<void()> action;
    BattlePawn::PawnList team;
    BattlePawn::PawnList enemies;
  };
  const std::vector<Change> changes{
      {[&] { b->Kill(); }, {a, c}, {first, second}},
      {[&] { ASSERT_TRUE(Apply(*b, BattleEffectType::Revive, 50.0f)); }, {a, b, c}, {first, second}},
      {[&] { first->Kill(); }, {a, b, c}, {second}},
      {[&] { Object::DestroyImmediate(sleeping); }, {a, b}, {second}},
      {[&] { Object::DestroyImmediate(&second->gameObject()); }, {a, b}, {}},
      {[&] { Object::DestroyImmediate(&b->gameObject()); }, {a}, {}},
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    hook->action = changes[i].action;
    Steps(1);
    EXPECT_EQ(a->teamList(), changes[i].team);
    BattlePawn::PawnList others = changes[i].team;
    std::erase(others, a);
    EXPECT_EQ(a->allies(), others);
    EXPECT_EQ(a->enemies(), changes[i].enemies);
    Steps(1);  // the registry drops what it has to, so that each change stands alone
  }
}

// The registry's frame counts follow its units: a move shows in the average at once, a
// death and a destruction (also of a unit whose object never woke) in the next frame.
TEST_F(BattlePawnTest, TeamStatisticsFollowMovesDeathsAndDestructions) {
  const auto XZ = [](const glm::vec3& p) { return glm::vec2(p.x, p.z); };  // units stand on the ground
  BattlePawn* a = Make(Hero(101, {}), 1, 1, {-4, 0, -15});
  BattlePawn* b = Make(Hero(102, {}), 2, 1, {-2, 0, -15});
  BattlePawn* enemy = Make(Hero(103, {}), 3, 2, {5, 0, -15});
  BattlePawn* outsider = Make(Hero(105, {}), 5, 3, {20, 0, 20});  // of neither side: never counted
  ASSERT_TRUE(a && b && enemy && outsider);
  Steps(2);
  ASSERT_EQ(BattleStatics::NumLivingPawnsOfTeam(1), 2);
  EXPECT_EQ(XZ(BattleStatics::GetAverageAllyPosition(2)), glm::vec2(5, -15));
  EXPECT_EQ(XZ(BattleStatics::GetAverageAllyPosition(1)), glm::vec2(-3, -15));
  b->gameObject().transform().SetPosition({0, 0, -13});
  Steps(1);
  EXPECT_EQ(XZ(BattleStatics::GetAverageAllyPosition(1)), glm::vec2(-2, -14));
  b->Kill();
  Steps(1);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(1), 1);
  EXPECT_EQ(XZ(BattleStatics::GetAverageAllyPosition(1)), glm::vec2(-4, -15));
  // A dead unit that is coming back counts again, at its place.
  b->MarkReviving();
  Steps(1);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(1), 2);
  EXPECT_EQ(XZ(BattleStatics::GetAverageAllyPosition(1)), glm::vec2(-2, -14));
  Object::DestroyImmediate(&enemy->gameObject());
  Steps(1);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(2), 0);
  EXPECT_EQ(BattleStatics::pawns().size(), 3u);

  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetActive(false);
  GameObject* sleeping = Instantiate(*Resources::Load("Prefabs/Battle/Pawn"), shelf);
  auto* c = sleeping ? sleeping->GetComponent<BattlePawn>() : nullptr;
  ASSERT_TRUE(c);
  c->Setup(Hero(104, {}), {4, 2, 0}, nullptr, nullptr, 1.0f, false);
  Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, c);
  Steps(2);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(2), 1);
  Object::DestroyImmediate(sleeping);
  Steps(1);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(2), 0);
  EXPECT_EQ(BattleStatics::pawns().size(), 3u);
}

// The tap target of a battle pawn sits out its late updates between syncs: a death
// still turns it off by the next frame, a revival on again, and a second death off.
TEST_F(BattlePawnTest, TheTapTargetFollowsDeathsAndRevivals) {
  BattlePawn* a = Make(Hero(101, {}), 1, 1, {-5, 0, -15});
  ASSERT_TRUE(a);
  Steps(2);
  auto* inspector = a->gameObject().GetComponentInChildren<BattlePawnInspector>(true);
  ASSERT_TRUE(inspector && inspector->sphere());
  EXPECT_TRUE(inspector->sphere()->enabled());
  a->Kill();
  Steps(1);
  EXPECT_FALSE(inspector->sphere()->enabled());
  ASSERT_TRUE(Apply(*a, BattleEffectType::Revive, 50.0f));
  Steps(1);
  EXPECT_TRUE(inspector->sphere()->enabled());
  a->Kill();
  Steps(1);
  EXPECT_FALSE(inspector->sphere()->enabled());
}

TEST_F(BattlePawnTest, InRealCombatTheFrameTakesTheLivingEnemiesInCombatRange) {
  EnterZoneAroundTheField();
  BattlePawn* a = Make(Hero(101, {}), 1, 1, {-5, 0, -15});
  BattlePawn* fallen = Make(Hero(102, {}), 2, 1, {-3, 0, -15});
  BattlePawn* near = Make(Hero(103, {}), 3, 2, {5, 0, -15});
  BattlePawn* far = Make(Hero(104, {}), 4, 2, {15, 0, 15});  // beyond the combat range of the centre
  BattlePawn* dead = Make(Hero(101, {}), 5, 2, {3, 0, -13});
  BattlePawn* second = Make(Hero(102, {}), 6, 2, {-2, 0, -17});
  ASSERT_TRUE(a && fallen && near && far && dead && second);
  BattleStatics::RegisterClash();
  Steps(2);
  ASSERT_TRUE(BattleStatics::inRealCombat());
  fallen->Kill();
  dead->Kill();
  Steps(1);
  EXPECT_EQ(a->teamList(), (BattlePawn::PawnList{a}));
  EXPECT_EQ(a->allies(), BattlePawn::PawnList{});
  EXPECT_EQ(a->enemies(), (BattlePawn::PawnList{near, second}));  // in spawn order
  EXPECT_EQ(near->teamList(), (BattlePawn::PawnList{near, far, second}));
  EXPECT_EQ(near->allies(), (BattlePawn::PawnList{far, second}));
  EXPECT_EQ(near->enemies(), (BattlePawn::PawnList{a}));
}

// The other teams' units are read once per registry version, their places every frame:
// a unit set up again on the other side changes lists, and an enemy walking into or out
// of the combat range joins or leaves the enemies at the next frame.
TEST_F(BattlePawnTest, EnemiesFollowATeamSetAgainAndMovesAcrossTheCombatRange) {
  EnterZoneAroundTheField();
  BattlePawn* a = Make(Hero(101, {}), 1, 1, {-5, 0, -15});
  BattlePawn* b = Make(Hero(102, {}), 2, 1, {-3, 0, -15});
  BattlePawn* near = Make(Hero(103, {}), 3, 2, {5, 0, -15});
  BattlePawn* far = Make(Hero(104, {}), 4, 2, {15, 0, 15});  // beyond the combat range of the centre
  ASSERT_TRUE(a && b && near && far);
  BattleStatics::RegisterClash();
  Steps(2);
  ASSERT_TRUE(BattleStatics::inRealCombat());
  ASSERT_EQ(a->enemies(), (BattlePawn::PawnList{near}));

  far->transform().SetPosition({3, 0, -13});
  near->transform().SetPosition({15, 0, 15});
  Steps(1);
  EXPECT_EQ(a->enemies(), (BattlePawn::PawnList{far}));

  b->Setup(Hero(102, {}), {2, 2, 0}, nullptr, nullptr, 1.0f, false);
  Steps(1);
  EXPECT_EQ(a->teamList(), (BattlePawn::PawnList{a}));
  EXPECT_EQ(a->enemies(), (BattlePawn::PawnList{b, far}));
  EXPECT_EQ(far->teamList(), (BattlePawn::PawnList{b, near, far}));
  EXPECT_EQ(far->enemies(), (BattlePawn::PawnList{a}));
}

// The units of a side test one shared table of their opponents, but read each place as
// they step: an enemy moved by a step between two units of a side shows in the later
// unit's list in that frame, and a third side, whose table takes the first side's place
// in turn, keeps opponents of its own.
TEST_F(BattlePawnTest, EnemiesInRangeFollowMovesWithinTheFrameAndEachSideKeepsItsOwn) {
  EnterZoneAroundTheField();
  BattlePawn* a = Make(Hero(101, {}), 1, 1, {-5, 0, -15});
  auto* hook = GameObject::Create("Hook")->AddComponent<RunsInItsUpdate>();  // steps between a and b
  BattlePawn* b = Make(Hero(102, {}), 2, 1, {-3, 0, -15});
  BattlePawn* near = Make(Hero(103, {}), 3, 2, {5, 0, -15});
  BattlePawn* far = Make(Hero(104, {}), 4, 2, {15, 0, 15});  // beyond the combat range of the centre
  BattlePawn* third = Make(Hero(105, {}), 5, 3, {0, 0, -12});
  ASSERT_TRUE(a && b && near && far && third);
  BattleStatics::RegisterClash();
  Steps(2);
  ASSERT_TRUE(BattleStatics::inRealCombat());
  EXPECT_EQ(a->enemies(), (BattlePawn::PawnList{near, third}));
  EXPECT_EQ(near->enemies(), (BattlePawn::PawnList{a, b, third}));
  EXPECT_EQ(third->enemies(), (BattlePawn::PawnList{a, b, near}));

  hook->action = [&] {
    far->transform().SetPosition({3, 0, -13});
    near->transform().SetPosition({15, 0, 15});
  };
  Steps(1);
  EXPECT_EQ(a->enemies(), (BattlePawn::PawnList{near, third}));  // stepped before the move
  EXPECT_EQ(b->enemies(), (BattlePawn::PawnList{far, third}));
  EXPECT_EQ(third->enemies(), (BattlePawn::PawnList{a, b, far}));
  EXPECT_EQ(far->enemies(), (BattlePawn::PawnList{a, b, third}));
  Steps(1);
  EXPECT_EQ(a->enemies(), (BattlePawn::PawnList{far, third}));
}

// The ground tag's facts give what the unit's own answers give: no barrier at first,
// then the barriers' sum in list order, bit for bit, and nothing but the flag once dead.
TEST_F(BattlePawnTest, GroundTagFactsGiveTheUnitsOwnAnswers) {
  BattlePawn* pawn = Make(Hero(101, {}), 1, 1, {-5, 0, -15});
  ASSERT_TRUE(pawn);
  Steps(1);
  EXPECT_EQ(pawn->groundTagFacts().barrierHp, 0.0f);
  for (const float value : {0.1f, 0.2f, 0.7f}) ASSERT_TRUE(Apply(*pawn, BattleEffectType::Barrier, value));
  Steps(1);  // the effect pass lists them
  ASSERT_FALSE(pawn->barrierEffects().empty());
  const BattlePawnView::GroundTagFacts facts = pawn->groundTagFacts();
  float sum = 0.0f;
  for (const auto* effect : pawn->barrierEffects()) sum += effect->mEffectData;
  EXPECT_GT(sum, 0.0f);
  EXPECT_EQ(std::bit_cast<uint32_t>(facts.barrierHp), std::bit_cast<uint32_t>(sum));
  EXPECT_EQ(std::bit_cast<uint32_t>(facts.barrierHp), std::bit_cast<uint32_t>(pawn->barrierHp()));
  EXPECT_EQ(facts.hitpoints, pawn->hitpoints());
  EXPECT_EQ(facts.effectCount, pawn->battleEffectCount());
  EXPECT_TRUE(facts.alive);
  pawn->Kill();
  const BattlePawnView::GroundTagFacts dead = pawn->groundTagFacts();
  EXPECT_FALSE(dead.alive);
  EXPECT_EQ(dead.barrierHp, 0.0f);
}

TEST_F(BattlePawnTest, StuckDetectionCountsBattleTime) {
  // The mode's step is twice the engine's: detection runs on the mode's time.
  for (const float step : {kFrame, 2.0f * kFrame}) {
    mMode->mDeltaTime = step;
    BattlePawn* pawn = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
    ASSERT_TRUE(pawn);
    const float radius = pawn->agent()->radius();
    pawn->SetAgentSpeed(0.0f, 0.0f);  // it never gets on
    ASSERT_TRUE(pawn->SetAgentDestination(15.0f, 0.0f, 15.0f));
    int frames = 0;
    while (!pawn->stuckResolving() && frames < 200) {
      Steps(1);
      ++frames;
    }
    ASSERT_TRUE(pawn->stuckResolving());
    EXPECT_EQ(pawn->agent()->radius(), 0.0f);
    // Just over 2 s of unchanged path distance, counted from the frame the path is known.
    const int stuckFrames = static_cast<int>(std::lround(2.0f / step)) + 1;
    EXPECT_GE(frames, stuckFrames);
    EXPECT_LE(frames, stuckFrames + 3);
    // Just over 1 s with the radius collapsed.
    const int resolveFrames = static_cast<int>(std::lround(1.0f / step));
    Steps(resolveFrames - 1);
    EXPECT_TRUE(pawn->stuckResolving());
    Steps(1);
    EXPECT_FALSE(pawn->stuckResolving());
    EXPECT_FLOAT_EQ(pawn->agent()->radius(), radius);
    pawn->Despawn();
    Steps(1);
  }
}

// The agent's speeds follow the movement modifiers of the current attributes as effects
// come and go and as the attributes are calculated afresh.
TEST_F(BattlePawnTest, AgentSpeedsFollowTheMovementModifiersAsTheyChange) {
  BattlePawn* pawn = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
  ASSERT_TRUE(pawn && pawn->agent());
  ASSERT_TRUE(pawn->SetAgentDestination(15.0f, 0.0f, 15.0f));
  pawn->SetAgentSpeed(4.0f, 100.0f);
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 4.0f);
  ASSERT_TRUE(Apply(*pawn, BattleEffectType::MovementSpeedDown, 0.25f));
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 3.0f);
  EXPECT_EQ(pawn->agent()->angularSpeed(), 75.0f);
  ASSERT_TRUE(Apply(*pawn, BattleEffectType::MovementSpeedUp, 0.5f));
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 4.0f * 1.5f * 0.75f);
  pawn->DeleteBattleEffect(pawn->GetFirstBattleEffectOfType(BattleEffectType::MovementSpeedDown));
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 6.0f);
  // A fresh set carries no effect yet; outside the fight no effect pass runs, and the
  // speeds take the fresh set.
  pawn->ReCalcAttributes();
  mMode->mState = BattleState::Countdown;
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 4.0f);
  mMode->mState = BattleState::InProgress;
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 6.0f);
  // A disabled agent is left alone; enabled again, it takes the speeds of the next frame,
  // also those set while it was off.
  pawn->agent()->SetEnabled(false);
  pawn->SetAgentSpeed(2.0f, 100.0f);
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 6.0f);
  pawn->agent()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 3.0f);
  EXPECT_EQ(pawn->agent()->angularSpeed(), 150.0f);
}

TEST_F(BattlePawnTest, PausedAndLockedUnitsDoNothing) {
  BattlePawn* pawn = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
  BattlePawn* enemy = Make(Hero(102, {}), 2, 2, {-12, 0, -15});
  ASSERT_TRUE(pawn && enemy);
  pawn->SetAgentSpeed(0.0f, 0.0f);
  ASSERT_TRUE(pawn->SetAgentDestination(15.0f, 0.0f, 15.0f));
  Steps(20);
  const float timer = pawn->stuckTimer();
  ASSERT_GT(timer, 0.0f);
  ASSERT_TRUE(Apply(*pawn, BattleEffectType::MovementSpeedUp, 0.5f));
  pawn->SetAgentSpeed(4.0f, 100.0f);
  mMode->mPaused = true;
  gTrace.clear();
  enemy->Despawn();
  Make(Hero(103, {}), 3, 2, {-13, 0, -15});
  Steps(10);
  EXPECT_EQ(pawn->stuckTimer(), timer);
  EXPECT_EQ(pawn->agent()->speed(), 0.0f);
  EXPECT_TRUE(pawn->enemies().empty());  // the despawned unit left; the new one is not taken in
  EXPECT_TRUE(gTrace.empty());
  mMode->mPaused = false;
  Steps(1);
  EXPECT_EQ(pawn->agent()->speed(), 6.0f);
  EXPECT_EQ(pawn->agent()->angularSpeed(), 150.0f);
  EXPECT_EQ(pawn->enemies().size(), 1u);

  // A unit made ahead of its appearance waits for UnlockFromPreload, which raises PawnSpawn.
  BattlePawn* preloaded = Make(Hero(104, {30051}), 5, 2, {10, 0, -15}, Enemy(104), true);
  ASSERT_TRUE(preloaded);
  gTrace.clear();
  Steps(3);
  for (const auto& line : gTrace) EXPECT_FALSE(line.starts_with("30051 Tick")) << line;
  EXPECT_EQ(BattleStatics::GetPawn(5), nullptr);
  preloaded->UnlockFromPreload();
  EXPECT_EQ(BattleStatics::GetPawn(5), preloaded);
  gTrace.clear();
  Steps(1);
  EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "30051 Tick"), 1);
}

TEST_F(BattlePawnTest, AFixedUnitTurnsTheShorterWayAtItsTurnSpeed) {
  // (start yaw, target's bearing, yaw after one frame, after ten): 300 degrees per second.
  struct Case {
    float start, bearing, afterOne, afterTen;
  };
  const std::vector<Case> cases{
      {0.0f, 90.0f, 18.75f, 90.0f}, {170.0f, -170.0f, 188.75f, 190.0f}, {-90.0f, 0.0f, -71.25f, 0.0f}};
  const auto normalised = [](float degrees) { return std::remainder(degrees, 360.0f); };
  int32_t id = 1;
  for (const Case& c : cases) {
    const glm::vec3 at{0.0f, 0.0f, -15.0f};
    BattlePawn* pawn = Make(Hero(101, {}), id++, 1, at);
    ASSERT_TRUE(pawn);
    pawn->gameObject().transform().SetLocalEulerAngles({0.0f, c.start, 0.0f});
    GameObject* target = GameObject::Create("Target");
    const float radians = glm::radians(c.bearing);
    target->transform().SetPosition(at + glm::vec3(std::sin(radians), 0.0f, std::cos(radians)) * 5.0f);
    pawn->FixOnTarget(target);
    Steps(1);
    EXPECT_NEAR(normalised(pawn->gameObject().transform().localEulerAngles().y), normalised(c.afterOne), 1e-3f)
        << c.start << " -> " << c.bearing;
    Steps(9);
    EXPECT_NEAR(normalised(pawn->gameObject().transform().localEulerAngles().y), normalised(c.afterTen), 1e-3f)
        << c.start << " -> " << c.bearing;
    pawn->UnfixFromTarget();
    EXPECT_FALSE(pawn->isFixed());
    pawn->Despawn();
    Steps(1);
  }
}

// Its yaw grows past whole turns while the target goes round; a target that stops keeps
// the yaw, one that goes on is followed.
TEST_F(BattlePawnTest, AFixedUnitKeepsFacingATargetThatCirclesItTurnAfterTurn) {
  const glm::vec3 at{0.0f, 0.0f, -15.0f};
  BattlePawn* pawn = Make(Hero(101, {}), 1, 1, at);
  ASSERT_TRUE(pawn);
  GameObject* target = GameObject::Create("Target");
  const auto place = [&](float bearing) {
    const float radians = glm::radians(bearing);
    target->transform().SetPosition(at + glm::vec3(std::sin(radians), 0.0f, std::cos(radians)) * 5.0f);
  };
  place(0.0f);
  pawn->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  pawn->FixOnTarget(target);
  // 15 degrees a frame, below the unit's 18.75; every fifth frame the target rests.
  float bearing = 0.0f;
  for (int frame = 1; bearing < 3.0f * 360.0f; ++frame) {
    if (frame % 5 != 0) {
      bearing += 15.0f;
      place(bearing);
    }
    Steps(1);
    EXPECT_NEAR(std::remainder(pawn->gameObject().transform().localEulerAngles().y - bearing, 360.0f), 0.0f, 1e-3f)
        << "frame " << frame;
  }
}

TEST_F(BattlePawnTest, AnAbilityOfAStunnedUnitEndsItsAct) {
  BattlePawn* pawn = Make(Hero(101, {40101, 21011}), 1, 1, {-15, 0, -15});
  ASSERT_TRUE(pawn && pawn->autoAttack() && pawn->ultra());
  EXPECT_TRUE(pawn->autoAttack()->TryActivate());
  ASSERT_TRUE(Apply(*pawn, BattleEffectType::Stun, 0.0f));
  ASSERT_TRUE(Apply(*pawn, BattleEffectType::Silence, 0.0f));
  EXPECT_FALSE(pawn->autoAttack()->actEnded());
  // The effect pass of the next step sets the flags; the ability then ends its act.
  Steps(1);
  EXPECT_TRUE(pawn->autoAttack()->actEnded());
  // An ultra is not ready while its unit cannot cast.
  EXPECT_FALSE(pawn->ultra()->CanActivate());
}

// Update leaves out the hooks a class does not override: a class overriding only one of
// the two still hears that one at every frame (Tick while its unit lives), and neither
// ability ever hears the other.
class TicksOnly : public BattleAbility {
 public:
  void Tick(float) override { gTrace.push_back(fmt::format("{} Tick", data()->mKind)); }
};
class TicksEvenWhenDeadOnly : public BattleAbility {
 public:
  void TickEvenWhenDead(float) override { gTrace.push_back(fmt::format("{} TickEvenWhenDead", data()->mKind)); }
};

TEST_F(BattlePawnTest, UpdateRunsTheTickHooksAClassOverridesEveryFrame) {
  ASSERT_TRUE(BattleAbilityFactory::Register<TicksOnly>(BattleAbilityType::AutoAttack));
  ASSERT_TRUE(BattleAbilityFactory::Register<TicksEvenWhenDeadOnly>(BattleAbilityType::AutoHeal));
  BattlePawn* pawn = Make(Hero(101, {40101, 30051}), 1, 1, {-15, 0, -15});
  ASSERT_TRUE(pawn);
  gTrace.clear();
  Steps(3);
  std::vector<std::string> expected;
  for (int frame = 0; frame < 3; ++frame) {
    expected.push_back("40101 Tick");
    expected.push_back("30051 TickEvenWhenDead");
  }
  EXPECT_EQ(gTrace, expected);
  gTrace.clear();
  pawn->Kill();
  Steps(2);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"30051 TickEvenWhenDead", "30051 TickEvenWhenDead"}));
}

// An ability without tick hooks is passed by once it has nothing to do; an event set up
// for it, or its activation, brings its Update back in the next frame.
class WithoutTickHooks : public BattleAbility {};

TEST_F(BattlePawnTest, AnIdleAbilityWakesForAnEventOrItsActivation) {
  ASSERT_TRUE(BattleAbilityFactory::Register<WithoutTickHooks>(BattleAbilityType::AutoAttack));
  BattlePawn* pawn = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
  ASSERT_TRUE(pawn && pawn->autoAttack());
  BattleAbility& ability = *pawn->autoAttack();
  Steps(3);
  ASSERT_TRUE(ability.idle());
  int runs = 0;
  ability.SetupDelayedEvent(0.0f, [&] { ++runs; });
  EXPECT_FALSE(ability.idle());
  Steps(1);
  EXPECT_EQ(runs, 1);
  // An event that sets up the next one from its own run goes on frame after frame.
  std::function<void()> again = [&] {
    if (++runs < 4) ability.SetupDelayedEvent(0.0f, [&] { again(); });
  };
  ability.SetupDelayedEvent(0.0f, [&] { again(); });
  Steps(5);
  EXPECT_EQ(runs, 4);
  EXPECT_TRUE(ability.idle());
  // Activated after idle frames, the ability of a stunned unit still ends its act.
  ASSERT_TRUE(ability.TryActivate());
  ASSERT_TRUE(Apply(*pawn, BattleEffectType::Stun, 0.0f));
  EXPECT_FALSE(ability.actEnded());
  Steps(2);
  EXPECT_TRUE(ability.actEnded());
}

// A unit settled on its target's bearing keeps its rotation only while nothing else turns
// it: a rotation set from elsewhere is turned back at the next frame. Fixed again after a
// turn, it starts from the rotation it then has.
TEST_F(BattlePawnTest, ASettledFixedUnitTurnsBackAndRestartsFromItsNewRotation) {
  const glm::vec3 at{0.0f, 0.0f, -15.0f};
  BattlePawn* pawn = Make(Hero(101, {}), 1, 1, at);
  ASSERT_TRUE(pawn);
  Transform& own = pawn->gameObject().transform();
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition(at + glm::vec3(5.0f, 0.0f, 0.0f));  // a bearing of 90 degrees
  const auto yaw = [&] { return std::remainder(own.localEulerAngles().y, 360.0f); };
  const auto sameBits = [](const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  own.SetLocalEulerAngles({0.0f, 60.0f, 0.0f});
  pawn->FixOnTarget(target);
  Steps(4);
  ASSERT_NEAR(yaw(), 90.0f, 1e-3f);
  const glm::quat settled = own.localRotation();
  for (const float away : {30.0f, 90.5f}) {
    own.SetLocalRotation(glm::angleAxis(glm::radians(away), glm::vec3(0.0f, 1.0f, 0.0f)));
    Steps(1);
    EXPECT_TRUE(sameBits(own.localRotation(), settled)) << away;
    Steps(1);
    EXPECT_TRUE(sameBits(own.localRotation(), settled)) << away;
  }
  // Turned to 0 and fixed again, and then fixed once more at its new rotation: each start
  // is the rotation it has.
  for (const float start : {0.0f, 18.75f}) {
    if (start == 0.0f) own.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    pawn->FixOnTarget(target);
    Steps(1);
    EXPECT_NEAR(yaw(), start + 18.75f, 1e-3f) << start;
  }
}

// An active ability with nothing else to do is passed by while its unit can move: each
// stun still ends its act in the frame its effect pass takes it, the stun's end lets a new
// act go on, and an event set up meanwhile runs.
class ActsWithoutTickHooks : public BattleAbility {
 public:
  void StartAct() { mActEnded = false; }
};

TEST_F(BattlePawnTest, AnActingAbilityEndsItsActWheneverItsUnitIsStunned) {
  ASSERT_TRUE(BattleAbilityFactory::Register<ActsWithoutTickHooks>(BattleAbilityType::AutoAttack));
  BattlePawn* pawn = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
  ASSERT_TRUE(pawn && pawn->autoAttack());
  auto& ability = static_cast<ActsWithoutTickHooks&>(*pawn->autoAttack());
  ASSERT_TRUE(ability.TryActivate());
  ability.StartAct();
  Steps(3);
  ASSERT_TRUE(ability.actingOnly());
  EXPECT_FALSE(ability.actEnded());
  for (int round = 0; round < 2; ++round) {
    BattlePawn::EffectHandle stun = Apply(*pawn, BattleEffectType::Stun, 0.0f);
    ASSERT_TRUE(stun);
    Steps(1);
    EXPECT_TRUE(pawn->cannotMove()) << round;
    EXPECT_TRUE(ability.actEnded()) << round;
    pawn->DeleteBattleEffect(stun.Get());
    ability.StartAct();
    Steps(2);
    EXPECT_FALSE(pawn->cannotMove()) << round;
    EXPECT_EQ(pawn->cannotMove(), pawn->attributes().mCannotMove) << round;
    EXPECT_FALSE(ability.actEnded()) << round;
  }
  int runs = 0;
  ability.SetupDelayedEvent(0.0f, [&] { ++runs; });
  Steps(2);
  EXPECT_EQ(runs, 1);
  // Ended and activated again, it is passed by again until the next stun.
  ability.Deactivate(false);
  Steps(1);
  EXPECT_TRUE(ability.idle());
  ASSERT_TRUE(ability.TryActivate());
  ability.StartAct();
  Steps(2);
  EXPECT_FALSE(ability.actEnded());
  ASSERT_TRUE(Apply(*pawn, BattleEffectType::Stun, 0.0f));
  Steps(1);
  EXPECT_TRUE(ability.actEnded());
}

}  // namespace
