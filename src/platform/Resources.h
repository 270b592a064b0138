#pragma once
// Resources by path under one root folder: <application data>/Resources (AppFolders)
// unless SetRoot chose another; with the default data folder that is "data/Resources":
//   Load("Prefabs/Common/PopupBox")   → <root>/Prefabs/Common/PopupBox.json, a template
//   LoadText("Config/InitConfig")     → <root>/Config/InitConfig.txt, else the bare name
// Paths are slash-separated and relative; "..", absolute paths, backslashes, drive
// letters and empty segments are refused. A missing resource gives null and a warning.
// Templates are cached by path until UnloadUnused, SetRoot or Clear, a faulty one reported once. Main thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Template;

class Resources {
 public:
  static std::shared_ptr<const Template> Load(std::string_view path);
  // UTF-8 text, a leading byte-order mark removed.
  static std::optional<std::string> LoadText(std::string_view path);

  // Drops cached templates that nothing outside the cache holds; returns how many.
  static int UnloadUnused();

  // Empty restores the default. Also empties the cache.
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();
  // Forgets the cache and restores the default root.
  static void Clear();

  // A relative slash path of non-empty segments, without "..", ".", backslashes, ':',
  // control characters or a leading '/'.
  static bool IsValidPath(std::string_view path);
};
