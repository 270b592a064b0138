#pragma once
// The asset-bundle manager. At start-up it reads which bundles exist from list.txt
// in the streaming-assets folder (shipped) and in the persistent folder (updated),
// picks one copy per bundle (the persistent one only when listed at a strictly
// greater version and present) and reads every bundle's dependencies from the
// manifest. Then it serves:
//   Load<T>(path, asset)           opens the bundle now if needed and loads the asset;
//   Prepare<T>(path, asset[, cb])  a request that its per-frame step begins once the
//                                  bundle and all its dependencies are open, and
//                                  fulfils (runs the callbacks) once loaded;
//   PrepareLevel(path, scene, add) the same for a scene held by a bundle;
//   Bind(path, asset, target)      attaches a requested asset to an object.
// Bundle paths are lower-cased on lookup. Bundles stay open until the manager is
// destroyed; the manager keeps no cache of loaded assets.
//
// The manager is a component of the entrance scene whose state is static: one live
// manager per process, kept across scene loads by its scene's set-up. The bundle
// update (CheckVersion, TickDownload, FinishDownload) fetches a newer list and
// bundles from an update server; nothing in the start-up sequence runs it.
// Main thread only; downloads run on HTTP threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>
#include <glm/vec3.hpp>

#include "platform/Asset.h"
#include "platform/AssetBundle.h"
#include "platform/AssetBundleManifest.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class AssetBinderAudio;
class AssetBinderGameObject;
class AssetBinderTexture;
class AudioSource;
class HttpDownload;
class RawImage;
class Transform;

class ABM : public Component {
 public:
  enum class VersionStatus { Undefined = 0, Checking = 1, Failed = 2, Ready = 3 };
  struct BundleInfo;
  struct DownloadInfo;
  struct RequestFinishCallback;
  class Request;
  template <class T>
  class RequestImpl;
  class RequestLevel;
  class ABProxy;
  struct Downloader;

  // Reads both lists and the manifest; the entrance calls it on its first frame.
  static void StartUp();

  // Null for an empty asset name, an unknown bundle, a bundle that does not open
  // or an asset it lacks (or holds with another type). The bundle logs an asset it lacks.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path, const std::string& assetName);
  // The same for a caller to whom a missing asset is no fault: an asset the bundle
  // lacks is not logged (a bundle that does not open still is).
  template <class T>
  static std::shared_ptr<T> TryLoad(const std::string& path, const std::string& assetName);
  // Null for an unknown bundle. A request already filed under the asset name is
  // returned (whatever its type), the callback added to it.
  template <class T>
  static std::shared_ptr<Request> Prepare(const std::string& path, const std::string& assetName);
  template <class T>
  static std::shared_ptr<Request> Prepare(const std::string& path, const std::string& assetName,
                                          RequestFinishCallback callback);
  // Files a new scene request under the scene name (replacing an earlier one).
  static std::shared_ptr<Request> PrepareLevel(const std::string& path, const std::string& sceneName, bool additive);
  // Exact lookup, without lower-casing.
  static std::shared_ptr<ABProxy> Get(const std::string& path);
  // The bundle of the path, opened now if needed (its dependencies are not); null for
  // an unknown path or a bundle that does not open.
  static AssetBundle* Open(const std::string& path);

  // Adds (or reuses) the target object's binder and requests the asset for it: a
  // template instantiated under the target at the local position. Null for a null target
  // or one being destroyed.
  static AssetBinderGameObject* Bind(const std::string& path, const std::string& assetName, Transform* target,
                                     const glm::vec3& position);
  // The same for an audio clip set on the source (cleared and disabled meanwhile).
  static AssetBinderAudio* Bind(const std::string& path, const std::string& assetName, AudioSource* target);
  // The same for the texture named textureName (its entry SpriteBundle::TextureAssetName)
  // shown on the raw image. An unknown bundle is logged and binds nothing.
  static AssetBinderTexture* Bind(const std::string& path, const std::string& textureName, RawImage* target);

  // The bundle update. CheckVersion runs over frames (start it as a routine);
  // TickDownload once per frame until downloadInfo().mFinished, false once failed;
  // then FinishDownload rewrites the persistent list. Downloads are staged in a
  // folder of their own; FinishDownload stages the new list there and then moves the
  // files and the list into place. A run stopped during that switch leaves the
  // staged list, and the next StartUp completes the switch before reading the lists,
  // so the files in use always match the list that names them.
  static Routine CheckVersion();
  static bool TickDownload();
  static void FinishDownload();
  static VersionStatus versionStatus() { return mVersionStatus; }
  // Tests: FinishDownload's file steps (the staged list, each move into place, the
  // list's move, the clean-up) stop after this many, as in a process killed there;
  // negative (the default, and after Clear): no limit.
  static void StopSwitchAfterSteps(int steps);
  static const DownloadInfo& downloadInfo();

