#pragma once
// KeyedRecords: the load rule of the caches' maps keyed by a field of their records.

#include <cstdint>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/Log.h"

class KeyedRecords {
 public:
  // Empties the map and enters each record under its key. A key the message repeats is
  // a fault of the server's: the first record stays and the repeat is skipped with a
  // warning naming the message, so one bad entry does not cost the connection.
  template <class R>
  static void Replace(tsl::ordered_map<int32_t, R>& map, const std::vector<R>& records, int32_t R::*key,
                      std::string_view message) {
    map.clear();
    for (const R& record : records) {
      if (!map.try_emplace(record.*key, record).second)
        Log::Warning("{0} {1} repeated; the repeat is skipped", message, record.*key);
    }
  }
};
