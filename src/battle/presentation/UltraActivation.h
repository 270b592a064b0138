#pragma once
// UltraActivation: what the ultra screens read of an ability the bus announces with
// UltraActivate: its pawn, its gear and the pawn's skin kind. The ability type lives in
// the pawn library above this one, which installs the relay that turns the bus's
// ability into this record (SetRelayMaker); without it Listen subscribes nothing.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class BattlePawnView;
class RawImage;
namespace Wrapper {
class Gear;
}

struct UltraActivation {
  const BattlePawnView* pawn = nullptr;
  const Wrapper::Gear* gear = nullptr;  // the ultra's gear, or null
  int32_t skinKind = 0;                 // 0 without a skin

  using Listener = std::function<void(const UltraActivation&)>;
  // Makes a bus subscriber of UltraActivate that hands each activation to the listener
  // for as long as the returned object lives.
  using RelayMaker = std::function<std::shared_ptr<void>(Listener)>;
  static void SetRelayMaker(RelayMaker maker);
  // The subscription: the caller keeps the object; null when no relay is installed.
  static std::shared_ptr<void> Listen(Listener listener);

  // Shows the art texture "<bundle>/<asset>" on the image and enables it; an image
  // whose picture the art does not hold stays as it was (the miss logged once). False
  // when nothing was shown.
  static bool BindPicture(RawImage* image, const std::string& bundle, const std::string& asset);
};
