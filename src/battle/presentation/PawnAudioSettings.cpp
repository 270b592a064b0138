/*
 * Registers the component's authored properties, passing the inline sound set through
 * PawnAudioClipGroup's helpers.
 */
#include "battle/presentation/PawnAudioSettings.h"

#include <nlohmann/json.hpp>

#include "battle/presentation/PawnAudioClipGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void PawnAudioSettings::Register() {
  using P = PawnAudioSettings;
  ComponentRegistry::Register<P>("PawnAudioSettings")
      .Property<nlohmann::ordered_json>(
          "clips",
          [](P& p, const nlohmann::ordered_json& j) {
            // Fills both the parsed clips and the stored text; the getter below uses only the
            // text.
            PawnAudioClipGroup::ReadInline(j, p.gameObject().name(), p.clips, p.mClipsJson);
          },
          [](const P& p) { return PawnAudioClipGroup::WriteInline(p.mClipsJson); })
      .Property("noWhoosh", &P::noWhoosh);
}
