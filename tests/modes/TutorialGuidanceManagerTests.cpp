// The guided tutorial's driver over test processes: what it makes of each saved progress
// at the castle load, the 0.1 s tick that makes a process current and begins its
// sub-steps, the sub-step end that saves PlayerUpdateGuideStep (5012) and moves on, the
// end of the sequence, the common guides beside it, and the popups that hold it back.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "model/EventParamsGuide.h"
#include "net/NetReader.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "ui/framework/UISystem.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideSteps.h"

namespace guidance_manager_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr uint16_t kUpdateGuideStep = 5012;

// A screen of its own kind for the castle-loaded event and the popup checks.
class TestScreen : public UISystem {};

// Records the sub-step ends the driver reports.
class UpdateProbe : public Component {
 public:
  void Awake() override { Events::Subscribe(EventEnum::GuideStepUpdate, this, &UpdateProbe::OnUpdate); }
  void OnUpdate(EventParams::Guide guide) { updates.push_back(guide); }
  std::vector<EventParams::Guide> updates;
};

// A process whose answers the test sets; it records the driver's calls. Sub-steps 1 to
// `last`; ending the last moves the tutorial on.
class TestProcess : public GuideBase {
 public:
  TestProcess(int32_t step, std::vector<std::string>* calls, int32_t last = 2)
      : GuideBase(step), mCalls(calls), mLast(last) {}
  void Init() override {
    Record("Init");
    InitAtFirstSubStep();
  }
  bool CheckStart() override { return canStart; }
  bool CanStepBegin(int32_t subStep) override {
    (void)subStep;
    return canBegin;
  }
  void StartStep(int32_t subStep) override {
    Record("StartStep " + std::to_string(subStep));
    if (onStart) onStart(*this);
  }
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override {
    Record("LoadStep " + std::to_string(guideStep) + "," + std::to_string(subGuideStep));
    if (!resumes) LoadStepDoneWhenReached(guideStep);
  }
  void EndStep(int32_t subStep) override {
    Record("EndStep " + std::to_string(subStep));
    if (subStep >= mLast) FinishStep();
    else GotoStep(subStep + 1);
  }
  void Finish() { FinishStep(); }

  bool canStart = true;
  bool canBegin = true;
  // A process that resumes its saved sub-step; one that does not counts its step done
  // when the saved step has reached it.
  bool resumes = true;
  std::function<void(TestProcess&)> onStart;

 private:
  void Record(const std::string& call) {
    if (mCalls) mCalls->push_back(std::to_string(mGuideStep) + " " + call);
  }
  std::vector<std::string>* mCalls;
  int32_t mLast;
};

class GuidanceManagerTest : public WorldScreenTest {
 protected:
  GuidanceManagerTest() : WorldScreenTest(kNow) {
    LocalPlayer::Clear();
    GuidanceManager::processTable = [this] {
      std::vector<std::unique_ptr<GuideBase>> table;
      for (GuideSteps value : EnumTraits<GuideSteps>::values) {
        const auto step = static_cast<int32_t>(value);
        if (step < 1 || step > 42) continue;
        auto process = std::make_unique<TestProcess>(step, &calls);
        made[step] = process.get();
        if (configure) configure(*process);
        table.push_back(std::move(process));
      }
      return table;
    };
    GuidanceManager::classifyScreen = [this](const UISystem& screen) {
      const auto at = kinds.find(&screen);
      return at == kinds.end() ? GuidanceManager::GuideScreen::Other : at->second;
    };
    driver = GameObject::Create("UIManagers")->AddComponent<GuidanceManager>();
    castle = GameObject::Create("Castle")->AddComponent<TestScreen>();
    kinds[castle] = GuidanceManager::GuideScreen::Castle;
  }
  ~GuidanceManagerTest() override {
    GuidanceManager::processTable = nullptr;
    GuidanceManager::classifyScreen = nullptr;
    LocalPlayer::Clear();
  }

