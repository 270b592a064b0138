/*
 * Builds timelines from JSON text. Both public entry points go through ParseNamed, which parses
 * the text and has Read check it field by field; the first problem is thrown as a Fault, caught
 * there, logged with its path and turned into null. The constructor then puts the signals in time
 * order, which playback relies on.
 */
#include "platform/Timeline.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// The fault of a document: a JSON path and what is wrong there.
struct Fault {
  // Slash-separated position such as "/signals/2/time"; empty means the document itself and is
  // logged as "/".
  std::string path;
  std::string what;
};

// Returns the number at path, or throws a Fault unless it is finite and within 0 to max, both ends
// allowed.
double Seconds(const Json& j, const std::string& path, double max) {
  if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0.0 || j.get<double>() > max)
    throw Fault{path, fmt::format("expects seconds from 0 to {}", max)};
  return j.get<double>();
}

std::shared_ptr<Timeline> Read(std::string name, const Json& j) {
  if (!j.is_object()) throw Fault{"", "expects an object"};
  // The contains checks come before each lookup because operator[] on a const JSON object must not
  // be given a missing key.
  if (!j.contains("duration")) throw Fault{"/duration", "is missing"};
  double duration = Seconds(j["duration"], "/duration", 1e7);
  std::vector<TimelineSignal> signals;
  if (j.contains("signals")) {
    const Json& list = j["signals"];
    if (!list.is_array()) throw Fault{"/signals", "expects a list"};
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = "/signals/" + std::to_string(i);
      const Json& s = list[i];
      if (!s.is_object() || !s.contains("time")) throw Fault{at, "expects an object with a time"};
      TimelineSignal signal;
      // The duration is the upper limit: with a duration of 3, a first signal at 3 is accepted,
      // while 3.5 is refused at "/signals/0/time".
      signal.time = Seconds(s["time"], at + "/time", duration);
      if (!s.contains("function") || !s["function"].is_string() || s["function"].get<std::string>().empty())
        throw Fault{at + "/function", "expects a name"};
      signal.function = s["function"].get<std::string>();
      // Counts the argument kinds present, so a signal with both "float" and "int" reaches 2 and
      // is refused below; with none, the argument keeps its default.
      int arguments = 0;
      if (s.contains("float")) {
        if (!s["float"].is_number()) throw Fault{at + "/float", "expects a number"};
        signal.argument = s["float"].get<float>();
        ++arguments;
      }
      if (s.contains("int")) {
        if (!s["int"].is_number_integer()) throw Fault{at + "/int", "expects an integer"};
        signal.argument = s["int"].get<int>();
        ++arguments;
      }
      if (s.contains("string")) {
        if (!s["string"].is_string()) throw Fault{at + "/string", "expects a string"};
        signal.argument = s["string"].get<std::string>();
        ++arguments;
      }
      if (arguments > 1) throw Fault{at, "takes at most one of float, int and string"};
      signals.push_back(std::move(signal));
    }
  }
  return std::make_shared<Timeline>(std::move(name), duration, std::move(signals));
}

std::shared_ptr<Timeline> ParseNamed(std::string name, std::string_view text, std::string_view file) {
  // With exceptions off, malformed text yields a discarded value, which is reported below like any
  // other fault.
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  try {
    if (json.is_discarded()) throw Fault{"", "is not JSON"};
    return Read(std::move(name), json);
  } catch (const Fault& fault) {
    Log::Error("Timeline {0}: {1}: {2}", file, fault.path.empty() ? "/" : fault.path, fault.what);
    return nullptr;
  }
}

}  // namespace

Timeline::Timeline(std::string name, double duration, std::vector<TimelineSignal> signals)
    : Asset(std::move(name)), mDuration(duration), mSignals(std::move(signals)) {
  // The stable sort keeps signals of equal time in document order, so they also fire in that
  // order.
  std::stable_sort(mSignals.begin(), mSignals.end(),
                   [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
}

std::shared_ptr<const Timeline> Timeline::Parse(std::string_view text, std::string_view file) {
  // The file name doubles as the asset name here.
  return ParseNamed(std::string(file), text, file);
}

std::shared_ptr<Timeline> Timeline::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a timeline", AssetBundleFile::Quote(name), AssetTypeName(type));
    return nullptr;
  }
  return ParseNamed(name, bytes, name);
}
