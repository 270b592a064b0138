/*
 * Presses real buttons with injected pointer events and checks how their presentation answers with
 * springs, glow, sounds and disabled looks; a second fixture checks the helper that greys a tree
 * of images and restores it. MakeButton builds a button while inactive, applies the test's
 * configuration, then activates it and runs one frame so that the set-up has happened. Down and Up
 * each cost a frame, Run lets more time pass, and results are read from transforms, colours and
 * the log of audio calls. Canvas, resources, shared grey material and time scale are static state,
 * which each fixture clears as far as its tests touch it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/MenuSoundCollection.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "support/TempFolder.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/GrayoutHelper.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"

namespace {

using Anim = ButtonPresentation::AnimationType;
using Action = EventSystem::PointerAction;
using Style = ButtonPresentation::InactiveStyle;

// The frame length for all steps, so the times in the tests are whole numbers of frames: 0.1 s is
// six.
constexpr float kDt = 1.0f / 60.0f;
// The channels all differ, as do those of the label colour. A multiplier applied to the wrong
// channel or the wrong image therefore shows up in the comparison.
const glm::vec4 kRootColor{0.8f, 0.6f, 0.4f, 0.9f};
const glm::vec4 kLabelColor{0.2f, 0.4f, 1.0f, 0.5f};

// Counts its object's activations (the effect child restarts on release).
class EnableCounter : public Component {
 public:
  // MakeButton's activation already counts as one, so after n releases the tests expect n + 1.
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// A button on an overlay canvas that carries the menu audio source: the button's own
// image, a "Label" image below it, and optional "Glow", "Effect" and "Mask" children.
struct ButtonParts {
  // Plain pointers into the object tree, valid until the button is destroyed. The child pointers
  // stay null when the button is made without children.
  GameObject* object = nullptr;
  Button* button = nullptr;
  Image* root = nullptr;
  Image* label = nullptr;
  Image* glow = nullptr;
  GameObject* effect = nullptr;
  GameObject* mask = nullptr;
  ButtonPresentation* presentation = nullptr;
};

class ButtonPresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Needed by the test that builds a button from a template, where components are named by
    // strings.
    RegisterPlatformComponents();
    RegisterUIFrameworkComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    mCanvas = GameObject::Create("Canvas");
    mCanvas->SetTag("MainCanvas");
    (void)mCanvas->AddComponent<RectTransform>();
    (void)mCanvas->AddComponent<Canvas>();
    (void)mCanvas->AddComponent<GraphicRaycaster>();
    (void)mCanvas->AddComponent<AudioSource>();
    // Comes after the canvas has its tag and audio source. UIStatics supplies the source on which
    // the menu sounds play, and clearing it is how a test silences the buttons.
    UIStatics::ResetCanvas();

    mSounds = std::make_shared<MenuSoundCollection>("Sounds");
    for (const char* clip : {"ui_down", "ui_up"}) {
      MenuSoundCollection::Collection record;
      // The size is read before the record is added, so the first clip gets type 1 and the second
      // type 2. Those are the Confirmative and Dismissive kinds used below; other kinds have no
      // clip.
      record.type = static_cast<MenuSoundCollection::Type>(mSounds->collections.size() + 1);
      record.clips.push_back(std::make_shared<AudioClip>(clip, 0.3f));
      mSounds->collections.push_back(record);
    }
  }
  // Some tests stop time and may end early on a failed assertion, so the time scale is restored
  // here. The cleared classes would otherwise carry objects of this test into the next.
  void TearDown() override {
    UIStatics::Clear();
    GrayoutHelper::Clear();
    Resources::Clear();
    Time::SetTimeScale(1.0f);
  }

  // Builds the button inactive, lets configure set it up, then activates it, so that
  // the presentation wakes with everything in place as it would from a template.
  ButtonParts MakeButton(glm::vec2 size, const std::function<void(ButtonParts&)>& configure = {},
                         bool withChildren = true) {
    ButtonParts p;
    p.object = GameObject::Create("Button", mCanvas);
    p.object->SetActive(false);
    p.object->AddComponent<RectTransform>()->SetSizeDelta(size);
    p.root = p.object->AddComponent<Image>();
    p.root->SetColor(kRootColor);
    p.button = p.object->AddComponent<Button>();
    if (withChildren) {
      p.label = AddImage(p.object, "Label", {40, 20});
      p.label->SetColor(kLabelColor);
      p.glow = AddImage(p.object, "Glow", size);
      // The glow covers the whole button. Kept out of the raycast, it cannot be the thing a
      // pointer hits.
      p.glow->SetRaycastTarget(false);
      p.effect = GameObject::Create("Effect", p.object);
      (void)p.effect->AddComponent<EnableCounter>();
      p.mask = &AddImage(p.object, "Mask", size)->gameObject();
    }
    p.presentation = p.object->AddComponent<ButtonPresentation>();
    p.presentation->soundCollection = mSounds;
    p.presentation->pointerDownSound = MenuSoundCollection::Type::Confirmative;  // "ui_down"
    p.presentation->pointerUpSound = MenuSoundCollection::Type::Dismissive;      // "ui_up"
    // The two volumes differ from each other, so the text that Sounds() builds shows whether each
    // clip was played with its own.
    p.presentation->pointerDownSoundVol = 0.5f;
    p.presentation->pointerUpSoundVol = 0.25f;
    if (configure) configure(p);
    p.object->SetActive(true);
    mEngine.Step(kDt);  // Start runs the set-up
    return p;
  }
  static Image* AddImage(GameObject* parent, const std::string& name, glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->SetSizeDelta(size);
    return o->AddComponent<Image>();
  }

  // Aims at the centre of the object on screen; the frame that follows delivers the event. The
  // assertion leaves just this helper when it fails, so the calling test goes on without the
  // press.
  void Pointer(EventSystem::PointerAction action, const GameObject& object) {
    glm::vec2 at;
    ASSERT_TRUE(UITestDriver::ScreenCenter(object, at));
    EventSystem::InjectPointer(action, at);
    mEngine.Step(kDt);
  }
  void Down(const GameObject& o) { Pointer(EventSystem::PointerAction::Down, o); }
  void Up(const GameObject& o) { Pointer(EventSystem::PointerAction::Up, o); }
  // Rounds up to whole frames, so at least the time asked for goes by.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::ceil(seconds / kDt)); i < n; ++i) mEngine.Step(kDt);
  }

  // The menu sounds played so far, as "clip@volume".
  static std::vector<std::string> Sounds() {
    // Keeps the one-shot calls and drops other audio calls. The volume is cut to four characters:
    // 0.5 becomes "0.500000" and then "0.50". Calls pile up until Audio::ClearCalls, so tests
    // clear them before the part they measure.
    std::vector<std::string> out;
    for (const AudioCall& c : Audio::Calls())
      if (c.call == "PlayOneShot") out.push_back(c.detail + "@" + std::to_string(c.value).substr(0, 4));
    return out;
  }

  Engine mEngine;
  GameObject* mCanvas = nullptr;
  std::shared_ptr<MenuSoundCollection> mSounds;
};

using Strings = std::vector<std::string>;

// Checks the scale and position a press aims for, as measured at set-up. No pointer is involved.
TEST_F(ButtonPresentationTest, PressTargetsComeFromTheRectTreeBounds) {
  struct Case {
    const char* name;
    glm::vec2 size;
    float ownScale;
    // A child rectangle: size, offset from the centre, scale, active.
    glm::vec2 childSize;
    glm::vec2 childOffset;
    float childScale;
    bool childActive;
    // The enlargement adds 20 units to the longer side: 200 wide gives 220 / 200 = 1.1, 300 tall
    // gives 320 / 300. For the child that sticks out, the button spans -100 to 100 and the child
    // 100 to 200, together 300 wide and so 320 / 300. The scaled child covers 200 by 200, no wider
    // than the button, and stays at 1.1.
    float factor;
  } cases[] = {
      {"wide", {200, 100}, 1.0f, {0, 0}, {0, 0}, 1.0f, true, 220.0f / 200.0f},
      {"tall", {100, 300}, 1.0f, {0, 0}, {0, 0}, 1.0f, true, 320.0f / 300.0f},
      {"own scale is kept out of the bounds", {200, 100}, 0.5f, {0, 0}, {0, 0}, 1.0f, true, 1.1f},
      {"child sticking out widens", {200, 100}, 1.0f, {100, 100}, {150, 0}, 1.0f, true, 320.0f / 300.0f},
      {"inactive child ignored", {200, 100}, 1.0f, {100, 100}, {150, 0}, 1.0f, false, 1.1f},
      {"scaled child", {200, 100}, 1.0f, {100, 100}, {0, 0}, 2.0f, true, 1.1f},
      {"no size: no enlargement", {0, 0}, 1.0f, {0, 0}, {0, 0}, 1.0f, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ButtonParts p = MakeButton(
        c.size,
        [&](ButtonParts& b) {
          b.object->transform().SetLocalScale(glm::vec3(c.ownScale));
          // A position away from the origin shows that the press position is an offset from rest
          // and not a fixed place.
          b.object->transform().SetLocalPosition({5, 7, 0});
          GameObject* child = GameObject::Create("Badge", b.object);
          auto* rt = child->AddComponent<RectTransform>();
          rt->SetSizeDelta(c.childSize);
          rt->SetAnchoredPosition(c.childOffset);
          child->transform().SetLocalScale(glm::vec3(c.childScale));
          child->SetActive(c.childActive);
        },
        /*withChildren=*/false);
    const ButtonPresentation& bp = *p.presentation;
    EXPECT_TRUE(bp.initialized());
    EXPECT_EQ(bp.originalScale(), glm::vec3(c.ownScale));
    // The button's own scale is multiplied back in: at 0.5 the press scale is 0.5 * 1.1 = 0.55.
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(bp.pressScale()[axis], c.ownScale * c.factor);
    EXPECT_EQ(bp.originalPos(), glm::vec3(5, 7, 0));
    // Ten units down from y = 7. It is worked out here although the button animates its scale, so
    // both targets exist whatever the animation.
    EXPECT_EQ(bp.pressPos(), glm::vec3(5, -3, 0));
    // The log must name the problem for the button without a size and stay quiet for the others.
    EXPECT_EQ(log.Contains("has no size"), c.size.x == 0.0f);
    Object::DestroyImmediate(p.object);
  }
}

