#pragma once
// The application's folders. The command line parser sets them; until then each
// has a default:
//   data             "data" (the sample data folder beside the working folder)
//   streaming assets <data>/StreamingAssets (follows the data folder unless set)
//   persistent data  $XDG_DATA_HOME/SquadClient, else ~/.local/share/SquadClient
// Setting an empty path restores the default. The persistent folder is created
// on first use; the others are read-only for the client. Thread-safe.

#include <string>

class AppFolders {
 public:
  static constexpr const char* kAppName = "SquadClient";

  static std::string DataPath();
  static std::string StreamingAssetsPath();
  static std::string PersistentDataPath();

  static void SetDataPath(const std::string& path);
  static void SetStreamingAssetsPath(const std::string& path);
  static void SetPersistentDataPath(const std::string& path);

  static void Reset();  // every folder back to its default
};
