// Tapping pawns through the battle camera: the focus pawn, the inspector panel that
// shows it, the full-screen catcher behind everything, and the panel's status lines.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/BattleEffect.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/UISystemBattlePawnInspector.h"
#include "core/Localization.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/PhysicsRaycaster.h"
#include "platform/RawImage.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/UITestDriver.h"
#include "support/BattleTestViews.h"
#include "tables/BattleEffectType.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"

namespace pawn_inspector {

using T = BattleEffectType;

class InspectedUnit : public Component, public TestUnit {
 public:
  InspectedUnit() : TestUnit(1000.0f, 1000.0f) {}
  glm::vec3 position() const override { return transform().position(); }
  float ultraCharge() const override { return mCharge; }
  float mCharge = 0.0f;
};

// The panel and the catcher as the battle scene lays them out, without the art.
const char* kScene = R"({"name": "Root", "children": [
  {"name": "PawnTapCatcher", "components": [{"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas", "properties": {"renderMode": 1}}, {"type": "GraphicRaycaster"}, {"type": "UIInvisibleGraphic"},
    {"type": "EventTrigger"}, {"type": "FallThroughEventReceiver"}]},
  {"name": "BattlePawnInspector", "components": [{"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas", "properties": {"sortingOrder": 5}}, {"type": "GraphicRaycaster"}, {"type": "UISystemBattlePawnInspector"}],
   "children": [{"name": "Window", "components": [{"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 200]}}, {"type": "Image"}],
     "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
      {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "HpSlider", "components": [{"type": "RectTransform"}, {"type": "Slider"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "SuperChargeSlider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
      {"name": "StatusLayout", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Template", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Accumulation", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}]}]})";

class BattlePawnInspectorTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    RegisterUIFrameworkComponents();
    Localization::Load(
        "pawn_brute=Brute\npawn_aria=Aria\nstatus_33=Attack Up\nstatus_17=Defense Up\nstatus_3003=Stun\n"
        "status_3001=Poison");
    BattlePawnInspector::TapInVain();
    GameObject* eye = GameObject::Create("BattleCamera");
    eye->transform().SetPosition({0.0f, 0.0f, -16.0f});  // looking down +Z at the pawns
    mCamera = eye->AddComponent<Camera>();
    eye->AddComponent<PhysicsRaycaster>()->eventMask = 1 << BattlePawnInspector::layer;
    (void)Instantiate(*Template::Parse(kScene, "BattleScene"));
    Steps(3);  // the panel's start sequence hides it
  }
  void TearDown() override {
    BattlePawnInspector::TapInVain();
    UIStatics::Clear();
    Localization::Reset();
    PresentationFixture::TearDown();
  }
  InspectedUnit& Unit(const char* nameKey, int32_t team, const glm::vec3& at) {
    GameObject* object = GameObject::Create(nameKey);
    object->transform().SetPosition(at);
    auto* unit = object->AddComponent<InspectedUnit>();
    unit->mInfo.mTeam = team;
    unit->WithHero(Faction::Red, 1);
    unit->mHero->mNameID = nameKey;
    unit->mHero->mIconBundleName = "icon";
    unit->mHero->mIconBundleAssetName = nameKey;
    (void)BattlePawnInspector::Create(*unit);
    return *unit;
  }
  // A tap where the world point shows, routed in the next frame.
  void TapAt(const glm::vec3& world) {
    UITestDriver::TapPoint(glm::vec2(mCamera->WorldToScreenPoint(world)));
    Steps(1);
  }
  static UISystemBattlePawnInspector& Panel() { return *UISystemBattlePawnInspector::Instance(); }
  static GameObject& Part(const char* path) { return *Panel().gameObject().Find(std::string("Window/") + path); }
  static std::string TextOf(const char* path) { return Part(path).GetComponent<Text>()->text(); }
  static float SliderOf(const char* path) { return Part(path).GetComponent<Slider>()->value(); }

  Camera* mCamera = nullptr;
};

DataStructure::BattleEffect Effect(T type, bool removable, float input = 0.2f) {
  DataStructure::BattleEffect effect;
  effect.mType = type;
  effect.mCanBePurgedOrExpelled = removable;
  effect.mInputValue = input;
  return effect;
}

TEST_F(BattlePawnInspectorTest, ATapOnAPawnFocusesAndShowsItAndATapThatMeetsNoPawnClearsIt) {
  InspectedUnit& ally = Unit("pawn_aria", 1, {-3.0f, 0.0f, 0.0f});
  InspectedUnit& enemy = Unit("pawn_brute", 2, {3.0f, 0.0f, 0.0f});
  enemy.mHitpoints = 500.7f;
  enemy.mCharge = 40.0f;
  ASSERT_NE(UISystemBattlePawnInspector::Instance(), nullptr);
  EXPECT_FALSE(Panel().gameObject().activeSelf());

  TapAt(enemy.position());
  EXPECT_EQ(BattlePawnInspector::focus(), &enemy);
  ASSERT_TRUE(Panel().gameObject().activeSelf());
  EXPECT_EQ(Panel().pawn(), &enemy);
  EXPECT_EQ(TextOf("Name"), "Brute");
  EXPECT_EQ(Part("Name").GetComponent<Text>()->color(), glm::vec4(0.4f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Part("Icon").transform().localScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
  EXPECT_EQ(Part("Icon").GetComponent<RawImage>()->texture(), "icon/pawn_brute_Icon");
  EXPECT_EQ(TextOf("HpSlider/Label"), "500");
  EXPECT_FLOAT_EQ(SliderOf("HpSlider"), 0.5007f);
  EXPECT_FLOAT_EQ(SliderOf("SuperChargeSlider"), 0.4f);

  // The panel follows the pawn from frame to frame; a charge past full fills the bar.
  enemy.mHitpoints = 250.0f;
  enemy.mCharge = 130.0f;
  Steps(1);
  EXPECT_EQ(TextOf("HpSlider/Label"), "250");
  EXPECT_FLOAT_EQ(SliderOf("HpSlider"), 0.25f);
  EXPECT_FLOAT_EQ(SliderOf("SuperChargeSlider"), 1.0f);

  TapAt(ally.position());
  EXPECT_EQ(BattlePawnInspector::focus(), &ally);
  EXPECT_EQ(TextOf("Name"), "Aria");
  EXPECT_EQ(Part("Name").GetComponent<Text>()->color(), glm::vec4(0.0f, 0.0f, 0.4f, 1.0f));
  EXPECT_EQ(Part("Icon").transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(TextOf("HpSlider/Label"), "1000");

  // Empty space between the pawns: the catcher behind them takes the tap.
  TapAt({0.0f, 0.0f, 8.0f});
  EXPECT_EQ(BattlePawnInspector::focus(), nullptr);
  EXPECT_FALSE(Panel().gameObject().activeSelf());

  // A dead pawn's target is off: a tap on it falls through to the catcher.
  TapAt(enemy.position());
  EXPECT_EQ(BattlePawnInspector::focus(), &enemy);
  ally.TestUnit::mAlive = false;
  Steps(1);
  TapAt(ally.position());
  EXPECT_EQ(BattlePawnInspector::focus(), nullptr);
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  // Back to life without new visuals: the next frame's sync turns the target on, and
  // off again at the next death.
  ally.TestUnit::mAlive = true;
  Steps(1);
  EXPECT_TRUE(ally.gameObject().GetComponentInChildren<BattlePawnInspector>()->sphere()->enabled());
  ally.TestUnit::mAlive = false;
  Steps(1);
  EXPECT_FALSE(ally.gameObject().GetComponentInChildren<BattlePawnInspector>()->sphere()->enabled());
  // Revived, its visuals are made again: the same target, tappable again.
  ally.TestUnit::mAlive = true;
  EXPECT_EQ(BattlePawnInspector::Create(ally), ally.gameObject().GetComponentInChildren<BattlePawnInspector>());
  TapAt(ally.position());
  EXPECT_EQ(BattlePawnInspector::focus(), &ally);

  // A pawn whose object goes away leaves the focus empty and the panel hidden.
  Object::Destroy(&ally.gameObject());
  Steps(2);
  EXPECT_EQ(BattlePawnInspector::focus(), nullptr);
  EXPECT_FALSE(Panel().gameObject().activeSelf());
}

TEST_F(BattlePawnInspectorTest, StatusLinesCountRemovableEffectsByTypeAndFollowThePawn) {
  InspectedUnit& first = Unit("pawn_aria", 1, {-3.0f, 0.0f, 0.0f});
  InspectedUnit& second = Unit("pawn_brute", 2, {3.0f, 0.0f, 0.0f});
  first.mEffects = {Effect(T::AttackUp, true),  Effect(T::DefenseUp, true), Effect(T::AttackUp, true),
                    Effect(T::Silence, false),  Effect(T::AttackUp, true),  Effect(T::HpUp, true, 0.0f),
                    Effect(T::Stun, true, 0.0f)};
  second.mEffects = {Effect(T::Poison, true), Effect(T::AttackUp, true), Effect(T::Poison, true)};
  auto lines = [] {
    std::vector<std::string> out;
    for (const auto& e : Panel().statusEntries()) {
      GameObject* line = e.mTagGO.Get();
      out.push_back(e.mTitle->text() + "|" + e.mAccumulationLabel->text() +
                    (line && line->activeSelf() ? "" : " hidden"));
    }
    return out;
  };

  Panel().SetPawn(&first);
  Steps(1);
  // Not removable, or a value type with nothing to it: no line; a fixed-value type shows.
  EXPECT_EQ(lines(), (std::vector<std::string>{"Attack Up|*3", "Defense Up|", "Stun|"}));
  const Ref<GameObject> attackLine(Panel().statusEntries()[0].mTagGO.Get());
  const Ref<GameObject> defenseLine(Panel().statusEntries()[1].mTagGO.Get());

  first.mEffects.erase(first.mEffects.begin());  // one Attack Up less
  Steps(1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Attack Up|*2", "Defense Up|", "Stun|"}));

  // Another pawn: the shared type keeps its line, the others go at the next tick.
  Panel().SetPawn(&second);
  Steps(1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Attack Up|", "Poison|*2"}));
  EXPECT_EQ(Panel().statusEntries()[0].mTagGO.Get(), attackLine.Get());
  EXPECT_FALSE(defenseLine);
}

}  // namespace pawn_inspector
