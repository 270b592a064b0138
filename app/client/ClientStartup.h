#pragma once
// The client's start-up before its frame loop, shared by the executable and the tests
// that run the whole client in one process: the folders and the roots of resources and
// scenes, and every component type that the scenes and templates may name.

#include <string>

class ClientStartup {
 public:
  struct Folders {
    std::string dataPath = "data";
    std::string streamingAssets;  // empty: DATA/StreamingAssets
    std::string persistent;       // empty: the platform's default
  };

  static void SetFolders(const Folders& folders);
  static void RegisterComponents();
};
