#pragma once
// A full-screen effect written in code on a camera's object: at the end of every frame,
// after the end-of-frame routines, each enabled camera (by depth) calls OnRenderImage
// of each enabled effect on its object, in component order. What the effect draws
// through Graphics is recorded for that camera: source is Graphics::cameraPicture(),
// the camera's picture so far, and a null destination (the active target at the call)
// is the camera's picture, which the renderer replaces with what the effect wrote there.
// An effect that writes nothing to its destination leaves the camera's picture as it
// was. Runs headless too, so an effect's own state advances the same with or without
// a renderer.
// Users: ui/framework (the interface camera's post process).

#include <memory>

#include "platform/Component.h"

class RenderTexture;

class CameraImageEffect : public Component {
 public:
  virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                             const std::shared_ptr<RenderTexture>& destination) = 0;
  // True for an effect on a scene camera's picture alone: its draws run right after the
  // camera's scene, on that camera's picture (the screen, or the camera's target texture),
  // so the canvases drawn with that camera and the cameras after it are not touched, and a
  // texture camera's picture is finished before anything shows it. False: after the whole
  // frame, over the screen.
  virtual bool beforeCanvases() const { return false; }

  // The frame loop's pass over every camera.
  static void RunAll();
};
