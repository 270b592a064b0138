/*
 * Opens bundle files, hands out what they hold and completes delayed requests on a later frame.
 * The open bundles, the queued work and the remembered failures sit in one state shared by all
 * bundles. LoadFromFileAsync and QueueLoad only file work with a due frame; CompletePending has to
 * be called for it to finish, and it runs what is due in request order and passes each result to
 * its request, which then runs its callbacks. The state has no lock, and the opening functions
 * assert the main thread.
 */
#include "platform/AssetBundle.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/AssetFailures.h"
#include "platform/Contain.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Time.h"

namespace {

// What a bundle file looked like when it was opened ahead: a file replaced or rewritten
// since is opened again.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;
  bool operator==(const FileStamp&) const = default;
};

// A regular file's stamp; nullopt for anything else (folder bundles are not opened ahead).
std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  // The error_code overloads are used throughout, so a file that vanishes between two calls gives
  // nullopt and not an exception.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  stamp.time = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return stamp;
}

struct PendingOpen {
  std::filesystem::path path;
  std::string name;
  std::shared_ptr<AssetBundleCreateRequest> request;
  // The file's index, read quietly when the open was requested; null when that failed
  // (the open at completion then reports the fault).
  std::unique_ptr<AssetBundleFile> ahead;
  std::optional<FileStamp> stamp;

  // The index read ahead when the file is still the one it was read from.
  std::unique_ptr<AssetBundleFile> TakeAhead() {
    // StampOf gives nullopt for a file that is gone, which differs from the stored stamp; Open
    // then gets null and reads the path afresh. The index is moved out, so it can be taken once.
    if (!ahead || !stamp || StampOf(path) != stamp) return nullptr;
    return std::move(ahead);
  }
};

struct PendingLoad {
  // Weak, so that a queued load does not keep its bundle alive.
  std::weak_ptr<AssetBundle> bundle;
  std::shared_ptr<AssetBundleRequest> request;
  std::function<std::shared_ptr<Asset>(AssetBundle&)> loader;
};

struct Pending {
  // The first frame on which the work may complete: filed on frame 10 with asyncFrames at 3, it is
  // due on frame 13.
  int64_t dueFrame = 0;
  std::variant<PendingOpen, PendingLoad> work;
};

struct BundleState {
  // Open bundles in open order, keyed by the canonical form of their path.
  std::vector<std::pair<std::string, std::shared_ptr<AssetBundle>>> open;
  std::vector<Pending> pending;  // request order
  int asyncFrames = 1;
  // Kept across unloads: a damaged asset fails the same way when its bundle opens again.
  AssetFailures failures;
};

BundleState& AssetBundleData() {
  static BundleState state;
  return state;
}

// One key per file whatever path named it ("a/../b", a relative path, a link).
std::string KeyOf(const std::filesystem::path& path) {
  std::error_code ec;
  // weakly_canonical also accepts a path whose last parts do not exist, so a missing file still
  // gets a key.
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  if (ec) canonical = std::filesystem::absolute(path, ec).lexically_normal();
  return canonical.string();
}

}  // namespace

void AssetBundleCreateRequest::OnCompleted(std::function<void(const AssetBundleCreateRequest&)> callback) {
  if (!callback) return;
  // Complete has already run its callbacks by now, so a late one is called at once or it would
  // wait forever.
  if (mDone) {
    RunContained("bundle open callback", [&] { callback(*this); });
    return;
  }
  mCallbacks.push_back(std::move(callback));
}

void AssetBundleCreateRequest::Complete(std::shared_ptr<AssetBundle> bundle) {
  mDone = true;
  mBundle = std::move(bundle);
  // The result is stored before any callback can ask for it, and the list is moved out before it
  // is walked. A callback that registers another one finds mDone set, so the new one runs on the
  // spot and the walked list does not change.
  auto callbacks = std::move(mCallbacks);
  mCallbacks.clear();
  for (auto& cb : callbacks) RunContained("bundle open callback", [&] { cb(*this); });
}

void AssetBundleRequest::OnCompleted(std::function<void(const AssetBundleRequest&)> callback) {
  if (!callback) return;
  if (mDone) {
    RunContained("asset load callback", [&] { callback(*this); });
    return;
  }
  mCallbacks.push_back(std::move(callback));
}

// Keeps the same order as the open request: result first, then the callbacks from a moved list.
// They run for a null asset too, so a waiting caller also hears of a failed load.
void AssetBundleRequest::Complete(std::shared_ptr<Asset> asset) {
  mDone = true;
  mAsset = std::move(asset);
  auto callbacks = std::move(mCallbacks);
  mCallbacks.clear();
  for (auto& cb : callbacks) RunContained("asset load callback", [&] { cb(*this); });
}

