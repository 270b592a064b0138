/*
 * Starts the bundle manager on its first frame, then counts updates and asks the engine to quit
 * once the scene's "frames" property is reached.
 */
#include "QuitAfterFrames.h"

#include "core/ABM.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

void QuitAfterFrames::Register() {
  ComponentRegistry::Register<QuitAfterFrames>("QuitAfterFrames").Property("frames", &QuitAfterFrames::mFrames);
}

void QuitAfterFrames::Start() {
  ABM::StartUp();
  Log::Info("scene {0} started on \"{1}\"; quitting after {2} frames", gameObject().scene()->name(),
            gameObject().Path(), mFrames);
}

void QuitAfterFrames::Update() {
  // Counts before it compares, so 120 quits in the 120th update.
  if (++mSeen >= mFrames) {
    Log::Info("quit after {0} frames at {1:.3f} s", mSeen, Time::unscaledTime());
    Engine::Current().RequestQuit();
  }
}
