/*
 * Makes the interface's components known to the component registry under fixed names, with the
 * properties and entry points that can be reached by name, and connects core services to the
 * interface. RegisterUIFrameworkComponents drives it all: it hands the menu audio source and the
 * screen count to the audio classes, then works through the types group by group. Some types are
 * described in full here, families with common properties go through small templates, and the rest
 * call their own static Register. Further hooks, such as the message box and the request blocker,
 * are installed between the registrations.
 */
#include "ui/framework/UIFrameworkComponents.h"

#include <string>

#include "core/CastleAudio.h"
#include "core/MasterAudio.h"
#include "model/MerchHelperAccount.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/RectTransform.h"
#include "ui/framework/AdaptiveCanvas.h"
#include "ui/framework/AdaptiveRectWidth.h"
#include "ui/framework/AnchoredPosition.h"
#include "ui/framework/BounceGeneric.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceRotationZ.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/ClientSession.h"
#include "ui/framework/DropDownMultiSelect.h"
#include "ui/framework/Gestures.h"
#include "ui/framework/GrayoutHelper.h"
#include "ui/framework/LocalServerInfo.h"
#include "ui/framework/PointerHandler.h"
#include "ui/framework/PopupBoxButton.h"
#include "ui/framework/StretchAndKeepAspect.h"
#include "ui/framework/TweenFloat.h"
#include "ui/framework/TweenInt.h"
#include "ui/framework/TweenVector2.h"
#include "ui/framework/TweenVector3.h"
#include "ui/framework/TweenerHost.h"
#include "ui/framework/UIAlphaFade.h"
#include "ui/framework/UIAnimationEventReceiver.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/framework/UIDynamicScale.h"
#include "ui/framework/UIEnablePinchAndPan.h"
#include "ui/framework/UIEnableZoomAndDrag.h"
#include "ui/framework/UIInvisibleGraphic.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemAlertViewer.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemOptionPicker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTextInput.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/framework/UnlockableFeatureManager.h"
// Value animators.
#include "ui/framework/UIResourceEffect.h"
#include "ui/framework/UIRollingNumber.h"
#include "ui/framework/UISpritesheetAnimationOnRawImage.h"
#include "ui/framework/activateWithDelay.h"
// Splines and their graphics, the radar chart.
#include "ui/framework/TouchParticles.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/framework/UIBokehBackground.h"
#include "ui/framework/UICameraPostProcess.h"
#include "ui/framework/UICardEffect.h"
#include "ui/framework/UIParticleSimple.h"
#include "ui/framework/UIRenderTextureView.h"
#include "ui/framework/UISpline.h"
#include "ui/framework/UISplineFill.h"
#include "ui/framework/UISplinePath.h"
#include "ui/framework/UITangentVectorSetter.h"
#include "ui/framework/UITextGradient.h"

