#pragma once
// Holds the configuration files the client reads at start-up. The manager is a
// component of the entrance scene; the load hook reaches it through Instance.

#include <map>
#include <string>

#include "core/InitConfig.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class ConfigManager : public Component {
 public:
  // The live manager: set when one wakes, cleared whenever one is destroyed.
  static Ref<ConfigManager> Instance;
  // The start-up configuration, one per process.
  static InitConfig& Common();

  // Rebuilds the registry (the start-up configuration only) and loads each file. A
  // failure stops the loop and is logged; the completion line is logged in any case.
  void LoadAll();

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, ConfigFile*> mConfigs;
};
