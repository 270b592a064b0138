// The developers' battle overlays: the pawn tags and their number keys, the tapped
// hero's aggro on each pawn, and the battle log's lines, colours and length.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleAggroOffset.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattlePawnFixture.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "model/GearHelper.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "support/TempFolder.h"
#include "tables/AbilityTable.h"
#include "tables/BattleTargetPolicy.h"
#include "tools/BattleOnScreenLog.h"
#include "tools/PawnDebugTag.h"
#include "tools/PawnDebugTagManager.h"

#include <fstream>

namespace {

// Drives the battle overlays from outside, with key presses and battle events, then reads back
// label texts, colours and positions. The tag cases choose a mode by key, step frames and look
// tags up by the pawn they follow; the log cases raise damage and effect records on the event bus
// and read the lines these leave. The focused pawn is static state that both overlays react to, so
// it is cleared around the cases. The last test uses no fixture: it loads small scene files and
// checks where the overlays get attached.
class BattleDebugOverlaysTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    PawnDebugTagManager::Register();
    PawnDebugTag::Register();
    BattleOnScreenLog::Register();
    Input::Reset();
    // Clears the focused pawn. A focus left by another case would suppress log lines or put
    // numbers on Aggro labels.
    BattlePawnInspector::TapInVain();
  }
  void TearDown() override {
    // Focus and input are cleared while the base fixture still stands, the reverse of the order in
    // SetUp.
    BattlePawnInspector::TapInVain();
    Input::Reset();
    BattlePawnFixture::TearDown();
  }

  PawnDebugTagManager* MakeManager() {
    return GameObject::Create("PawnDebugTags")->AddComponent<PawnDebugTagManager>();
  }
  // Sends a key and runs the frame that reads it. The release comes a frame later, so a case that
  // presses again soon steps once in between. To land two keys in one frame, send the first
  // through UITestDriver::Key and the second through here.
  void Press(KeyCode key) {
    UITestDriver::Key(key);
    Steps(1);
  }
  static std::vector<DisplayMode> Modes(const PawnDebugTagManager& manager) {
    std::vector<DisplayMode> modes;
    for (const PawnDebugTag* tag : manager.tags()) modes.push_back(tag->mode());
    return modes;
  }
  // The placeholder keeps a tag without a label apart from one whose label is empty, which several
  // cases expect.
  static std::string LabelOf(const PawnDebugTag& tag) { return tag.label() ? tag.label()->text() : "<no label>"; }
  // Returns null when no tag follows the pawn. Most callers dereference the result directly, so
  // look a tag up after a mode has been chosen and a frame has run.
  static PawnDebugTag* TagOf(const PawnDebugTagManager& manager, const BattlePawnView* pawn) {
    for (PawnDebugTag* tag : manager.tags())
      if (tag->Follows(pawn)) return tag;
    return nullptr;
  }
};

TEST_F(BattleDebugOverlaysTest, NumberKeysSwitchEveryTagAndLateTagsWaitForTheNextChange) {
  for (int32_t id = 1; id <= 8; ++id) (void)Spawn(id, id <= 4 ? 1 : 2, {id * 2.0f, 0.0f, 0.0f});
  PawnDebugTagManager* manager = MakeManager();
  Steps(2);
  EXPECT_TRUE(manager->tags().empty()) << "no tags before a mode is chosen";

  Press(KeyCode::Alpha1);
  EXPECT_EQ(manager->mode(), DisplayMode::Aggro);
  EXPECT_EQ(Modes(*manager), std::vector<DisplayMode>(8, DisplayMode::Aggro));
  Steps(1);  // the press's release
  Press(KeyCode::Alpha1);
  EXPECT_EQ(Modes(*manager), std::vector<DisplayMode>(8, DisplayMode::Aggro)) << "a second 1 changes nothing";

  // A pawn that joins while Aggro is on gets a tag at once, which keeps Nothing.
  TestUnit& late = Spawn(9, 2, {20.0f, 0.0f, 0.0f});
  Steps(1);
  ASSERT_EQ(manager->tags().size(), 9u);
  EXPECT_EQ(TagOf(*manager, &late)->mode(), DisplayMode::Nothing);
  EXPECT_EQ(LabelOf(*TagOf(*manager, &late)), "");

  // The first key of a frame wins; 0 empties every label and keeps the tags.
  for (PawnDebugTag* tag : manager->tags()) tag->label()->SetText("12.5");
  // Alpha2 goes out before Alpha0 and both reach the same frame, yet the mode ends as Nothing.
  // Which key wins is therefore not a matter of which was sent earlier.
  UITestDriver::Key(KeyCode::Alpha2);
  Press(KeyCode::Alpha0);
  EXPECT_EQ(Modes(*manager), std::vector<DisplayMode>(9, DisplayMode::Nothing));
  for (const PawnDebugTag* tag : manager->tags()) EXPECT_EQ(LabelOf(*tag), "");
  Steps(1);
  Press(KeyCode::Alpha2);
  EXPECT_EQ(Modes(*manager), std::vector<DisplayMode>(9, DisplayMode::AggroPulling)) << "the late tag too";
}