TEST_F(ButtonPresentationTest, PressAndReleaseAnimateTheTarget) {
  // Scale: a spring on the button toward the press scale, and back.
  ButtonParts p = MakeButton({200, 100});
  Down(*p.object);
  EXPECT_TRUE(p.presentation->pressed());
  // The press adds the spring; set-up does not. Other tests rely on this when they take a missing
  // spring as proof that no press was animated.
  BounceScale* spring = p.object->GetComponent<BounceScale>();
  ASSERT_TRUE(spring);
  EXPECT_EQ(spring->GetTarget(), glm::vec3(1.1f));
  // The target is set, but the spring starts from a standstill.
  EXPECT_EQ(spring->velocity(), glm::vec3(0.0f));
  Run(1.0f);
  EXPECT_NEAR(p.object->transform().localScale().x, 1.1f, 1e-4f);
  Up(*p.object);
  EXPECT_FALSE(p.presentation->pressed());
  // The pointer fetched at the press is still the right one: the release gives the same spring a
  // new target.
  EXPECT_EQ(spring->GetTarget(), glm::vec3(1.0f));
  Run(1.0f);
  EXPECT_NEAR(p.object->transform().localScale().x, 1.0f, 1e-4f);
  Object::DestroyImmediate(p.object);

  // Duck on a target graphic: the target, not the button, drops by 10 and comes back.
  Image* icon = nullptr;
  p = MakeButton({200, 100}, [&](ButtonParts& b) {
    icon = AddImage(b.object, "Icon", {50, 50});
    icon->transform().SetLocalPosition({20, 30, 0});
    b.presentation->anim = Anim::Duck;
    // With a target graphic, both the measuring and the movement apply to the icon in place of the
    // button.
    b.presentation->targetGraphic = icon;
  });
  // Measured on the icon's 50 units: (50 + 20) / 50. Measured on the button it would be 1.1.
  EXPECT_EQ(p.presentation->pressScale(), glm::vec3(70.0f / 50.0f));
  Down(*p.object);
  auto* duck = icon->gameObject().GetComponent<BouncePosition>();
  ASSERT_TRUE(duck);
  EXPECT_FALSE(p.object->GetComponent<BouncePosition>());
  // From the icon's rest at y = 30 down by 10; x and z stay.
  EXPECT_EQ(duck->GetTarget(), glm::vec3(20, 20, 0));
  Run(1.0f);
  EXPECT_NEAR(icon->transform().localPosition().y, 20.0f, 1e-3f);
  Up(*p.object);
  Run(1.0f);
  EXPECT_NEAR(icon->transform().localPosition().y, 30.0f, 1e-3f);
  Object::DestroyImmediate(p.object);

  // Glow: hidden at set-up, in over 0.05 s, out over 0.2 s after 0.12 s.
  p = MakeButton({200, 100}, [](ButtonParts& b) { b.presentation->anim = Anim::Glow; });
  // Set-up has taken the alpha to 0, although the image was created opaque.
  EXPECT_EQ(p.glow->color().w, 0.0f);
  Down(*p.object);
  Run(0.1f);
  EXPECT_EQ(p.glow->color().w, 1.0f);
  // A glowing button does not move, so no scale spring may appear.
  EXPECT_FALSE(p.object->GetComponent<BounceScale>());
  Up(*p.object);
  // The frame inside Up and these six make about 0.117 s, just short of the 0.12 s delay. A longer
  // frame length would carry this check into the fade.
  Run(0.1f);
  EXPECT_EQ(p.glow->color().w, 1.0f);  // still in the delay
  // Now about 0.217 s after the release, roughly halfway through the fade that runs from 0.12 s to
  // 0.32 s.
  Run(0.1f);
  EXPECT_GT(p.glow->color().w, 0.0f);
  EXPECT_LT(p.glow->color().w, 1.0f);
  Run(0.2f);
  EXPECT_EQ(p.glow->color().w, 0.0f);
}