namespace {

// T has to derive from UITweener, whose members are bound here. Values pass through its setters
// instead of being written straight into fields. The extra template keyword in the chain is
// required because the type that Register returns depends on T.
template <class T>
void RegisterTween(const char* name) {
  ComponentRegistry::Register<T>(name)
      .template Property<float>("duration", &UITweener::SetDuration, &UITweener::duration)
      .template Property<float>("delay", &UITweener::SetDelay, &UITweener::delay)
      .template Property<bool>("ignoreTimeScale", &UITweener::SetIgnoreTimeScale, &UITweener::ignoreTimeScale);
}

// The same pattern for springs, with T deriving from Bouncer. Only strength and tightness are
// bound, again through setters.
template <class T>
void RegisterSpring(const char* name) {
  ComponentRegistry::Register<T>(name)
      .template Property<float>("strength", &Bouncer::SetStrength, &Bouncer::strength)
      .template Property<float>("tightness", &Bouncer::SetTightness, &Bouncer::tightness);
}

// A pulse's base value under its own name, then the pulse's shared properties.
template <class T>
void RegisterPulse(const char* name, const char* baseName, float T::*base) {
  // The base is passed as a pointer to member because each pulse keeps it in a field of its own.
  // The noise profile is not bound, so a pulse set up by these properties alone gets the default
  // one that Pulse makes on first use.
  ComponentRegistry::Register<T>(name)
      .Property(baseName, base)
      .Property("randomOffset", &UIDynamicPulse::randomOffset)
      .Property("offset", &UIDynamicPulse::offset)
      .Property("frequencyScale", &UIDynamicPulse::frequencyScale)
      .Property("amplitudeScale", &UIDynamicPulse::amplitudeScale);
}

// Button presentation and grey-out. Materials and sound sets are given by resource
// path; enum values out of range are refused with a warning and the value kept.
void RegisterButtonPresentation() {
  using BP = ButtonPresentation;
  // Plain fields are bound directly. Enums, materials and sound sets need a setter and getter
  // pair, because they are stored as something other than the int or string that the property
  // carries.
  ComponentRegistry::Register<BP>("ButtonPresentation")
      .Property("disableRootImageColorMultiplier", &BP::disableRootImageColorMultiplier)
      .Property("disableLabelAlphaMultiplier", &BP::disableLabelAlphaMultiplier)
      .Property<int>(
          "anim",
          [](BP& b, const int& v) {
            // The limit is written as a number, so an AnimationType added to the enum is refused
            // until the limit is raised. The return leaves before the cast, so a 3 never reaches
            // anim.
            if (v < 0 || v > 2) return Log::Warning("ButtonPresentation: unknown animation {0}, kept", v);
            b.anim = static_cast<BP::AnimationType>(v);
          },
          [](const BP& b) { return static_cast<int>(b.anim); })
      .Property<int>(
          "inactiveStyle",
          [](BP& b, const int& v) {
            // Accepts 0 to 3, one value more than anim, so the two limits cannot be shared.
            if (v < 0 || v > 3) return Log::Warning("ButtonPresentation: unknown inactive style {0}, kept", v);
            b.inactiveStyle = static_cast<BP::InactiveStyle>(v);
          },
          [](const BP& b) { return static_cast<int>(b.inactiveStyle); })
      .Property<std::string>(
          "inactiveMaterial",
          [](BP& b, const std::string& path) { b.inactiveMaterial = path.empty() ? nullptr : Material::Load(path); },
          [](const BP& b) { return b.inactiveMaterial ? b.inactiveMaterial->name() : std::string(); })
      .Property("playAnimOnEnableChanged", &BP::playAnimOnEnableChanged)
      .Property("targetGraphic", &BP::targetGraphic)
      .Property("differenceInInteractability", &BP::differenceInInteractability)
      .Property<std::string>(
          "soundCollection",
          [](BP& b, const std::string& path) {
            // An empty path clears the sound set without calling Load, which is why the getter
            // tests for null before asking for a name.
            b.soundCollection = path.empty() ? nullptr : MenuSoundCollection::Load(path);
          },
          [](const BP& b) { return b.soundCollection ? b.soundCollection->name() : std::string(); })
      .Property<int>(
          "pointerDownSound",
          [](BP& b, const int& v) {
            // Count is the first value refused, so a sound added ahead of it in the enum is
            // accepted with no change here.
            if (v < 0 || v >= static_cast<int>(MenuSoundCollection::Type::Count))
              return Log::Warning("ButtonPresentation: unknown sound {0}, kept", v);
            b.pointerDownSound = static_cast<MenuSoundCollection::Type>(v);
          },
          [](const BP& b) { return static_cast<int>(b.pointerDownSound); })
      .Property<int>(
          "pointerUpSound",
          [](BP& b, const int& v) {
            // Checked apart from the pointer-down sound: a bad value here leaves both sounds as
            // they were.
            if (v < 0 || v >= static_cast<int>(MenuSoundCollection::Type::Count))
              return Log::Warning("ButtonPresentation: unknown sound {0}, kept", v);
            b.pointerUpSound = static_cast<MenuSoundCollection::Type>(v);
          },
          [](const BP& b) { return static_cast<int>(b.pointerUpSound); })
      .Property("pointerDownSoundVol", &BP::pointerDownSoundVol)
      .Property("pointerUpSoundVol", &BP::pointerUpSoundVol);
  // The property names match those of ButtonPresentation, but they are bound to GrayoutHelper's
  // own fields, so setting one does not change the other.
  ComponentRegistry::Register<GrayoutHelper>("GrayoutHelper")
      .Property("disableRootImageColorMultiplier", &GrayoutHelper::disableRootImageColorMultiplier)
      .Property("disableLabelAlphaMultiplier", &GrayoutHelper::disableLabelAlphaMultiplier);
}

}  // namespace