  // The account's saved progress, then the castle's loaded event.
  void LoadCastle(int32_t step, int32_t subStep) {
    LocalPlayerTestAccess::account().mGuideStep = step;
    LocalPlayerTestAccess::account().mSubGuideStep = subStep;
    Events::Invoke<UISystem*>(EventEnum::UICastleLoaded, castle);
  }
  // The 5012 requests sent since the last look, as "step,sub".
  std::vector<std::string> Saved() {
    std::vector<std::string> out;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kUpdateGuideStep) continue;
      NetReader reader(frame.body());
      const int32_t step = reader.ReadI32();
      out.push_back(std::to_string(step) + "," + std::to_string(reader.ReadI32()));
    }
    return out;
  }
  TestProcess* Process(int32_t step) { return static_cast<TestProcess*>(driver->process(step)); }

  GuidanceManager* driver = nullptr;
  TestScreen* castle = nullptr;
  std::vector<std::string> calls;
  std::map<int32_t, TestProcess*> made;
  std::function<void(TestProcess&)> configure;
  std::map<const UISystem*, GuidanceManager::GuideScreen> kinds;
};

// What each saved progress gives at the castle load.
TEST_F(GuidanceManagerTest, SavedProgressAtTheCastleLoad) {
  struct Case {
    int32_t step, subStep;
    int32_t currentStep;  // the driver's step after the load
    bool allOver;         // nothing left to run
    size_t registered;    // processes kept
    std::vector<std::string> saved;
  };
  const std::vector<Case> cases = {
      {99, 0, 99, true, 0, {}},                                  // finished: nothing is made
      {200, 1, 200, true, 0, {}},                                // a common guide saved by an older client: finished
      {0, 0, 0, false, 14, {}},                                  // before the intro: every process, none for step 0
      {43, 0, 99, true, 0, {"99,0"}},                            // past the last step: saved as finished once
      {98, 5, 99, true, 0, {"99,0"}}, {2, 7, 5, false, 12, {}},  // step 2 done at the load: on to 5 (2 dropped)
      {3, 0, 5, false, 12, {}},                                  // no step 3: the next step, 5
      {42, 4, 99, true, 0, {"99,0"}},                            // the last step done: finished, saved once
  };
  configure = [](TestProcess& p) { p.resumes = false; };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + "," + std::to_string(c.subStep));
    Object::DestroyImmediate(&driver->gameObject());  // a fresh driver for each saved progress
    (void)Saved();
    driver = GameObject::Create("UIManagers")->AddComponent<GuidanceManager>();
    LoadCastle(c.step, c.subStep);
    Step(5);
    EXPECT_EQ(driver->mCurrentStep, c.currentStep);
    EXPECT_EQ(driver->allOver, c.allOver);
    EXPECT_EQ(driver->processes().size(), c.registered);
    EXPECT_EQ(driver->currentProcess() == nullptr, c.step == 0 || c.allOver);
    EXPECT_EQ(Saved(), c.saved);
  }
}

TEST_F(GuidanceManagerTest, FirstGuidesFinishedReadsTheAccountRecord) {
  const std::vector<std::pair<std::pair<int32_t, int32_t>, bool>> cases = {
      {{1, 23}, false}, {{1, 24}, true}, {{2, 0}, true}, {{0, 99}, false}, {{99, 0}, true}};
  for (const auto& [progress, finished] : cases) {
    LocalPlayerTestAccess::account().mGuideStep = progress.first;
    LocalPlayerTestAccess::account().mSubGuideStep = progress.second;
    EXPECT_EQ(GuidanceManager::FirstGuidesFinished(), finished) << progress.first << "," << progress.second;
  }
}

