#pragma once
// An entrance's test (Fixture) whose scenes are those of a folder of the test's own: the
// entrance's real scene and an empty run base scene, so that the entrance's part ends
// where the run's base scene loads (counted by RunsBegun).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneManager.h"

template <class Fixture>
class MapEntranceBeginTest : public Fixture {
 protected:
  MapEntranceBeginTest(const std::string& entranceScene, const std::string& baseScene) : mBaseScene(baseScene) {
    std::filesystem::create_directories(mScenes);
    std::filesystem::copy_file(GAME_SOURCE_DIR "/data/Scenes/" + entranceScene + ".json",
                               mScenes / (entranceScene + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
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
