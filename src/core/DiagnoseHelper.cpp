/*
 * Keeps one stopwatch per key in a static map; Begin and End find it through the same MakeKey, so
 * both need identical strings. Counter bypasses the map and times a single call.
 */
#include "core/DiagnoseHelper.h"

#include "core/TextFormat.h"

std::string DiagnoseHelper::MakeKey(std::string_view path, std::string_view asset) {
  return TextFormat::Format("{0}/{1}", path, asset);
}

DiagnoseHelper::BundleLoadWatch& DiagnoseHelper::Begin(const std::string& path, const std::string& asset) {
  std::string key = MakeKey(path, asset);
  auto it = mBundleWatchers.find(key);
  if (it == mBundleWatchers.end()) {
    it = mBundleWatchers.emplace(key, BundleLoadWatch{path, asset, key, Stopwatch()}).first;
  } else {
    it->second.Watcher.Reset();
  }
  it->second.Watcher.Start();
  // Map nodes don't move, so this reference survives later insertions and lasts until Clear.
  return it->second;
}

void DiagnoseHelper::End(const std::string& path, const std::string& asset,
                         const std::function<void(const BundleLoadWatch*)>& callback) {
  auto it = mBundleWatchers.find(MakeKey(path, asset));
  const BundleLoadWatch* watch = nullptr;
  if (it != mBundleWatchers.end()) {
    it->second.Watcher.Stop();
    watch = &it->second;
  }
  // The pointer aims into the map, so a callback that keeps it must drop it before Clear.
  if (callback) callback(watch);
}

void DiagnoseHelper::Counter(const std::function<void()>& action, const std::function<void(int64_t)>& callback) {
  Stopwatch watch = Stopwatch::StartNew();
  // If the action throws, the callback is not called.
  if (action) action();
  watch.Stop();
  if (callback) callback(watch.ElapsedMilliseconds());
}

void DiagnoseHelper::Clear() {
  mBundleWatchers.clear();
  mGlobalWatcher.Reset();
}
