#pragma once
// Base fixture of whole-bundle tests: opens the packed bundles of data/StreamingAssets
// through the bundle manager and runs Table::LoadAll the way the login does, keeping
// every warning and error the loading logged (the notes on sample texts that do not
// exist yet aside) in mProblems. Before and after each test every built table is
// emptied, and so is the product index.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

class PackedSampleBundleFixture : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
    LogCapture log;
    Table::LoadAll();
    for (const auto& entry : log.Entries()) {
      if (entry.level < LogLevel::Warning || entry.message.starts_with("AssetBundle \"tables\" has no asset")) {
        continue;
      }
      mProblems.push_back(entry.message);
    }
  }

  void TearDown() override {
    ABM::Clear();
    AppFolders::Reset();
    TableFixture::TearDown();
  }

  void ResetTables() override {
    for (const auto& table : TableRegistry::CreateAll()) table->Load("", false);
    TableRegistry::ClearIndexes();
  }

  Engine mEngine;
  TempFolder mPersistent{"packed-sample-bundle"};
  std::vector<std::string> mProblems;
};

// The same for tests that read the sample's texts: the localisation (language, texts,
// build switches, stored preferences) is as a fresh process has it before and after
// each test.
class PackedSampleTextsFixture : public PackedSampleBundleFixture {
 protected:
  void SetUp() override {
    PackedSampleBundleFixture::SetUp();
    ResetLocalization();
  }

  void TearDown() override {
    ResetLocalization();
    PackedSampleBundleFixture::TearDown();
  }

  static void ResetLocalization() {
    Defines::ResetSwitches();
    Localization::Reset();
    Preferences::OpenInMemory();
  }

  // The languages whose texts the sample ships.
  static const std::vector<SystemLanguage>& SampleLanguages() {
    static const std::vector<SystemLanguage> languages = {SystemLanguage::English, SystemLanguage::ChineseSimplified,
                                                          SystemLanguage::ChineseTraditional};
    return languages;
  }
};
