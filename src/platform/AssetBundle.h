#pragma once
// A bundle opened at run time: an AssetBundleFile with a name, the assets loaded
// from it and the scenes it holds.
//
//   auto bundle = AssetBundle::LoadFromFile(root / "tables", "tables");
//   auto text = bundle->LoadAsset<TextAsset>("HeroTable");       // T::FromBytes
//   auto request = bundle->LoadAssetAsync<TextAsset>("HeroTable");  // done in a later frame
//
// A bundle stays open until Unload (or Clear at engine teardown); opening a file that
// is already open fails and logs. Asynchronous opens and asset loads complete in
// phase 4 of a later frame (the next by default, SetAsyncFrames for tests), after the
// scene loads due then and in request order; their callbacks run at completion.
// Loading the same asset with the same type twice gives the same object while the
// bundle is open: the bundle holds every asset loaded from it. An asset that cannot be
// made is reported once: its later loads give null without parsing it again, while
// its bytes stay the same (AssetFailures), across unloads too. A scene asset (our
// scene JSON) is loaded through SceneManager like a scene file. An asset class with a
// quiet maker (MadeAhead below) is made when its asynchronous load is requested and
// handed over when the load completes; a load it cannot make quietly is made at
// completion, as for every other class. Main thread only.
// Users: core's bundle manager, tests.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Asset.h"
#include "platform/AssetBundleFile.h"
#include "platform/SceneManager.h"

class AssetBundle;

// An asset class whose FromBytesQuietly makes what FromBytes makes, or null, logging
// nothing, wherever FromBytes would log or fail.
template <class T>
concept MadeAhead = requires(const std::string& name, AssetType type, std::string bytes) {
  { T::FromBytesQuietly(name, type, std::move(bytes)) } -> std::convertible_to<std::shared_ptr<T>>;
};

// A pending asynchronous open.
class AssetBundleCreateRequest {
 public:
  bool isDone() const { return mDone; }
  float progress() const { return mDone ? 1.0f : 0.0f; }
  // The opened bundle once done; null before, and when the open failed.
  const std::shared_ptr<AssetBundle>& assetBundle() const { return mBundle; }
  // Runs at completion, or at once when already done.
  void OnCompleted(std::function<void(const AssetBundleCreateRequest&)> callback);

 private:
  friend class AssetBundle;
  void Complete(std::shared_ptr<AssetBundle> bundle);

  bool mDone = false;
  std::shared_ptr<AssetBundle> mBundle;
  std::vector<std::function<void(const AssetBundleCreateRequest&)>> mCallbacks;
};

// A pending asynchronous asset load.
class AssetBundleRequest {
 public:
  bool isDone() const { return mDone; }
  float progress() const { return mDone ? 1.0f : 0.0f; }
  // The loaded asset once done; null before, and when the bundle lacks it, holds it
  // with another type or was unloaded meanwhile.
  const std::shared_ptr<Asset>& asset() const { return mAsset; }
  template <class T>
  std::shared_ptr<T> GetAsset() const {
    return std::dynamic_pointer_cast<T>(mAsset);
  }
  void OnCompleted(std::function<void(const AssetBundleRequest&)> callback);

 private:
  friend class AssetBundle;
  void Complete(std::shared_ptr<Asset> asset);

