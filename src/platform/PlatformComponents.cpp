/*
 * Ties component names and their property names to the engine's types, so that data and animation
 * clips can set them by name. RegisterPlatformComponents is the one function seen from outside: it
 * calls the static Register of types that list their own properties, and the helpers here for
 * text, canvas, widget and layout types. Each entry pairs a name with a setter and a getter, and
 * the registration is handed on from call to call, so lists shared by several types sit in
 * templates. Enumerations travel as integers and pass a range check before they reach the setter.
 * Nothing is kept in this code itself; all of it goes to ComponentRegistry.
 */
#include "platform/PlatformComponents.h"

#include "platform/Animator.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/CameraTargetGroup.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/CharacterController.h"
#include "platform/Cloth.h"
#include "platform/ComponentRegistry.h"
#include "platform/ContentSizeFitter.h"
#include "platform/Dropdown.h"
#include "platform/EventTrigger.h"
#include "platform/GraphicProperties.h"
#include "platform/GraphicRaycaster.h"
#include "platform/GridLayoutGroup.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/ImageRectToPositionConstraint.h"
#include "platform/InputField.h"
#include "platform/LayoutElement.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/Material.h"
#include "platform/MeshCollider.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/MixingCamera.h"
#include "platform/ModelAsset.h"
#include "platform/NavMeshAgent.h"
#include "platform/ParticleCentripetal.h"
#include "platform/ParticleFaceCameraWithWorldUp.h"
#include "platform/ParticleMagnet.h"
#include "platform/ParticleSystem.h"
#include "platform/PhysicsRaycaster.h"
#include "platform/PositionalConstraint.h"
#include "platform/PostProcessPass.h"
#include "platform/RawImage.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/RepeatButton.h"
#include "platform/Rigidbody.h"
#include "platform/RotationalConstraint.h"
#include "platform/SceneLighting.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/TimelinePlayer.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/TrailRenderer.h"
#include "platform/VirtualCamera.h"

#include <nlohmann/json.hpp>

