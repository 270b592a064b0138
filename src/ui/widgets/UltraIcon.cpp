#include "ui/widgets/UltraIcon.h"

#include <string>

#include "platform/Image.h"
#include "platform/Sprite.h"
#include "tables/GearType.h"

namespace UltraIcon {

bool IsUltra(const GearTable::Data& row) { return row.mType == GearType::Skill && row.mSubType == kUltraSubType; }

std::optional<std::size_t> LastUltraOf(std::span<const DataStructure::GearInstance> gears) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < gears.size(); ++i) {
    if (gears[i].mKind == 0) continue;
    const auto row = GearTable::Get(gears[i].mKind);
    if (row && IsUltra(*row)) found = i;
  }
  return found;
}

void Show(Image& icon, const GearTable::Data& ultra) {
  const std::string sprite = ultra.mIconBundleName + "/" + ultra.mIconBundleAssetName + "_Mini";
  icon.SetEnabled(false);
  if (!SpriteAtlas::Find(sprite)) return;
  icon.SetSprite(sprite);
  icon.SetEnabled(true);
}

}  // namespace UltraIcon