TEST_F(ButtonPresentationTest, SoundsPlayOnTheMenuSourceAndReleaseOnlyAfterAFifthOfASecond) {
  ButtonParts p = MakeButton({200, 100});
  // The log is shared by all buttons and tests, so it is emptied before the part that is compared.
  Audio::ClearCalls();
  Down(*p.object);
  Run(0.1f);
  Up(*p.object);
  EXPECT_EQ(Sounds(), (Strings{"ui_down@0.50"}));  // a short tap: no release sound

  // The time is unscaled: a paused game still hears the release.
  Audio::ClearCalls();
  Time::SetTimeScale(0.0f);
  Down(*p.object);
  // Longer than the 0.2 s a press must last before its release is heard.
  Run(0.25f);
  Up(*p.object);
  EXPECT_EQ(Sounds(), (Strings{"ui_down@0.50", "ui_up@0.25"}));

  // Each release restarts the effect child.
  EXPECT_EQ(p.effect->GetComponent<EnableCounter>()->enables, 3);
  // The restart switches the child off and on again, so it must end up switched on.
  EXPECT_TRUE(p.effect->activeSelf());

  // Without a menu source, or with kinds that have no clip, nothing plays.
  Audio::ClearCalls();
  // Drops the menu source while the button keeps its sound kinds, so the silence of this press and
  // release comes from the source alone.
  UIStatics::Clear();
  Down(*p.object);
  Run(0.3f);
  Up(*p.object);
  p.presentation->pointerDownSound = MenuSoundCollection::Type::Nothing;
  p.presentation->pointerUpSound = MenuSoundCollection::Type::Drum;
  // Brings the source back, which leaves the kinds as the one reason for the second press and
  // release to stay silent.
  UIStatics::ResetCanvas();
  Down(*p.object);
  Run(0.3f);
  Up(*p.object);
  EXPECT_TRUE(Sounds().empty());
}

