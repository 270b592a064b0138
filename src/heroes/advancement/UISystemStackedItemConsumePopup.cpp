/*
 * Edits the chosen count of a single stack through a slider, writing each accepted change straight
 * into the shared stack. Show parks its arguments in statics and loads the scene; Init then wires
 * the controls and PostInit fills in the card, the texts and the slider range from those statics.
 * Slider drags and the plus and minus buttons all end in onProgressValueChanged, the one place
 * that caps the count against the opener's remaining need. OK hands the stack to the opener's
 * callback, while Cancel puts back the count recorded by PostInit.
 */
#include "heroes/advancement/UISystemStackedItemConsumePopup.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/StackedGear.h"
#include "model/StackedItem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

constexpr const char* kContent = "Window/Center/Content";

// Skips a path that has no label, so a scene variant without one of the texts still opens.
void SetText(GameObject& root, const std::string& path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

}  // namespace

UISystemStackedItemConsumePopup::UISystemStackedItemConsumePopup() = default;
UISystemStackedItemConsumePopup::~UISystemStackedItemConsumePopup() = default;

void UISystemStackedItemConsumePopup::Register() {
  using S = UISystemStackedItemConsumePopup;
  auto r = ComponentRegistry::Register<S>("UISystemStackedItemConsumePopup");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
}

