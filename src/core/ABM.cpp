#include "core/ABM.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "core/AssetBinderAudio.h"
#include "core/AssetBinderGameObject.h"
#include "core/AssetBinderTexture.h"
#include "core/ExtensionFunctions.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundleFile.h"
#include "platform/AudioClip.h"
#include "platform/ComponentRegistry.h"
#include "platform/Contain.h"
#include "platform/Crc32.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/HttpDownload.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SpriteBundle.h"
#include "platform/TemplateAsset.h"
#include "platform/TextParse.h"
#include "platform/TextureAsset.h"
#include "platform/Time.h"

namespace fs = std::filesystem;

Ref<ABM> ABM::Instance;
std::vector<ABM::Downloader> ABM::mDownloaders;
ABM::DownloadInfo ABM::mDownloadInfo;

namespace {

constexpr const char* kListName = "list.txt";
constexpr const char* kPlatformFolder = "x86/";  // desktop: neither mobile nor console
constexpr float kListWaitSeconds = 10.0f;
constexpr int kListTimeoutMs = 30000;
constexpr uint64_t kMaxListBytes = 16u << 20;
constexpr int kBundleTimeoutMs = 10 * 60 * 1000;
constexpr uint64_t kMaxManifestBytes = 4u << 20;
// Under the persistent folder: the update's downloads and, once FinishDownload has
// decided, the new list, until both are moved into place (SwitchStaged).
constexpr std::string_view kStagingFolder = "bundle-update";

// Tests: the steps SwitchStaged may still take before it stops as if killed; negative: no limit.
int gSwitchStepsLeft = -1;

std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(separators, at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find_first_of(separators, start), line.size());
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  return fields;
}

// 32 hex digits, lower-cased; anything else reads as the zero hash.
std::string NormalizeHash(std::string_view text) {
  const auto isHex = [](char c) { return TextParse::HexDigit(c) >= 0; };
  if (text.size() != 32 || !std::all_of(text.begin(), text.end(), isHex)) return std::string(32, '0');
  return TextParse::AsciiLower(text);
}

std::string FormatList(const std::vector<ABM::BundleInfo>& entries) {
  std::string text;
  for (const auto& e : entries) text += fmt::format("{0}\t{1}\t{2}\t{3}\n", e.mPath, e.mVersion, e.mSize, e.mHash);
  return text;
}

// A path from a list that may become a file path under a folder: relative, plain
// steps, no "..", backslash or drive letter; never the list itself nor a path in
// the staging folder.
bool IsUsablePath(std::string_view path) {
  if (!Files::IsSafeRelativePath(path)) return false;
  const std::string lower = AssetBundleFile::LowerBundleName(path);
  const std::string_view firstStep = std::string_view(lower).substr(0, lower.find('/'));
  return lower != kListName && firstStep != kStagingFolder;
}

fs::path StagingDir(const std::string& externalDir) { return fs::path(externalDir) / kStagingFolder; }
fs::path StagedList(const std::string& externalDir) { return StagingDir(externalDir) / kListName; }

// True when the folder (existing) lies inside the root, links resolved.
bool IsInside(const fs::path& folder, const fs::path& root) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(root, ec);
  if (ec) return false;
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // a trailing separator
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

// Removes temporaries a killed download of this file left behind.
void RemoveStaleDownloads(const fs::path& target) {
  std::error_code ec;
  const std::string prefix = target.filename().string() + ".";
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (name.starts_with(prefix) && name.ends_with(Http::kTemporarySuffix) && it->is_regular_file(ignored))
      fs::remove(it->path(), ignored);
  }
}

// False once a test's step budget is spent: the switch stops there as a killed process would.
bool NextSwitchStep() {
  if (gSwitchStepsLeft < 0) return true;
  if (gSwitchStepsLeft == 0) return false;
  --gSwitchStepsLeft;
  return true;
}