TEST_F(BattleDebugOverlaysTest, ADeadPawnsTagKeepsFollowingItWithItsLastText) {
  TestUnit& unit = Spawn(1, 1, {3.0f, 4.0f, 0.0f});
  PawnDebugTagManager* manager = MakeManager();
  // AggroPulling leaves label texts alone, so the text written by hand below can survive the
  // following frames. In Aggro mode a refresh could overwrite it.
  Press(KeyCode::Alpha2);
  ASSERT_EQ(manager->tags().size(), 1u);
  PawnDebugTag* tag = manager->tags().front();
  auto* rect = tag->gameObject().GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  // No camera: the canvas position is the world position itself.
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(3.0f, 4.0f + PawnDebugTag::yOffset));
  // Text and colour are both set by hand, so the checks at the end show that death changes the
  // colour and leaves the text.
  tag->label()->SetText("7.0");
  tag->label()->SetColor(PawnDebugTag::targetColor);
  unit.mAlive = false;
  unit.mPosition = {-6.0f, 1.0f, 0.0f};
  Steps(10);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(-6.0f, 1.0f + PawnDebugTag::yOffset));
  EXPECT_EQ(LabelOf(*tag), "7.0");
  EXPECT_EQ(tag->label()->color(), PawnDebugTag::deadColor) << "a fallen target no longer reads as the target";
}

TEST_F(BattleDebugOverlaysTest, ATagWhosePawnsObjectIsGoneEmptiesAndStays) {
  // The unit is built by hand here because the case needs its GameObject in order to destroy it.
  GameObject* body = GameObject::Create("Unit");
  auto* unit = body->AddComponent<UnitComponent>();
  unit->At(1, 2, {5.0f, 2.0f, 0.0f});
  // The spawn is announced before the manager exists, so the tag made at the key press cannot
  // depend on the manager having heard this event.
  Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(unit));
  PawnDebugTagManager* manager = MakeManager();
  Press(KeyCode::Alpha2);
  ASSERT_EQ(manager->tags().size(), 1u);
  PawnDebugTag* tag = manager->tags().front();
  tag->label()->SetText("3.5");
  // Destroys the unit at once, so both following frames run with the pawn gone. The tag then has
  // to rely on the last position it saw, (5, 2) plus the offset.
  Object::DestroyImmediate(body);
  Steps(2);
  ASSERT_EQ(manager->tags().size(), 1u) << "tags live as long as the battle scene";
  EXPECT_EQ(tag->owner(), nullptr);
  EXPECT_EQ(LabelOf(*tag), "");
  EXPECT_EQ(tag->gameObject().GetComponent<RectTransform>()->anchoredPosition(),
            glm::vec2(5.0f, 2.0f + PawnDebugTag::yOffset));
}

