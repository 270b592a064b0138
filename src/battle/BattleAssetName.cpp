/*
 * Both checks rest on Files::IsSafeRelativePath, and an asset name must also contain no slash.
 */
#include "battle/BattleAssetName.h"

#include "platform/Files.h"

bool BattleAssetName::IsBundle(std::string_view name) { return Files::IsSafeRelativePath(name); }

bool BattleAssetName::IsAsset(std::string_view name) {
  return name.find('/') == std::string_view::npos && Files::IsSafeRelativePath(name);
}
