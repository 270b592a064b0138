/*
 * Works out the designer data folder from the application data path on each call, so a root set by
 * a test counts from then on.
 */
#include "tools/DesignerFolder.h"

#include "platform/AppFolders.h"
#include "platform/Files.h"

std::string DesignerFolder::Root() {
  if (!mRootOverride.empty()) return mRootOverride;
  const std::string data = AppFolders::DataPath();
  const auto slash = data.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return data.substr(0, slash);
}

std::string DesignerFolder::DataFolder() { return Files::Join(Root(), "Data"); }

void DesignerFolder::SetRootForTests(std::string root) { mRootOverride = std::move(root); }
