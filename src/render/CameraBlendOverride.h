#pragma once
// CameraBlendOverride: at start, gives the main camera's brain the scene's own blend
// settings (`blend`: a blend settings JSON resource), replacing its blend lookup.
// Nothing without a main camera carrying a brain, or without settings.

#include <memory>
#include <string>

#include "platform/CameraBlendSettings.h"
#include "platform/Component.h"

class CameraBlendOverride : public Component {
 public:
  // The settings read from `blend` (or set directly); null when none or unreadable.
  std::shared_ptr<const CameraBlendSettings> blend;

  void SetBlendPath(const std::string& path);
  const std::string& blendPath() const { return mBlendPath; }

  static void Register();

 protected:
  void Start() override;

 private:
  std::string mBlendPath;
};
