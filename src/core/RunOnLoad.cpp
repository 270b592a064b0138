/*
 * Runs the start-up steps in a fixed order, each building on the one before. A missing
 * configuration manager or an unknown channel throws, which ends the sequence before the SDK step.
 */
#include "core/RunOnLoad.h"

#include <stdexcept>

#include "core/AuthenticationPipline.h"
#include "core/ConfigManager.h"
#include "core/Defines.h"
#include "core/Hook.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace {
Hook<void()> gSdkSetupHook{"RunOnLoad::SetSdkSetup"};
Hook<void()>& SdkSetup() { return gSdkSetupHook; }
}  // namespace

void RunOnLoad::Install(Engine& engine) { engine.AddLoadHook(&RunOnLoad::OnLoad); }

void RunOnLoad::SetSdkSetup(std::function<void()> setup) { SdkSetup() = std::move(setup); }

void RunOnLoad::OnLoad() {
  Log::Info("GameOnLoad");
  Screen::SetSleepTimeout(SleepTimeout::kNeverSleep);
  // Loading comes first because the next step reads the channel name from the common
  // configuration.
  InitializeConfig();
  InitializeGlobalSetting();
  InitializeSDK();
}

void RunOnLoad::InitializeConfig() {
  if (ConfigManager* manager = ConfigManager::Instance.Get()) {
    manager->LoadAll();
  } else {
    throw std::runtime_error("no configuration manager in the first scene");
  }
}

void RunOnLoad::InitializeGlobalSetting() {
  const std::string& channel = ConfigManager::Common().ChannelName();
  AuthenticationPipline pipeline;
  if (!TryParseAuthenticationPipline(channel, pipeline))
    throw std::runtime_error("channel \"" + channel + "\" names no login pipeline");
  // Stored before the SDK step, so the installed set-up can already read the chosen pipeline.
  Defines::AuthPipeline = pipeline;
  Log::Info("set authpipeline to {0}", AuthenticationPiplineName(pipeline));
}

void RunOnLoad::InitializeSDK() {
  // With no set-up installed the hook tests false and this step does nothing.
  if (SdkSetup()) SdkSetup()();
}
