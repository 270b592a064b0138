#pragma once
// Greys out a whole widget tree and restores it, for widgets that are not buttons.
// The graphics of the object and of all its descendants (inactive ones included) are
// recorded once, when the object is created or before the first change: their colour
// at 8 bits per channel and their material. Grey gives each its recorded colour with
// red, green and blue and alpha scaled, and the shared grey material; restore gives
// back the recorded colour and material. Graphics added to the tree after the records
// were taken are left alone.

#include <memory>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Graphic;
class Material;

class GrayoutHelper : public Component {
 public:
  struct ColorSetting {
    Ref<Graphic> mGraphic;
    glm::u8vec4 mColor{255};
    std::shared_ptr<Material> mMaterial;
  };

  float disableRootImageColorMultiplier = 1.0f;  // on red, green and blue when grey
  float disableLabelAlphaMultiplier = 1.0f;      // on alpha when grey

  bool Gray() const { return mGray; }
  void SetGray(bool gray) { UpdateGrayStatus(gray); }
  // Nothing when gray equals the current state.
  void UpdateGrayStatus(bool gray);
  // Records the tree's graphics. While grey the records are kept (the tree shows the
  // grey look, which must not become the look restored).
  void CollectGraphic();
  bool collected() const { return mCollected; }
  const std::vector<ColorSetting>& settings() const { return mSettings; }

  // The shared grey material "Materials/UI/M_ButtonGrayout", loaded on first use (and
  // tried again on a later use while it cannot be loaded); null when missing.
  static const std::shared_ptr<Material>& GryaMaterial();
  // Forgets the shared material (tests, teardown).
  static void Clear();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool mGray = false;
  bool mCollected = false;
  std::vector<ColorSetting> mSettings;
};
