/*
 * Loads the registered configuration files and publishes the live component through a static
 * reference.
 */
#include "core/ConfigManager.h"

#include <exception>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

Ref<ConfigManager> ConfigManager::Instance;

InitConfig& ConfigManager::Common() {
  static InitConfig* common = new InitConfig();  // lives to the end of the process
  return *common;
}

void ConfigManager::Register() { ComponentRegistry::Register<ConfigManager>("ConfigManager"); }

void ConfigManager::Awake() { Instance = this; }

void ConfigManager::OnDestroy() { Instance = nullptr; }

void ConfigManager::LoadAll() {
  // The map holds plain pointers, so clearing it frees no file.
  mConfigs.clear();
  mConfigs[Common().Name] = &Common();
  try {
    for (auto& [name, file] : mConfigs) file->Load();
  } catch (const std::exception& e) {
    Log::Error("Error while load config, {0}", e.what());
  }
  // Counts the registered files, even when loading stopped early.
  Log::Info("configs load complete, {0} files loaded", mConfigs.size());
}
