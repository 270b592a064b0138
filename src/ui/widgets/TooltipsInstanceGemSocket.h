#pragma once
// What the two gem-socket tooltips share: socket param3 of a hero's loadout shown as
// locked (the unlock level), empty, or holding a gem drawn by the gear filler with the
// screen's run-time sprites. A trigger that names no hero or loadout shows the empty
// socket.

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/TooltipsInstance.h"

class Component;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
}
namespace Wrapper {
class Gear;
class Loadout;
class Pawn;
}  // namespace Wrapper

class TooltipsInstanceGemSocket : public TooltipsInstance {
 public:
  enum class Socket { Locked, Empty, Filled };
  ~TooltipsInstanceGemSocket() override;

 protected:
  TooltipsInstanceGemSocket();
  void Init(GameObject& panel) override;
  // Shows the socket of the hero's loadout; the panel takes the height of its state.
  Socket ShowSocket(const std::shared_ptr<Wrapper::Loadout>& loadout, const std::shared_ptr<Wrapper::Pawn>& hero,
                    int16_t index, float lockedHeight, float emptyHeight, float filledHeight);
  static void SetShown(Component* widget, bool shown);

  std::unique_ptr<UIInfoFiller::Gear> mInfoFiller;
  Ref<Text> mCaption;
  Ref<Text> mContent;
  glm::vec2 mBaseSize{0.0f};
  std::shared_ptr<Wrapper::Loadout> mLoadout;
  std::shared_ptr<Wrapper::Gear> mGem;  // the gem in the socket, or null
  int16_t mIndex = 0;

 private:
  const UIRuntimeSpriteHolder* Sprites() const;
};
