#pragma once
// What the seasonal map entrances' tests share: the castle's return that reopens the
// entrance only after the mode's own run, and an entrance's test (Fixture) whose scenes
// are those of a folder of the test's own: the entrance's real scene and an empty run
// base scene, so that the entrance's part ends where the run's base scene loads (counted
// by RunsBegun).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Events.h"
#include "hub/CastleSession.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "ui/framework/UISystem.h"

// The castle session's start, from each origin in turn, opens Entrance only when it comes
// from `mode` with no destination; step(n) steps the fixture's frames.
template <class Entrance, class Step>
void ExpectEntranceOnlyAfterItsRun(CastleSession::FromSessionType mode, CastleSession::FromSessionType other,
                                   Step step) {
  using From = CastleSession::FromSessionType;
  using To = CastleSession::ToDestinationType;
  struct Case {
    From from;
    To to;
    bool opens;
  };
  for (const Case& c : {Case{From::Battle, To::Nothing, false}, Case{other, To::Nothing, false},
                        Case{mode, static_cast<To>(2), false}, Case{mode, To::Nothing, true}}) {
    SCOPED_TRACE(static_cast<int>(c.from));
    Events::Invoke(EventEnum::CastleSessionStart, c.from, c.to);
    step(5);
    Entrance* entrance = UISystem::Get<Entrance>();
    EXPECT_EQ(entrance != nullptr, c.opens);
    if (entrance) Object::DestroyImmediate(&entrance->gameObject());
    step(1);
  }
}

template <class Fixture>
class MapEntranceBeginTest : public Fixture {
 protected:
  MapEntranceBeginTest(const std::string& entranceScene, const std::string& baseScene) : mBaseScene(baseScene) {
    std::filesystem::create_directories(mScenes);
    std::filesystem::copy_file(GAME_SOURCE_DIR "/data/Scenes/" + entranceScene + ".json",
                               mScenes / (entranceScene + ".json"), std::filesystem::copy_options::overwrite_existing);
    std::ofstream(mScenes / (baseScene + ".json")) << "{\"roots\": []}\n";
    SceneManager::SetSceneRoot(mScenes);
    SceneManager::AddSceneLoadedListener([this](Scene& scene, LoadSceneMode) { mLoaded.push_back(scene.name()); });
  }
  ~MapEntranceBeginTest() override { SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes"); }
  int RunsBegun() const { return static_cast<int>(std::count(mLoaded.begin(), mLoaded.end(), mBaseScene)); }

  // A folder of the test's own: ctest runs the tests side by side in other processes.
  const std::filesystem::path mScenes =
      std::filesystem::temp_directory_path() /
      ("entrance-scenes-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  const std::string mBaseScene;
  std::vector<std::string> mLoaded;
};
