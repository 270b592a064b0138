#pragma once
// Swaps its object's picture by language: on the first frame it shows the sprite
// of the last option for the current language, else of the last default option,
// and with pixelPerfect set the picture takes the sprite's native size.
//
// The choice is made here; showing it on the image widget and resizing it are
// done by the canvas widgets, which read `sprite()` once they exist.

#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/Component.h"

class LocalizeImage : public Component {
 public:
  struct LocalizeOption {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string sprite;  // sprite name
    bool isDefault = false;
  };

  std::vector<LocalizeOption> options;
  bool pixelPerfect = true;

  // The option shown for a language: the last one for that language, else the
  // last default one; null when neither exists.
  static const LocalizeOption* Choose(const std::vector<LocalizeOption>& options, SystemLanguage language);

  // Picks the current language's sprite; without a fitting option the picture
  // keeps what it shows.
  void Localize();
  // The sprite Localize chose; empty until it chose one.
  const std::string& sprite() const { return mSprite; }

 protected:
  void Start() override { Localize(); }

 private:
  std::string mSprite;
};
