#pragma once
// MapTalentPickerScreen<Self, Battle>: a mode's talent choice over the shared picker: its
// options, static per mode, its Show loading the mode's scene (Self::kSceneName), whether
// one is open, its registration under the mode's type name, and the mode's battle flag
// that opening clears (Battle::ResetOpenedTalentUIFlag()). Show refuses an empty offer:
// the choice has no way out but a choice, so with nothing to choose it would hold the
// player for good. Main thread only.

#include <string>
#include <vector>

#include "mapmode/MapTalentPicker.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

template <class Self, class Battle>
class MapTalentPickerScreen : public MapTalentPicker {
 public:
  static inline std::vector<DataStructure::TalentInstance> mOptions;

  static void Show(const std::vector<DataStructure::TalentInstance>& options) {
    if (options.empty()) {
      Log::Warning("{0}: no talent options; the choice is not opened.", Self::kTypeName);
      return;
    }
    mOptions = options;
    (void)SceneManager::LoadScene(Self::kSceneName, LoadSceneMode::Additive);
  }
  // Whether a picker is open and not closing.
  static bool IsOpen() {
    const auto* open = UISystem::Get<Self>();
    return open && !open->closing();
  }

 protected:
  using PendingOptions = const std::vector<DataStructure::TalentInstance>& (*)();
  // Registers Self; with pending, opening it by name shows the run's pending options.
  static void RegisterScreen(PendingOptions pending = nullptr) {
    auto r = ComponentRegistry::Register<Self>(Self::kTypeName);
    UISystem::AddProperties(r);
    if (pending)
      RegisteredScreen::RegisterShow(Self::kTypeName,
                                     [pending](const RegisteredScreen::ShowArguments&) { Show(pending()); });
  }

  const std::vector<DataStructure::TalentInstance>& options() const override { return mOptions; }
  void ResetOpenedTalentUIFlag() const override { Battle::ResetOpenedTalentUIFlag(); }
};