TEST_F(BattleDebugOverlaysTest, AggroLabelsShowTheFocusPawnsAggroEveryThreeTenthsOfASecond) {
  BattlePawn* focus = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
  BattlePawn* near = Make(Hero(102, {}), 2, 2, {-14, 0, -15});
  BattlePawn* far = Make(Hero(102, {}), 3, 2, {-12, 0, -15});
  ASSERT_TRUE(focus && near && far);
  focus->teamStrategy().mPolicies.fill(static_cast<int16_t>(BattleTargetPolicy::Nothing));  // no strategy aggro
  OffsetAggro(*focus, *near, 20.0f);
  OffsetAggro(*focus, *far, 10.0f);  // the units' own aggro stands still: their AI is off
  // The colour checks below need near to be the current target: its offset of 20 beats the 10 of
  // far.
  ASSERT_EQ(focus->GetCurrentAggroing(), near);
  PawnDebugTagManager* manager = MakeManager();
  BattlePawnInspector::SetFocus(focus);
  // The key is sent without a step, so the first step of the loop reads it and the timeline of
  // labels starts exactly there.
  UITestDriver::Key(KeyCode::Alpha1);
  std::vector<std::string> shown;  // the near pawn's label after each eighth of a second
  for (int i = 0; i < 8; ++i) {
    mEngine.Step(0.125f);
    // Added after the refresh of the fourth step, so the label still reads 20.0 at i = 3 and 4
    // while the aggro is already 25. The refresh at i = 5 picks it up. By i = 7 the timer has
    // reached 0.325 - 0.3 + 0.25 = 0.275, short of another refresh.
    if (i == 3) OffsetAggro(*focus, *near, 5.0f);
    const PawnDebugTag* tag = TagOf(*manager, near);
    shown.push_back(tag ? LabelOf(*tag) : "<none>");
  }
  // Tags made in the first frame count from the next: refreshes after 3/8 s and 5/8 s
  // (0.375 - 0.3 + 0.25 passes 0.3), none in between.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "", "", "20.0", "20.0", "25.0", "25.0", "25.0"}));
  PawnDebugTag* nearTag = TagOf(*manager, near);
  PawnDebugTag* farTag = TagOf(*manager, far);
  EXPECT_EQ(nearTag->label()->color(), PawnDebugTag::targetColor);
  EXPECT_EQ(LabelOf(*farTag), "10.0");
  EXPECT_EQ(farTag->label()->color(), PawnDebugTag::otherColor);
  EXPECT_EQ(LabelOf(*TagOf(*manager, focus)), "0.0") << "no aggro on itself";

  // AggroPulling keeps the last text; Aggro with no focus empties it at its refresh.
  OffsetAggro(*focus, *near, 5.0f);
  Press(KeyCode::Alpha2);
  Steps(12);
  // The aggro is 20 + 5 + 5 = 30 by now, so the old 25.0 shows that this mode does not rewrite the
  // text.
  EXPECT_EQ(LabelOf(*nearTag), "25.0");
  Press(KeyCode::Alpha1);
  BattlePawnInspector::TapInVain();
  Steps(6);
  EXPECT_EQ(LabelOf(*nearTag), "");
}

class BattleOnScreenLogTest : public BattleDebugOverlaysTest {
 protected:
  void SetUp() override {
    BattleDebugOverlaysTest::SetUp();
    ally = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
    enemy = Make(Hero(102, {}), 2, 2, {-14, 0, -15});
    bystander = Make(Hero(103, {}), 3, 2, {-13, 0, -15});
    ASSERT_TRUE(ally && enemy && bystander);
    log = GameObject::Create("BattleLog")->AddComponent<BattleOnScreenLog>();
    Steps(1);  // starts: the template and the bus
    ASSERT_NE(log->logTemplate, nullptr);
  }