void UISystemStackedItemConsumePopup::Show(std::shared_ptr<StackedItem> stackedItems, std::string title,
                                           DecisionCallback onDecision, FullCheckerCallback fullChecker,
                                           std::string fullTips, float unitScale) {
  // The arguments have to be in place before the load, because the screen object that reads them
  // in PostInit comes with the scene. They are static, so there is one set of them, and a later
  // Show replaces it.
  mStackedItems = std::move(stackedItems);
  mTitle = std::move(title);
  OnDecision = std::move(onDecision);
  FullChecker = std::move(fullChecker);
  FullTips = std::move(fullTips);
  mUnitScale = unitScale;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemStackedItemConsumePopup::Init() {
  GameObject& root = gameObject();
  const std::string content = kContent;
  mProgress = Ref<Slider>(root.GetComponentAt<Slider>(content + "/Progress"));
  mValue = Ref<Text>(root.GetComponentAt<Text>(content + "/ConsumeNumber/Value"));
  const auto listen = [&](const std::string& path, void (UISystemStackedItemConsumePopup::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  listen(content + "/ButtonMinus", &UISystemStackedItemConsumePopup::OnButtonMinus);
  listen(content + "/ButtonPlus", &UISystemStackedItemConsumePopup::OnButtonPlus);
  listen("Window/Center/ButtonLayout/ButtonOK", &UISystemStackedItemConsumePopup::OnButtonOK);
  listen("Window/Center/ButtonLayout/ButtonCancel", &UISystemStackedItemConsumePopup::OnButtonCancel);
  listen("Window/ButtonClose", &UISystemStackedItemConsumePopup::OnButtonCancel);
  SetText(root, "Window/Center/ButtonLayout/ButtonOK/Label", Localization::Get("ok"));
  SetText(root, "Window/Center/ButtonLayout/ButtonCancel/Label", Localization::Get("cancel"));
  if (Slider* slider = mProgress.Get())
    slider->onValueChanged().AddListener(Ref<Object>(this), [this](float v) { onProgressValueChanged(v); });
}

void UISystemStackedItemConsumePopup::PostInit() {
  GameObject& root = gameObject();
  const std::string content = kContent;
  GameObject* gearTemplate = root.Find(content + "/Template");
  GameObject* skillTemplate = root.Find(content + "/TemplateSkill");
  GameObject* resourceTemplate = root.Find(content + "/TemplateResource");
  // The three cards start hidden and the branches below turn on at most one, after it has been
  // filled.
  for (GameObject* t : {gearTemplate, skillTemplate, resourceTemplate})
    if (t) t->SetActive(false);
  SetText(root, "Window/Header/Title", mTitle);
  StackedItem* stack = mStackedItems.get();
  if (!stack) {
    Log::Error("UISystemStackedItemConsumePopup: opened without a stack");
    // Leaves the slider range and the count untouched. The handlers test the stack pointer
    // themselves, so the popup can still be closed from this state.
    return;
  }
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // The dynamic type of the stack picks the card and the texts. A stack of neither kind shows no
  // card and no description, but still gets its slider.
  if (const auto* resource = dynamic_cast<const StackedResource*>(stack)) {
    const MerchInfo merch = MerchInfo::Of(resource->ResourceType(), 0, stack->Number());
    if (resourceTemplate && sprites) {
      UIInfoFiller::Merchandise filler(resourceTemplate, false);
      filler.Refresh(merch, true, *sprites);
      resourceTemplate->SetActive(true);
    }
    SetText(root, content + "/SubTitle", UIHelper::GetMerchandiseName(merch));
    SetText(root, content + "/Desc", UIHelper::GetMerchandiseDesc(merch, ""));
  } else if (const auto* gears = dynamic_cast<const StackedGear*>(stack)) {
    const std::shared_ptr<Wrapper::Gear>& gear = gears->GearDesc();
    // Skills are gear too, but they have their own card and take their description from
    // PawnHelper. A null gear falls back to the ordinary card with empty texts.
    const bool skill = gear && gear->type() == GearType::Skill;
    GameObject* card = skill ? skillTemplate : gearTemplate;
    if (card && sprites) {
      UIInfoFiller::Gear filler(card, false);
      filler.Refresh(gear, *sprites);
      card->SetActive(true);
    }
    SetText(root, content + "/SubTitle", gear ? gear->name() : "");
    SetText(root, content + "/Desc", !gear ? "" : skill ? PawnHelper::GetSkillDesc(gear) : gear->desc());
  }
  if (Slider* slider = mProgress.Get()) {
    slider->SetMinValue(0.0f);
    // The range is the whole stack, not the opener's need; the need is enforced on every change in
    // onProgressValueChanged.
    slider->SetMaxValue(static_cast<float>(stack->Number()));
  }
  // Remembered for Cancel, since from here on the stack itself is edited.
  mOriginalConsume = stack->ConsumeNumber();
  RefreshProgress();
}

// Makes the slider follow the stack's count and then prints slider value over maximum, as in 3/20.
// The silent setter matters: a notifying one would call onProgressValueChanged again from inside
// its own refresh.
void UISystemStackedItemConsumePopup::RefreshProgress() {
  Slider* slider = mProgress.Get();
  if (slider && mStackedItems) slider->SetValueWithoutNotify(static_cast<float>(mStackedItems->ConsumeNumber()));
  if (Text* value = mValue.Get(); value && slider)
    value->SetText(TextFormat::Format("{0}/{1}", static_cast<int32_t>(std::lround(slider->value())),
                                      static_cast<int32_t>(std::lround(slider->maxValue()))));
}

void UISystemStackedItemConsumePopup::onProgressValueChanged(float value) {
  StackedItem* stack = mStackedItems.get();
  if (!stack) return;
  // The slider may deliver fractions; 4.4 counts as 4. A drag that rounds to the count already
  // chosen ends below without touching the stack or asking the opener.
  int32_t v = static_cast<int32_t>(std::lround(value));
  const int32_t chosen = stack->ConsumeNumber();
  if (v == chosen) return;
  if (FullChecker) {
    // Asked before the stack changes, so the need returned still reflects the old count. That is
    // why the cap is built on chosen and not on the new value.
    const int32_t need = FullChecker();
    const double unit = static_cast<double>(stack->GetUnitValue()) * mUnitScale;
    // The smallest count that covers the need, given everything else the opener chose;
    // a need already exceeded pulls an increase down to it. Units worth nothing cap
    // nothing.
    if (unit > 0.0) {
      // With 4 chosen, a unit value of 10 and a scale of 0.5, one unit covers 5. A remaining need
      // of 12 takes 3 more units (2.4 rounded up), so the cap is 7 and a drag to 9 ends at 7. A
      // need of 0 gives a cap of 4, which blocks any increase.
      const double cap = chosen + std::ceil(static_cast<double>(need) / unit);
      if (cap < v) v = static_cast<int32_t>(std::max(0.0, cap));
    }
    if (v == chosen) {
      // The cap has cancelled the move, so only the slider has to be pulled back from where it was
      // dragged.
      RefreshProgress();
      return;
    }
  }
  stack->SetConsumeNumber(v);
  RefreshProgress();
  // This second call sees the new count: it lets the opener redraw and tells whether the need is
  // now covered. It runs even when there is no tip to show.
  if (FullChecker && FullChecker() < 1 && !FullTips.empty()) UISystemRewardReceive::Show(FullTips);
}

void UISystemStackedItemConsumePopup::OnButtonMinus() {
  // Steps from the rounded value, so a handle resting at 4.4 goes to 3. The notifying setter is
  // used on purpose, as the change reaches the stack through the slider's listener.
  if (Slider* slider = mProgress.Get()) slider->SetValue(std::round(slider->value()) - 1.0f);
}

void UISystemStackedItemConsumePopup::OnButtonPlus() {
  if (Slider* slider = mProgress.Get()) slider->SetValue(std::round(slider->value()) + 1.0f);
}

void UISystemStackedItemConsumePopup::OnButtonOK() {
  if (closing()) return;
  // The closing test above keeps a second tap during the closing animation from reporting the
  // stack twice.
  if (OnDecision && mStackedItems) OnDecision(*mStackedItems);
  Close(kCloseLinger);
}

void UISystemStackedItemConsumePopup::OnButtonCancel() {
  if (closing()) return;
  if (mStackedItems) mStackedItems->SetConsumeNumber(mOriginalConsume);
  // Called for its side effect on the opener, which has been redrawn for the edited counts. It
  // must come after the restore, or the opener would show the abandoned choice.
  if (FullChecker) (void)FullChecker();
  Close(kCloseLinger);
}
