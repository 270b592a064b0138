/*
 * Passes a skin from the static Show to a screen object that the scene load creates, using static
 * members because no instance exists yet when Show runs. Init looks the widgets up by path, and
 * PostInit fills them from the skin's table row. Two handlers registered by name then drive the
 * reveal: one shows the skin's name, the other plays the voice line and unlocks closing through
 * mAnimationEnded, which OnTap checks. PostInit switches UISystemPawn off and OnTap switches it
 * back on, so the two have to stay paired.
 */
#include "heroes/UISystemSkinShowcase.h"

#include <cctype>
#include <optional>

#include "battle/presentation/DialoguePortrait.h"
#include "battle/presentation/PawnVoiceHelper.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/UISystemPawn.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIHelper.h"

namespace {

constexpr int32_t kShowcaseAbilitySlots = 5;

}  // namespace

void UISystemSkinShowcase::Register() {
  auto r = ComponentRegistry::Register<UISystemSkinShowcase>("UISystemSkinShowcase");
  // The handlers are exposed under these strings, so renaming a method here does not rename the
  // entry point its caller uses.
  UISystem::AddProperties(r)
      .EntryPoint("ShouldRevealRarity", &UISystemSkinShowcase::ShouldRevealRarity)
      .EntryPoint("ShouldPlayVoiceOver", &UISystemSkinShowcase::ShouldPlayVoiceOver);
}

void UISystemSkinShowcase::Show(const std::shared_ptr<Wrapper::Gear>& skin, bool briefVersion, bool showModel) {
  // Set before the load, since the screen reads all three later. mSKin is read again when the
  // voice line plays, so it has to stay unchanged while a showcase is open.
  mSKin = skin;
  mBriefVersion = briefVersion;
  mShowModel = showModel;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

std::string UISystemSkinShowcase::ColorAttributeLine(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // The cast matters: text may hold bytes above 127, and isdigit is undefined for negative
    // values. "ATK +12%" stops at index 4, leaving "ATK " plain and colouring "+12%".
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-')
      return line.substr(0, i) + StringHelper::ColorString(line.substr(i), kAttributeColor);
  }
  return line;
}

std::string UISystemSkinShowcase::AttributeText(const Wrapper::Gear& skin) {
  std::string text;
  // Asks for slots 0 to 4. An absent or empty line adds nothing, not even the two spaces, so gaps
  // between used slots do not show.
  for (int32_t i = 0; i < kShowcaseAbilitySlots; ++i) {
    const std::optional<std::string> line = GearHelper::GetAbilityDescString(skin, i, false);
    if (line && !line->empty()) text += ColorAttributeLine(*line) + "  ";
  }
  return text;
}

DialoguePortrait* UISystemSkinShowcase::modelPortrait() const { return mModelPortrait.Get(); }

void UISystemSkinShowcase::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  (void)ButtonBinding::Bind(
      *this, &root, "Shade", [this] { OnTap(); }, "UISystemSkinShowcase");
  mSkinName = Ref<Text>(root.GetComponentAt<Text>("FrontCanvas/StarGrid/SkinName"));
  mAttributes = Ref<Text>(root.GetComponentAt<Text>("FrontCanvas/Info/Attributes"));
  mDesc = Ref<Text>(root.GetComponentAt<Text>("FrontCanvas/Info/Desc"));
  mPortrait = Ref<RawImage>(root.GetComponentAt<RawImage>("FrontCanvas/Portrait"));
  mPortraitShade = Ref<RawImage>(root.GetComponentAt<RawImage>("FrontCanvas/PortraitShade"));
  // Both images start disabled. This class does not enable them itself; PostInit only hands them
  // to UIHelper::BindTexture.
  for (const Ref<RawImage>& image : {mPortrait, mPortraitShade})
    if (RawImage* i = image.Get()) i->SetEnabled(false);
  // Without the flag mModelPortrait stays empty, which is why its later uses check Get() first.
  if (mShowModel)
    mModelPortrait = Ref<DialoguePortrait>(
        DialoguePortrait::Create(root.Find("PortraitRig"), DialoguePortrait::Location::SummonShowcase, "", false));
  if (Text* tip = root.GetComponentAt<Text>("FrontCanvas/TapTip")) tip->SetText(Localization::Get("skin_showcase_tap"));
}

