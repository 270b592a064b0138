#pragma once
// A component on a camera's object told just before that camera renders its scene and
// just after (a per-camera change of scene state, such as fog turned off for one camera
// only). The renderer calls RunPreRender and RunPostRender around each camera it draws,
// cameras by depth; the hooks of one camera run in component order, enabled ones only.
// Headless nothing renders, so nothing calls them. A hook that throws is logged and the
// others still run. Main thread.
// Users: render (FogDisabler).

#include "platform/Component.h"

class Camera;

class CameraRenderHook : public Component {
 public:
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}

  static void RunPreRender(const Camera& camera);
  static void RunPostRender(const Camera& camera);
};
