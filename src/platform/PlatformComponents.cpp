#include "platform/PlatformComponents.h"

#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Renderer.h"
#include "platform/Text.h"

void RegisterPlatformComponents() {
  Text::Register();
  ComponentRegistry::Register<Renderer>("Renderer");
  AudioSource::Register();
  AudioListener::Register();
}