void UISystemSkinShowcase::PostInit() {
  const std::shared_ptr<GearTable::Data> row = mSKin ? mSKin->data() : nullptr;
  // Covers both a missing skin and a skin without a table row. Returning here also leaves
  // UISystemPawn as it was.
  if (!row) {
    Log::Error("UISystemSkinShowcase: no skin to show");
    return;
  }
  const std::shared_ptr<PawnTable::Data> hero = GearHelper::GetPawnDataForSkin(row->mKind);
  if (hero) {
    // The skin's kind picks the texture within the hero's icon bundle: asset name "knight" and
    // kind 1203 give "knight_1203".
    const std::string texture = TextFormat::Format("{0}_{1}", hero->mIconBundleAssetName, row->mKind);
    RawImage* portrait = mPortrait.Get();
    // One rectangle is worked out from the portrait's current one and given to both images, so the
    // shade lines up with the art. Without a portrait the full texture, 0 to 1 on both axes, is
    // the starting point.
    const glm::vec4 rect = UIHelper::FitUVRectForSkin(*row, portrait ? portrait->uvRect() : glm::vec4(0, 0, 1, 1));
    for (const Ref<RawImage>& image : {mPortrait, mPortraitShade})
      if (RawImage* i = image.Get()) {
        i->SetUvRect(rect);
        UIHelper::BindTexture(i, hero->mIconBundleName, texture);
      }
  }
  if (Text* name = mSkinName.Get()) {
    name->SetText(Localization::Get(row->mNameID));
    // The text is ready but hidden until ShouldRevealRarity switches the object on.
    name->gameObject().SetActive(false);
  }
  if (Text* attributes = mAttributes.Get()) attributes->SetText(AttributeText(*mSKin));
  if (Text* desc = mDesc.Get()) desc->SetText(Localization::Get(row->mDescID));
  if (DialoguePortrait* model = mModelPortrait.Get())
    model->Refresh(row->mSubType, "", nullptr, false, row->mKind, false);
  if (UISystemPawn* detail = UISystem::Get<UISystemPawn>()) detail->SetActived(false);
}

void UISystemSkinShowcase::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger(mBriefVersion ? "TransitionInBrief" : "TransitionIn");
}

void UISystemSkinShowcase::ShouldRevealRarity() {
  if (Text* name = mSkinName.Get()) name->gameObject().SetActive(true);
}

void UISystemSkinShowcase::ShouldPlayVoiceOver() {
  const std::shared_ptr<GearTable::Data> row = mSKin ? mSKin->data() : nullptr;
  if (const std::shared_ptr<PawnTable::Data> hero = row ? GearHelper::GetPawnDataForSkin(row->mKind) : nullptr)
    (void)PawnVoiceHelper::PlayVoiceOverClip(*this, UIStatics::menuAudio(), *hero, PawnVoiceOverGroup::Type::Obtain,
                                             true, 0.0f);
  // Set even when no hero was found and no voice played; otherwise OnTap would refuse to close the
  // screen.
  mAnimationEnded = true;
}

void UISystemSkinShowcase::OnTap() {
  // The closing() check keeps a second tap during the linger from closing again.
  if (!mAnimationEnded || closing()) return;
  Close(kCloseLinger);
  if (UISystemPawn* detail = UISystem::Get<UISystemPawn>()) detail->SetActived(true);
}

void UISystemSkinShowcase::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  if (DialoguePortrait* model = mModelPortrait.Get()) {
    model->TransitionOut();
    model->Remove(kModelRemoveDelay);
  }
}
