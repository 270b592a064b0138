#pragma once
// Swaps its object's raw picture by language: on the first frame it shows the
// texture of the last option for the current language, else of the last default
// option. With pixelPerfect set the picture takes the texture's native size; then,
// with usePerfectSize set, it takes the matching option's perfectSize, or, for a
// default option, the size it had before.
//
// The choice is made here; showing it on the raw image widget and sizing it are
// done by the canvas widgets, which read `texture()` and `perfectSize()` once they
// exist.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Localization.h"
#include "platform/Component.h"

class LocalizeRawImage : public Component {
 public:
  struct LocalizeOption {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string texture;  // texture name
    bool isDefault = false;
    glm::vec2 perfectSize{0.0f, 0.0f};  // width, height
  };

  struct Choice {
    const LocalizeOption* option = nullptr;
    bool matched = false;  // the option is the language's own, not a default
  };

  std::vector<LocalizeOption> options;
  bool pixelPerfect = true;
  bool usePerfectSize = false;

  // The last option for a language, else the last default one; no option when
  // neither exists.
  static Choice Choose(const std::vector<LocalizeOption>& options, SystemLanguage language);

  // Picks the current language's texture; without a fitting option the picture
  // keeps what it shows.
  void Localize();
  // The texture Localize chose; empty until it chose one.
  const std::string& texture() const { return mTexture; }
  // The size usePerfectSize gives: the matching option's perfectSize, or none when
  // a default option was chosen (the picture keeps the size it had before).
  const std::optional<glm::vec2>& perfectSize() const { return mPerfectSize; }

 protected:
  void Start() override { Localize(); }

 private:
  std::string mTexture;
  std::optional<glm::vec2> mPerfectSize;
};
