#pragma once
// DiagnoseHelper: load-timing diagnostics. A BundleLoadWatch times the loading of one
// asset of one bundle, kept under the key "bundle/asset": Begin (re)starts it from
// zero, End stops it and hands it to a callback, none when that key was never begun.
// The watches stay in the map, so a later Begin of the same key reuses its watch.
// GlobalWatcher is the one process-wide stopwatch, for a measure that spans several
// objects: the battle stage resets and starts it when its loading begins, the battle
// music stops and logs it when the loop first plays. Callers reset, start, stop and
// read it themselves. Main thread only; the map is not locked.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Stopwatch.h"

class DiagnoseHelper {
 public:
  struct BundleLoadWatch {
    std::string Path;   // the bundle
    std::string Asset;  // the asset's name in it
    std::string Key;    // MakeKey(Path, Asset)
    Stopwatch Watcher;
  };

  // "{0}/{1}" of the bundle path and the asset name.
  static std::string MakeKey(std::string_view path, std::string_view asset);
  // The watch of that key, reset and started (made on first use).
  static BundleLoadWatch& Begin(const std::string& path, const std::string& asset);
  // Stops the key's watch, then calls back with it, or with null when there is none.
  static void End(const std::string& path, const std::string& asset,
                  const std::function<void(const BundleLoadWatch*)>& callback);
  // Times the action on a stopwatch of its own and calls back with the milliseconds.
  static void Counter(const std::function<void()>& action, const std::function<void(int64_t)>& callback);

  static Stopwatch& GlobalWatcher() { return mGlobalWatcher; }
  // Forgets every watch and resets the global one (tests).
  static void Clear();

 private:
  static inline std::map<std::string, BundleLoadWatch, std::less<>> mBundleWatchers;
  static inline Stopwatch mGlobalWatcher;
};
