/*
 * Hands a settings asset to the pass on the main camera a single time. Start makes the first
 * attempt and Update repeats it until mInstalled is set.
 */
#include "render/PostProcessProfileSetter.h"

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "render/GlintpassPostProcess.h"

void PostProcessProfileSetter::Register() {
  (void)ComponentRegistry::Register<PostProcessProfileSetter>("PostProcessProfileSetter")
      .Property<std::string>(
          "settings",
          [](PostProcessProfileSetter& p, const std::string& path) {
            p.settings = path.empty() ? nullptr : Glintpass::GlintpassSettings::Load(path);
          },
          [](const PostProcessProfileSetter& p) { return p.settings ? p.settings->name() : std::string(); })
      .CopiedByState()
      .CopiesState([](const PostProcessProfileSetter& from, PostProcessProfileSetter& to, const auto&) {
        // Both components then share one settings object, so the copy loads nothing.
        to.settings = from.settings;
      });
}

void PostProcessProfileSetter::Start() { Install(); }

// A stage may start before the main camera is there: tried again each frame until done.
void PostProcessProfileSetter::Update() {
  if (!mInstalled) Install();
}

void PostProcessProfileSetter::Install() {
  Camera* camera = Camera::main();
  // Leaving here keeps mInstalled false, so settings assigned later are still picked up by the
  // next Update.
  if (!camera || !settings) return;
  if (auto* pass = camera->gameObject().GetComponent<Glintpass::GlintpassPostProcess>()) {
    pass->settings = settings;
    // From here on, a change to this component's settings no longer reaches the pass.
    mInstalled = true;
  }
}
