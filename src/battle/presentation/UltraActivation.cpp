/*
 * Holds the one installed relay maker, through which the ultra screens subscribe, and binds art
 * textures to their images.
 */
#include "battle/presentation/UltraActivation.h"

#include <utility>

#include "core/Hook.h"
#include "platform/RawImage.h"
#include "platform/Sprite.h"

namespace {

HookFor<UltraActivation::RelayMaker> gMakerHook{"UltraActivation::SetRelayMaker"};
HookFor<UltraActivation::RelayMaker>& Maker() { return gMakerHook; }

}  // namespace

void UltraActivation::SetRelayMaker(RelayMaker maker) { Maker() = std::move(maker); }

std::shared_ptr<void> UltraActivation::Listen(Listener listener) {
  const RelayMaker& maker = Maker();
  // An empty listener also gives null. The maker is read at this moment, so installing one later
  // does not subscribe earlier callers.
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