  bool mDone = false;
  std::shared_ptr<Asset> mAsset;
  std::vector<std::function<void(const AssetBundleRequest&)>> mCallbacks;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  // Opens a bundle file or folder now. name defaults to the file name. Null (logged)
  // when the file is already open or cannot be opened.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::string name = {});
  // The same, completing in a later frame. The file's index is read when the open is
  // requested; whether the open succeeds, and what it logs, is decided at completion (a
  // file changed meanwhile is read again then).
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path,
                                                                     std::string name = {});

  const std::string& name() const { return mName; }
  const std::filesystem::path& path() const { return mPath; }
  bool isOpen() const { return mFile != nullptr; }

  // Names in index order; empty once unloaded.
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllSceneNames() const;  // assets of the scene type
  bool Contains(std::string_view assetName) const;

  // Null for an unknown name, an entry whose type does not fit T, or a closed bundle;
  // an unknown name is logged as a warning.
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& assetName);
  // The same for a caller to whom a missing asset is no fault: an unknown name logs
  // nothing (other failures still log).
  template <class T>
  std::shared_ptr<T> TryLoadAsset(const std::string& assetName);
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName);

  // Loads the scene asset of that name through SceneManager (done in the next frame's
  // phase 4, like a scene file). Null (logged) when the bundle holds no such scene.
  std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& sceneName,
                                                 LoadSceneMode mode = LoadSceneMode::Single);

  // Closes the bundle and releases its hold on every asset loaded from it. Assets
  // are shared: one a caller still holds lives on whatever the flag says, so the
  // flag changes nothing here (no asset is ever destroyed under its holders).
  void Unload(bool unloadAllLoadedObjects);
  int loadedAssetCount() const { return static_cast<int>(mLoaded.size()); }

  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();  // open order

  // Frames until an asynchronous open or load completes (at least 1; default 1).
  static void SetAsyncFrames(int frames);
  // Phase 4: completes the requests due now. Called by the engine.
  static void CompletePending();
  // Unloads every open bundle and forgets pending requests (engine teardown, tests).
  static void Clear();

  // Made by LoadFromFile; public for make_shared only.
  AssetBundle(std::string name, std::filesystem::path path, std::unique_ptr<AssetBundleFile> file);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

 private:
  using Loader = std::function<std::shared_ptr<Asset>(AssetBundle&)>;
  // LoadFromFile, with the file's index when it was read ahead (null: read it now).
  static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& path, std::string name,
                                           std::unique_ptr<AssetBundleFile> ahead);
  static void QueueLoad(std::weak_ptr<AssetBundle> bundle, std::shared_ptr<AssetBundleRequest> request, Loader loader);
  template <class T>
  std::shared_ptr<T> LoadEntry(const std::string& assetName, bool logMissing);
  // The entry's bytes and type when it exists, for FromBytes.
  bool ReadEntry(const std::string& assetName, bool logMissing, AssetType& type, std::string& bytes) const;
  // The same, logging nothing; false too for an open bundle's asset already loaded with the type.
  bool ReadEntryAhead(const std::string& assetName, std::type_index type, AssetType& entryType,
                      std::string& bytes) const;
  // At completion of a load made ahead: the asset already held under the name and type
  // (loaded meanwhile), else the one made ahead, now held.
  std::shared_ptr<Asset> KeepAhead(const std::string& assetName, std::type_index type, std::shared_ptr<Asset> made);
  // Whether these bytes of the asset already failed to make a T (nothing is made or
  // logged again then); the fingerprint is for RememberFailure.
  bool FailedBefore(const std::string& assetName, std::type_index type, std::string_view bytes,
                    uint64_t& fingerprint) const;
  void RememberFailure(const std::string& assetName, std::type_index type, uint64_t fingerprint) const;
  std::string FailureKey(const std::string& assetName, std::type_index type) const;
  std::shared_ptr<Asset> Cached(const std::string& assetName, std::type_index type) const;
  void Keep(const std::string& assetName, std::type_index type, std::shared_ptr<Asset> asset);

  std::string mName;
  std::filesystem::path mPath;  // as opened; the registry keys on its canonical form
  std::unique_ptr<AssetBundleFile> mFile;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> mLoaded;
};

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(const std::string& assetName) {
  return LoadEntry<T>(assetName, true);
}

template <class T>
std::shared_ptr<T> AssetBundle::TryLoadAsset(const std::string& assetName) {
  return LoadEntry<T>(assetName, false);
}

template <class T>
std::shared_ptr<T> AssetBundle::LoadEntry(const std::string& assetName, bool logMissing) {
  static_assert(std::is_base_of_v<Asset, T>, "bundles hold assets");
  if (auto cached = Cached(assetName, typeid(T))) return std::static_pointer_cast<T>(cached);
  AssetType type{};
  std::string bytes;
  if (!ReadEntry(assetName, logMissing, type, bytes)) return nullptr;
  uint64_t fingerprint = 0;
  if (FailedBefore(assetName, typeid(T), bytes, fingerprint)) return nullptr;
  std::shared_ptr<T> asset = T::FromBytes(assetName, type, std::move(bytes));
  if (asset) Keep(assetName, typeid(T), asset);
  else RememberFailure(assetName, typeid(T), fingerprint);
  return asset;
}

template <class T>
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) {
  static_assert(std::is_base_of_v<Asset, T>, "bundles hold assets");
  auto request = std::make_shared<AssetBundleRequest>();
  std::shared_ptr<Asset> made;
  if constexpr (MadeAhead<T>) {
    AssetType type{};
    std::string bytes;
    if (ReadEntryAhead(assetName, typeid(T), type, bytes)) {
      try {
        made = T::FromBytesQuietly(assetName, type, std::move(bytes));
      } catch (...) {
        made = nullptr;  // made again at completion, where the fault is reported
      }
    }
  }
  // A bundle unloaded or released meanwhile completes the request with nothing.
  QueueLoad(weak_from_this(), request,
            [assetName, made = std::move(made)](AssetBundle& bundle) -> std::shared_ptr<Asset> {
              if (made) return bundle.KeepAhead(assetName, typeid(T), made);
              return bundle.LoadAsset<T>(assetName);
            });
  return request;
}