// A sub-step from the tick to its end: the process becomes current at the first tick,
// its sub-step begins at the next, the end event saves the process's step and sub-step,
// reports them, and lets the process move on.
TEST_F(GuidanceManagerTest, ASubStepBeginsOnATickAndItsEndIsSaved) {
  const UpdateProbe* probe = GameObject::Create("Probe")->AddComponent<UpdateProbe>();
  const std::vector<EventParams::Guide>& updates = probe->updates;
  LoadCastle(1, 0);
  EXPECT_EQ(driver->currentProcess(), nullptr);
  Step();  // 0.1 s: the process of step 1 becomes current
  ASSERT_EQ(driver->currentProcess(), Process(1));
  EXPECT_EQ(driver->mGuideState, GuidanceManager::GuideState::NotBegin);
  Step();
  EXPECT_EQ(driver->mGuideState, GuidanceManager::GuideState::ShowGuideWindow);

  Events::Invoke<int>(EventEnum::GuideStepEnd, 2);  // not the current sub-step
  EXPECT_EQ(driver->mSubStep, 1);
  Events::Invoke<int>(EventEnum::GuideStepEnd, 1);
  EXPECT_EQ(driver->mSubStep, 2);
  EXPECT_EQ(driver->mGuideState, GuidanceManager::GuideState::NotBegin);
  Events::Invoke<int>(EventEnum::GuideStepEnd, 2);  // not shown yet: ignored
  EXPECT_EQ(driver->mSubStep, 2);
  EXPECT_EQ(Saved(), std::vector<std::string>({"1,1"}));
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].guideStep, 1);
  EXPECT_EQ(updates[0].subGuideStep, 1);

  Step();
  Events::Invoke<int>(EventEnum::GuideStepEnd, 2);  // the last sub-step: on to step 2
  EXPECT_EQ(driver->mCurrentStep, 2);
  EXPECT_EQ(driver->process(1), nullptr);
  EXPECT_EQ(Saved(), std::vector<std::string>({"1,2"}));
}

// At time scale 0 the tick stands still.
TEST_F(GuidanceManagerTest, NothingTicksWhileGameTimeStands) {
  LoadCastle(1, 0);
  Time::SetTimeScale(0.0f);
  Step(20);
  EXPECT_EQ(driver->currentProcess(), nullptr);
  Time::SetTimeScale(1.0f);
  Step();
  EXPECT_NE(driver->currentProcess(), nullptr);
}

// A step that ends inside StartStep, with the next step's process ready at once: that
// process's first sub-step is not taken as shown, and begins at the next tick.
TEST_F(GuidanceManagerTest, AStepEndingInsideStartStepLeavesTheNextSubStepUnbegun) {
  configure = [](TestProcess& p) {
    if (p.GuideStep() == 1) p.onStart = [](TestProcess& self) { self.Finish(); };
  };
  LoadCastle(1, 0);
  Step(2);
  EXPECT_EQ(driver->mCurrentStep, 2);
  ASSERT_EQ(driver->currentProcess(), Process(2));
  EXPECT_EQ(driver->mGuideState, GuidanceManager::GuideState::NotBegin);
  calls.clear();
  Step();
  EXPECT_EQ(calls, std::vector<std::string>({"2 StartStep 1"}));
  EXPECT_EQ(driver->mGuideState, GuidanceManager::GuideState::ShowGuideWindow);
}

// The end of the last step saves the tutorial as finished, once, and switches the driver off.
TEST_F(GuidanceManagerTest, TheEndOfTheSequenceIsSavedOnce) {
  LoadCastle(42, 0);
  Step(2);
  ASSERT_EQ(driver->currentProcess(), Process(42));
  Events::Invoke<int>(EventEnum::GuideStepEnd, 1);
  Step();
  Events::Invoke<int>(EventEnum::GuideStepEnd, 2);
  EXPECT_EQ(Saved(), std::vector<std::string>({"42,1", "42,2", "99,0"}));
  EXPECT_TRUE(driver->allOver);
  EXPECT_FALSE(driver->enabled());
  Step(5);
  EXPECT_TRUE(Saved().empty());
}

// Sub-steps replayed after a resume are not saved over later progress.
TEST_F(GuidanceManagerTest, SavedProgressIsNeverLowered) {
  LoadCastle(1, 0);
  Step(2);
  LocalPlayerTestAccess::account().mSubGuideStep = 12;  // saved further on before a reload
  Events::Invoke<int>(EventEnum::GuideStepEnd, 1);
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(LocalPlayerTestAccess::account().mSubGuideStep, 12);
  EXPECT_EQ(driver->mSubStep, 2);  // the tutorial still moves on
}

