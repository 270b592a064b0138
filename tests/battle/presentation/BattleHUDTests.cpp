// The over-head status icons: rows found on the battle's tick, icons by effect, the
// row following the head.

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEffect.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleHUD.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/StillBattleMode.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/BattleTestViews.h"
#include "ui/framework/UIStatics.h"

namespace battle_hud {

using StillMode = StillBattleMode;

// A unit that is both a scene component and a battle test double, with 100 hit points out of 100.
// Its position comes from the transform, so moving the GameObject moves the unit that the HUD
// follows.
class HudUnit : public Component, public TestUnit {
 public:
  HudUnit() : TestUnit(100.0f, 100.0f) {}
  glm::vec3 position() const override { return transform().position(); }
};

// The overhead socket sits 2.5 above the model's root, because Bip01 adds no offset. A unit at (1,
// 0, 2) therefore has its overhead point at (1, 2.5, 2).
const char* kModel = R"({"name": "Hero", "components": [{"type": "PawnGeneralInfo"}],
  "children": [{"name": "Bip01", "children": [{"name": "Socket_Overhead", "transform": {"position": [0, 2.5, 0]}}]}]})";

// Six statusIcons entries, of which four load: the one with a text effect and the bare 7 are
// dropped. The repeated 3003 stays in the list, but a lookup returns the earlier pair, "Stun".
// There is no HPBar child here, so the HP bar test builds its own HUD.
const char* kHud = R"({"name": "BattleHUD", "components": [
    {"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas"},
    {"type": "BattleHUD", "properties": {"statusIcons": [
      {"effect": 3003, "icon": "Stun"}, {"effect": 3001, "icon": "Poison"}, {"effect": 33, "icon": "AttackUp"},
      {"effect": 3003, "icon": "Second stun"}, {"effect": "bad"}, 7]}}],
  "children": [{"name": "HUD", "components": [{"type": "RectTransform"}],
    "children": [{"name": "Template", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})";

using T = BattleEffectType;

class BattleHUDTest : public PresentationFixture {
 protected:
  // Order matters: the statics are cleared before the mode is made, and the tagged camera and main
  // canvas exist before ResetCanvas and before the HUD is instantiated.
  void SetUp() override {
    PresentationFixture::SetUp();
    BattleStatics::Clear();
    mMode = GameObject::Create("Battle")->AddComponent<StillMode>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    (void)camera->AddComponent<Camera>();
    camera->transform().SetPosition({0.0f, 5.0f, -12.0f});
    GameObject* main = GameObject::Create("MainCanvas");
    main->SetTag("MainCanvas");
    (void)main->AddComponent<Canvas>();
    main->AddComponent<CanvasScaler>()->SetReferenceResolution({1920.0f, 1080.0f});
    UIStatics::ResetCanvas();
    mHud = Instantiate(*Template::Parse(kHud, "BattleHUD"))->GetComponent<BattleHUD>();
  }
  // Statics outlive a test, so they are emptied here, ahead of the fixture's own teardown.
  void TearDown() override {
    BattleStatics::Clear();
    UIStatics::Clear();
    PresentationFixture::TearDown();
  }
  // Builds a complete pawn before announcing it: id, team and model with its overhead socket are
  // in place when PawnSpawn fires. The returned reference belongs to the GameObject and dies with
  // it.
  HudUnit& Spawn(int32_t id, const glm::vec3& at, int32_t team = 1) {
    GameObject* object = GameObject::Create("Unit");
    object->transform().SetPosition(at);
    auto* unit = object->AddComponent<HudUnit>();
    unit->mInfo.mID = id;
    unit->mInfo.mTeam = team;
    GameObject* model = Instantiate(*Template::Parse(kModel, "Hero"), object, false);
    (void)model->AddComponent<PawnModelLayout>()->Setup(nullptr, nullptr);
    // The event is typed by BattlePawnView*, so the HudUnit pointer is converted to that base
    // first.
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(unit));
    return *unit;
  }
  // The defaults describe an effect that shows if its type has an icon; a case changes the value
  // or the ignored flag to suppress it.
  static DataStructure::BattleEffect Effect(T type, float value = 1.0f, bool ignored = false) {
    DataStructure::BattleEffect e;
    e.mType = type;
    e.mInputValue = value;
    e.mIgnored = ignored;
    return e;
  }
  // An empty list means either that the unit has no row or that its row shows no icon.
  std::vector<T> Shown(int32_t id) const {
    const BattleHUD::HUD* hud = mHud->FindHUD(id);
    return hud ? hud->shownTypes() : std::vector<T>{};
  }

  StillMode* mMode = nullptr;
  BattleHUD* mHud = nullptr;
};

// Separates two rhythms: rows are created on a periodic check that runs during InProgress, while
// the visibility of existing rows is refreshed on each step. A step is 0.0625 s.
TEST_F(BattleHUDTest, RowsComeOnTheTickWhileTheBattleIsInProgress) {
  ASSERT_TRUE(mHud);
  EXPECT_EQ(mHud->statusIcons.size(), 4u);   // malformed entries skipped
  EXPECT_EQ(mHud->IconOf(T::Stun), "Stun");  // the first pair of a type
  Spawn(1, {0, 0, 0});
  HudUnit& dead = Spawn(2, {1, 0, 0});
  dead.TestUnit::mAlive = false;
  // Ten steps are 0.625 s, longer than the check interval, so the missing rows are due to the
  // battle state and not to timing.
  Steps(10);
  EXPECT_EQ(mHud->hudCount(), 0u);  // not in progress yet

  mMode->mState = BattleState::InProgress;
  Steps(1);  // the first eligible frame checks at once
  EXPECT_EQ(mHud->hudCount(), 1u);
  EXPECT_TRUE(mHud->FindHUD(1));
  EXPECT_FALSE(mHud->FindHUD(2));

  Spawn(3, {2, 0, 0});
  Steps(4);  // 0.25 s
  EXPECT_FALSE(mHud->FindHUD(3));
  Steps(1);  // 0.3125 s
  EXPECT_TRUE(mHud->FindHUD(3));

  // The dead pawn's row comes once it lives again, and then it is kept.
  dead.TestUnit::mAlive = true;
  // The last check fell on the step that gave unit 3 its row, so five more steps reach the next
  // one.
  Steps(5);
  ASSERT_TRUE(mHud->FindHUD(2));
  dead.TestUnit::mAlive = false;
  Steps(1);
  // The row is hidden, not removed: FindHUD still returns it, and one step is enough, well before
  // the next check.
  EXPECT_FALSE(mHud->FindHUD(2)->root()->activeSelf());
  dead.TestUnit::mAlive = true;
  mMode->mState = BattleState::Countdown;  // rows still follow outside the tick
  Steps(1);
  EXPECT_TRUE(mHud->FindHUD(2)->root()->activeSelf());
  EXPECT_EQ(mHud->hudCount(), 3u);
}

TEST_F(BattleHUDTest, OneIconPerEffectTypeInTheOrderOfTheEffects) {
  HudUnit& unit = Spawn(1, {0, 0, 0});
  mMode->mState = BattleState::InProgress;
  Steps(1);
  // The cases run in sequence on one unit, so each also tests the change from the previous icons,
  // such as three shrinking to one at the end.
  struct Case {
    std::vector<DataStructure::BattleEffect> effects;
    std::vector<T> icons;
  };
  const std::vector<Case> cases{
      {{}, {}},
      {{Effect(T::Poison), Effect(T::Stun)}, {T::Poison, T::Stun}},
      {{Effect(T::Stun), Effect(T::Poison), Effect(T::Stun)}, {T::Stun, T::Poison}},  // same type once
      {{Effect(T::AttackUp, 0.0f), Effect(T::Poison)}, {T::Poison}},                  // no value: no icon
      {{Effect(T::Stun, 0.0f)}, {T::Stun}},                                           // a fixed-value type shows at 0
      {{Effect(T::Poison, 1.0f, true), Effect(T::AttackUp)}, {T::AttackUp}},          // ignored
      {{Effect(T::DefenseUp), Effect(T::AttackUp)}, {T::AttackUp}},                   // no icon for DefenseUp
      {{Effect(T::AttackUp), Effect(T::Poison), Effect(T::Stun)}, {T::AttackUp, T::Poison, T::Stun}},
      {{Effect(T::Stun)}, {T::Stun}},
  };
  for (const Case& c : cases) {
    unit.mEffects = c.effects;
    Steps(1);
    EXPECT_EQ(Shown(1), c.icons) << c.effects.size();
  }
  // Widgets are reused: three made at most, the icons set on them.
  GameObject* row = mHud->FindHUD(1)->root();
  EXPECT_EQ(row->childCount(), 1 + 3);  // the hidden template and three icons
  // The unit still carries Stun from the last case, so the icons vanish because the table is
  // empty, not because the effects are gone.
  mHud->statusIcons.clear();
  Steps(1);
  EXPECT_TRUE(Shown(1).empty());
}

TEST_F(BattleHUDTest, TheRowFollowsTheHead) {
  HudUnit& unit = Spawn(1, {1.0f, 0.0f, 2.0f});
  mMode->mState = BattleState::InProgress;
  Steps(1);
  // The pointer can be kept across steps because the row object survives the unit's moves.
  auto* rect = mHud->FindHUD(1)->root()->GetComponent<RectTransform>();
  ASSERT_TRUE(rect);
  // The overhead point through the main camera into the HUD canvas, centred.
  const glm::vec3 v = Camera::main()->WorldToViewportPoint({1.0f, 2.5f, 2.0f});
  const glm::vec2 size = mHud->gameObject().GetComponent<Canvas>()->canvasSize();
  // Viewport coordinates run from 0 to 1, so subtracting 0.5 puts the origin at the canvas centre:
  // 0.5 becomes 0, and 0.75 becomes a quarter of the canvas size.
  const glm::vec2 expected((v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, expected.x);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, expected.y);
  const glm::vec2 before = rect->anchoredPosition();
  // Two to the left and 0.5 up at the same z, so the row must move left and up on the canvas.
  unit.transform().SetPosition({-1.0f, 0.5f, 2.0f});
  Steps(1);
  EXPECT_LT(rect->anchoredPosition().x, before.x);
  EXPECT_GT(rect->anchoredPosition().y, before.y);
  // The unit reference is dead from here on. The row outlasts its unit and can still be found by
  // id, but is inactive.
  Object::DestroyImmediate(&unit.gameObject());
  Steps(1);
  EXPECT_FALSE(mHud->FindHUD(1)->root()->activeSelf());
}

TEST_F(BattleHUDTest, EveryUnitCarriesAnHpBarOfItsSideUntilTheBattlesEnd) {
  // The scene's row: the HP bar under the icons.
  Object::DestroyImmediate(&mHud->gameObject());
  mHud = Instantiate(*Template::Parse(R"({"name": "BattleHUD", "components": [
    {"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "BattleHUD", "properties": {"allyBarColor": [0, 1, 0, 1], "enemyBarColor": [1, 0, 0, 1]}}],
    "children": [{"name": "HUD", "components": [{"type": "RectTransform"}], "children": [
      {"name": "HPBar", "components": [{"type": "RectTransform"}, {"type": "Image"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Template", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})",
                                      "BattleHUD"))
             ->GetComponent<BattleHUD>();
  ASSERT_TRUE(mHud);
  struct Case {
    int32_t id;
    int32_t team;
    float hitpoints;  // of 100
    glm::vec4 color;
  };
  // Team 1 gets the ally colour; teams 2 and 3 both get the enemy colour, so the test is not
  // simply for team 2. The fill's right anchor is the share of hit points: 25 of 100 gives 0.25.
  const std::vector<Case> cases{{1, 1, 100.0f, {0, 1, 0, 1}},
                                {2, 2, 25.0f, {1, 0, 0, 1}},
                                {3, 3, 60.0f, {1, 0, 0, 1}},
                                {4, 1, 1.0f, {0, 1, 0, 1}}};
  std::vector<HudUnit*> units;
  for (const Case& c : cases) {
    units.push_back(&Spawn(c.id, {static_cast<float>(c.id), 0, 0}, c.team));
    units.back()->mHitpoints = c.hitpoints;
  }
  mMode->mState = BattleState::InProgress;
  Steps(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const BattleHUD::HUD* hud = mHud->FindHUD(c.id);
    ASSERT_TRUE(hud);
    ASSERT_TRUE(hud->hpFill());
    EXPECT_EQ(hud->hpFill()->color(), c.color);
    EXPECT_FLOAT_EQ(hud->hpFill()->rectTransform()->anchorMax().x, c.hitpoints / 100.0f);
    EXPECT_TRUE(hud->root()->activeSelf());
  }
  units[0]->mHitpoints = 40.0f;
  // One step is shorter than the check interval, so the bar must follow the hit points on each
  // frame.
  Steps(1);
  EXPECT_FLOAT_EQ(mHud->FindHUD(1)->hpFill()->rectTransform()->anchorMax().x, 0.4f);

  // The result banner comes over the field: no row stays over it.
  mMode->mState = BattleState::EndPending;
  Steps(1);
  // The units are still alive, so it is the state that hides the rows. Countdown, by contrast,
  // leaves them visible.
  for (const Case& c : cases) EXPECT_FALSE(mHud->FindHUD(c.id)->root()->activeSelf()) << c.id;
}

}  // namespace battle_hud