AssetBundle::AssetBundle(std::string name, std::filesystem::path path, std::unique_ptr<AssetBundleFile> file)
    : mName(std::move(name)), mPath(std::move(path)), mFile(std::move(file)) {}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::string name) {
  return Open(path, std::move(name), nullptr);
}

// Shared by the direct and the delayed open. The check for a bundle already open comes before any
// reading, and an index read ahead, when there is one, takes the place of reading the file here.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& path, std::string name,
                                               std::unique_ptr<AssetBundleFile> ahead) {
  AssertMainThread("AssetBundle::LoadFromFile");
  if (name.empty()) name = path.filename().string();
  const std::string key = KeyOf(path);
  auto& open = AssetBundleData().open;
  for (const auto& [openKey, bundle] : open) {
    if (openKey == key) {
      Log::Error("AssetBundle {0} cannot be opened: {1} is already open as {2}", AssetBundleFile::Quote(name),
                 path.string(), AssetBundleFile::Quote(bundle->name()));
      return nullptr;
    }
  }
  std::unique_ptr<AssetBundleFile> file = ahead ? std::move(ahead) : AssetBundleFile::Open(path);
  if (!file) return nullptr;  // logged by the reader
  auto bundle = std::make_shared<AssetBundle>(std::move(name), path, std::move(file));
  // The list shares ownership, so a bundle stays open after its caller lets go of it, until Unload
  // or Clear.
  open.emplace_back(key, bundle);
  return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path,
                                                                         std::string name) {
  AssertMainThread("AssetBundle::LoadFromFileAsync");
  auto request = std::make_shared<AssetBundleCreateRequest>();
  auto& state = AssetBundleData();
  // The index is read now, so that the frame completing the open does not read it; the
  // checks of an open (a bundle already open, a fault in the file) are made at completion.
  PendingOpen open{path, std::move(name), request};
  // Taken before the index is read: if the file changes in between, the stamp no longer matches at
  // completion and the index is dropped.
  open.stamp = StampOf(path);
  if (open.stamp) {
    std::string error;
    open.ahead = AssetBundleFile::Open(path, error);
  }
  state.pending.push_back({Time::frameCount() + state.asyncFrames, std::move(open)});
  return request;
}

void AssetBundle::QueueLoad(std::weak_ptr<AssetBundle> bundle, std::shared_ptr<AssetBundleRequest> request,
                            Loader loader) {
  auto& state = AssetBundleData();
  state.pending.push_back(
      {Time::frameCount() + state.asyncFrames, PendingLoad{std::move(bundle), std::move(request), std::move(loader)}});
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  return mFile ? mFile->AssetNames() : std::vector<std::string>{};
}

std::vector<std::string> AssetBundle::GetAllSceneNames() const {
  std::vector<std::string> out;
  if (!mFile) return out;
  for (const std::string& name : mFile->AssetNames())
    if (mFile->TypeOf(name) == AssetType::Scene) out.push_back(name);
  return out;
}

bool AssetBundle::Contains(std::string_view assetName) const { return mFile && mFile->Contains(assetName); }

// Gives a usable entry only when it returns true; after a failed read, type has already been set.
// A missing name is logged just when logMissing asks for it, while a bundle that is not open is
// logged either way.
bool AssetBundle::ReadEntry(const std::string& assetName, bool logMissing, AssetType& type, std::string& bytes) const {
  if (!mFile) {
    Log::Warning("AssetBundle {0} is not open: cannot load {1}", AssetBundleFile::Quote(mName),
                 AssetBundleFile::Quote(assetName));
    return false;
  }
  const auto found = mFile->TypeOf(assetName);
  if (!found) {
    if (logMissing)
      Log::Warning("AssetBundle {0} has no asset {1}", AssetBundleFile::Quote(mName),
                   AssetBundleFile::Quote(assetName));
    return false;
  }
  type = *found;
  return mFile->ReadBytes(assetName, bytes);  // a failed read is logged by the reader
}

// The quiet counterpart of ReadEntry, which logs nothing itself. It also returns false when the
// asset is already loaded as this type, which spares a second read.
bool AssetBundle::ReadEntryAhead(const std::string& assetName, std::type_index type, AssetType& entryType,
                                 std::string& bytes) const {
  if (!mFile || Cached(assetName, type)) return false;
  const auto found = mFile->TypeOf(assetName);
  if (!found) return false;
  entryType = *found;
  return mFile->TryReadBytes(assetName, bytes);
}

// When the asset is already cached under this type, the cached object wins and the one passed in
// is dropped, so that later loads go on sharing one object.
std::shared_ptr<Asset> AssetBundle::KeepAhead(const std::string& assetName, std::type_index type,
                                              std::shared_ptr<Asset> made) {
  if (auto cached = Cached(assetName, type)) return cached;
  Keep(assetName, type, made);
  return made;
}

