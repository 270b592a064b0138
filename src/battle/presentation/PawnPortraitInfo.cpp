/*
 * Turns the JSON text of a portrait data asset into a PawnPortraitInfo, or into null with one
 * warning. Single values go through ReadOptional, which leaves the member's default in place for
 * an absent key, while the rectangle list is read element by element. All steps share one ok flag
 * and one error string, and each step is skipped once an earlier one has failed, so the warning
 * tells of the first fault.
 */
#include "battle/presentation/PawnPortraitInfo.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads an optional key with the property readers of the templates; false, with the
// error set, for a value of the wrong shape.
template <class V>
bool ReadOptional(const Json& json, const char* key, V& out, std::string& error) {
  // Tested before the lookup because operator[] on a const JSON object cannot insert and requires
  // the key to exist.
  if (!json.contains(key)) return true;
  if (ReadPropertyValue(json[key], out, error)) return true;
  error = std::string(key) + ": " + error;
  return false;
}

}  // namespace

std::shared_ptr<PawnPortraitInfo> PawnPortraitInfo::FromBytes(const std::string& name, AssetType type,
                                                              std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not portrait information", name, AssetTypeName(type));
    return nullptr;
  }
  // With exceptions off, unparsable text gives a discarded value; is_object() is false for it, so
  // it ends in the "expects an object" warning.
  const Json json = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  auto info = std::make_shared<PawnPortraitInfo>(name);
  std::string error = "expects an object";
  bool ok = json.is_object();
  if (ok) {
    int id = 0;
    ok = ReadOptional(json, "portraitID", id, error) && ReadOptional(json, "center", info->center, error) &&
         ReadOptional(json, "normalizedScale", info->normalizedScale, error) &&
         ReadOptional(json, "ultraBackground", info->ultraBackground, error) &&
         ReadOptional(json, "skinPawnPageLocation", info->skinPawnPageLocation, error) &&
         ReadOptional(json, "skinHalfPortraitLocation", info->skinHalfPortraitLocation, error) &&
         ReadOptional(json, "handbookPortraitRect", info->handbookPortraitRect, error) &&
         ReadOptional(json, "animatedSkin", info->animatedSkin, error);
    info->portraitID = id;
  }
  if (ok && json.contains("portraitRect")) {
    const Json& rects = json["portraitRect"];
    ok = rects.is_array();
    error = "portraitRect: expects a list of rectangles";
    // A given list replaces the two default rectangles, so its length is the document's own: an
    // empty list leaves portraitRect empty, and readers can't count on numPortraits entries.
    info->portraitRect.clear();
    for (size_t i = 0; ok && i < rects.size(); ++i) {
      glm::vec4 rect(0.0f);
      ok = ReadPropertyValue(rects[i], rect, error);
      if (!ok) error = "portraitRect/" + std::to_string(i) + ": " + error;
      info->portraitRect.push_back(rect);
    }
  }
  if (!ok) {
    Log::Warning("portrait information {0}: {1}", name, error);
    return nullptr;
  }
  return info;
}