  // Writes the type into the shared table row before Setup reads it. Each call overwrites the type
  // left by the one before, so the row ends with the type asked for last.
  std::unique_ptr<BattleAbility> AbilityOfType(BattleAbilityType type) {
    AbilityTable::Get(40101)->mType = type;
    auto ability = std::make_unique<BattleAbility>();
    ability->Setup(GearHelper::CreateWrapper(40101, 1), 0, nullptr);
    return ability;
  }
  // The record lives on the stack and is passed by address, so listeners may use it during Invoke
  // but must not keep the pointer. The cases read the lines straight afterwards, without stepping
  // a frame.
  static void Raise(BattlePawn* instigator, BattlePawn* target, BattleAbility* ability, float number, bool finalBlow) {
    DataStructure::BattleDamage damage;
    damage.mInstigator = instigator;
    damage.mTarget = target;
    damage.mAbility = ability;
    damage.mNumber = number;
    damage.mIsFinalBlow = finalBlow;
    Events::Invoke<DataStructure::BattleDamage*>(EventEnum::Damage, &damage);
  }
  static void Poison(BattlePawn* instigator, BattlePawn* target, BattleEffectType type = BattleEffectType::Poison) {
    DataStructure::BattleEffect effect;
    effect.mType = type;
    effect.mInstigator = instigator;
    effect.mTarget = target;
    Events::Invoke<DataStructure::BattleEffect*>(EventEnum::BattleEffect, &effect);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (GameObject* line : log->lines()) texts.push_back(line->GetComponentInChildren<Text>(true)->text());
    return texts;
  }
  // Uses at(), so a missing line throws instead of reading past the end.
  glm::vec4 ColorOf(std::size_t index) const {
    return log->lines().at(index)->GetComponentInChildren<Text>(true)->color();
  }
  static std::string Name(const BattlePawn* pawn) { return pawn->heroView()->name(); }

  BattlePawn* ally = nullptr;
  BattlePawn* enemy = nullptr;
  BattlePawn* bystander = nullptr;
  BattleOnScreenLog* log = nullptr;
};

TEST_F(BattleOnScreenLogTest, LinesTellUltimatesMementosFinalBlowsAndPoisonInTheSidesColours) {
  ASSERT_FALSE(Name(ally).empty());
  // With equal names, a line that swapped instigator and target would still match the expected
  // text.
  ASSERT_NE(Name(ally), Name(enemy));
  const auto ultra = AbilityOfType(BattleAbilityType::Nothing);  // any ability but an auto attack
  const auto memento = AbilityOfType(BattleAbilityType::Memento);
  const auto autoAttack = AbilityOfType(BattleAbilityType::AutoAttack);
  const auto ranged = AbilityOfType(BattleAbilityType::AutoAttackRanged);
  // The shared row says AutoAttackRanged by now, so this holds because the ability keeps the type
  // it was set up with. Without that, all four abilities would count as the last type.
  ASSERT_EQ(memento->type(), BattleAbilityType::Memento);

  // The number is rounded and grouped, 12345.6 to 12,346, and the final blow adds a third clause.
  Raise(ally, enemy, ultra.get(), 12345.6f, true);
  Raise(enemy, ally, memento.get(), 800.0f, false);
  Raise(ally, enemy, autoAttack.get(), 50.0f, false);  // no line
  // An auto attack makes a line when it is the final blow, and that line tells the kill without
  // the damage. The melee one above lacks the final blow and leaves nothing.
  Raise(enemy, ally, ranged.get(), 50.0f, true);
  Poison(enemy, ally);
  Poison(ally, enemy);
  Poison(ally, enemy, BattleEffectType::Stun);  // no line
  const std::string a = Name(ally), e = Name(enemy);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         a + "使用了奥义, 对" + e + "造成12,346点伤害, 击倒了" + e,
                         e + "触发了阵亡留念, 对" + a + "造成800点伤害",
                         e + "击倒了" + a,
                         e + "造成" + a + "中毒",
                         a + "造成" + e + "中毒",
                     }));
  // Damage by the instigator's side; poison by the victim's.
  const std::vector<glm::vec4> colours = {BattleOnScreenLog::allyColor, BattleOnScreenLog::enemyColor,
                                          BattleOnScreenLog::enemyColor, BattleOnScreenLog::enemyColor,
                                          BattleOnScreenLog::allyColor};
  for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(ColorOf(i), colours[i]) << i;
}