  // The update server's base address, ending in "/" (empty: no update). Read when a
  // manager wakes.
  static void SetServer(std::string server) { mServer = std::move(server); }
  // The live manager: set when one wakes, cleared when it is destroyed.
  static Ref<ABM> Instance;

  // Back to the state before any manager woke: bundles unloaded, downloads stopped.
  static void Clear();
  static void Register();

  // Lines of a bundle list, read up to the first empty or malformed line.
  static std::vector<BundleInfo> ParseList(std::string_view text);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::shared_ptr<ABProxy> Find(const std::string& path);  // lower-cased
  // Open, and null for an empty asset name.
  static AssetBundle* OpenForLoad(const std::string& path, const std::string& assetName);
  static void UnloadAll();
  static void StopUpdate();
  static bool StartDownload(Downloader& downloader);
  // A walk now would change nothing, and only the writers below can change that.
  static bool Settled(const ABProxy& proxy);
  static bool CompleteDownload(Downloader& downloader);

  static constexpr std::string_view mSeparator = " \t";
  static inline std::string mServer;
  static inline std::string mExternalDir;
  static inline std::string mInternalDir;
  static inline std::string mInternalWWWDir;
  static inline std::string mHost;
  static inline bool mDontCheckVersion = true;
  static inline std::optional<AssetBundleManifest> mGlobalManifest;
  static inline tsl::ordered_map<std::string, std::shared_ptr<ABProxy>> mProxies;
  static inline std::shared_ptr<AssetBundle> mManifestBundle;
  static inline VersionStatus mVersionStatus = VersionStatus::Undefined;
  static std::vector<Downloader> mDownloaders;
  static DownloadInfo mDownloadInfo;
  // The list request of the last check; kept running when the check gives up on it.
  static inline std::shared_ptr<HttpDownload> mListRequest;
  // Update walks the registry only while something may be due: set by every writer of
  // what the walk acts on (a request or callback filed, an open started or finished
  // outside the walk, the registry rebuilt) and by a walk that leaves work waiting.
  static inline bool mWalkDue = true;
  // Update's walk list, kept between frames for its storage.
  std::vector<std::shared_ptr<ABProxy>> mSnapshot;
};

struct ABM::BundleInfo {
  std::string mPath;  // relative to its folder; its name in the manifest
  int32_t mVersion = 0;
  uint64_t mSize = 0;
  std::string mHash;     // 32 lower-case hex digits
  uint32_t mCRC = 0;     // 0 when the line has none
  bool mHasCRC = false;  // the line gave one (0 included)
};

struct ABM::DownloadInfo {
  int32_t mNumFiles = 0;
  uint64_t mTotalDownloaded = 0;
  uint64_t mTotalSize = 0;
  bool mFinished = false;
};

// A completion callback and the object it belongs to: it is called only while that
// object exists, and never when it belongs to none.
struct ABM::RequestFinishCallback {
  Ref<Object> mOwner;
  std::function<void(const std::shared_ptr<Asset>&)> mFunction;
};

// A filed asset or scene request.
class ABM::Request {
 public:
  virtual ~Request() = default;
  virtual bool finished() const = 0;
  virtual bool hasBegun() const = 0;
  virtual float progress() const = 0;
  virtual std::shared_ptr<Asset> asset() const = 0;
  virtual void Begin(AssetBundle& bundle) = 0;
  virtual void Fulfill() = 0;
  virtual void AddCallback(RequestFinishCallback callback) = 0;
  // Begun, and the manager's step has nothing left to do for it until a callback is added.
  virtual bool settled() const = 0;
};

template <class T>
class ABM::RequestImpl : public ABM::Request {
 public:
  explicit RequestImpl(std::string assetName) : mAssetName(std::move(assetName)) {}

  bool finished() const override { return mOp && mOp->isDone(); }
  bool hasBegun() const override { return mOp != nullptr; }
  float progress() const override { return mOp ? mOp->progress() : 0.0f; }
  std::shared_ptr<Asset> asset() const override { return finished() ? mOp->asset() : nullptr; }
  void Begin(AssetBundle& bundle) override { mOp = bundle.LoadAssetAsync<T>(mAssetName); }
  void Fulfill() override;
  void AddCallback(RequestFinishCallback callback) override {
    mCallback.push_back(std::move(callback));
    mWalkDue = true;
  }
  bool settled() const override { return finished() && mCallback.empty(); }

