#pragma once
// The load hook: runs once per process after the first scene's objects woke and
// before any of them runs its first frame. It reads the start-up configuration,
// chooses the login pipeline and sets up the SDK glue.

#include <functional>

class Engine;

class RunOnLoad {
 public:
  // Registers the hook with the engine; call before the first scene loads.
  static void Install(Engine& engine);
  // The hook itself: InitializeConfig, InitializeGlobalSetting, InitializeSDK.
  static void OnLoad();

  // The SDK manager's set-up lives with the login code; it installs itself here.
  static void SetSdkSetup(std::function<void()> setup);

 private:
  static void InitializeConfig();
  static void InitializeGlobalSetting();  // throws when the channel names no pipeline
  static void InitializeSDK();
};
