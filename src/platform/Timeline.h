#pragma once
// A timeline as data: a duration and signals, each a named entry point called with no
// argument or a float, int or string when the playhead crosses its time. Our JSON:
//   {"duration": 3, "signals": [{"time": 0.5, "function": "ShowCloseUp"},
//                               {"time": 2.5, "function": "Flash", "float": 0.25}]}
// durations and times in seconds, times within [0, duration]. A faulty document is
// refused as a whole: null, with an error naming the file and the JSON path.
// Users: battle/ultras (close-up sequences), ui/framework.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/ComponentRegistry.h"

struct TimelineSignal {
  double time = 0.0;
  std::string function;
  EntryArgument argument;
};

class Timeline : public Asset {
 public:
  // Signals are sorted by time here, ties kept in their order.
  Timeline(std::string name, double duration, std::vector<TimelineSignal> signals);

  double duration() const { return mDuration; }
  const std::vector<TimelineSignal>& signals() const { return mSignals; }  // by time, ties in document order

  static std::shared_ptr<const Timeline> Parse(std::string_view text, std::string_view file);
  // A "dataasset" bundle entry.
  static std::shared_ptr<Timeline> FromBytes(const std::string& name, AssetType type, std::string bytes);

 private:
  double mDuration = 0.0;
  std::vector<TimelineSignal> mSignals;
};
