/*
 * Turns a JSON asset into blend settings and answers which blend joins two named cameras. Load
 * passes the parsed text to FromJson, which builds the settings with ReadBlend and gives up at the
 * first error. Install hands a brain a lookup that calls Find with object names when its live
 * camera changes.
 */
#include "platform/CameraBlendSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

constexpr std::string_view kAnyCamera = "*";

// Absent keys leave out as it came in, so {"time": 1} keeps the EaseInOut style. On failure the
// style may already be written, so a caller must drop the whole result, as FromJson does.
bool ReadBlend(const nlohmann::ordered_json& json, const std::string& at, CameraBlend& out, std::string& error) {
  if (const auto style = json.find("style"); style != json.end()) {
    const std::string name = style->is_string() ? style->get<std::string>() : std::string();
    if (name == "Cut") {
      out.style = CameraBlend::Style::Cut;
    } else if (name == "EaseInOut") {
      out.style = CameraBlend::Style::EaseInOut;
    } else if (name == "Linear") {
      out.style = CameraBlend::Style::Linear;
    } else {
      error = at + "/style: expected \"Cut\", \"EaseInOut\" or \"Linear\"";
      return false;
    }
  }
  if (const auto time = json.find("time"); time != json.end()) {
    // The type test comes first because get<float> throws on a string; a number too large for a
    // float is refused as not finite.
    if (!time->is_number() || !std::isfinite(time->get<float>())) {
      error = at + "/time: expected a number";
      return false;
    }
    out.duration = std::max(0.0f, time->get<float>());
  }
  return true;
}

}  // namespace

// Each pass walks the full list, so a more specific match wins wherever it stands. With "*" to B
// listed before A to B, going from A to B takes the second entry in the first pass.
CameraBlend CameraBlendSettings::Find(std::string_view from, std::string_view to) const {
  for (const Entry& e : blends)
    if (e.from == from && e.to == to) return e.blend;
  for (const Entry& e : blends)
    if (e.from == from && e.to == kAnyCamera) return e.blend;
  for (const Entry& e : blends)
    if (e.from == kAnyCamera && e.to == to) return e.blend;
  return defaultBlend;
}

void CameraBlendSettings::Install(CameraBrain& brain, std::shared_ptr<const CameraBlendSettings> settings) {
  if (!settings) return;
  // The lambda holds its own shared_ptr, so the settings live as long as the brain keeps the
  // lookup.
  brain.SetBlendLookup([settings](const VirtualCamera* from, const VirtualCamera& to) {
    return settings->Find(from ? std::string_view(from->gameObject().name()) : kAnyCamera, to.gameObject().name());
  });
}

std::shared_ptr<const CameraBlendSettings> CameraBlendSettings::FromJson(const nlohmann::ordered_json& json,
                                                                         std::string& error) {
  if (!json.is_object()) {
    error = "/: expected an object";
    return nullptr;
  }
  auto settings = std::make_shared<CameraBlendSettings>();
  if (const auto d = json.find("default"); d != json.end()) {
    if (!d->is_object()) {
      error = "/default: expected an object";
      return nullptr;
    }
    if (!ReadBlend(*d, "/default", settings->defaultBlend, error)) return nullptr;
  }
  if (const auto list = json.find("blends"); list != json.end()) {
    if (!list->is_array()) {
      error = "/blends: expected an array";
      return nullptr;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      const nlohmann::ordered_json& item = (*list)[i];
      const std::string at = "/blends/" + std::to_string(i);
      // A fresh Entry starts from CameraBlend's own values, EaseInOut and 0.5 seconds, not from
      // the file's "default".
      Entry e;
      if (!item.is_object() || !item.contains("from") || !item["from"].is_string() || !item.contains("to") ||
          !item["to"].is_string()) {
        error = at + ": expected \"from\" and \"to\" camera names";
        return nullptr;
      }
      e.from = item["from"].get<std::string>();
      e.to = item["to"].get<std::string>();
      if (!ReadBlend(item, at, e.blend, error)) return nullptr;
      settings->blends.push_back(std::move(e));
    }
  }
  return settings;
}

std::shared_ptr<const CameraBlendSettings> CameraBlendSettings::Load(std::string_view path) {
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return nullptr;
  // With exceptions off, bad JSON comes back as a discarded value; FromJson is then skipped and
  // error stays empty, hence the separate text in the warning.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
  std::string error;
  auto settings = json.is_discarded() ? nullptr : FromJson(json, error);
  if (!settings) Log::Warning("camera blend settings {0}: {1}", path, json.is_discarded() ? "not JSON" : error);
  return settings;
}
