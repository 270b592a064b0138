/*
 * Binds each template property name to a field of the component, so authored values can be read in
 * and written back. Plain fields are bound by member pointer, while the sound set and the two
 * enums go through a reader and writer pair that converts them.
 */
#include "battle/presentation/PawnGeneralInfo.h"

#include <nlohmann/json.hpp>

#include "battle/presentation/PawnAudioClipGroup.h"
#include "platform/ComponentRegistry.h"

// The names are the keys used in templates, so renaming one here cuts off the data already
// authored under it.
void PawnGeneralInfo::Register() {
  using P = PawnGeneralInfo;
  // The enums travel as integers. For equipWeaponHand any non-zero number becomes Left_Hand, so a
  // 5 is read as left and written back as 1; specialWeaponType is cast unchanged.
  ComponentRegistry::Register<P>("PawnGeneralInfo")
      .Property("height", &P::height)
      .Property("hipHeight", &P::hipHeight)
      .Property("radius", &P::radius)
      .Property("hasGroundTag", &P::hasGroundTag)
      .Property("controllerOverride", &P::controllerOverride)
      .Property<nlohmann::ordered_json>(
          "clips",
          [](P& p, const nlohmann::ordered_json& j) {
            // Fills both the shared clip set and the JSON text. The writer uses only the text, so
            // a change made to clips alone would not be written out.
            PawnAudioClipGroup::ReadInline(j, p.gameObject().name(), p.clips, p.mClipsJson);
          },
          [](const P& p) { return PawnAudioClipGroup::WriteInline(p.mClipsJson); })
      .Property("noWhoosh", &P::noWhoosh)
      .Property("blinkEyeCloseDuration", &P::blinkEyeCloseDuration)
      .Property("blinkEyeCloseDurationVariation", &P::blinkEyeCloseDurationVariation)
      .Property("blinkTendencyPerSecond", &P::blinkTendencyPerSecond)
      .Property("doubleBlinkTendency", &P::doubleBlinkTendency)
      .Property("eyeOpenTexOffset", &P::eyeOpenTexOffset)
      .Property("eyeCloseTexOffset", &P::eyeCloseTexOffset)
      .Property("talkMouthOpenDuration", &P::talkMouthOpenDuration)
      .Property("talkMouthCloseDuration", &P::talkMouthCloseDuration)
      .Property("mouthCloseTexOffset", &P::mouthCloseTexOffset)
      .Property("mouthOpenTexOffset", &P::mouthOpenTexOffset)
      .Property("headTwistLimit", &P::headTwistLimit)
      .Property("withShadow", &P::withShadow)
      .Property("shadowRadiusAtFoot", &P::shadowRadiusAtFoot)
      .Property("shadowRadiusAtRoot", &P::shadowRadiusAtRoot)
      .Property<int>(
          "specialWeaponType", [](P& p, const int& v) { p.specialWeaponType = static_cast<WeaponType>(v); },
          [](const P& p) { return static_cast<int>(p.specialWeaponType); })
      .Property("specialWeaponBundle", &P::specialWeaponBundle)
      .Property("specialWeaponAsset", &P::specialWeaponAsset)
      .Property("switchableWeapon", &P::switchableWeapon)
      .Property<int>(
          "equipWeaponHand", [](P& p, const int& v) { p.mEquipWeaponHand = static_cast<EquipWeaponHead>(v != 0); },
          [](const P& p) { return static_cast<int>(p.mEquipWeaponHand); });
}
