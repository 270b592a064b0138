#include "ui/framework/UIFrameworkComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/framework/BounceGeneric.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceRotationZ.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/TweenFloat.h"
#include "ui/framework/TweenInt.h"
#include "ui/framework/TweenVector2.h"
#include "ui/framework/TweenVector3.h"
#include "ui/framework/TweenerHost.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/framework/UIDynamicScale.h"

namespace {

template <class T>
void RegisterTween(const char* name) {
  ComponentRegistry::Register<T>(name)
      .template Property<float>("duration", &UITweener::SetDuration, &UITweener::duration)
      .template Property<float>("delay", &UITweener::SetDelay, &UITweener::delay)
      .template Property<bool>("ignoreTimeScale", &UITweener::SetIgnoreTimeScale, &UITweener::ignoreTimeScale);
}

template <class T>
void RegisterSpring(const char* name) {
  ComponentRegistry::Register<T>(name)
      .template Property<float>("strength", &Bouncer::SetStrength, &Bouncer::strength)
      .template Property<float>("tightness", &Bouncer::SetTightness, &Bouncer::tightness);
}

}  // namespace

void RegisterUIFrameworkComponents() {
  RegisterTween<TweenFloat>("TweenFloat");
  RegisterTween<TweenInt>("TweenInt");
  RegisterTween<TweenVector2>("TweenVector2");
  RegisterTween<TweenVector3>("TweenVector3");
  RegisterSpring<BouncePosition>("BouncePosition");
  RegisterSpring<BounceScale>("BounceScale");
  RegisterSpring<BounceRotationZ>("BounceRotationZ");
  RegisterSpring<BounceUIAlpha>("BounceUIAlpha");
  RegisterSpring<BounceGeneric>("BounceGeneric");
  ComponentRegistry::Register<TweenerHost>("TweenerHost");
  ComponentRegistry::Register<UIDynamicAlpha>("UIDynamicAlpha")
      .Property("baseAlpha", &UIDynamicAlpha::baseAlpha)
      .Property("randomOffset", &UIDynamicAlpha::randomOffset)
      .Property("offset", &UIDynamicAlpha::offset)
      .Property("frequencyScale", &UIDynamicAlpha::frequencyScale)
      .Property("amplitudeScale", &UIDynamicAlpha::amplitudeScale);
  ComponentRegistry::Register<UIDynamicScale>("UIDynamicScale")
      .Property("baseValue", &UIDynamicScale::baseValue)
      .Property("randomOffset", &UIDynamicScale::randomOffset)
      .Property("offset", &UIDynamicScale::offset)
      .Property("frequencyScale", &UIDynamicScale::frequencyScale)
      .Property("amplitudeScale", &UIDynamicScale::amplitudeScale);
}