// Puts a decided update in place: every staged file is renamed to its place in the
// persistent folder, then the staged list over "list.txt", then the staging folder
// is removed. Until the list is moved the staged list stays, so a process stopped
// at any point has the next start-up run this again and finish the same switch: the
// persistent folder never keeps new files under the old list. False (logged) when a
// step fails or a test stops it.
bool SwitchStaged(const std::string& externalDir) {
  const fs::path staging = StagingDir(externalDir);
  const fs::path stagedList = StagedList(externalDir);
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->path() == stagedList) continue;
    if (it->path().filename().string().ends_with(Http::kTemporarySuffix)) continue;  // an unfinished download
    files.push_back(it->path());
  }
  if (ec) {
    Log::Error("bundle update: cannot read {0}: {1}", staging.string(), ec.message());
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& from : files) {
    if (!NextSwitchStep()) return false;
    const fs::path to = fs::path(externalDir) / from.lexically_relative(staging);
    if (!IsInside(to.parent_path(), externalDir) || !Files::CreateDirectories(to.parent_path().string())) {
      Log::Error("bundle update: cannot write {0} inside {1}", to.string(), externalDir);
      return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
      Log::Error("bundle update: cannot move {0} into place: {1}", from.string(), ec.message());
      return false;
    }
  }
  if (!NextSwitchStep()) return false;
  fs::rename(stagedList, fs::path(externalDir) / kListName, ec);
  if (ec) {
    Log::Error("bundle update: cannot move {0} into place: {1}", stagedList.string(), ec.message());
    return false;
  }
  if (!NextSwitchStep()) return false;
  fs::remove_all(staging, ec);  // what is left is no longer needed
  return true;
}

