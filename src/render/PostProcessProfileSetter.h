#pragma once
// PostProcessProfileSetter: installs its settings asset as the base look of the main
// camera's post-process pass once, when it starts; the pass then blends from what it
// shows towards it at its current rate. Without a main camera carrying the pass it tries
// again each frame until there is one (a stage may start before the battle camera);
// nothing without settings. Main thread.
//
// Template: {"type": "PostProcessProfileSetter", "properties": {"settings": "PostProcess/RainStage"}}
// Users: stage scenes that want their own base look on the shared battle camera.

#include <memory>

#include "platform/Component.h"
#include "render/GlintpassSettings.h"

class PostProcessProfileSetter : public Component {
 public:
  std::shared_ptr<Glintpass::GlintpassSettings> settings;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Install();

  bool mInstalled = false;
};
