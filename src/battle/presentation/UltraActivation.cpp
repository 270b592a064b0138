#include "battle/presentation/UltraActivation.h"

#include <utility>

#include "platform/RawImage.h"
#include "platform/Sprite.h"

namespace {

UltraActivation::RelayMaker& Maker() {
  static UltraActivation::RelayMaker maker;
  return maker;
}

}  // namespace

void UltraActivation::SetRelayMaker(RelayMaker maker) { Maker() = std::move(maker); }

std::shared_ptr<void> UltraActivation::Listen(Listener listener) {
  const RelayMaker& maker = Maker();
  return maker && listener ? maker(std::move(listener)) : nullptr;
}

bool UltraActivation::BindPicture(RawImage* image, const std::string& bundle, const std::string& asset) {
  if (!image) return false;
  const std::string name = bundle + "/" + asset;
  if (!SpriteAtlas::FindTextureOrLogMissing(name)) return false;
  image->SetTexture(name);
  image->SetEnabled(true);
  return true;
}