// A common guide runs while no step process is current; its ends are reported but never
// saved over the tutorial's progress, and the step process comes back after it.
TEST_F(GuidanceManagerTest, ACommonGuideRunsBesideTheSequence) {
  configure = [](TestProcess& p) { p.canStart = false; };
  LoadCastle(2, 0);
  Step(2);
  ASSERT_EQ(driver->currentProcess(), nullptr);
  struct OneSubStepGuide : TestProcess {
    OneSubStepGuide() : TestProcess(static_cast<int32_t>(GuideSteps::CommonGuide1), nullptr, 1) {}
    void EndStep(int32_t) override {
      mIsOver = true;
      if (GuidanceManager* d = manager()) d->EndCommonGuide();
    }
  };
  driver->StartCommonGuide<OneSubStepGuide>();
  GuideBase* guide = driver->currentProcess();
  ASSERT_NE(guide, nullptr);
  driver->StartCommonGuide<OneSubStepGuide>();  // a guide is current: nothing
  EXPECT_EQ(driver->currentProcess(), guide);
  Step();
  EXPECT_EQ(driver->mGuideState, GuidanceManager::GuideState::ShowGuideWindow);
  Events::Invoke<int>(EventEnum::GuideStepEnd, 1);
  EXPECT_EQ(driver->currentProcess(), nullptr);
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(LocalPlayerTestAccess::account().mGuideStep, 2);
  Process(2)->canStart = true;
  Step(2);
  EXPECT_EQ(driver->currentProcess(), Process(2));
}

// The bundle offer, the bulletin and the newcomer screen hold the choice of a process
// back while open; while a process runs, the bundle offer and the bulletin close at once.
TEST_F(GuidanceManagerTest, PopupsHoldTheNextProcessBack) {
  TestScreen* bulletin = GameObject::Create("Bulletin")->AddComponent<TestScreen>();
  kinds[bulletin] = GuidanceManager::GuideScreen::Bulletin;
  LoadCastle(1, 0);
  Step(5);
  EXPECT_EQ(driver->currentProcess(), nullptr);
  bulletin->Close(0.0f);
  Step(3);
  ASSERT_NE(driver->currentProcess(), nullptr);

  TestScreen* offer = GameObject::Create("PopupBundle")->AddComponent<TestScreen>();
  kinds[offer] = GuidanceManager::GuideScreen::PopupBundle;
  const Ref<TestScreen> offered(offer);
  Step(5);
  EXPECT_TRUE(!offered || offered->closing()) << "closed at once (and gone with no linger)";
}

// The account level-up popup that opens while a process runs closes itself 1.5 s later.
TEST_F(GuidanceManagerTest, TheLevelUpPopupClosesItselfDuringAGuide) {
  LoadCastle(1, 0);
  Step(2);
  TestScreen* levelUp = GameObject::Create("AccountLevelUp")->AddComponent<TestScreen>();
  kinds[levelUp] = GuidanceManager::GuideScreen::AccountLevelUp;
  const Ref<TestScreen> popup(levelUp);
  Step(5);  // its post-initialisation
  ASSERT_TRUE(popup && !popup->closing());
  Seconds(1.0f);
  EXPECT_TRUE(popup && !popup->closing());
  Seconds(1.0f);
  EXPECT_TRUE(!popup || popup->closing()) << "closed (and gone with no linger)";
}

// A logout forgets the account's progress: the next castle load reads the next account's.
TEST_F(GuidanceManagerTest, ALogoutForgetsTheProgress) {
  LoadCastle(1, 0);
  Step(2);
  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(driver->isInit);
  EXPECT_EQ(driver->currentProcess(), nullptr);
  LoadCastle(99, 0);
  EXPECT_TRUE(driver->allOver);
}

}  // namespace guidance_manager_tests