// Runs on the download's thread, over the complete temporary.
bool FileCrcMatches(const std::string& path, uint32_t expected, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  uint32_t state = Crc32::Start();
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    state = Crc32::Update(state, std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
  }
  if (!in.eof()) {
    error = "cannot read the download back";
    return false;
  }
  const uint32_t crc = Crc32::Finish(state);
  if (crc == expected) return true;
  error = fmt::format("CRC {0} differs from the listed {1}", crc, expected);
  return false;
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------

void ABM::Register() {
  ComponentRegistry::Register<ABM>("ABM");
  ComponentRegistry::Register<AssetBinderGameObject>("AssetBinderGameObject")
      .Property("autoEnable", &AssetBinderGameObject::autoEnable);
  ComponentRegistry::Register<AssetBinderAudio>("AssetBinderAudio")
      .Property("playOnBindFinished", &AssetBinderAudio::playOnBindFinished);
  ComponentRegistry::Register<AssetBinderTexture>("AssetBinderTexture")
      .Property("autoEnable", &AssetBinderTexture::autoEnable);
}

void ABM::Awake() {
  Instance = this;
  mWalkDue = true;
  mExternalDir = AppFolders::PersistentDataPath() + "/";
  std::error_code ec;
  fs::path internal = fs::absolute(AppFolders::StreamingAssetsPath(), ec);
  if (ec) internal = AppFolders::StreamingAssetsPath();
  mInternalDir = internal.lexically_normal().string();
  if (!mInternalDir.ends_with('/')) mInternalDir += "/";
  // Desktop builds read the internal list through a file URL.
  mInternalWWWDir = "file://" + Http::EscapePath(mInternalDir);
  if (mServer.empty()) {
    mDontCheckVersion = true;
  } else {
    mDontCheckVersion = false;
    mHost = mServer + kPlatformFolder;
  }
}

void ABM::OnDestroy() {
  // A manager destroyed after a newer one woke leaves the newer one's bundles alone.
  if (Instance && Instance.Get() != this) return;
  UnloadAll();
  StopUpdate();
  Instance = nullptr;
}

void ABM::UnloadAll() {
  mWalkDue = true;
  for (auto& [path, proxy] : mProxies) {
    if (proxy->mBundle) {
      proxy->mBundle->Unload(true);
      proxy->mBundle = nullptr;
    }
    proxy->mRequests.clear();
  }
  mProxies.clear();
  if (mManifestBundle) {
    mManifestBundle->Unload(true);
    mManifestBundle = nullptr;
  }
  mGlobalManifest.reset();
}

void ABM::StopUpdate() {
  // Downloads hand their results to the main thread: none may outlive the engine.
  mDownloaders.clear();
  mListRequest.reset();
  if (mVersionStatus == VersionStatus::Checking) mVersionStatus = VersionStatus::Failed;
}

void ABM::Clear() {
  UnloadAll();
  StopUpdate();
  mVersionStatus = VersionStatus::Undefined;
  mDownloadInfo = {};
  mServer.clear();
  mExternalDir.clear();
  mInternalDir.clear();
  mInternalWWWDir.clear();
  mHost.clear();
  mDontCheckVersion = true;
  gSwitchStepsLeft = -1;
  Instance = nullptr;
}

std::vector<ABM::BundleInfo> ABM::ParseList(std::string_view text) {
  std::vector<BundleInfo> entries;
  TextParse::Lines lines(TextParse::WithoutByteOrderMark(text), TextParse::LineEnds::Lf);
  std::string_view line;
  while (lines.Next(line)) {
    const auto fields = SplitFields(line, mSeparator);
    BundleInfo info;
    if (fields.size() < 4 || !TextParse::TryParseExact(fields[1], info.mVersion) ||
        !TextParse::TryParseExact(fields[2], info.mSize))
      break;
    if (fields.size() >= 5) {
      if (!TextParse::TryParseExact(fields[4], info.mCRC)) break;
      info.mHasCRC = true;
    }
    info.mPath = std::string(fields[0]);
    info.mHash = NormalizeHash(fields[3]);
    entries.push_back(std::move(info));
  }
  return entries;
}

void ABM::StartUp() {
  if (mInternalDir.empty()) {
    // The folders are set when a manager wakes; without them the lists would be
    // looked for in the working folder.
    Log::Error("ABM StartUp before any manager woke: no bundle lists read");
    return;
  }
  // Bundles a previous registry still holds open would refuse to open again.
  for (auto& [path, proxy] : mProxies) {
    if (proxy->mBundle) proxy->mBundle->Unload(true);
    proxy->mBundle = nullptr;
  }
  mProxies.clear();
  if (mManifestBundle) mManifestBundle->Unload(true);
  mManifestBundle = nullptr;
  mGlobalManifest.reset();
  mWalkDue = true;

  // Internal list, read at once.
  std::string text;
  std::string error;
  if (!Files::ReadUrlText(mInternalWWWDir + kListName, text, error)) {
    Log::Error("{0}", error);
  } else {
    for (BundleInfo& info : ParseList(text)) {
      Log::Info("read internal bundle {0}, {1}", info.mPath, info.mVersion);
      if (!IsUsablePath(info.mPath)) {
        Log::Error("internal list: refused bundle path {0}", AssetBundleFile::Quote(info.mPath));
        continue;
      }
      if (mProxies.contains(info.mPath)) {
        Log::Warning("internal list: bundle {0} listed again, the first entry kept",
                     AssetBundleFile::Quote(info.mPath));
        continue;
      }
      auto proxy = std::make_shared<ABProxy>();
      proxy->mInfo = std::move(info);
      proxy->mInternal = true;
      mProxies.insert({proxy->mInfo.mPath, proxy});
    }
  }

  // An update stopped while it was being put in place is finished first, so the list
  // read below names the files that are there.
  if (Files::Exists(StagedList(mExternalDir).string())) {
    Log::Info("bundle update: finishing the switch an earlier run left");
    if (!SwitchStaged(mExternalDir)) Log::Error("bundle update: the earlier switch could not be finished");
  }

  // External list: a copy replaces the internal one only at a greater version.
  const std::string externalList = mExternalDir + kListName;
  const bool externalExists = Files::Exists(externalList);
  Log::Info("external list at {0} status {1}", externalList, externalExists ? "True" : "False");
  if (externalExists) {
    std::string externalText;
    (void)Files::ReadText(externalList, externalText);  // a failed read is logged; nothing is listed
    for (BundleInfo& info : ParseList(externalText)) {
      if (!IsUsablePath(info.mPath)) {
        Log::Error("external list: refused bundle path {0}", AssetBundleFile::Quote(info.mPath));
        continue;
      }
      if (auto it = mProxies.find(info.mPath); it != mProxies.end() && it->second->mInfo.mVersion >= info.mVersion)
        continue;
      if (!Files::Exists(mExternalDir + info.mPath)) continue;
      Log::Info("using external {0}", info.mPath);
      auto proxy = std::make_shared<ABProxy>();
      proxy->mInfo = std::move(info);
      proxy->mInternal = false;
      mProxies[proxy->mInfo.mPath] = proxy;
    }
  }

  // The manifest bundle beside the list in use; the shipped one when the persistent
  // folder has a list but no manifest bundle.
  std::optional<fs::path> manifestPath;
  if (externalExists) {
    manifestPath = AssetBundleFile::BundlePath(mExternalDir, AssetBundleManifest::kBundleName);
    if (manifestPath && !Files::Exists(manifestPath->string())) {
      Log::Warning("no manifest bundle in {0}: using the shipped one", mExternalDir);
      manifestPath.reset();
    }
  }
  if (!manifestPath) manifestPath = AssetBundleFile::BundlePath(mInternalDir, AssetBundleManifest::kBundleName);
  if (manifestPath) mManifestBundle = AssetBundle::LoadFromFile(*manifestPath, AssetBundleManifest::kBundleName);
  if (!mManifestBundle) return;
  auto manifestText = mManifestBundle->LoadAsset<TextAsset>(AssetBundleManifest::kAssetName);
  if (manifestText) mGlobalManifest = AssetBundleManifest::Parse(manifestText->text(), manifestPath->string());
  if (!mGlobalManifest) return;

  for (auto& [path, proxy] : mProxies) {
    for (const std::string& name : mGlobalManifest->GetAllDependencies(path)) {
      Log::Info("bundle: {0}, dependent on: {1}", path, name);
      if (auto it = mProxies.find(name); it != mProxies.end()) proxy->mDependencies.push_back(it->second);
    }
  }
}

// ---- Lookups and requests -----------------------------------------------------------

std::shared_ptr<ABM::ABProxy> ABM::Find(const std::string& path) {
  auto it = mProxies.find(AssetBundleFile::LowerBundleName(path));
  return it == mProxies.end() ? nullptr : it->second;
}

AssetBundle* ABM::OpenForLoad(const std::string& path, const std::string& assetName) {
  return assetName.empty() ? nullptr : Open(path);
}

AssetBundle* ABM::Open(const std::string& path) {
  std::shared_ptr<ABProxy> proxy = Find(path);
  if (!proxy) return nullptr;
  if (!proxy->mBundle) {
    proxy->mBundle = AssetBundle::LoadFromFile(proxy->FilePath(), proxy->mInfo.mPath);
    if (proxy->mBundle) proxy->mOpenFailed = false;
    mWalkDue = true;
  }
  return proxy->mBundle.get();
}

std::shared_ptr<ABM::ABProxy> ABM::Get(const std::string& path) {
  auto it = mProxies.find(path);
  return it == mProxies.end() ? nullptr : it->second;
}

std::shared_ptr<ABM::Request> ABM::PrepareLevel(const std::string& path, const std::string& sceneName, bool additive) {
  std::shared_ptr<ABProxy> proxy = Find(path);
  if (!proxy) return nullptr;
  auto request = std::make_shared<RequestLevel>(sceneName, additive);
  proxy->mRequests[sceneName] = request;
  mWalkDue = true;
  return request;
}

bool ABM::RequestLevel::finished() const { return mOp && mOp->isDone(); }

float ABM::RequestLevel::progress() const { return mOp ? mOp->progress() : 0.0f; }

void ABM::RequestLevel::Begin(AssetBundle& bundle) {
  Log::Info("RequestLevel has begun loading scene.");
  mBegun = true;
  mOp = bundle.LoadSceneAsync(mAssetName, mAdditive ? LoadSceneMode::Additive : LoadSceneMode::Single);
}

std::string ABM::ABProxy::FilePath() const { return (mInternal ? mInternalDir : mExternalDir) + mInfo.mPath; }

bool ABM::ABProxy::IsReady() const {
  if (!mBundle) return false;
  for (const auto& weak : mDependencies) {
    auto dependency = weak.lock();
    if (!dependency || !dependency->mBundle) return false;
  }
  return true;
}

void ABM::ABProxy::Load(bool dependency) {
  Log::Info("Started loading bundle {0}", mInfo.mPath);
  mLoadFromDependency = dependency;
  mOpenFailed = false;
  mWalkDue = true;
  mCreateRequest = AssetBundle::LoadFromFileAsync(FilePath(), mInfo.mPath);
  // The pending open is set first, so a cycle back to this bundle stops here.
  for (const auto& weak : mDependencies) {
    auto other = weak.lock();
    if (other && !other->mBundle && !other->mCreateRequest) other->Load(true);
  }
}

bool ABM::Settled(const ABProxy& proxy) {
  if (proxy.mCreateRequest) return false;  // an open finishing by itself
  const bool wanted = !proxy.mRequests.empty() || proxy.mLoadFromDependency;
  if (wanted && !proxy.mBundle && !proxy.mOpenFailed) return false;  // an open to start
  if (proxy.mBundle && !proxy.mRequests.empty())
    for (const auto& weak : proxy.mDependencies) {
      auto other = weak.lock();
      if (other && !other->mBundle && !other->mCreateRequest && !other->mOpenFailed) return false;
    }
  // A request not begun waits for the bundles, which open only through the writers.
  const bool ready = proxy.IsReady();
  for (const auto& [name, request] : proxy.mRequests)
    if (request->hasBegun() ? !request->settled() : ready) return false;
  return true;
}

void ABM::Update() {
  if (Instance.Get() != this) return;  // one live manager serves every scene
  if (!mWalkDue) return;
  mWalkDue = false;
  // Callbacks may file requests or even rebuild the registry: walk a snapshot. The
  // snapshot's storage is kept between frames (a nested call starts its own).
  std::vector<std::shared_ptr<ABProxy>> proxies = std::move(mSnapshot);
  proxies.clear();
  proxies.reserve(mProxies.size());
  for (const auto& [path, proxy] : mProxies) proxies.push_back(proxy);

  for (const auto& proxy : proxies) {
    RunContained(
        [&] {
          if ((!proxy->mRequests.empty() || proxy->mLoadFromDependency) && !proxy->mBundle) {
            if (!proxy->mCreateRequest) {
              if (!proxy->mOpenFailed) proxy->Load(false);
            } else if (proxy->mCreateRequest->isDone()) {
              std::shared_ptr<AssetBundle> bundle = proxy->mCreateRequest->assetBundle();
              proxy->mCreateRequest = nullptr;
              if (bundle) {
                proxy->mBundle = std::move(bundle);
                Log::Info("Bundle loaded. {0}/{1}", proxy->mInfo.mPath, proxy->mBundle->name());
              } else {
                // Requests stay pending; retrying every frame would only repeat the error.
                proxy->mOpenFailed = true;
                Log::Error("Bundle {0} failed to open; its requests wait", proxy->mInfo.mPath);
              }
            }
          } else if (proxy->mCreateRequest && proxy->mCreateRequest->isDone()) {
            proxy->mCreateRequest = nullptr;  // opened at once by Load meanwhile
          }
          // A bundle opened at once by Load did not open its dependencies: its
          // requests would wait for ever.
          if (proxy->mBundle && !proxy->mRequests.empty()) {
            for (const auto& weak : proxy->mDependencies) {
              auto other = weak.lock();
              if (other && !other->mBundle && !other->mCreateRequest && !other->mOpenFailed) other->Load(true);
            }
          }
          // By index: callbacks may file more requests on this proxy.
          for (size_t i = 0; i < proxy->mRequests.size(); ++i) {
            std::shared_ptr<Request> request = proxy->mRequests.nth(i)->second;
            if (!request->hasBegun() && proxy->IsReady()) request->Begin(*proxy->mBundle);
            if (request->hasBegun() && request->finished()) request->Fulfill();
          }
        },
        [&] { return "asset bundle manager step for " + proxy->mInfo.mPath; });
  }
  if (Instance.Get() != this) return;  // a callback took the manager down
  proxies.clear();
  mSnapshot = std::move(proxies);
  if (!mWalkDue)
    for (const auto& [path, proxy] : mProxies)
      if (!Settled(*proxy)) {
        mWalkDue = true;
        break;
      }
}

AssetBinderGameObject* ABM::Bind(const std::string& path, const std::string& assetName, Transform* target,
                                 const glm::vec3& position) {
  if (!target) return nullptr;
  auto* binder = ExtensionFunctions::AddMissingComponent<AssetBinderGameObject>(&target->gameObject());
  if (!binder) return nullptr;
  binder->mBindPosition = position;
  binder->Setup<TemplateAsset>(path, assetName);
  return binder;
}

AssetBinderTexture* ABM::Bind(const std::string& path, const std::string& textureName, RawImage* target) {
  if (!target) return nullptr;
  auto* binder = ExtensionFunctions::AddMissingComponent<AssetBinderTexture>(&target->gameObject());
  if (!binder) return nullptr;
  binder->Setup<TextureAsset>(path, SpriteBundle::TextureAssetName(textureName));
  if (!binder->mRequest) Log::Warning("ABM: no bundle \"{0}\" holds the texture {1}", path, textureName);
  return binder;
}

AssetBinderAudio* ABM::Bind(const std::string& path, const std::string& assetName, AudioSource* target) {
  if (!target) return nullptr;
  auto* binder = ExtensionFunctions::AddMissingComponent<AssetBinderAudio>(&target->gameObject());
  if (!binder) return nullptr;
  binder->Setup<AudioClip>(path, assetName);
  return binder;
}

// ---- Bundle update ------------------------------------------------------------------

const ABM::DownloadInfo& ABM::downloadInfo() { return mDownloadInfo; }

Routine ABM::CheckVersion() {
  if (mDontCheckVersion) {
    Log::Info("didn't check assetbundle version");
    mVersionStatus = VersionStatus::Ready;
    co_return;
  }
  mDownloaders.clear();
  if (Files::Exists(StagedList(mExternalDir).string())) {
    // Decided but not yet in place: the next start-up finishes it; a new update now
    // would mix with it.
    Log::Error("bundle update: an earlier update is still to be put in place at the next start");
    mVersionStatus = VersionStatus::Failed;
    co_return;
  }
  {
    // Files an earlier, stopped update staged are stale.
    std::error_code ec;
    fs::remove_all(StagingDir(mExternalDir), ec);
  }
  mVersionStatus = VersionStatus::Checking;
  HttpOptions options;
  options.timeoutMs = kListTimeoutMs;
  options.maxBytes = kMaxListBytes;
  const std::string url = mHost + kListName;
  std::shared_ptr<HttpDownload> request = HttpDownload::Start(url, options);
  mListRequest = request;
  float timer = 0.0f;
  while (!request->isDone()) {
    timer += Time::unscaledDeltaTime();
    if (timer > kListWaitSeconds) {
      mVersionStatus = VersionStatus::Failed;
      break;
    }
    co_await NextFrame();
  }
  if (mVersionStatus == VersionStatus::Failed) {
    Log::Error("bundle list {0}: no answer within {1} s", Http::LogUrl(url), kListWaitSeconds);
    co_return;
  }
  if (!request->succeeded()) {
    // An error page is not a list: reading it as one would report an empty update.
    const HttpResult& result = request->result();
    Log::Error("bundle list {0} failed: {1}", Http::LogUrl(url),
               result.error.empty() ? fmt::format("HTTP status {0}", result.status) : result.error);
    mVersionStatus = VersionStatus::Failed;
    co_return;
  }
  std::vector<BundleInfo> entries = ParseList(request->result().body);
  mListRequest.reset();
  std::vector<Downloader> downloaders;
  uint64_t totalSize = 0;
  for (BundleInfo& info : entries) {
    if (!IsUsablePath(info.mPath)) {
      Log::Error("bundle update refused: the list names the path {0}", AssetBundleFile::Quote(info.mPath));
      mVersionStatus = VersionStatus::Failed;
      co_return;
    }
    if (std::any_of(downloaders.begin(), downloaders.end(),
                    [&](const Downloader& d) { return d.mInfo.mPath == info.mPath; })) {
      Log::Warning("bundle update: {0} listed again, the first entry kept", AssetBundleFile::Quote(info.mPath));
      continue;
    }
    auto it = mProxies.find(info.mPath);
    if (it != mProxies.end() && it->second->mInfo.mVersion == info.mVersion) continue;
    totalSize = info.mSize > std::numeric_limits<uint64_t>::max() - totalSize ? std::numeric_limits<uint64_t>::max()
                                                                              : totalSize + info.mSize;
    Downloader downloader;
    downloader.mInfo = std::move(info);
    downloaders.push_back(std::move(downloader));
  }
  mDownloaders = std::move(downloaders);
  mDownloadInfo.mNumFiles = static_cast<int32_t>(mDownloaders.size());
  mDownloadInfo.mTotalSize = totalSize;
  mDownloadInfo.mTotalDownloaded = 0;
  mDownloadInfo.mFinished = false;
}

bool ABM::StartDownload(Downloader& downloader) {
  const BundleInfo& info = downloader.mInfo;
  const std::string url = mHost + Http::EscapePath(info.mPath);
  Log::Info("Start downloading {0}", Http::LogUrl(url));
  // The bundle is staged; FinishDownload moves it into place together with the list.
  const fs::path target = StagingDir(mExternalDir) / info.mPath;
  // Checked before any folder is made: a link inside the folder must not lead out of it.
  if (!IsInside(target.parent_path(), mExternalDir) || !Files::CreateDirectories(target.parent_path().string())) {
    Log::Error("bundle update: cannot write {0} inside {1}", AssetBundleFile::Quote(info.mPath), mExternalDir);
    return false;
  }
  RemoveStaleDownloads(target);
  // Also those a client that downloaded in place left beside the live copy.
  if (const fs::path live = fs::path(mExternalDir) / info.mPath; IsInside(live.parent_path(), mExternalDir))
    RemoveStaleDownloads(live);

  HttpOptions bundle;
  bundle.timeoutMs = kBundleTimeoutMs;
  bundle.expectedSize = info.mSize;
  if (info.mHasCRC) {
    const uint32_t crc = info.mCRC;
    bundle.verify = [crc](const std::string& temporary, std::string& error) {
      return FileCrcMatches(temporary, crc, error);
    };
  }
  downloader.mRequest = HttpDownload::StartToFile(url, target.string(), std::move(bundle));
  HttpOptions manifest;
  manifest.timeoutMs = kBundleTimeoutMs;
  manifest.maxBytes = kMaxManifestBytes;
  downloader.mManifestRequest = HttpDownload::Start(url + ".manifest", std::move(manifest));
  return true;
}

bool ABM::CompleteDownload(Downloader& downloader) {
  // The bundle reached its staged file through a temporary once whole and checked;
  // the manifest is staged beside it the same way now.
  const std::string& body = downloader.mManifestRequest->result().body;
  const std::string path = (StagingDir(mExternalDir) / (downloader.mInfo.mPath + ".manifest")).string();
  if (!Files::WriteBytes(path, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()))) {
    Log::Error("bundle update: cannot write {0}", path);
    return false;
  }
  downloader.mRequest.reset();
  downloader.mManifestRequest.reset();
  downloader.mFinished = true;
  return true;
}

