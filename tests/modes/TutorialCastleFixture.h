#pragma once
// What the tutorial's tests over the real castle hub start with: the engine, the sample
// tables and templates, the hub's, the heroes', the shop's and the events' screens, the
// guidance components, an account at level 30 in chapter 1005, and the hub chrome's statics
// reset before and after. The castle is loaded from its scene by EnterCastle.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ModeScreenStart.h"
#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "heroes/HeroesComponents.h"
#include "hub/HubComponents.h"
#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/FakeClock.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "render/RenderComponents.h"
#include "shop/ShopComponents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/Table.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/guidance/GuidanceComponents.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemTray.h"

class TutorialCastleTest : public ::testing::Test {
 protected:
  // frame: the game time each Step advances.
  explicit TutorialCastleTest(float frame = 0.1f) : mFrame(frame) {
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
    Preferences::OpenInMemory();
    Localization::Reset();
    StartModeScreens(mClock, 1'700'000'000, &RegisterGuidedScreens, "ok=OK\ncancel=Cancel\n");
    LocalPlayer::Clear();
    UIModuleResourcePanel::ResetStatics();
    UISystemTray::ResetStatics();
    Account().mLevel = 30;
    Account().mCurrentChapter = 1005;
  }
  ~TutorialCastleTest() override {
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
    LocalPlayer::Clear();
    UIModuleResourcePanel::ResetStatics();
    UISystemTray::ResetStatics();
    Table::ClearAll();
    Localization::Reset();
    EventSystem::Reset();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(mFrame);
  }
  // Steps until the condition holds, for at most `frames` frames; whether it held.
  bool StepUntil(const std::function<bool()>& condition, int frames = 40) {
    for (int i = 0; i < frames && !condition(); ++i) Step();
    return condition();
  }
  // The castle hub loaded from its scene, its loading fade gone; null when it did not load.
  UISystemCastle* EnterCastle() {
    SceneManager::LoadScene("Castle", LoadSceneMode::Single);
    StepUntil(
        [] {
          const UISystemCastle* castle = UISystem::Get<UISystemCastle>();
          return castle && castle->loadFinish();
        },
        400);
    UISystemCastle* castle = UISystem::Get<UISystemCastle>();
    return castle && castle->loadFinish() ? castle : nullptr;
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
  Engine engine;

 private:
  static void RegisterGuidedScreens() {
    RegisterRenderComponents();
    RegisterGuidanceComponents();
    RegisterHubComponents();
    RegisterHeroesComponents();
    RegisterShopComponents();
    RegisterEventsComponents();
  }

  float mFrame;
};
