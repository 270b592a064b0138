/*
 * Keeps the hero to show in a static pointer, which Show fills before the scene loads and PostInit
 * reads once the scene is up. Init only finds widgets and builds the panel tabs; SetPawn then
 * binds the hero, its refreshed loadout and the attribute aggregator, which the Refresh methods
 * draw from. The attribute rows and the four panels work on the same loadout object, so SetPawn
 * has to come before any of the drawing. When a screen above closes, the parts that depend on the
 * loadout are drawn again without binding the hero anew.
 */
#include "modes/legion/UISystemLegionPawn.h"

#include <cmath>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/HeroDetailParts.h"
#include "heroes/advancement/HeroPanelTabs.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PowerRatingHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "tables/AttributeType.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePawnFaction.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The order has to match SubSection, since a tab's index is cast straight to that enum: index 2
// opens Constellation. Gear names no unlockable feature, while the other three name the feature
// they belong to.
constexpr std::array<HeroPanelTabs::Section, 4> kSections = {
    HeroPanelTabs::Section{"Window/SubSection/Gear", "pawn_detail_tab_gear"},
    HeroPanelTabs::Section{"Window/SubSection/Skill", "pawn_detail_tab_skill", UnlockableFeature::Skill},
    HeroPanelTabs::Section{"Window/SubSection/Constellation", "pawn_detail_tab_constellation",
                           UnlockableFeature::Constellation},
    HeroPanelTabs::Section{"Window/SubSection/Jewellery", "pawn_detail_tab_jewellery", UnlockableFeature::Jewellery}};

}  // namespace

// The outer index is the page's child index under "Window/Attributes": four rows for page 0, six
// for page 1. RefreshAttributes pairs this array with mPages by that index, so the two must keep
// the same length.
const std::array<std::vector<AttributeType>, UISystemLegionPawn::numAttributePages>
    UISystemLegionPawn::attributesPerPage = {
        std::vector<AttributeType>{AttributeType::Hitpoints, AttributeType::Attack, AttributeType::Defense,
                                   AttributeType::Resistance},
        std::vector<AttributeType>{AttributeType::Accuracy, AttributeType::Evasion, AttributeType::CriticalRate,
                                   AttributeType::CriticalDamageRate, AttributeType::BlockRate,
                                   AttributeType::BlockDamageRate}};

UISystemLegionPawn::UISystemLegionPawn() : mPanels(std::make_unique<HeroPanelTabs>()) {}
UISystemLegionPawn::~UISystemLegionPawn() = default;

void UISystemLegionPawn::Register() {
  auto r = ComponentRegistry::Register<UISystemLegionPawn>("UISystemLegionPawn");
  UISystem::AddProperties(r).Property("runtimeSprites", &UISystemLegionPawn::runtimeSprites);
  // value0: the Legion hero's id.
  RegisteredScreen::RegisterShow("UISystemLegionPawn", [](const RegisteredScreen::ShowArguments& a) {
    // An id the Legion does not hold ends here with a warning, before the stored hero is replaced
    // or a scene is loaded.
    PawnPtr pawn = LocalLegion::GetLegionPawn(a.value0);
    if (!pawn) {
      Log::Warning("UISystemLegionPawn: the Legion has no hero {0}", a.value0);
      return;
    }
    Show(std::move(pawn));
  });
}

