/*
 * Converts a JSON list of key lists into animation curves, all or nothing. A failed check throws a
 * FormSheetFault carrying the place in the document; FromJson catches it, logs it once and returns
 * null, dropping the curves built so far.
 */
#include "render/WindTrailFormSheet.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// A type of its own, so the catch in FromJson takes these checks and lets other exceptions
// through.
struct FormSheetFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float Number(const Json& key, const char* field, bool required, const std::string& at) {
  if (!key.contains(field)) {
    if (required) throw FormSheetFault(at + ": expects " + field);
    return 0.0f;
  }
  const Json& value = key[field];
  // is_number comes first because get throws its own exception on a string. The test runs on the
  // double, so the bound of 1e7 also keeps the conversion to float finite.
  if (!value.is_number() || !std::isfinite(value.get<double>()) || std::fabs(value.get<double>()) > 1e7)
    throw FormSheetFault(at + "/" + field + ": expects a finite number");
  return value.get<float>();
}

}  // namespace

std::shared_ptr<WindTrailFormSheet> WindTrailFormSheet::FromJson(const std::string& name, const Json& json) {
  auto sheet = std::make_shared<WindTrailFormSheet>(name);
  try {
    if (!json.is_object() || !json.contains("forms") || !json["forms"].is_array())
      throw FormSheetFault(": expects an object with a list \"forms\"");
    const Json& forms = json["forms"];
    for (size_t i = 0; i < forms.size(); ++i) {
      const std::string at = "/forms/" + std::to_string(i);
      if (!forms[i].is_array()) throw FormSheetFault(at + ": expects a list of keys");
      AnimationCurve curve;
      for (size_t k = 0; k < forms[i].size(); ++k) {
        const Json& key = forms[i][k];
        const std::string keyAt = at + "/" + std::to_string(k);
        if (!key.is_object()) throw FormSheetFault(keyAt + ": expects a key");
        curve.AddKey({Number(key, "time", true, keyAt), Number(key, "value", true, keyAt),
                      Number(key, "inTangent", false, keyAt), Number(key, "outTangent", false, keyAt)});
      }
      sheet->forms.push_back(std::move(curve));
    }
  } catch (const FormSheetFault& fault) {
    // The fault's text follows the name directly, which is why it starts with a colon or a path,
    // as in "/forms/0/2/time: expects a finite number".
    Log::Warning("WindTrailFormSheet {0}{1}", name, fault.what());
    return nullptr;
  }
  return sheet;
}

std::shared_ptr<WindTrailFormSheet> WindTrailFormSheet::FromBytes(const std::string& name, AssetType type,
                                                                  std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a form sheet", name, AssetTypeName(type));
    return nullptr;
  }
  // Unparsable bytes give a discarded value, which FromJson refuses as not being an object.
  return FromJson(name, Json::parse(bytes, nullptr, /*allow_exceptions=*/false));
}
