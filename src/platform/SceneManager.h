#pragma once
// PLACEHOLDER: replaced by the scene loader.
class SceneManager {
 public:
  static void CompletePending();
  static void Clear();
};
