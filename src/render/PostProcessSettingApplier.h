#pragma once
// PostProcessSettingApplier: a scene object's override of the post-process pass's look
// (GlintpassPostProcess). It carries its own settings asset, extra contrast, saturation
// and brightness (addon + base each), a priority and a transition speed. While it is
// registered with the pass, the pass blends towards the registered applier of highest
// priority; when it leaves, the pass blends back. The kinds differ only in when they
// register: by hand (PostProcessManual), while something is inside a trigger volume
// (PostProcessVolume), or in timed flashes (PostProcessThunderstorm). Every kind leaves
// the pass when it is destroyed. Main thread.
//
// Properties of every kind: "settings" (a GlintpassSettings resource path; none: the
// pass's own settings), "contrastAddon", "saturationAddon", "brightnessAddon",
// "contrastBase", "saturationBase", "brightnessBase", "priority", "transitionSpeed".
// Users: render (the appliers), summon (its tone shifts).

#include <memory>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "render/GlintpassPostProcess.h"
#include "render/GlintpassSettings.h"

class PostProcessSettingApplier : public Component {
 public:
  std::shared_ptr<Glintpass::GlintpassSettings> settings;
  float contrastAddon = 0.0f;
  float saturationAddon = 0.0f;  // with saturationBase; the target's sum is floored at 0
  float brightnessAddon = 0.0f;
  float contrastBase = 0.0f;
  float saturationBase = 0.0f;
  float brightnessBase = 0.0f;
  int priority = 0;              // -1 or lower never wins
  float transitionSpeed = 1.0f;  // blend rate per second of unscaled time

  // The pass of the first enabled camera, in camera order, that carries one; null if none.
  static Glintpass::GlintpassPostProcess* GetPostProcessLayer();

  Glintpass::GlintpassPostProcess* postProcessLayer() const { return mPostProcessLayer.Get(); }
  // Whether the pass holds this applier now.
  bool registered() const;

 protected:
  void OnDestroy() override;
  // Registration with the pass found, each a no-op without one.
  void RegisterWithPass();
  void UnregisterFromPass();

  // The properties every kind shares, for the kinds' registrations.
  template <class T>
  static ComponentRegistration<T>& RegisterApplierProperties(ComponentRegistration<T>& r) {
    return r
        .template Property<std::string>(
            "settings",
            [](T& t, const std::string& path) {
              t.settings = path.empty() ? nullptr : Glintpass::GlintpassSettings::Load(path);
            },
            [](const T& t) { return t.settings ? t.settings->name() : std::string(); })
        .CopiedByState()
        .CopiesState([](const T& from, T& to, const auto&) { to.settings = from.settings; })
        .Property("contrastAddon", &T::contrastAddon)
        .Property("saturationAddon", &T::saturationAddon)
        .Property("brightnessAddon", &T::brightnessAddon)
        .Property("contrastBase", &T::contrastBase)
        .Property("saturationBase", &T::saturationBase)
        .Property("brightnessBase", &T::brightnessBase)
        .Property("priority", &T::priority)
        .Property("transitionSpeed", &T::transitionSpeed);
  }

  Ref<Glintpass::GlintpassPostProcess> mPostProcessLayer;
};
