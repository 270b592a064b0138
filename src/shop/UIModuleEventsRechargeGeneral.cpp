#include "shop/UIModuleEventsRechargeGeneral.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "shop/ModuleEventsRechargeDisparityBundle.h"
#include "shop/ModuleEventsRechargeMaterialBundle.h"
#include "shop/ModuleEventsRechargePreferentialBundle.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kRechargeGeneralName = "UIModuleEventsRechargeGeneral";
constexpr const char* kRechargeLayoutPath = "Options/Viewport/Layout";
constexpr float kRechargeRowSpacing = 12.0f;

// The languages an "Inspector" description may be named after, besides "Default".
constexpr SystemLanguage kRechargeArtLanguages[] = {SystemLanguage::English, SystemLanguage::ChineseSimplified,
                                                    SystemLanguage::ChineseTraditional};

}  // namespace

// ---- The module

UIModuleEventsRechargeGeneral::UIModuleEventsRechargeGeneral() = default;
UIModuleEventsRechargeGeneral::~UIModuleEventsRechargeGeneral() = default;

UIModuleTabBar* UIModuleEventsRechargeGeneral::catagoryTabBar() const { return mCatagoryTabBar.Get(); }

void UIModuleEventsRechargeGeneral::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsRechargeGeneral>(kRechargeGeneralName);
  UIModule::AddProperties(registration);
}

void UIModuleEventsRechargeGeneral::Init() {
  if (mInitDone) return;
  mInitDone = true;
  GameObject& root = gameObject();
  mLayout = WidgetRefs::Child(root, kRechargeLayoutPath);
  mTemplate = WidgetRefs::Child(root, std::string(kRechargeLayoutPath) + "/Template");
  if (!mTemplate) Log::Error("{0}: no row Template under {1}", kRechargeGeneralName, kRechargeLayoutPath);
  WidgetRefs::SetShown(mTemplate, false);
  // The paid rows' action is the template's own label.
  WidgetRefs::SetCaption(&root, std::string(kRechargeLayoutPath) + "/Template/Button/Label", "recharge_hub_buy");
  for (const char* mask : {"SoldMask", "SoldMask1"})
    WidgetRefs::SetCaption(&root, std::string(kRechargeLayoutPath) + "/Template/" + mask + "/Stamp/Label",
                           "recharge_hub_sold_out");
  mTitle = WidgetRefs::At<Text>(root, "Title");
  mRefreshTime = WidgetRefs::At<Text>(root, "RefreshTime");
  mCatagory = WidgetRefs::Child(root, "Catagory");
  mCatagoryTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Catagory/TabBar");
  if (UIModuleTabBar* bar = mCatagoryTabBar.Get()) bar->Init();
  mBackground = WidgetRefs::At<RawImage>(root, "Background");
  mTopBorder = WidgetRefs::Child(root, "TopBorder");
  mDescription = WidgetRefs::At<RawImage>(root, "Description");
  // The art per first-level tag.
  if (GameObject* inspector = root.Find("Inspector")) {
    inspector->SetActive(false);
    for (int i = 0; i < inspector->childCount(); ++i) {
      GameObject* art = inspector->GetChild(i);
      if (!art) continue;
      InspectorFirstLevel entry;
      entry.mFirstLevelTag = static_cast<FirstLevelTag>(std::atoi(art->name().c_str()));
      if (const RawImage* background = art->GetComponentAt<RawImage>("Background"))
        entry.mBackgroundTexture2D = background->texture();
      if (GameObject* descs = art->Find("Desc"))
        for (int d = 0; d < descs->childCount(); ++d) {
          GameObject* desc = descs->GetChild(d);
          const RawImage* image = desc ? desc->GetComponent<RawImage>() : nullptr;
          if (!image) continue;
          LocalizeTexture2D texture;
          texture.sprite = image->texture();
          texture.isDefault = desc->name() == "Default";
          for (SystemLanguage language : kRechargeArtLanguages)
            if (desc->name() == SystemLanguageName(language)) texture.language = language;
          if (const RectTransform* rect = desc->GetComponent<RectTransform>())
            entry.mAnchoredPosition = rect->anchoredPosition();
          entry.mDescTextures.push_back(std::move(texture));
        }
      mInspectorFirstLevel.push_back(std::move(entry));
    }
  }
  mDisparity = std::make_unique<ModuleEventsRechargeDisparityBundle>(*this);
  mPreferential = std::make_unique<ModuleEventsRechargePreferentialBundle>(*this);
  mMaterial = std::make_unique<ModuleEventsRechargeMaterialBundle>(*this);
}