namespace {

// Properties shared by every selectable.
template <class T>
ComponentRegistration<T>& SelectableProperties(ComponentRegistration<T>& r) {
  // Returns the registration it was given, so a caller can chain its own properties after the
  // shared ones. The word template is needed because the type of r depends on T; without it the
  // compiler would read the < as less-than.
  return r.template Property<bool>("interactable", &T::SetInteractable, &T::interactable)
      .template Property<Ref<Graphic>>("targetGraphic", &T::SetTargetGraphic, &T::targetGraphicRef);
}

// An enumeration property: values from 0 to last, anything else logged and kept.
template <class T, class E>
ComponentRegistration<T>& EnumProperty(ComponentRegistration<T>& r, std::string name, int last, void (T::*set)(E),
                                       E (T::*get)() const) {
  // Both lambdas are stored and run long after this call has returned, so they capture the member
  // pointers, the limit and the name by value; capturing by reference would leave them pointing at
  // dead parameters.
  return r.template Property<int>(
      name,
      [set, last, name](T& t, const int& v) {
        // The test is a plain range, so it fits enumerators numbered from 0 without gaps, and last
        // must be raised when one is added or the new value is refused. With last = 2, a 2 is cast
        // and set, while 3 or -1 only logs the object, property and number, and the setter is not
        // called.
        if (v >= 0 && v <= last) (t.*set)(static_cast<E>(v));
        else Log::Warning("{0}: {1} {2} is unknown, kept", t.gameObject().name(), name, v);
      },
      [get](const T& t) { return static_cast<int>((t.*get)()); });
}

// Properties shared by every layout group.
template <class T>
ComponentRegistration<T>& LayoutProperties(ComponentRegistration<T>& r) {
  // The four paddings travel as one vector, so they are set together and never side by side.
  r.template Property<glm::vec4>("padding", &T::SetPadding, &T::padding);
  // T and the enumeration are written out rather than deduced. A member inherited from a base
  // class has a pointer type naming that base, which would clash with the T taken from r; with
  // both given, the pointer converts to the derived type.
  return EnumProperty<T, TextAnchor>(r, "childAlignment", 8, &T::SetChildAlignment, &T::childAlignment);
}

// Row and column groups offer the same properties, so one list serves both; T needs every setter
// and getter named here, or the instantiation does not compile.
template <class T>
void RegisterRowOrColumn(std::string name) {
  auto r = ComponentRegistry::Register<T>(std::move(name));
  // The shared layout properties come first because the helper returns the registration, on which
  // the five of this list are then chained.
  LayoutProperties(r)
      .template Property<float>("spacing", &T::SetSpacing, &T::spacing)
      .template Property<bool>("childControlWidth", &T::SetChildControlWidth, &T::childControlWidth)
      .template Property<bool>("childControlHeight", &T::SetChildControlHeight, &T::childControlHeight)
      .template Property<bool>("childForceExpandWidth", &T::SetChildForceExpandWidth, &T::childForceExpandWidth)
      .template Property<bool>("childForceExpandHeight", &T::SetChildForceExpandHeight, &T::childForceExpandHeight);
}

// Runs at the end of RegisterCanvasComponents, not from RegisterPlatformComponents directly.
void RegisterLayoutComponents() {
  ComponentRegistry::Register<LayoutElement>("LayoutElement").Property("ignoreLayout", &LayoutElement::ignoreLayout);
  auto fitter = ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  using F = ContentSizeFitter;
  // Both fits use the same enumeration, so their limits must change together: 0, 1 and 2 pass, 3
  // is logged and the old fit stays.
  EnumProperty<F, F::FitMode>(fitter, "horizontalFit", 2, &F::SetHorizontalFit, &F::horizontalFit);
  EnumProperty<F, F::FitMode>(fitter, "verticalFit", 2, &F::SetVerticalFit, &F::verticalFit);
  RegisterRowOrColumn<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterRowOrColumn<VerticalLayoutGroup>("VerticalLayoutGroup");
  using G = GridLayoutGroup;
  auto grid = ComponentRegistry::Register<G>("GridLayoutGroup");
  // Spacing is a vector here, one number for each axis, but a single float in the row and column
  // groups. The name is the same while the value type differs, so a value written for one kind
  // does not suit the other.
  LayoutProperties(grid)
      .Property<glm::vec2>("cellSize", &G::SetCellSize, &G::cellSize)
      .Property<glm::vec2>("spacing", &G::SetSpacing, &G::spacing)
      .Property<int>("constraintCount", &G::SetConstraintCount, &G::constraintCount);
  // The last arguments are the highest accepted values, not counts: four corners (0 to 3), two
  // axes (0 and 1) and three constraints (0 to 2).
  EnumProperty<G, G::Corner>(grid, "startCorner", 3, &G::SetStartCorner, &G::startCorner);
  EnumProperty<G, G::Axis>(grid, "startAxis", 1, &G::SetStartAxis, &G::startAxis);
  EnumProperty<G, G::Constraint>(grid, "constraint", 2, &G::SetConstraint, &G::constraint);
}

void RegisterText() {
  auto text = ComponentRegistry::Register<Text>("Text");
  // The properties common to graphics are added first, and the text's own are chained on what the
  // helper returns. The enumerations follow as separate calls, since EnumProperty takes the
  // registration as an argument; that is why it is held in a named variable.
  GraphicProperties(text)
      .Property<std::string>("text", &Text::SetText, &Text::text)
      .Property<bool>("richText", &Text::SetRichText, &Text::richText)
      .Property<std::string>("font", &Text::SetFont, &Text::font)
      .Property<int>("fontSize", &Text::SetFontSize, &Text::fontSize)
      .Property<float>("lineSpacing", &Text::SetLineSpacing, &Text::lineSpacing)
      .Property<glm::vec4>("outlineColor", &Text::SetOutlineColor, &Text::outlineColor)
      .Property<float>("outlineWidth", &Text::SetOutlineWidth, &Text::outlineWidth);
  EnumProperty<Text, FontStyle>(text, "fontStyle", 3, &Text::SetFontStyle, &Text::fontStyle);
  // The limit of 8 is the one used for childAlignment in the layout groups, as both take a
  // TextAnchor; a change to that enumeration has to reach both places.
  EnumProperty<Text, TextAnchor>(text, "alignment", 8, &Text::SetAlignment, &Text::alignment);
  // With a limit of 1 each overflow mode has two accepted values; a 2 is logged and the text keeps
  // the mode it had.
  EnumProperty<Text, HorizontalWrapMode>(text, "horizontalOverflow", 1, &Text::SetHorizontalOverflow,
                                         &Text::horizontalOverflow);
  EnumProperty<Text, VerticalWrapMode>(text, "verticalOverflow", 1, &Text::SetVerticalOverflow,
                                       &Text::verticalOverflow);
}

void RegisterCanvasComponents() {
  // The localScale entry reads and writes the transform directly and keeps no copy, so a scale set
  // by code and one set by a clip are the same value and the later write wins.
  ComponentRegistry::Register<RectTransform>("RectTransform")
      .Property<glm::vec2>("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::anchorMin)
      .Property<glm::vec2>("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::anchorMax)
      .Property<glm::vec2>("pivot", &RectTransform::SetPivot, &RectTransform::pivot)
      .Property<glm::vec2>("anchoredPosition", &RectTransform::SetAnchoredPosition, &RectTransform::anchoredPosition)
      .Property<glm::vec2>("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::sizeDelta)
      // The object's transform scale, for animation clips that pop a widget in.
      .Property<glm::vec3>(
          "localScale", [](RectTransform& r, const glm::vec3& v) { r.transform().SetLocalScale(v); },
          [](const RectTransform& r) { return r.transform().localScale(); });
  ComponentRegistry::Register<Canvas>("Canvas")
      .Property<int>(
          "renderMode", [](Canvas& c, const int& v) { c.SetRenderMode(static_cast<RenderMode>(v)); },
          [](const Canvas& c) { return static_cast<int>(c.renderMode()); })
      .Property<int>("sortingOrder", &Canvas::SetSortingOrder, &Canvas::sortingOrder)
      .Property<bool>("overrideSorting", &Canvas::SetOverrideSorting, &Canvas::overrideSorting)
      .Property<std::string>("sortingLayerName", &Canvas::SetSortingLayerName, &Canvas::sortingLayerName)
      .Property<float>("scaleFactor", &Canvas::SetScaleFactor, [](const Canvas& c) { return c.scaleFactor(); })
      .Property<Ref<Camera>>("worldCamera", &Canvas::SetWorldCameraRef, &Canvas::worldCameraRef);
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
      .Property<glm::vec2>("referenceResolution", &CanvasScaler::SetReferenceResolution,
                           &CanvasScaler::referenceResolution)
      .Property<float>("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight, &CanvasScaler::matchWidthOrHeight);
  // Registered by name alone; this type has no properties to set from here.
  ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
  // Given as a pointer to the public field, so the type is deduced and a write runs no setter. The
  // field starts at -1, which has all 32 bits set, so every layer passes until a mask is given;
  // 256 (1 << 8) would leave layer 8 only.
  ComponentRegistry::Register<PhysicsRaycaster>("PhysicsRaycaster").Property("eventMask", &PhysicsRaycaster::eventMask);
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
      .Property<float>("alpha", &CanvasGroup::SetAlpha, &CanvasGroup::alpha)
      .Property<bool>("interactable", &CanvasGroup::SetInteractable, &CanvasGroup::interactable)
      .Property<bool>("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts, &CanvasGroup::blocksRaycasts)
      .Property<bool>("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups, &CanvasGroup::ignoreParentGroups);

  auto image = ComponentRegistry::Register<Image>("Image");
  // The sprite is named by a string. A lambda calls SetSprite with that string alone, where a
  // member pointer would have to match the whole signature of the setter.
  GraphicProperties(image)
      .Property<std::string>(
          "sprite", [](Image& i, const std::string& v) { i.SetSprite(v); }, &Image::sprite)
      .Property<float>("fillAmount", &Image::SetFillAmount, &Image::fillAmount)
      .Property<bool>("preserveAspect", &Image::SetPreserveAspect, &Image::preserveAspect)
      .Property<bool>("fillClockwise", &Image::SetFillClockwise, &Image::fillClockwise)
      .Property<bool>("fillCenter", &Image::SetFillCenter, &Image::fillCenter);
  EnumProperty<Image, Image::Type>(image, "type", 3, &Image::SetType, &Image::type);
  EnumProperty<Image, Image::FillMethod>(image, "fillMethod", 4, &Image::SetFillMethod, &Image::fillMethod);
  // The origin is a plain int, so the casts in EnumProperty change nothing and only its range
  // check counts. The bound of 0 to 3 is the same whatever fillMethod is set to.
  EnumProperty<Image, int>(image, "fillOrigin", 3, &Image::SetFillOrigin, &Image::fillOrigin);
  auto raw = ComponentRegistry::Register<RawImage>("RawImage");
  // The texture is set by string in the same way as the image's sprite.
  GraphicProperties(raw)
      .Property<std::string>(
          "texture", [](RawImage& i, const std::string& v) { i.SetTexture(v); }, &RawImage::texture)
      .Property<glm::vec4>("uvRect", &RawImage::SetUvRect, &RawImage::uvRect);

  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<Mask>("Mask").Property<bool>("showMaskGraphic", &Mask::SetShowMaskGraphic,
                                                           &Mask::showMaskGraphic);

  auto button = ComponentRegistry::Register<Button>("Button");
  // A plain button adds nothing to the two shared selectable properties, so the returned
  // registration is dropped.
  SelectableProperties(button);
  auto repeat = ComponentRegistry::Register<RepeatButton>("RepeatButton");
  SelectableProperties(repeat)
      .Property<float>("pressDelay", &RepeatButton::SetPressDelay, &RepeatButton::pressDelay)
      .Property<float>("repeatRate", &RepeatButton::SetRepeatRate, &RepeatButton::repeatRate);
  auto toggle = ComponentRegistry::Register<Toggle>("Toggle");
  // The state is set through the setter without notification, as are the slider's and dropdown's
  // value and the input field's text, which keeps applying data apart from a user's change. The
  // group Ref is resolved to a pointer at the moment it is set, so it must already lead to its
  // target then; graphic is handed over as the Ref itself.
  SelectableProperties(toggle)
      .Property<bool>("isOn", &Toggle::SetIsOnWithoutNotify, &Toggle::isOn)
      .Property<Ref<GameObject>>("graphic", &Toggle::SetGraphic, &Toggle::graphic)
      .Property<Ref<ToggleGroup>>(
          "group", [](Toggle& t, Ref<ToggleGroup> g) { t.SetGroup(g.Get()); },
          [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); });
  auto slider = ComponentRegistry::Register<Slider>("Slider");
  // The slider lists its own properties only; interactable and targetGraphic are not added to it
  // here.
  slider.Property<float>("minValue", &Slider::SetMinValue, &Slider::minValue)
      .Property<float>("maxValue", &Slider::SetMaxValue, &Slider::maxValue)
      .Property<float>("value", &Slider::SetValueWithoutNotify, &Slider::value)
      .Property<Ref<RectTransform>>("fillRect", &Slider::SetFillRect, &Slider::fillRectRef);
  EnumProperty<Slider, Slider::Direction>(slider, "direction", 1, &Slider::SetDirection, &Slider::direction);
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup")
      .Property<bool>("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff, &ToggleGroup::allowSwitchOff);
  ComponentRegistry::Register<EventTrigger>("EventTrigger");
  auto dropdown = ComponentRegistry::Register<Dropdown>("Dropdown");
  // Options are taken as raw JSON because the value is a list; the getter turns the strings back
  // into a JSON array, so what is read can be written again.
  SelectableProperties(dropdown)
      .Property<nlohmann::ordered_json>(
          "options",
          [](Dropdown& d, const nlohmann::ordered_json& v) {
            // A list of strings; anything else in it is logged and left out.
            std::vector<std::string> options;
            // The check has to come before the loop, because the JSON library also iterates over
            // values that are not lists: a lone string would count as a list of one, and an object
            // would yield its member values.
            if (v.is_array()) {
              // Asking a number for a string would throw, so the type is tested first. Left-out
              // entries leave no gap: ["A", 3, "B"] logs once and gives A and B, so B has index 1,
              // not 2, which matters to a value chosen by index.
              for (const auto& o : v)
                if (o.is_string()) options.push_back(o.get<std::string>());
                else Log::Warning("{0}: a dropdown option that is not a string is left out", d.gameObject().name());
            } else {
              Log::Warning("{0}: dropdown options are not a list", d.gameObject().name());
            }
            // Also reached after the warning for a value that is not a list; the dropdown is then
            // given an empty list, not left with a skipped call.
            d.SetOptions(std::move(options));
          },
          [](const Dropdown& d) { return nlohmann::ordered_json(d.options()); })
      .Property<int>("value", &Dropdown::SetValueWithoutNotify, &Dropdown::value)
      .Property<Ref<Text>>("captionText", &Dropdown::SetCaptionText, &Dropdown::captionText)
      .Property<Ref<GameObject>>("template", &Dropdown::SetTemplate, &Dropdown::listTemplate)
      .Property<Ref<Text>>("itemText", &Dropdown::SetItemText, &Dropdown::itemText);

  auto input = ComponentRegistry::Register<InputField>("InputField");
  // The text entry uses lambdas on both sides; the getter's result is handed on as a string of its
  // own.
  SelectableProperties(input)
      .Property<std::string>(
          "text", [](InputField& f, const std::string& v) { f.SetTextWithoutNotify(v); },
          [](const InputField& f) { return f.text(); })
      .Property<int>("characterLimit", &InputField::SetCharacterLimit, &InputField::characterLimit)
      .Property<Ref<Text>>("textComponent", &InputField::SetTextComponent, &InputField::textComponentRef)
      .Property<Ref<Graphic>>("placeholder", &InputField::SetPlaceholder, &InputField::placeholderRef);
  EnumProperty<InputField, InputField::CharacterValidation>(
      input, "characterValidation", 3, &InputField::SetCharacterValidation, &InputField::characterValidation);
  using S = ScrollRect;
  auto scroll = ComponentRegistry::Register<S>("ScrollRect");
  // Content and viewport are exchanged as Refs, through the contentRef and viewportRef getters, so
  // the property holds a reference to the object and not a bare pointer.
  scroll.Property<Ref<RectTransform>>("content", &S::SetContent, &S::contentRef)
      .Property<Ref<RectTransform>>("viewport", &S::SetViewport, &S::viewportRef)
      .Property<bool>("horizontal", &S::SetHorizontal, &S::horizontal)
      .Property<bool>("vertical", &S::SetVertical, &S::vertical)
      .Property<float>("elasticity", &S::SetElasticity, &S::elasticity)
      .Property<glm::vec2>("normalizedPosition", &S::SetNormalizedPosition, &S::normalizedPosition);
  EnumProperty<S, S::MovementType>(scroll, "movementType", 2, &S::SetMovementType, &S::movementType);
  RegisterLayoutComponents();
}

}  // namespace

// A type added to the platform needs a line here, or in a helper called from here, before its name
// can be used. Types with a static Register keep their property list with their own code; the
// others are listed in this one.
void RegisterPlatformComponents() {
  RegisterText();
  ComponentRegistry::Register<Renderer>("Renderer");
  AudioSource::Register();
  AudioListener::Register();
  Animator::Register();
  Camera::Register();
  CameraTargetGroup::Register();
  VirtualCamera::Register();
  CameraBrain::Register();
  MixingCamera::Register();
  // Kept in a variable because the type property is added by EnumProperty in a second statement.
  // The culling mask is an int whose bits stand for layers, so it goes through unchecked by range:
  // negative numbers such as -1 are valid masks.
  auto light = ComponentRegistry::Register<Light>("Light");
  light.Property<int>("cullingMask", &Light::SetCullingMask, &Light::cullingMask)
      .Property<glm::vec4>("color", &Light::SetColor, &Light::color)
      .Property<float>("intensity", &Light::SetIntensity, &Light::intensity);
  EnumProperty<Light, LightType>(light, "type", 2, &Light::SetType, &Light::type);
  BoxCollider::Register();
  SphereCollider::Register();
  MeshCollider::Register();
  CharacterController::Register();
  Rigidbody::Register();
  NavMeshAgent::Register();
  ParticleSystem::Register();
  ParticleMagnet::Register();
  ParticleCentripetal::Register();
  ParticleFaceCameraWithWorldUp::Register();
  LineRenderer::Register();
  TrailRenderer::Register();
  Cloth::Register();
  SceneLighting::Register();
  MeshRenderer::Register();
  MeshFilter::Register();
  ModelNode::Register();
  PositionalConstraint::Register();
  ImageRectToPositionConstraint::Register();
  RotationalConstraint::Register();
  PostProcessPass::Register();
  TimelinePlayer::Register();
  // Brings in the canvas and widget types and, through its last call, the layout groups; text was
  // already registered at the top.
  RegisterCanvasComponents();
}
