#pragma once
// Bundles packed from texts into a temporary folder and served by the bundle manager,
// for tests that load through it the way the client does:
//
//   Engine mEngine;                              // declared before the bundles
//   PackedBundles mBundles{"table-load"};
//   ASSERT_TRUE(mBundles.Start({{"tables", {{"PawnData", "..."}}}}));
//
// Each bundle is a folder of "<asset name>.txt" files. Going out of scope stops the
// manager and restores the application folders.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ABM.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundleWriter.h"
#include "platform/GameObject.h"
#include "support/TempFolder.h"

class PackedBundles {
 public:
  using Texts = std::vector<std::pair<std::string, std::string>>;  // asset name -> text
  using Bundles = std::vector<std::pair<std::string, Texts>>;      // bundle name -> texts

  explicit PackedBundles(const std::string& prefix) : mRoot(prefix) {}
  ~PackedBundles() {
    ABM::Clear();
    AppFolders::Reset();
  }
  PackedBundles(const PackedBundles&) = delete;
  PackedBundles& operator=(const PackedBundles&) = delete;

  // Writes and packs the bundles, points the application folders at them and starts
  // the manager. False when packing failed.
  bool Start(const Bundles& bundles) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(mRoot.path()) / "source";
    for (const auto& [bundle, texts] : bundles) {
      fs::create_directories(source / bundle);
      for (const auto& [name, text] : texts) std::ofstream(source / bundle / (name + ".txt"), std::ios::binary) << text;
    }
    if (!AssetBundleWriter::Pack({source, fs::path(mRoot.path()) / "streaming", 1})) return false;
    AppFolders::SetStreamingAssetsPath(mRoot / "streaming");
    AppFolders::SetPersistentDataPath(mRoot / "persistent");
    (void)GameObject::Create("ABM")->AddComponent<ABM>();
    ABM::StartUp();
    return true;
  }

 private:
  TempFolder mRoot;
};
