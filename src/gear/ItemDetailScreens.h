#pragma once
// The held-item detail screens (gear, gem, skill scroll) share UISystemItemDetail: their
// frame (close buttons, the transitions, the gear card on "Window/Fillable") and, in
// ItemDetailScreens, the workshop salvage road, labels and the window's height. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "gear/GearScreen.h"
#include "platform/Ref.h"

class GameObject;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
}
namespace Wrapper {
class Gear;
}

class UISystemItemDetail : public GearScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  ~UISystemItemDetail() override;
  void OnButtonClose();

 protected:
  UISystemItemDetail();
  // Finds the animator, binds "Background" and "Window/ButtonClose" to OnButtonClose and
  // makes the card's filler (useFullname: the name with its variant word).
  void InitFrame(bool useFullname);
  // The card shows the gear (an empty slot for null).
  void RefreshCard(const std::shared_ptr<Wrapper::Gear>& gear);
  UIInfoFiller::Gear* filler() const { return mFiller.get(); }

 private:
  std::unique_ptr<UIInfoFiller::Gear> mFiller;
};

namespace ItemDetailScreens {

// The label at path shows the text; nothing when there is none.
void SetText(GameObject& root, const char* path, const std::string& text);
// "Window" takes the height; its width stays.
void SetWindowHeight(GameObject& root, float height);
// A worn piece cannot be salvaged (a box says so); with the workshop unlocked every screen
// above the castle hub closes and the workshop opens with the piece chosen; else a box
// says the feature is locked.
void Salvage(const std::shared_ptr<Wrapper::Gear>& gear);

}  // namespace ItemDetailScreens