void UIModuleEventsRechargeGeneral::Activate(FirstLevelTag tag) {
  gameObject().SetActive(true);
  ChangeBackground(tag);
  WidgetRefs::SetShown(mTopBorder, true);
}

template <class Strategy>
void UIModuleEventsRechargeGeneral::AddEntry(Strategy& strategy, int32_t index) {
  GameObject* source = mTemplate.Get();
  GameObject* layout = mLayout.Get();
  if (!source || !layout) return;
  GameObject* row = Instantiate(*source, layout);
  if (!row) return;
  row->SetName(TextFormat::Format("Option_{0}", index));
  row->SetActive(true);
  auto entry = std::make_unique<OptionEntry>(*row, index);
  strategy.RefreshEntry(*entry);
  strategy.RefreshEntryAvailability(*entry);
  mEntries.push_back(std::move(entry));
}

void UIModuleEventsRechargeGeneral::ShowMode(FirstLevelTag tag) {
  Init();
  mCurFirstLevelTag = tag;
  switch (tag) {
    case FirstLevelTag::Nothing:
      // A hidden module runs no countdown.
      mRefreshTask = nullptr;
      gameObject().SetActive(false);
      return;
    case FirstLevelTag::UIDisparityBundle:
    case FirstLevelTag::UIMaterialBundle: {
      Activate(tag);
      ClearEntries();
      auto build = [this](auto& strategy) {
        strategy.Refresh();
        const auto& rows = strategy.GetDatas();
        if (rows.empty()) return;
        for (const auto& [kind, row] : rows) AddEntry(strategy, kind);
        RebuildLayout();
      };
      if (tag == FirstLevelTag::UIDisparityBundle) build(*mDisparity);
      else build(*mMaterial);
      return;
    }
    case FirstLevelTag::UIPreferentialBundle:
      Activate(tag);
      // Its tab handler fills the list through SwitchTag.
      mPreferential->Refresh();
      return;
    default:
      return;
  }
}

void UIModuleEventsRechargeGeneral::SwitchTag(FirstLevelTag first, SecondLevelTag second) {
  ClearEntries();
  mCurFirstLevelTag = first;
  if (first != FirstLevelTag::UIPreferentialBundle) return;
  mPreferential->SetCurSecondLevelTag(second);
  const int32_t count = mPreferential->GetDatas();
  if (count <= 0) return;
  for (int32_t i = 0; i < count; ++i) AddEntry(*mPreferential, i);
  RebuildLayout();
}

void UIModuleEventsRechargeGeneral::ClearEntries() {
  for (const auto& entry : mEntries) entry->Destroy();
  mEntries.clear();
}

void UIModuleEventsRechargeGeneral::RebuildLayout() {
  // The list scrolls over its rows: the layout is as tall as they are.
  GameObject* layout = mLayout.Get();
  const GameObject* source = mTemplate.Get();
  auto* rect = layout ? layout->GetComponent<RectTransform>() : nullptr;
  const auto* sourceRect = source ? source->GetComponent<RectTransform>() : nullptr;
  if (!rect || !sourceRect) return;
  const float rows = static_cast<float>(mEntries.size());
  rect->SetSizeDelta(
      {rect->sizeDelta().x, rows * sourceRect->sizeDelta().y + std::max(rows - 1.0f, 0.0f) * kRechargeRowSpacing});
  rect->SetAnchoredPosition({rect->anchoredPosition().x, 0.0f});
}

