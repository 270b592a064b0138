// Explore's talent choice and reward choice on their scenes: the talent choice clears
// the Explore battle's wait when it opens (and only Explore's), refuses an empty offer
// and sends the chosen card's index; the reward choice sends the chosen reward's source
// index, records a confirmed choice in lastSelection (which the touch controller reads)
// and, after a boss with no talents pending, lets the Explore battle's end go on.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "battle/modes/BattleModeExplore.h"
#include "battle/modes/BattleModeMaze.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/UISystemExploreObtainablePicker.h"
#include "mapmode/explore/UISystemExploreTalentPicker.h"
#include "platform/Button.h"
#include "platform/PlatformComponents.h"
#include "ui/framework/RegisteredScreen.h"

namespace explore_picker_tests {

using Obtainable = DataStructure::RealmObtainable;

Obtainable Amount(RealmObtainableType type, int32_t amount) {
  Obtainable o;
  o.mType = type;
  o.mAmount = amount;
  return o;
}

// The Explore controller's answer to a closing screen.
struct ExploreControllerProbe : ExploreController {
  using ExploreController::ConfirmedObtainableChoice;
};

// The reward choice with the boss answer given by the test.
class TestExplorePicker : public UISystemExploreObtainablePicker {
 public:
  static inline bool boss = false;
  static void Register() {
    auto r = ComponentRegistry::Register<TestExplorePicker>("TestExplorePicker");
    UISystem::AddProperties(r).Property("runtimeSprites", &TestExplorePicker::runtimeSprites);
  }

 protected:
  bool EngagedWithBoss() const override { return boss; }
};

class ExplorePickerTest : public RealmMarkersTest {
 protected:
  ExplorePickerTest() {
    RegisterPlatformComponents();
    RegisterExploreModeComponents();
    TestExplorePicker::Register();
    TestExplorePicker::boss = false;
    Localization::Load("ok=OK\nrealm_talent_class_0=Vanguard\ntalent_desc_101=Attack up\n");
    UISystemExploreObtainablePicker::lastSelection = false;
    BattleModeExplore::mWaitOpenTalentUI = false;
    BattleModeMaze::mWaitOpenTalentUI = false;
    Connect();
  }
  ~ExplorePickerTest() override {
    UISystem::CloseAll();
    Step(25);
    BattleModeExplore::mWaitOpenTalentUI = false;
    BattleModeMaze::mWaitOpenTalentUI = false;
  }

  // The picker's scene with the test's picker in place of Explore's.
  TestExplorePicker* OpenTestPicker(int32_t encounter, const std::vector<Obtainable>& choices,
                                    const std::vector<Obtainable>& commons) {
    return OpenPickerAs<TestExplorePicker, UISystemExploreObtainablePicker>("TestExplorePicker", encounter, choices,
                                                                            commons, "UISystemExploreObtainablePicker");
  }
  static bool ConfirmOn(const UISystem& screen) {
    const Button* ok = screen.gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonOK");
    return ok && ok->interactable();
  }
};

TEST_F(ExplorePickerTest, TheTalentChoiceClearsOnlyTheExploreBattlesWaitAndSendsTheChosenIndex) {
  UISystemExploreTalentPicker::Show({});
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExploreTalentPicker>(), nullptr) << "an empty offer would hold the player";
  // Opened by name, as the run opens it, it offers the run's pending talents: none here.
  ASSERT_TRUE(ExploreMode::talentOptions().empty());
  EXPECT_TRUE(
      RegisteredScreen::OpenScene(UISystemExploreTalentPicker::kTypeName, UISystemExploreTalentPicker::kSceneName));
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExploreTalentPicker>(), nullptr);

  BattleModeExplore::mWaitOpenTalentUI = true;
  BattleModeMaze::mWaitOpenTalentUI = true;
  UISystemExploreTalentPicker::Show({{101, 2}, {101, 1}});
  auto* picker = Opened<UISystemExploreTalentPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->gameObject().name(), UISystemExploreTalentPicker::kSceneName);
  EXPECT_FALSE(BattleModeExplore::mWaitOpenTalentUI);
  EXPECT_TRUE(BattleModeMaze::mWaitOpenTalentUI) << "another mode's battle keeps its wait";
  EXPECT_TRUE(UISystemExploreTalentPicker::IsOpen());
  ASSERT_EQ(picker->entries().size(), 2u);
  EXPECT_FALSE(ConfirmOn(*picker));
  ASSERT_TRUE(Tap(picker->entries()[1]->root()->Path()));
  ASSERT_TRUE(Tap(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  EXPECT_EQ(SentBodiesOf(1054), (std::vector<std::vector<uint8_t>>{{1, 0}}));
  EXPECT_FALSE(UISystemExploreTalentPicker::IsOpen());
}

TEST_F(ExplorePickerTest, TheRewardChoiceSendsTheSourceIndexAndRecordsTheConfirmation) {
  Obtainable unknownGear;
  unknownGear.mType = RealmObtainableType::Gear;
  unknownGear.mGearInstance.mInstance.mKind = 123456;  // no gear row: no entry
  UISystemExploreObtainablePicker::Show(
      41, {unknownGear, Amount(RealmObtainableType::Currency, 5), Amount(RealmObtainableType::Credit, 7)},
      {Amount(RealmObtainableType::Energy, 3)});
  auto* picker = Opened<UISystemExploreObtainablePicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->gameObject().name(), UISystemExploreObtainablePicker::kSceneName);
  ASSERT_EQ(picker->entries().size(), 2u);
  ASSERT_EQ(picker->commonEntries().size(), 1u);
  ASSERT_TRUE(Tap(picker->entries()[1]->root()->Path()));
  ASSERT_TRUE(Tap(picker->commonEntries()[0]->root()->Path()));  // a common reward keeps the choice
  EXPECT_EQ(picker->selectIndex(), 1);
  ASSERT_TRUE(Tap(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  // The credit stood third in the offer: index 2 (i16), not its entry position 1.
  EXPECT_EQ(SentBodiesOf(1026), (std::vector<std::vector<uint8_t>>{{41, 0, 0, 0, 2, 0}}));
  EXPECT_TRUE(UISystemExploreObtainablePicker::lastSelection);
  EXPECT_TRUE(picker->closing());
  // The touch control goes on after a confirmed choice, not after another screen.
  GameObject* holder = GameObject::Create("ControllerHolder");
  holder->SetActive(false);
  const ExploreControllerProbe* controller = holder->AddComponent<ExploreControllerProbe>();
  EXPECT_TRUE(controller->ConfirmedObtainableChoice(picker));
  EXPECT_FALSE(controller->ConfirmedObtainableChoice(nullptr));
  Object::DestroyImmediate(holder);
}

TEST_F(ExplorePickerTest, ConfirmingAfterABossWithNoTalentsPendingLetsTheExploreBattleEndGoOn) {
  TestExplorePicker::boss = true;
  BattleModeExplore::mWaitOpenTalentUI = true;
  BattleModeMaze::mWaitOpenTalentUI = true;
  TestExplorePicker* picker = OpenTestPicker(9, {Amount(RealmObtainableType::Currency, 30)}, {});
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(Tap(picker->entries()[0]->root()->Path()));
  picker->OnButtonConfirm();
  EXPECT_FALSE(BattleModeExplore::mWaitOpenTalentUI);
  EXPECT_TRUE(BattleModeMaze::mWaitOpenTalentUI);
  EXPECT_EQ(SentBodiesOf(1026).size(), 1u);
  EXPECT_EQ(UISystem::Get<UISystemExploreTalentPicker>(), nullptr);
}

}  // namespace explore_picker_tests