TEST_F(BattleOnScreenLogTest, WithAFocusOnlyItsRecordsMakeLinesAndTheLogKeepsTheNewest24) {
  const auto ultra = AbilityOfType(BattleAbilityType::Nothing);
  BattlePawnInspector::SetFocus(ally);
  Raise(enemy, bystander, ultra.get(), 1.0f, true);
  Poison(bystander, enemy);
  EXPECT_TRUE(Texts().empty()) << "neither record involves the tapped hero";
  // The focused ally is the target here and the instigator in the next record; either role is
  // enough for a line.
  Raise(enemy, ally, ultra.get(), 1.0f, false);
  Poison(ally, bystander);
  EXPECT_EQ(Texts().size(), 2u);

  BattlePawnInspector::TapInVain();
  // Values 3 to 25 add 23 lines to the two already there, 25 in all and one over the limit. The
  // line of the enemy hitting the ally drops out, which leaves the poison line in front.
  for (int i = 3; i <= 25; ++i) Raise(ally, enemy, ultra.get(), static_cast<float>(i), false);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 24u);
  EXPECT_EQ(texts.front(), Name(ally) + "造成" + Name(bystander) + "中毒") << "the oldest line went";
  EXPECT_EQ(texts.back(), Name(ally) + "使用了奥义, 对" + Name(enemy) + "造成25点伤害");
  // No frame is stepped after the last record, so the dropped line must leave its parent at once
  // rather than at the end of a frame.
  EXPECT_EQ(log->gameObject().childCount(), 24) << "the dropped line is destroyed";
}

// The option's carrier: one set of overlays under the battle's persistent root on every
// load of the battle scene, however often the option is registered.
TEST(BattleDebugOverlaysCarrierTest, EveryLoadOfTheBattleSceneGetsOneSetOfOverlaysUnderItsPersistentRoot) {
  Engine engine;
  RegisterPlatformComponents();
  PawnDebugTagManager::Register();
  PawnDebugTag::Register();
  BattleOnScreenLog::Register();
  TempFolder scenes("overlay-scenes");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // scene is loaded. The second root, Stage, gives the carrier a wrong place it could end up in.
  std::ofstream(scenes / "Battle.json")
      << R"({"roots": [{"name": "BattlePersistentRoot", "tag": "BattlePersistentRoot"}, {"name": "Stage"}]})";
  std::ofstream(scenes / "Elsewhere.json") << R"({"roots": [{"name": "Nothing"}]})";
  SceneManager::SetSceneRoot(scenes.path());
  Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Resources");
  PawnDebugTagManager::ShowInBattles();
  PawnDebugTagManager::ShowInBattles();
  // The second visit to Battle shows that the overlays are attached on later loads too, not just
  // the first. Elsewhere has no persistent root, so the load has to go through with nothing to
  // attach to.
  for (const char* scene : {"Battle", "Elsewhere", "Battle"}) {
    (void)SceneManager::LoadScene(scene, LoadSceneMode::Single);
    engine.Step(1.0f / 16.0f);
    engine.Step(1.0f / 16.0f);
    GameObject* root = GameObject::FindWithTag("BattlePersistentRoot");
    if (std::string(scene) != "Battle") {
      // Single mode replaces the scene, so the persistent root from Battle, and the carrier under
      // it, must be gone here.
      EXPECT_EQ(root, nullptr);
      continue;
    }
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 1) << "one carrier, under the persistent root";
    GameObject* carrier = root->Find("BattleDebugOverlays");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->GetComponentsInChildren<PawnDebugTagManager>().size(), 1u);
    EXPECT_EQ(carrier->GetComponentsInChildren<BattleOnScreenLog>().size(), 1u);
  }
  // The scene root and the resources are static and would outlive this test, and the scene root
  // points into a temporary folder.
  SceneManager::SetSceneRoot({});
  Resources::Clear();
}

}  // namespace
