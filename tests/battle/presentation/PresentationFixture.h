#pragma once
// Base fixture of the battle presentation tests: an engine, the component types the
// models and effects use, the sample resources (animator controllers, the blob shadow,
// the invisible material) and, on demand, bundles packed from files given by name with
// their type endings ("Attack_2h_A.json", "sword.template.json") and served by the
// bundle manager. Frames step 1/16 s, exact in binary.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "render/RenderComponents.h"
#include "support/TempFolder.h"

class PresentationFixture : public ::testing::Test {
 protected:
  using BundleFiles = std::vector<std::pair<std::string, std::string>>;  // file name -> text
  using Bundles = std::vector<std::pair<std::string, BundleFiles>>;      // bundle name -> files

  static constexpr float kFrame = 1.0f / 16.0f;

  void SetUp() override {
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
    RegisterRenderComponents();  // the sample heroes' hair
    Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Resources");
  }
  void TearDown() override {
    ABM::Clear();
    AppFolders::Reset();
    Resources::Clear();
    Time::SetTimeScale(1.0f);
  }

  // Packs the bundles and starts the manager over them; false when packing failed.
  bool StartBundles(const Bundles& bundles) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(mRoot.path()) / "source";
    for (const auto& [bundle, files] : bundles) {
      fs::create_directories(source / bundle);
      for (const auto& [name, text] : files) std::ofstream(source / bundle / name, std::ios::binary) << text;
    }
    if (!AssetBundleWriter::Pack({source, fs::path(mRoot.path()) / "streaming", 1})) return false;
    return StartManager((fs::path(mRoot.path()) / "streaming").string());
  }
  // Starts the manager over a packed streaming-assets folder.
  bool StartManager(const std::string& streaming) {
    AppFolders::SetStreamingAssetsPath(streaming);
    AppFolders::SetPersistentDataPath(mRoot / "persistent");
    (void)GameObject::Create("ABM")->AddComponent<ABM>();
    ABM::StartUp();
    return true;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  Engine engine;
  TempFolder mRoot{"presentation"};
};