void UISystemLegionPawn::Show(PawnPtr pawn) {
  if (!pawn) return;
  // The scene load carries no argument, so the hero has to be in place before it starts; PostInit
  // picks it up from here.
  mDisplayPawn = std::move(pawn);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

int64_t UISystemLegionPawn::PowerOf(const LegionWrapper::Pawn& pawn) {
  // Truncation drops the fraction and never rounds up: a rating of 1234.9 shows as 1234.
  return static_cast<int64_t>(std::trunc(PowerRatingHelper::GetPowerRatingOf(pawn, pawn.loadout().get())));
}

UIModule* UISystemLegionPawn::subSectionModule(SubSection section) const {
  return mPanels->module(static_cast<int32_t>(section));
}

void UISystemLegionPawn::Init() {
  GameObject& root = gameObject();
  // The area behind the window closes the page just as the button does; a path without a Button is
  // skipped.
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (GameObject* basic = root.Find("Window/Basic"))
    mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(basic, true, false, false);
  mPower = Ref<Text>(root.GetComponentAt<Text>("Window/Power/Label"));
  if (Text* caption = root.GetComponentAt<Text>("Window/Power/Caption"))
    caption->SetText(Localization::Get("legion_pawn_power"));
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonClose/Label"))
    label->SetText(Localization::Get("pawn_detail_close"));
  // The two pages are the first two children of "Window/Attributes", whatever their names.
  if (GameObject* attributes = root.Find("Window/Attributes")) {
    // Bounded by both the array and the scene: with a single page present, the second entry keeps
    // empty references and RefreshAttributes passes over it.
    for (int i = 0; i < numAttributePages && i < attributes->childCount(); ++i) {
      GameObject* page = attributes->GetChild(i);
      AttributePage& held = mPages[static_cast<size_t>(i)];
      held.layout = Ref<GameObject>(page ? page->Find("Layout") : nullptr);
      held.rowTemplate = Ref<GameObject>(page ? page->Find("Layout/Template") : nullptr);
      // The template serves only as the source for the filled rows, so it must not show as a row
      // itself.
      if (GameObject* t = held.rowTemplate.Get()) t->SetActive(false);
    }
  }
  // The panels start on mSubSection, which is Gear at this point, and report later tab taps
  // through the callback.
  mPanels->Build(*this, root, "Window/SubSection/Tab", kSections, static_cast<int32_t>(mSubSection),
                 [this](int32_t index) { OnSubSectionChange(index); });
}

void UISystemLegionPawn::PostInit() {
  // The scene can come up without Show having stored a hero; the page then stays unfilled.
  if (!mDisplayPawn) {
    Log::Error("UISystemLegionPawn: no Legion hero to show");
    return;
  }
  SetPawn(mDisplayPawn);
  mPanels->ShowOpenOnly();
  if (UIModule* open = subSectionModule(mSubSection)) open->TransitionIn();
  RefreshBasic();
  RefreshAttributes();
  RefreshPower();
}

void UISystemLegionPawn::SetPawn(const PawnPtr& pawn) {
  if (!pawn) return;
  mDisplayPawn = pawn;
  mLoadout = pawn->loadout();
  // The Legion's own gear and chosen skills, as the cache holds them now.
  mLoadout->Refresh();
  // The aggregator starts over for this hero; the loadout is handed to it only in
  // RefreshAttributes, which therefore has to follow.
  HeroDetailParts::ResetAggregator(mAttributeAggregator, pawn, mInfoFiller.get());
  mPanels->SetPawn(pawn, mLoadout);
}

void UISystemLegionPawn::RefreshBasic() {
  if (!mDisplayPawn) return;
  if (mInfoFiller && runtimeSprites.Get()) mInfoFiller->Refresh(mDisplayPawn, *runtimeSprites.Get());
  // A hero without table data gets faction 0.
  if (auto* faction = gameObject().GetComponentAt<UIModulePawnFaction>("Window/Basic/Info/Faction"))
    faction->SetFaction(mDisplayPawn->data() ? static_cast<int32_t>(mDisplayPawn->data()->mFaction) : 0);
}

void UISystemLegionPawn::RefreshAttributes() {
  PawnAttributeAggregator* aggregator = mAttributeAggregator.get();
  if (!aggregator || !mDisplayPawn) return;
  // The totals have to be gathered before the loop, because both pages read the same aggregator.
  HeroDetailParts::AggregateLoadout(*aggregator, mDisplayPawn, mLoadout.get());
  for (size_t i = 0; i < mPages.size(); ++i) {
    AttributePage& page = mPages[i];
    const GameObject* source = page.rowTemplate.Get();
    GameObject* layout = page.layout.Get();
    // The rows stay with their page between calls, so a later refresh is given the ones already
    // made.
    if (source && layout)
      HeroDetailParts::FillAttributeRows(*aggregator, attributesPerPage[i], *source, *layout, page.rows);
  }
}

void UISystemLegionPawn::RefreshPower() {
  if (Text* label = mPower.Get(); label && mDisplayPawn)
    label->SetText(TextFormat::Format("{0}", PowerOf(*mDisplayPawn)));
}

void UISystemLegionPawn::OnSubSectionChange(int32_t index) {
  // The section is remembered only when the panels accept the change; a refused tab leaves the
  // earlier one current.
  if (mPanels->Open(index)) mSubSection = static_cast<SubSection>(index);
}

void UISystemLegionPawn::OnButtonClose() {
  // A second tap while the page is already closing does nothing.
  if (!closing()) Close(kCloseLinger);
}

// Of the four panels just the skill panel is refreshed, as it is the one that opens a picker above
// this page.
void UISystemLegionPawn::BackToFocus(UISystem*) {
  RefreshAttributes();
  RefreshPower();
  mPanels->Refresh(static_cast<int32_t>(SubSection::Skill));
}
