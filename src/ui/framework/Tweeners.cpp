#include "ui/framework/Tweeners.h"

#include <algorithm>
#include <functional>

#include "platform/AudioSource.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/TweenFloat.h"
#include "ui/framework/TweenerHost.h"
#include "ui/framework/UIDynamicAlpha.h"

namespace {

// The shared ramp: waits out a delay above the threshold, captures the start, then
// steps once per frame (the first in the frame it starts) until the timer reaches the
// duration; t is clamped so the last write is the target exactly. Parameters are
// copied into the routine frame; targets are held by Ref, and a ramp whose target is
// gone reads a default and writes nothing.
template <class V>
Routine Ramp(std::function<V()> read, std::function<void(V)> write, V target, float duration, float delay,
             float delayThreshold) {
  if (delay > delayThreshold) co_await WaitSeconds(delay);
  const V start = read();
  if (duration <= 0.0f) {
    write(target);  // nothing to ramp over
    co_return;
  }
  float timer = 0.0f;
  while (timer < duration) {
    timer += Time::deltaTime();
    const float t = std::clamp(timer / duration, 0.0f, 1.0f);
    write(start + (target - start) * t);
    co_await NextFrame();
  }
}

void Run(Component& host, Routine routine) {
  host.StopAllRoutines();
  host.StartRoutine(std::move(routine));
}

Routine GraphicAlphaRamp(Ref<Graphic> graphic, float target, float duration, float delay) {
  // Red, green and blue are those captured at the start, after the delay.
  glm::vec3 rgb{};
  co_await Ramp<float>(
      [graphic, &rgb] {
        if (!graphic) return 0.0f;
        rgb = glm::vec3(graphic->color());
        return graphic->color().w;
      },
      [graphic, &rgb](float a) {
        if (graphic) graphic->SetColor(glm::vec4(rgb, a));
      },
      target, duration, delay, Tweeners::kGraphicDelayThreshold);
}

// The volume ramp to 0, which sets the volume to 0 once more as it finishes.
Routine VolumeFadeOut(Ref<AudioSource> s, float duration) {
  co_await Ramp<float>([s] { return s ? s->volume() : 0.0f; },
                       [s](float v) {
                         if (s) s->SetVolume(v);
                       },
                       0.0f, duration, 0.0f, 0.0f);
  if (s) s->SetVolume(0.0f);
}

}  // namespace

void Tweeners::TweenColor(Graphic& graphic, const glm::vec4& target, float duration) {
  Ref<Graphic> g(&graphic);
  Run(graphic, Ramp<glm::vec4>([g] { return g ? g->color() : glm::vec4(0.0f); },
                               [g](glm::vec4 c) {
                                 if (g) g->SetColor(c);
                               },
                               target, duration, 0.0f, kGraphicDelayThreshold));
}

void Tweeners::TweenAlpha(Graphic& graphic, float target, float duration, float delay) {
  if (auto* dynamicAlpha = graphic.gameObject().GetComponent<UIDynamicAlpha>()) {
    TweenAlpha(*dynamicAlpha, target, duration, delay);
    return;
  }
  Run(graphic, GraphicAlphaRamp(&graphic, target, duration, delay));
}

void Tweeners::TweenAlpha(UIDynamicAlpha& dynamicAlpha, float target, float duration, float delay) {
  // Hosted by the component it writes, so it cannot outlive it.
  UIDynamicAlpha* d = &dynamicAlpha;
  Run(dynamicAlpha, Ramp<float>([d] { return d->scale(); }, [d](float s) { d->SetScale(s); }, target, duration, delay,
                                kGraphicDelayThreshold));
}

void Tweeners::TweenAlpha(CanvasGroup& group, float target, float duration, float delay) {
  GameObject& object = group.gameObject();
  if (auto* spring = object.GetComponent<BounceUIAlpha>()) spring->SetEnabled(false);
  Ref<CanvasGroup> g(&group);
  Run(*object.GetOrAddComponent<TweenerHost>(), Ramp<float>([g] { return g ? g->alpha() : 0.0f; },
                                                            [g](float a) {
                                                              if (g) g->SetAlpha(a);
                                                            },
                                                            target, duration, delay, 0.0f));
}

Routine Tweeners::TweenPositionProcess(Transform& transform, glm::vec3 target, float duration) {
  Ref<GameObject> o(&transform.gameObject());
  return Ramp<glm::vec3>([o] { return o ? o->transform().localPosition() : glm::vec3(0.0f); },
                         [o](glm::vec3 p) {
                           if (o) o->transform().SetLocalPosition(p);
                         },
                         target, duration, 0.0f, 0.0f);
}

TweenFloat* TweenFloat::BeginVolume(AudioSource& source, float target, float duration) {
  const Ref<AudioSource> s(&source);
  return Begin(
      source.gameObject(), [s] { return s ? s->volume() : 0.0f; },
      [s](float v) {
        if (AudioSource* a = s.Get()) a->SetVolume(v);
      },
      target, duration);
}

Routine Tweeners::AudioFadeOut(AudioSource& source, float duration) {
  return VolumeFadeOut(Ref<AudioSource>(&source), duration);
}
