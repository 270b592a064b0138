/*
 * Makes the marker component known to the registry as "AudioListener".
 */
#include "platform/AudioListener.h"

#include "platform/ComponentRegistry.h"

void AudioListener::Register() { ComponentRegistry::Register<AudioListener>("AudioListener"); }