// What a disabled look changes: colours, the root's material and the mask.
struct Look {
  glm::vec4 root;
  glm::vec4 label;
  float glowAlpha;
  // Compared by pointer, so an equal copy of a material would not pass for the shared one.
  std::shared_ptr<Material> material;
  bool maskShown;
};

// Follows the label, glow and mask pointers without a check, so the button must have been made
// with its children.
Look LookOf(const ButtonParts& p) {
  return {p.root->color(), p.label->color(), p.glow->color().w, p.root->material(), p.mask->activeSelf()};
}

// Colours go through a multiplication and are compared with float tolerance. The glow is expected
// at exactly 0 and the material is the same object or not, so those are compared exactly.
void ExpectLook(const Look& actual, const Look& expected) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(actual.root[i], expected.root[i]) << "root channel " << i;
    EXPECT_FLOAT_EQ(actual.label[i], expected.label[i]) << "label channel " << i;
  }
  EXPECT_EQ(actual.glowAlpha, expected.glowAlpha);
  EXPECT_EQ(actual.material, expected.material);
  EXPECT_EQ(actual.maskShown, expected.maskShown);
}

TEST_F(ButtonPresentationTest, DisabledLooksFollowTheInactiveStyle) {
  const auto grey = GrayoutHelper::GryaMaterial();
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->name(), "Materials/UI/M_ButtonGrayout");
  const auto own = std::make_shared<Material>("Own", "UI/Sepia");
  // The two multipliers touch different channels: the root loses half of its colour and keeps its
  // alpha of 0.9, the label keeps its colour and its alpha goes from 0.5 to 0.5 * 0.8 = 0.4.
  const glm::vec4 dimRoot{0.8f * 0.5f, 0.6f * 0.5f, 0.4f * 0.5f, 0.9f};
  const glm::vec4 dimLabel{0.2f, 0.4f, 1.0f, 0.5f * 0.8f};

  struct Case {
    const char* name;
    Style style;
    // When false, the button is still disabled but must look as before, even with the grayout
    // style chosen.
    bool difference;
    // Null leaves the choice to the presentation: the grayout style then falls back on the shared
    // grey material.
    std::shared_ptr<Material> inactiveMaterial;
    bool dims;
    std::shared_ptr<Material> disabledMaterial;  // null: the default
    bool maskShown;
  } cases[] = {
      {"dim", Style::Dim, true, nullptr, true, nullptr, false},
      {"grayout, shared grey", Style::Grayout, true, nullptr, true, grey, false},
      {"grayout, own material", Style::Grayout, true, own, true, own, false},
      {"mask", Style::Mask, true, nullptr, false, nullptr, true},
      {"nothing", Style::Nothing, true, nullptr, false, nullptr, false},
      {"no difference in interactability", Style::Grayout, false, nullptr, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonParts p = MakeButton({200, 100}, [&](ButtonParts& b) {
      b.presentation->inactiveStyle = c.style;
      b.presentation->differenceInInteractability = c.difference;
      b.presentation->inactiveMaterial = c.inactiveMaterial;
      // Two different values, so that swapping the root's and the label's multiplier would be
      // noticed.
      b.presentation->disableRootImageColorMultiplier = 0.5f;
      b.presentation->disableLabelAlphaMultiplier = 0.8f;
    });
    const auto normal = p.root->defaultMaterial();
    const Look enabled{kRootColor, kLabelColor, 0.0f, normal, false};
    ExpectLook(LookOf(p), enabled);  // the mask is hidden at set-up

    p.presentation->SetInteractable(false);
    // Holds for every row, including those where nothing visible changes.
    EXPECT_FALSE(p.presentation->interactable());
    // The glow stays out of the label restyle: a disabled button does not glow.
    ExpectLook(LookOf(p), {c.dims ? dimRoot : kRootColor, c.dims ? dimLabel : kLabelColor, 0.0f,
                           c.disabledMaterial ? c.disabledMaterial : normal, c.maskShown});
    // A disabled button ignores presses.
    Down(*p.object);
    EXPECT_FALSE(p.presentation->pressed());
    EXPECT_FALSE(p.object->GetComponent<BounceScale>());
    // The release without a press has to pass without effect as well, before the button is enabled
    // again.
    Up(*p.object);

    p.presentation->SetInteractable(true);
    // Everything returns to the starting look, the material included, so the disabled look may not
    // be built on an already changed colour.
    ExpectLook(LookOf(p), enabled);
    Object::DestroyImmediate(p.object);
  }
}

