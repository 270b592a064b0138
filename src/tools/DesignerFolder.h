#pragma once
// The designer data folder: the application data path cut before its last "/",
// followed by "/Data" ("./Data" for a data path without a "/"). The gear and
// constellation editors and the offline battle client keep their text files there.

#include <string>

class DesignerFolder {
 public:
  // The folder the "/Data" folder sits in; a test may set it (empty: the default).
  static std::string Root();
  static std::string DataFolder();
  static void SetRootForTests(std::string root);

 private:
  static inline std::string mRootOverride;
};
