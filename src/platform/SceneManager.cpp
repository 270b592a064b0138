// PLACEHOLDER: replaced by the scene loader.
#include "platform/SceneManager.h"
void SceneManager::CompletePending() {}
void SceneManager::Clear() {}