TEST_F(ButtonPresentationTest, DisablingWhilePressedReleases) {
  ButtonParts p = MakeButton({200, 100});
  Audio::ClearCalls();
  Down(*p.object);
  // Held beyond 0.2 s, so that the release forced by disabling is long enough to be heard.
  Run(0.3f);
  p.presentation->SetInteractable(false);
  EXPECT_FALSE(p.presentation->pressed());
  // Disabling sends the spring back to rest like a normal release. Otherwise the button would stay
  // enlarged.
  EXPECT_EQ(p.object->GetComponent<BounceScale>()->GetTarget(), glm::vec3(1.0f));
  EXPECT_EQ(Sounds(), (Strings{"ui_down@0.50", "ui_up@0.25"}));
  // The pointer's later release finds nothing to release.
  Up(*p.object);
  EXPECT_EQ(Sounds().size(), 2u);
  // One for the activation in MakeButton and one for the forced release; the pointer's own release
  // adds none.
  EXPECT_EQ(p.effect->GetComponent<EnableCounter>()->enables, 2);
}

TEST_F(ButtonPresentationTest, CreationTakesOverANonInteractableButton) {
  // Built in code: the presentation wakes with the button already disabled.
  ButtonParts p = MakeButton({200, 100}, [](ButtonParts& b) { b.button->SetInteractable(false); });
  EXPECT_TRUE(p.presentation->initialized());
  EXPECT_FALSE(p.presentation->interactable());
  // No multipliers are set here, so the results show the default of 0.7 for both: the root's
  // colour and, in the next line, the label's alpha.
  EXPECT_FLOAT_EQ(p.root->color().x, 0.8f * 0.7f);
  EXPECT_FLOAT_EQ(p.label->color().w, 0.5f * 0.7f);

  // From a template, with the registered properties.
  auto t = Template::Parse(R"({"name": "Locked", "components": [
      {"type": "RectTransform", "properties": {"sizeDelta": [120, 60]}},
      {"type": "Image"},
      {"type": "Button", "properties": {"interactable": false}},
      {"type": "ButtonPresentation", "properties": {"inactiveStyle": 2, "anim": 1, "pointerDownSoundVol": 0.3,
                                                     "playAnimOnEnableChanged": false, "targetGraphic": "Icon"}}],
      "children": [
        {"name": "Icon", "components": [{"type": "RectTransform", "properties": {"sizeDelta": [40, 40]}}, {"type": "Image"}]},
        {"name": "Mask", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})",
                           "Locked.json");
  ASSERT_TRUE(t);
  // No frame is stepped after this, so the checks below hold directly after instantiation.
  GameObject* locked = Instantiate(t, mCanvas);
  auto* bp = locked->GetComponent<ButtonPresentation>();
  ASSERT_TRUE(bp);
  EXPECT_FALSE(bp->interactable());
  // The template's inactiveStyle of 2 selects the mask, and the button starts disabled, so the
  // mask has to be showing already.
  EXPECT_TRUE(locked->Find("Mask")->activeSelf());
  EXPECT_EQ(bp->anim, Anim::Duck);
  EXPECT_FLOAT_EQ(bp->pointerDownSoundVol, 0.3f);
  EXPECT_FALSE(bp->playAnimOnEnableChanged);
  EXPECT_EQ(bp->pressScale(), glm::vec3(60.0f / 40.0f));  // measured on the icon

  // ExtensionFunctions sets the button's flag and mirrors it to the presentation.
  Button* button = locked->GetComponent<Button>();
  // Goes through the button and not the presentation. Both flags and the mask are checked because
  // setting one alone would leave the look and the behaviour apart.
  ExtensionFunctions::SetInteractable(button, true);
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(bp->interactable());
  EXPECT_FALSE(locked->Find("Mask")->activeSelf());
  ExtensionFunctions::SetInteractable(button, false);
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(locked->Find("Mask")->activeSelf());
  // A button without a presentation, and no button at all.
  Button* plain = GameObject::Create("Plain", mCanvas)->AddComponent<Button>();
  ExtensionFunctions::SetInteractable(plain, false);
  EXPECT_FALSE(plain->interactable());
  // Has no result to compare; it is enough that the call returns.
  ExtensionFunctions::SetInteractable(nullptr, true);
}

