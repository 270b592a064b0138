#pragma once
// Small components that scenes place on their objects:
//   DisableOnAwake     deactivates its own object when it wakes
//   ControlActivation  activates its children list when enabled, deactivates it when
//                      disabled; the list holds scene reference paths ("Root/Child")
//   LogoSplash         shows the splash's "DevLogoScreen/Words" only in simplified
//                      Chinese
//   AdaptiveFramerate, EmptyMonoBehavior: no behaviour (the stored settings choose the
//                      frame rate)
// Main thread.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"

class DisableOnAwake : public Component {
 protected:
  void Awake() override;
};

class ControlActivation : public Component {
 public:
  // Paths of the objects, each starting at a root of this object's scene.
  std::vector<std::string> children;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Activate(bool active);
};

class LogoSplash : public Component {
 protected:
  void Start() override;
};

class AdaptiveFramerate : public Component {};
class EmptyMonoBehavior : public Component {};

void RegisterSceneSwitches();