  std::string mAssetName;
  std::shared_ptr<AssetBundleRequest> mOp;
  std::vector<RequestFinishCallback> mCallback;
};

// A scene request; its callbacks are kept and never called.
class ABM::RequestLevel : public ABM::Request {
 public:
  RequestLevel(std::string sceneName, bool additive) : mAssetName(std::move(sceneName)), mAdditive(additive) {}

  bool finished() const override;
  bool hasBegun() const override { return mBegun; }
  float progress() const override;
  std::shared_ptr<Asset> asset() const override { return nullptr; }
  void Begin(AssetBundle& bundle) override;
  void Fulfill() override {}
  void AddCallback(RequestFinishCallback callback) override { mCallback.push_back(std::move(callback)); }
  bool settled() const override { return mBegun; }  // its callbacks are never called

  std::string mAssetName;
  std::shared_ptr<SceneOperation> mOp;  // null when the bundle lacks the scene
  std::vector<RequestFinishCallback> mCallback;
  bool mAdditive = false;
  bool mBegun = false;  // begun once, even when the scene could not be loaded
};

// One listed bundle.
class ABM::ABProxy {
 public:
  // Starts an asynchronous open of the bundle and of each dependency neither open nor opening.
  void Load(bool dependency);
  // Its bundle and the bundles of all its dependencies are open.
  bool IsReady() const;
  std::string FilePath() const;

  BundleInfo mInfo;
  std::shared_ptr<AssetBundle> mBundle;
  bool mInternal = true;
  bool mLoadFromDependency = false;
  std::shared_ptr<AssetBundleCreateRequest> mCreateRequest;
  tsl::ordered_map<std::string, std::shared_ptr<Request>> mRequests;
  std::vector<std::weak_ptr<ABProxy>> mDependencies;
  // The last open failed: not retried every frame (a Load or a dependent's open retries).
  bool mOpenFailed = false;
};

// One bundle of the update, with its two downloads.
struct ABM::Downloader {
  BundleInfo mInfo;
  bool mFinished = false;
  std::unique_ptr<HttpDownload> mRequest;          // the bundle, to its file
  std::unique_ptr<HttpDownload> mManifestRequest;  // path + ".manifest", to memory
};

template <class T>
void ABM::RequestImpl<T>::Fulfill() {
  if (mCallback.empty() || !mOp) return;
  // Callbacks added while these run wait for the next fulfilment.
  std::vector<RequestFinishCallback> callbacks = std::move(mCallback);
  mCallback.clear();
  const std::shared_ptr<Asset> loaded = mOp->asset();
  for (auto& callback : callbacks) {
    if (!callback.mOwner || !callback.mFunction) continue;
    callback.mFunction(loaded);
  }
}

template <class T>
std::shared_ptr<T> ABM::Load(const std::string& path, const std::string& assetName) {
  AssetBundle* bundle = OpenForLoad(path, assetName);
  return bundle ? bundle->LoadAsset<T>(assetName) : nullptr;
}

template <class T>
std::shared_ptr<T> ABM::TryLoad(const std::string& path, const std::string& assetName) {
  AssetBundle* bundle = OpenForLoad(path, assetName);
  return bundle ? bundle->TryLoadAsset<T>(assetName) : nullptr;
}

template <class T>
std::shared_ptr<ABM::Request> ABM::Prepare(const std::string& path, const std::string& assetName) {
  return Prepare<T>(path, assetName, RequestFinishCallback{});
}

template <class T>
std::shared_ptr<ABM::Request> ABM::Prepare(const std::string& path, const std::string& assetName,
                                           RequestFinishCallback callback) {
  std::shared_ptr<ABProxy> proxy = Find(path);
  if (!proxy) return nullptr;
  const bool given = static_cast<bool>(callback.mFunction);
  if (auto it = proxy->mRequests.find(assetName); it != proxy->mRequests.end()) {
    if (given) it->second->AddCallback(std::move(callback));
    return it->second;
  }
  auto request = std::make_shared<RequestImpl<T>>(assetName);
  if (given) request->AddCallback(std::move(callback));
  proxy->mRequests.insert({assetName, request});
  mWalkDue = true;
  return request;
}
