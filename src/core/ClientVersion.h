#pragma once
// The client's version numbers from the text "version" of the bundle "network": the
// first counted line is the check version, the second the display version. Read on
// the component's first frame, once the bundles can be read.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

class ClientVersion : public Component {
 public:
  static int32_t GetCheckVersion() { return CheckVersion; }
  static const std::string& GetDisplayVersion() { return DisplayVersion; }

  static inline int32_t CheckVersion = 0;
  static inline std::string DisplayVersion;

  // Reads a version text: stops at its end or at the first empty line, skips lines
  // starting with "-", parses the first counted line (trimmed) as the check version
  // and takes the second (trimmed) as the display version. A first line that is not a
  // number is logged and ends the reading.
  static void ReadVersionText(const std::string& text);
  // The text "version" of the bundle "network" through the bundle manager (started
  // before this component's first frame), or nothing when it cannot be read.
  static std::optional<std::string> LoadVersionText();

  static void Register();

 protected:
  void Start() override;
};
