#pragma once
// A map mode's main menu built from its template with its screen type replaced by a test
// type that stands for the mode (TestMenu), stepped at 60 frames a second so that the
// menu's 0.3 s tick sees a change within 18 frames; the screens its buttons open by type
// name are recorded instead of opened.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "RealmMarkersFixture.h"
#include "ui/framework/RegisteredScreen.h"

template <class TestMenu>
class MapMainMenuTest : public RealmMarkersTest {
 protected:
  static constexpr float kMenuFrame = 1.0f / 60.0f;

  MapMainMenuTest() : mSavedShows(RegisteredScreen::SaveShows()) {}
  ~MapMainMenuTest() override { RegisteredScreen::RestoreShows(mSavedShows); }

  // The screens whose opening is recorded in mOpened.
  void RecordShows(std::initializer_list<const char*> names) {
    for (const char* name : names)
      RegisteredScreen::RegisterShow(
          name, [this, name](const RegisteredScreen::ShowArguments&) { mOpened.emplace_back(name); });
  }
  TestMenu& OpenMenu(std::string_view templatePath, std::string_view type, std::string_view testType) {
    GameObject* root = InstantiateAs(templatePath, type, testType);
    Frames(1);
    auto* menu = root ? root->GetComponent<TestMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    mRoot = root;
    return *menu;
  }
  void Frames(int n) { Step(n, kMenuFrame); }
  bool TapMenu(const std::string& path) {
    const bool found = UITestDriver::TapPath(mRoot->Path() + "/" + path);
    Frames(1);
    return found;
  }
  std::string Label(const char* path) const { return TextAt(mRoot, path); }

  GameObject* mRoot = nullptr;
  RegisteredScreen::SavedShows mSavedShows;
  std::vector<std::string> mOpened;
};
