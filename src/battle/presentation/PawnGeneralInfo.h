#pragma once
// A model's authored settings, read and never written by the game: body measures,
// an own battle controller, its sound set, blink and talk timings, the head-turn
// limit, shadow radii and special or switchable weapons. A component on the model
// object; every field is a template property of the same name ("clips" holds the
// sound set inline, see PawnAudioClipGroup).
// Users: the rig, the pawn visual director, battle (ground tags, agent radius).

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "tables/WeaponType.h"

class PawnAudioClipGroup;

class PawnGeneralInfo : public Component {
 public:
  enum class EquipWeaponHead : int32_t { Right_Hand = 0, Left_Hand = 1 };

  float height = 2.0f;
  float hipHeight = 1.0f;
  float radius = 1.0f;
  bool hasGroundTag = true;
  std::string controllerOverride;  // resource path of a battle controller, empty: the shared one
  std::shared_ptr<const PawnAudioClipGroup> clips;
  bool noWhoosh = false;
  float blinkEyeCloseDuration = 0.1f;
  float blinkEyeCloseDurationVariation = 0.0f;
  float blinkTendencyPerSecond = 0.1f;
  float doubleBlinkTendency = 0.01f;
  glm::vec2 eyeOpenTexOffset{0.0f, 0.0f};
  glm::vec2 eyeCloseTexOffset{0.333f, 0.0f};
  glm::vec2 talkMouthOpenDuration{0.1f, 0.15f};
  glm::vec2 talkMouthCloseDuration{0.1f, 0.25f};
  glm::vec2 mouthCloseTexOffset{0.0f, 0.0f};
  glm::vec2 mouthOpenTexOffset{0.333f, 0.0f};
  float headTwistLimit = 50.0f;
  bool withShadow = false;
  float shadowRadiusAtFoot = 0.1f;
  float shadowRadiusAtRoot = 0.2f;
  WeaponType specialWeaponType = WeaponType::OneHand;
  std::string specialWeaponBundle;
  std::string specialWeaponAsset;
  Ref<GameObject> switchableWeapon;
  EquipWeaponHead mEquipWeaponHand = EquipWeaponHead::Right_Hand;

  float minInclusiveRadius() const { return hipHeight > height - hipHeight ? hipHeight : height - hipHeight; }

  static void Register();

 private:
  std::string mClipsJson;  // the authored sound set, so that copies parse their own
};