bool ABM::TickDownload() {
  if (mVersionStatus == VersionStatus::Failed) return false;
  uint64_t sum = 0;
  bool allFinished = true;
  for (Downloader& d : mDownloaders) {
    if (d.mFinished) {
      sum += d.mInfo.mSize;
      continue;
    }
    allFinished = false;
    if (!d.mRequest) {
      if (!StartDownload(d)) mVersionStatus = VersionStatus::Failed;
      break;
    }
    sum += d.mRequest->bytesReceived();
    HttpDownload* failed = nullptr;
    if (d.mRequest->isDone() && !d.mRequest->succeeded()) failed = d.mRequest.get();
    if (!failed && d.mManifestRequest->isDone() && !d.mManifestRequest->succeeded()) failed = d.mManifestRequest.get();
    if (failed) {
      const HttpResult& result = failed->result();
      Log::Error("bundle update: download of {0}{1} failed: {2}", d.mInfo.mPath,
                 failed == d.mRequest.get() ? "" : ".manifest",
                 result.error.empty() ? fmt::format("HTTP status {0}", result.status) : result.error);
      mVersionStatus = VersionStatus::Failed;
      break;
    }
    if (d.mRequest->isDone() && d.mManifestRequest->isDone() && !CompleteDownload(d))
      mVersionStatus = VersionStatus::Failed;
    break;
  }
  mDownloadInfo.mTotalDownloaded = sum;
  mDownloadInfo.mFinished = allFinished;
  return mVersionStatus != VersionStatus::Failed;
}

