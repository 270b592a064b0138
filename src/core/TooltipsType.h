#pragma once
// The kinds of tooltip a widget can carry, and the open tooltips screen as the layers
// below the screens see it: ui/framework's tooltips screen implements ITooltipsRegistry
// and ExtensionFunctions reaches it through the lookup that screen installs, so core
// registers tooltips without depending on the screen libraries above it.

#include <cstdint>

class Graphic;
class TooltipsTrigger;

enum class TooltipsType : int32_t {
  ContentWithCaption = 0,
  ContentOnly = 1,
  OneLiner = 2,
  Skill = 3,
  Menu = 4,
  Gem = 5,
  LegionGem = 6,
  Count = 7,
};

class ITooltipsRegistry {
 public:
  virtual ~ITooltipsRegistry() = default;
  // The graphic object's trigger (added when missing), set to the kind and wired to the
  // screen's taps.
  virtual TooltipsTrigger* Register(Graphic& graphic, TooltipsType type) = 0;
  // Destroys the graphic object's trigger at once, if it has one.
  virtual void UnRegister(Graphic& graphic, TooltipsType type) = 0;
};