// The path is in the key because failures outlive the bundle object, and the type because the same
// entry can fail as one class and load as another.
std::string AssetBundle::FailureKey(const std::string& assetName, std::type_index type) const {
  return KeyOf(mPath) + "\n" + assetName + "\n" + type.name();
}

// The fingerprint is filled in whatever the result, ready for RememberFailure should making the
// asset fail.
bool AssetBundle::FailedBefore(const std::string& assetName, std::type_index type, std::string_view bytes,
                               uint64_t& fingerprint) const {
  fingerprint = AssetFailures::Fingerprint(bytes);
  const AssetFailures& failures = AssetBundleData().failures;
  // Testing the size first spares the building of the key, which goes to the file system through
  // KeyOf, as long as nothing has failed.
  return failures.size() > 0 && failures.Known(FailureKey(assetName, type), fingerprint);
}

void AssetBundle::RememberFailure(const std::string& assetName, std::type_index type, uint64_t fingerprint) const {
  AssetBundleData().failures.Remember(FailureKey(assetName, type), fingerprint);
}

std::shared_ptr<Asset> AssetBundle::Cached(const std::string& assetName, std::type_index type) const {
  if (!mFile) return nullptr;
  // Name and type together form the key, so one entry loaded as two classes has two cached
  // objects.
  auto it = mLoaded.find({assetName, type});
  return it == mLoaded.end() ? nullptr : it->second;
}

void AssetBundle::Keep(const std::string& assetName, std::type_index type, std::shared_ptr<Asset> asset) {
  mLoaded[{assetName, type}] = std::move(asset);
}

std::shared_ptr<SceneOperation> AssetBundle::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
  // TypeOf gives an empty optional for an unknown name, which does not equal Scene, so a missing
  // entry and one of another type are both turned down here.
  if (!mFile || mFile->TypeOf(sceneName) != AssetType::Scene) {
    Log::Error("AssetBundle {0} has no scene {1}", AssetBundleFile::Quote(mName), AssetBundleFile::Quote(sceneName));
    return nullptr;
  }
  std::string text;
  if (!mFile->ReadBytes(sceneName, text)) return nullptr;
  return SceneManager::LoadSceneFromText(sceneName, std::move(text), mode, mName + "/" + sceneName);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // Assets are shared: the bundle can only let go of its own hold, and an asset
  // someone still holds lives on whatever the flag says.
  (void)unloadAllLoadedObjects;
  auto& open = AssetBundleData().open;
  std::erase_if(open, [this](const auto& entry) { return entry.second.get() == this; });
  // From here on the bundle counts as closed: the lookups above test mFile first and give empty
  // results, even if someone still holds the object.
  mFile.reset();
  mLoaded.clear();
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<std::shared_ptr<AssetBundle>> out;
  for (const auto& entry : AssetBundleData().open) out.push_back(entry.second);
  return out;
}

// At least 1, so a request does not complete on the frame that filed it. Requests already queued
// keep their due frame.
void AssetBundle::SetAsyncFrames(int frames) { AssetBundleData().asyncFrames = std::max(1, frames); }

void AssetBundle::CompletePending() {
  auto& state = AssetBundleData();
  if (state.pending.empty()) return;
  const int64_t now = Time::frameCount();
  // Take the due requests first: callbacks may file new ones, which wait at least a frame.
  std::vector<Pending> due;
  std::vector<Pending> later;
  // Both lists keep the request order, so work due on the same frame completes in the order it was
  // asked for.
  for (Pending& p : state.pending) (p.dueFrame <= now ? due : later).push_back(std::move(p));
  state.pending = std::move(later);
  for (Pending& p : due) {
    if (auto* open = std::get_if<PendingOpen>(&p.work)) {
      std::shared_ptr<AssetBundle> bundle;
      // The bundle stays null when the open fails, and the request is completed all the same.
      RunContained("bundle open", [&] { bundle = Open(open->path, open->name, open->TakeAhead()); });
      open->request->Complete(std::move(bundle));
    } else {
      auto& load = std::get<PendingLoad>(p.work);
      std::shared_ptr<Asset> asset;
      // A bundle released or unloaded since the request was filed gives a null asset, and its
      // loader is not called.
      if (auto bundle = load.bundle.lock(); bundle && bundle->isOpen())
        RunContained("asset load", [&] { asset = load.loader(*bundle); });
      load.request->Complete(std::move(asset));
    }
  }
}

void AssetBundle::Clear() {
  auto& state = AssetBundleData();
  // The local list keeps the bundles alive while Unload runs, and the erase inside Unload works on
  // the emptied shared list and not on the one being walked.
  auto open = std::move(state.open);
  state.open.clear();
  for (auto& entry : open) entry.second->Unload(true);
  // Requests still queued are dropped without being completed, so their callbacks do not run.
  state.pending.clear();
  state.asyncFrames = 1;
  state.failures.Clear();
}