void UIModuleEventsRechargeGeneral::ChangeBackground(FirstLevelTag tag) {
  mCurFirstLevelTag = tag;
  const auto art = std::find_if(mInspectorFirstLevel.begin(), mInspectorFirstLevel.end(),
                                [tag](const InspectorFirstLevel& each) { return each.mFirstLevelTag == tag; });
  if (art == mInspectorFirstLevel.end()) return;
  if (RawImage* background = mBackground.Get()) background->SetTexture(art->mBackgroundTexture2D);
  const std::string desc = LocalizeTexture2D::Pick(art->mDescTextures, Localization::language());
  RawImage* image = mDescription.Get();
  if (!image || desc.empty()) return;
  image->SetTexture(desc);
  image->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
  if (auto* rect = image->gameObject().GetComponent<RectTransform>()) {
    if (const Texture2D* texture = image->mainTexture())
      rect->SetSizeDelta({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    rect->SetAnchoredPosition(art->mAnchoredPosition);
  }
}

void UIModuleEventsRechargeGeneral::SetCatagoryItems(const std::vector<CatagoryItem>* items, int32_t index) {
  if (!items || items->empty()) {
    WidgetRefs::SetShown(mCatagory, false);
    return;
  }
  WidgetRefs::SetShown(mCatagory, true);
  UIModuleTabBar* bar = mCatagoryTabBar.Get();
  if (!bar) return;
  (void)CatagoryItem::Rebuild(*bar, *items);
  bar->SetCurrentIndex(-1);
  if (index == -1) return;
  for (int i = 0; i < bar->GetButtonsCount(); ++i)
    if (const auto* tab = bar->GetTabButton(i); tab && tab->tabIndex() == index) {
      bar->SetTab(i);
      return;
    }
}

void UIModuleEventsRechargeGeneral::UpdateTitle(const std::string& text) { WidgetRefs::SetText(mTitle, text); }

void UIModuleEventsRechargeGeneral::UpdateRefreshTime(const std::string& text) {
  Text* label = mRefreshTime.Get();
  if (!label) return;
  label->gameObject().SetActive(!text.empty());
  if (!text.empty()) label->SetText(text);
}

void UIModuleEventsRechargeGeneral::SetRefreshTimeActive(bool active) {
  if (Text* label = mRefreshTime.Get()) label->gameObject().SetActive(active);
  if (!active) mRefreshTask = nullptr;
}

void UIModuleEventsRechargeGeneral::StartUpdateRefreshTime(std::function<std::string()> text) {
  mRefreshTask = std::move(text);
  mRefreshElapsed = 0.0f;
  if (mRefreshTask) UpdateRefreshTime(mRefreshTask());
}

void UIModuleEventsRechargeGeneral::StartUpdateRefreshTime(std::function<std::string(int32_t)> text, int32_t value) {
  if (!text) {
    StartUpdateRefreshTime(std::function<std::string()>());
    return;
  }
  StartUpdateRefreshTime([text = std::move(text), value] { return text(value); });
}

void UIModuleEventsRechargeGeneral::Tick(float deltaTime) {
  UIModule::Tick(deltaTime);
  if (!mRefreshTask) return;
  mRefreshElapsed += deltaTime;
  if (mRefreshElapsed < kRefreshTimeInterval) return;
  mRefreshElapsed = 0.0f;
  UpdateRefreshTime(mRefreshTask());
}

void UIModuleEventsRechargeGeneral::RefreshPreferentialBundle() {
  if (mCurFirstLevelTag != FirstLevelTag::UIPreferentialBundle || !mPreferential) return;
  for (const auto& entry : mEntries) mPreferential->RefreshEntryAvailability(*entry);
}
