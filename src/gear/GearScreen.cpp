/*
 * Loads a gear scene additively, so scenes already open stay loaded.
 */
#include "gear/GearScreen.h"

#include "platform/SceneManager.h"

void GearScreen::LoadAdditiveScene(const char* sceneName) {
  (void)SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
}