TEST_F(ButtonPresentationTest, EnablingAgainSpringsBackToRest) {
  for (bool springBack : {true, false}) {
    SCOPED_TRACE(springBack);
    ButtonParts p =
        MakeButton({200, 100}, [&](ButtonParts& b) { b.presentation->playAnimOnEnableChanged = springBack; });
    p.object->transform().SetLocalScale(glm::vec3(1.3f));  // left off rest by someone else
    // Toggles the component, not the object. On enabling, the presentation either springs the
    // scale back to 1.0 or leaves the 1.3 alone, depending on the setting.
    p.presentation->SetEnabled(false);
    p.presentation->SetEnabled(true);
    Run(1.0f);
    EXPECT_NEAR(p.object->transform().localScale().x, springBack ? 1.0f : 1.3f, 1e-4f);
    Object::DestroyImmediate(p.object);
  }

  // Hidden while held (the release never reaches it): it comes back at rest, not
  // pressed and not glowing, without a release sound.
  for (Anim anim : {Anim::Scale, Anim::Duck, Anim::Glow}) {
    SCOPED_TRACE(static_cast<int>(anim));
    ButtonParts p = MakeButton({200, 100}, [&](ButtonParts& b) {
      b.presentation->anim = anim;
      // With the spring on enabling switched off, the return to rest must come from the
      // presentation dropping the press itself.
      b.presentation->playAnimOnEnableChanged = false;
    });
    Down(*p.object);
    Run(0.5f);
    // Removes the press sound from the log, so anything found at the end would be a release sound.
    Audio::ClearCalls();
    p.object->SetActive(false);
    // Sent to the canvas because the hidden button can no longer receive it; the presentation
    // never learns of the release.
    Up(*mCanvas);
    p.object->SetActive(true);
    Run(0.5f);
    EXPECT_FALSE(p.presentation->pressed());
    // Compared exactly, as are the position and the glow below: nothing of the held press may be
    // left, not even the tail of a spring.
    EXPECT_EQ(p.object->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(p.object->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(p.glow->color().w, 0.0f);
    EXPECT_TRUE(Sounds().empty());
    Object::DestroyImmediate(p.object);
  }
}

TEST_F(ButtonPresentationTest, EntrySpringOvershootIsMeasuredAgainAfterItSettles) {
  // An entry spring on the button leaves it above rest at set-up; 0.4 s of game time
  // later the rest and press scales are taken again.
  ButtonParts p = MakeButton({200, 100}, [](ButtonParts& b) {
    // The spring is present but disabled. Its presence triggers the second measurement, while the
    // scale stays under the test's control.
    b.object->AddComponent<BounceScale>()->SetEnabled(false);
    b.object->transform().SetLocalScale(glm::vec3(1.2f));
  });
  // The first measurement took the enlarged 1.2 for the rest scale, which is what the second has
  // to correct.
  EXPECT_EQ(p.presentation->originalScale(), glm::vec3(1.2f));
  p.object->transform().SetLocalScale(glm::vec3(1.0f));
  Time::SetTimeScale(0.0f);
  // More than the 0.4 s wait, but on a stopped clock, so nothing may be measured yet.
  Run(0.6f);
  EXPECT_EQ(p.presentation->originalScale(), glm::vec3(1.2f));  // scaled time stood still
  Time::SetTimeScale(1.0f);
  Run(0.45f);
  EXPECT_EQ(p.presentation->originalScale(), glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(p.presentation->pressScale().x, 1.1f);

  // Without a spring the first measure stays.
  ButtonParts q = MakeButton({200, 100}, [](ButtonParts& b) { b.object->transform().SetLocalScale(glm::vec3(1.2f)); });
  // The same change of scale as above. Half a second later the rest scale is still 1.2, because no
  // entry spring asked for a second look.
  q.object->transform().SetLocalScale(glm::vec3(1.0f));
  Run(0.5f);
  EXPECT_EQ(q.presentation->originalScale(), glm::vec3(1.2f));
}

// A fixture without a canvas: the helper works on images alone and needs no pointer, audio or
// layout.
class GrayoutHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources"); }
  // The grey material is shared through a static, and a test here points the resources at an empty
  // folder, so both are cleared for the next test.
  void TearDown() override {
    GrayoutHelper::Clear();
    Resources::Clear();
  }
  static Image* AddImage(GameObject* parent, const char* name, glm::vec4 color) {
    Image* image = GameObject::Create(name, parent)->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  Engine mEngine;
};

TEST_F(GrayoutHelperTest, GreysTheRecordedTreeAndRestoresIt) {
  GameObject* entry = GameObject::Create("Entry");
  Image* frame = entry->AddComponent<Image>();
  frame->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
  Image* portrait = AddImage(entry, "Portrait", {0.6f, 0.6f, 0.6f, 0.5f});
  auto sepia = std::make_shared<Material>("Sepia", "UI/Sepia");
  portrait->SetMaterial(sepia);
  GameObject* hidden = GameObject::Create("Hidden", entry);
  hidden->SetActive(false);
  // Sits below an inactive object, to show that hidden branches are recorded and greyed too.
  Image* badge = AddImage(hidden, "Badge", {0.0f, 1.0f, 0.0f, 1.0f});
  Image* doomed = AddImage(entry, "Doomed", {1.0f, 1.0f, 1.0f, 1.0f});

  // The object is active, so the helper wakes as it is added and records the four images at once,
  // without a frame in between.
  auto* helper = entry->AddComponent<GrayoutHelper>();
  // Set after the records are taken and still in effect, because the multipliers are applied when
  // the tree turns grey.
  helper->disableRootImageColorMultiplier = 0.5f;
  helper->disableLabelAlphaMultiplier = 0.8f;
  EXPECT_TRUE(helper->collected());
  ASSERT_EQ(helper->settings().size(), 4u);  // self first, inactive ones included
  // Colours are recorded in 8 bits and cut, not rounded: 0.5 * 255 = 127.5 becomes 127 and 0.25 *
  // 255 = 63.75 becomes 63.
  EXPECT_EQ(helper->settings()[0].mColor, glm::u8vec4(255, 127, 63, 255));

  Image* late = AddImage(entry, "Late", {0.3f, 0.3f, 0.3f, 1.0f});  // after the records
  // Leaves a record whose image no longer exists; greying and restoring have to pass over it.
  Object::DestroyImmediate(&doomed->gameObject());

  const auto grey = GrayoutHelper::GryaMaterial();
  ASSERT_TRUE(grey);
  helper->SetGray(true);
  EXPECT_TRUE(helper->Gray());
  // The grey colour is worked out from the 8-bit record and not from the colour originally set,
  // hence 127 / 255 and not 0.5.
  const glm::vec4 recorded = glm::vec4(255, 127, 63, 255) / 255.0f;
  EXPECT_EQ(frame->color(), glm::vec4(glm::vec3(recorded) * 0.5f, recorded.w * 0.8f));
  EXPECT_EQ(portrait->material(), grey);
  EXPECT_EQ(badge->material(), grey);
  // Unlike the button's disabled look, each recorded image gets both multipliers: green goes from
  // 1 to 0.5 and alpha from 1 to 0.8.
  EXPECT_FLOAT_EQ(badge->color().y, 0.5f);
  EXPECT_FLOAT_EQ(badge->color().w, 0.8f);
  // An image added after the recording has no record, so it keeps its colour and material.
  EXPECT_EQ(late->color(), glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
  EXPECT_FALSE(late->hasCustomMaterial());

  // The same state again changes nothing.
  portrait->SetColor(glm::vec4(0.0f));
  // The colour cleared just before acts as a marker: applying the grey a second time would
  // overwrite it.
  helper->UpdateGrayStatus(true);
  EXPECT_EQ(portrait->color(), glm::vec4(0.0f));

  // Restore: the recorded colours (at 8 bits) and materials.
  helper->SetGray(false);
  EXPECT_EQ(frame->color(), glm::vec4(255, 127, 63, 255) / 255.0f);
  EXPECT_EQ(frame->material(), frame->defaultMaterial());
  // An image with a material of its own gets that one back, not the default.
  EXPECT_EQ(portrait->material(), sepia);
  // 0.6 * 255 is 153, and the alpha of 0.5 returns as 127 / 255, slightly below what was set.
  EXPECT_EQ(portrait->color(), glm::vec4(153, 153, 153, 127) / 255.0f);
  EXPECT_EQ(badge->color(), glm::vec4(0, 1, 0, 1));
}

TEST_F(GrayoutHelperTest, CollectsOnFirstChangeAndCopesWithAMissingGreyMaterial) {
  TempFolder empty("grayout");
  // An empty folder as the resource root makes the lookup of the grey material fail.
  Resources::SetRoot(empty.path());
  GameObject* entry = GameObject::Create("Entry");
  entry->SetActive(false);
  auto* helper = entry->AddComponent<GrayoutHelper>();  // not awake: nothing recorded yet
  // Added after the helper and still recorded below, since the recording waits for the first
  // change of state.
  Image* image = entry->AddComponent<Image>();
  EXPECT_FALSE(helper->collected());

  LogCapture log;
  helper->SetGray(true);
  EXPECT_TRUE(helper->collected());
  EXPECT_EQ(helper->settings().size(), 1u);
  EXPECT_TRUE(log.Contains("M_ButtonGrayout"));
  EXPECT_EQ(image->material(), image->defaultMaterial());  // no grey material: the default

  // Recording again while grey would make the grey look the one restored: refused.
  helper->CollectGraphic();
  EXPECT_TRUE(log.Contains("records kept while grey"));
  helper->SetGray(false);
  // White, as before greying: the refused recording has left the first record in place.
  EXPECT_EQ(image->color(), glm::vec4(1.0f));

  // The shared material is tried again once it exists.
  Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
  // The earlier failure was not remembered as a final answer, so the same helper now finds the
  // material.
  helper->SetGray(true);
  EXPECT_TRUE(image->hasCustomMaterial());
  EXPECT_EQ(image->material(), GrayoutHelper::GryaMaterial());
}

}  // namespace
