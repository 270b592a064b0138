#pragma once
// KeyedRecords: the load and update rules of the caches' maps keyed by a field of their
// records. The readers read the whole message before the map changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "model/WireRecord.h"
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

  // Enters each record under its key, in list order: a record whose key is already held
  // replaces it (the server's latest word), so a key listed twice keeps the later record.
  template <class Map, class R, class Owner, class Field>
  static void Keep(Map& map, const std::vector<R>& records, Field Owner::*key) {
    for (const R& record : records) map.insert_or_assign(record.*key, record);
  }
  // Keep for an i16-counted list of the map's records, read whole first.
  template <class Map, class Owner, class Field>
  static void KeepI16List(NetReader& reader, Map& map, Field Owner::*key) {
    Keep(map, WireRecord::ReadI16List<typename Map::mapped_type>(reader), key);
  }
  // Keep for one record of the map's type, read first.
  template <class Map, class Owner, class Field>
  static void KeepOne(NetReader& reader, Map& map, Field Owner::*key) {
    typename Map::mapped_type record;
    record.Read(reader);
    map.insert_or_assign(record.*key, record);
  }
};
