#pragma once
// BattleAssetName: the checks a stage or model name from the set-up record or a table
// passes before the battle asks the bundle manager for it. Names are looked up in the
// bundle manifest only, never opened as file paths.

#include <string_view>

class BattleAssetName {
 public:
  // A bundle name: a safe slash-separated relative name (no "..", no backslash, no
  // empty segment).
  static bool IsBundle(std::string_view name);
  // An asset name inside a bundle: one safe segment, without any separator.
  static bool IsAsset(std::string_view name);
};