// Types with a static Register keep their property list beside their own code; a property for any
// other type is added here. The audio provider is a function, not a stored source, so UIStatics is
// asked again whenever it is called.
void RegisterUIFrameworkComponents() {
  // Menu sounds of core play on the main canvas's source.
  MasterAudio::SetMenuAudioProvider([] { return UIStatics::menuAudio(); });
  // The castle hub's mix follows the screens that open and close.
  CastleAudio::UseScreens<UISystem>(&UISystem::count);
  RegisterButtonPresentation();
  ComponentRegistry::Register<AdaptiveCanvas>("AdaptiveCanvas")
      .Property("disabled", &AdaptiveCanvas::disabled)
      .Property<int>(
          "method",
          [](AdaptiveCanvas& c, const int& v) {
            // Three methods, 0 to 2, are accepted. A 3 is logged and the current method stays, so
            // no value outside that range is cast to Method.
            if (v < 0 || v > 2) return Log::Warning("AdaptiveCanvas: unknown method {0}, kept", v);
            c.method = static_cast<AdaptiveCanvas::Method>(v);
          },
          [](const AdaptiveCanvas& c) { return static_cast<int>(c.method); });
  ComponentRegistry::Register<StretchAndKeepAspect>("StretchAndKeepAspect");
  ComponentRegistry::Register<AdaptiveRectWidth>("AdaptiveRectWidth")
      .Property("target", &AdaptiveRectWidth::target)
      .Property("minWidth", &AdaptiveRectWidth::minWidth)
      .Property("padding", &AdaptiveRectWidth::padding);
  ComponentRegistry::Register<AnchoredPosition>("AnchoredPosition")
      .Property("againstCamera", &AnchoredPosition::againstCamera)
      .Property<int>(
          "anchoredTo",
          [](AnchoredPosition& a, const int& v) {
            // The same guard with four sides: 3 is the last one accepted, and 4 leaves anchoredTo
            // unchanged.
            if (v < 0 || v > 3) return Log::Warning("AnchoredPosition: unknown side {0}, kept", v);
            a.anchoredTo = static_cast<AnchoredPosition::Side>(v);
          },
          [](const AnchoredPosition& a) { return static_cast<int>(a.anchoredTo); })
      .Property("distance", &AnchoredPosition::distance);
  // The template cannot read a class name from T, so the name is given again as text. The two must
  // be kept in step by hand, or a type would be registered under another's name.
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
  // Properties left unset keep the defaults of the class: a base of 0 for both pulses, with an
  // amplitude of 0.8 for alpha and 1 for scale.
  RegisterPulse<UIDynamicAlpha>("UIDynamicAlpha", "baseAlpha", &UIDynamicAlpha::baseAlpha);
  RegisterPulse<UIDynamicScale>("UIDynamicScale", "baseValue", &UIDynamicScale::baseValue);
  // Screen and panel bases (screen and panel classes add the same properties through
  // AddProperties), pointer relays and markers.
  auto screen = ComponentRegistry::Register<UISystem>("UISystem");
  // The registration is kept in a variable so that AddProperties can go on adding to it, as the
  // chained calls do for other types.
  UISystem::AddProperties(screen);
  auto panel = ComponentRegistry::Register<UIModule>("UIModule");
  UIModule::AddProperties(panel);
  ComponentRegistry::Register<PointerHandler>("PointerHandler")
      .Property("NeedPassEvent", &PointerHandler::NeedPassEvent);
  // Both properties belong to the Graphic base and use its setters and getters, so a change goes
  // through the same path as one made from code.
  ComponentRegistry::Register<UIInvisibleGraphic>("UIInvisibleGraphic")
      .Property<glm::vec4>("color", &Graphic::SetColor, &Graphic::color)
      .Property<bool>("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::raycastTarget);
  ComponentRegistry::Register<UIAnimationEventReceiver>("UIAnimationEventReceiver")
      .EntryPoint("TransitionOutFinished", &UIAnimationEventReceiver::TransitionOutFinished);
  ComponentRegistry::Register<UIAlphaFade>("UIAlphaFade");
  UIRenderTextureView::Register();
  // Shared dialogs; the input blocker also becomes the requests' blocker.
  UISystemPopupBox::Register();
  // A price the account cannot pay: the box with one button, and the screen beneath
  // refreshes when it closes.
  MerchHelper::SetMessageBox([](const std::string& text) {
    // Show can return null, in which case nothing more is done with the message. The layout and
    // the flag belong to the box just returned, so they are set after Show.
    if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) {
      box->SetButtonLayout(1);
      box->nonValueChanging = false;
    }
  });
  UISystemInputBlocker::Register();
  UISystemFade::Register();
  PopupBoxButton::Register();
  TouchParticles::Register();
  // Runs after the blocker's own Register above; keep that order when moving lines in this group.
  UISystemInputBlocker::InstallRequestHook();
  ClientSession::Install();
  LocalServerInfo::Register();
  // Tooltips: the screen (which installs ExtensionFunctions' lookup) and its trigger.
  UISystemTooltips::Register();
  // The alert banner, the text input and the option picker.
  UISystemAlertViewer::Register();
  UISystemTextInput::Register();
  UISystemOptionPicker::Register();
  DropDownMultiSelect::Register();
  // Touch gestures: device tilt, pan with snap-back, drag and zoom.
  Gestures::Register();
  // The viewport property matters for the snap-back: without it ClampTarget returns early, and the
  // content can be dragged but is not pulled back.
  UIEnablePinchAndPan::Register();
  // Needs both boundary and target set, since its Update does nothing while either is missing.
  UIEnableZoomAndDrag::Register();
  // Feature locks and notification bubbles.
  UnlockableFeatureManager::Register();
  UIModuleFeatureCheck::Register();
  BubbleManager::Register();
  // Value animators on scaled time: rolling numbers, sprite-sheet flip-books, delayed activation.
  UIRollingNumber::Register();
  UISpritesheetAnimationOnRawImage::Register();
  activateWithDelay::Register();
  UIResourceEffect::Register();
  // Splines, the path and fill graphics that follow them, and the radar chart.
  UISpline::Register();
  UISplinePath::Register();
  UISplineFill::Register();
  UIAttributePolygon::Register();
  UIBokehBackground::Register();
  // Registering starts no capture. Captures are asked for through a static function whose queue
  // holds only weak pointers, so the caller has to keep the returned texture alive until it is
  // filled.
  UICameraPostProcess::Register();
  UITangentVectorSetter::Register();
  UIParticleSimple::Register();
  UITextGradient::Register();
  // AlmostCardFlip is registered as an entry point so that an animation event can call it by name.
  // The callback it runs is not a property and has to be given from code with SetCallback; without
  // one the event does nothing.
  UICardEffect::Register();
}
