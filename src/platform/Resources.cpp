/*
 * Turns relative resource paths into parsed templates or plain text, with the root and both caches
 * kept in one function-local static. Load checks the path, then the cache, then the disk, and
 * parses only text that is not already remembered as faulty. LoadText caches nothing and reads the
 * disk on each call. SetRoot and Clear drop both caches along with the root, since their keys are
 * paths relative to it.
 */
#include "platform/Resources.h"

#include <map>

#include "platform/AppFolders.h"
#include "platform/AssetFailures.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Template.h"

namespace {

struct ResourceState {
  std::filesystem::path root;                                                     // empty: <application data>/Resources
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;  // by path
  AssetFailures failedTemplates;                                                  // by path
};

ResourceState& ResourceData() {
  static ResourceState state;
  return state;
}

}  // namespace

bool Resources::IsValidPath(std::string_view path) { return Files::IsSafeRelativePath(path); }

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
  AssertMainThread("Resources::Load");
  auto& state = ResourceData();
  if (!IsValidPath(path)) {
    Log::Error("Resources: refused path \"{0}\"", path);
    return nullptr;
  }
  // A hit returns without looking at the disk, so an edit to the file shows only after its entry
  // has been dropped.
  if (auto it = state.templates.find(path); it != state.templates.end()) return it->second;
  std::string relative = std::string(path) + ".json";
  std::error_code ec;
  std::filesystem::path file = Root() / relative;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Warning("Resources: \"{0}\" not found ({1})", path, file.string());
    return nullptr;
  }
  std::string text;
  if (!Files::ReadText(file.string(), text)) return nullptr;  // logged by Files
  // A faulty document is reported once: while the file holds the same text, later
  // loads give null without parsing it again.
  const uint64_t fingerprint = AssetFailures::Fingerprint(text);
  if (state.failedTemplates.Known(path, fingerprint)) return nullptr;
  std::shared_ptr<const Template> t = Template::Parse(text, relative);
  if (t) state.templates.emplace(std::string(path), t);
  else state.failedTemplates.Remember(path, fingerprint);
  return t;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  AssertMainThread("Resources::LoadText");
  if (!IsValidPath(path)) {
    Log::Error("Resources: refused path \"{0}\"", path);
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::path root = Root();
  // The .txt name wins: "Config/A" tries Config/A.txt first, and the bare Config/A only if that is
  // no regular file. A .txt file that exists but cannot be read ends the search.
  for (const char* extension : {".txt", ""}) {
    std::filesystem::path file = root / (std::string(path) + extension);
    if (std::filesystem::is_regular_file(file, ec)) {
      std::string text;
      if (!Files::ReadText(file.string(), text)) return std::nullopt;  // logged by Files
      return text;
    }
  }
  Log::Warning("Resources: text \"{0}\" not found under {1}", path, root.string());
  return std::nullopt;
}

int Resources::UnloadUnused() {
  int dropped = 0;
  std::erase_if(ResourceData().templates, [&](const auto& entry) {
    // The cache itself holds one reference, so a count of 1 means nobody else has the template.
    // Remembered failures are left alone.
    if (entry.second.use_count() > 1) return false;
    ++dropped;
    return true;
  });
  return dropped;
}

void Resources::SetRoot(std::filesystem::path root) {
  ResourceData().root = std::move(root);
  ResourceData().templates.clear();
  ResourceData().failedTemplates.Clear();
}

std::filesystem::path Resources::Root() {
  const auto& root = ResourceData().root;
  // The default is worked out on each call and not stored, so an empty root keeps meaning "use the
  // default".
  return root.empty() ? std::filesystem::path(AppFolders::DataPath()) / "Resources" : root;
}

void Resources::Clear() {
  ResourceData().templates.clear();
  ResourceData().failedTemplates.Clear();
  ResourceData().root.clear();
}