void ABM::StopSwitchAfterSteps(int steps) { gSwitchStepsLeft = steps; }

void ABM::FinishDownload() {
  // Only finished downloads may enter the list; with none, the list stays as it is.
  bool complete = mVersionStatus != VersionStatus::Failed;
  bool anyFinished = false;
  for (const Downloader& d : mDownloaders) {
    complete = complete && d.mFinished;
    anyFinished = anyFinished || d.mFinished;
  }
  if (!complete && !anyFinished) {
    Log::Error("bundle update failed: nothing to list");
    mVersionStatus = VersionStatus::Failed;
    return;
  }
  // Only finished downloads are switched: the staged bundle of an unfinished one
  // (its manifest missing) goes, and so do downloads still running.
  for (Downloader& d : mDownloaders) {
    if (d.mFinished) continue;
    d.mRequest.reset();
    d.mManifestRequest.reset();
    std::error_code ignored;
    fs::remove(StagingDir(mExternalDir) / d.mInfo.mPath, ignored);
  }
  // The new list: every proxy's entry in registry order, the downloaded ones
  // replacing theirs, new paths after them.
  std::vector<BundleInfo> entries;
  for (const auto& [path, proxy] : mProxies) entries.push_back(proxy->mInfo);
  for (const Downloader& d : mDownloaders) {
    if (!d.mFinished) continue;
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const BundleInfo& e) { return e.mPath == d.mInfo.mPath; });
    if (it != entries.end()) *it = d.mInfo;
    else entries.push_back(d.mInfo);
  }
  // Staging the list decides the update; the switch then puts files and list in place.
  const std::string listPath = StagedList(mExternalDir).string();
  if (!NextSwitchStep()) {
    mVersionStatus = VersionStatus::Failed;
    return;
  }
  if (!Files::CreateDirectories(StagingDir(mExternalDir).string()) ||
      !Files::WriteText(listPath, FormatList(entries))) {
    Log::Error("bundle update: cannot write {0}", listPath);
    mVersionStatus = VersionStatus::Failed;
    return;
  }
  if (!SwitchStaged(mExternalDir)) {
    Log::Error("bundle update: not all in place; the next start finishes it");
    mVersionStatus = VersionStatus::Failed;
    return;
  }
  for (Downloader& d : mDownloaders) {
    if (!d.mFinished) continue;
    std::shared_ptr<ABProxy>& proxy = mProxies[d.mInfo.mPath];
    if (!proxy) proxy = std::make_shared<ABProxy>();
    proxy->mInfo = d.mInfo;
    proxy->mInternal = false;
  }
  if (!complete) {
    Log::Error("bundle update incomplete: only finished downloads were listed");
    mVersionStatus = VersionStatus::Failed;
    return;
  }
  mVersionStatus = VersionStatus::Ready;
}
