#include "mapmode/realm/UISystemRealmPawn.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "heroes/HeroDetailParts.h"
#include "heroes/HeroLoadoutPanel.h"
#include "heroes/advancement/UIModulePawnConstellation.h"
#include "mapmode/realm/UISystemRealmBarracks.h"
#include "model/LoadoutView.h"
#include "model/MapModeLoadoutView.h"
#include "model/MapModePawnView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/RealmPawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/AttributeType.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnFaction.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr std::array<const char*, 3> kSectionPaths = {"SubSection/Gear", "SubSection/Skill",
                                                      "SubSection/Constellation"};

// The caption of section tab i.
std::string SectionCaption(size_t i) {
  if (i == 0) return Localization::Get("pawn_detail_tab_gear");
  if (i == 1) return Localization::Get("pawn_detail_tab_skill");
  return Localization::Get("pawn_detail_tab_constellation");
}

void SetPanelPawn(UIModule* module, const std::shared_ptr<Wrapper::Pawn>& pawn,
                  const std::shared_ptr<Wrapper::Loadout>& loadout, bool active) {
  if (auto* panel = dynamic_cast<HeroLoadoutPanel*>(module)) panel->SetPawn(pawn, loadout, active);
  else if (auto* board = dynamic_cast<UIModulePawnConstellation*>(module)) board->SetPawn(pawn, loadout, active);
}

void RefreshPanel(UIModule* module) {
  if (auto* panel = dynamic_cast<HeroLoadoutPanel*>(module)) {
    panel->Refresh();
  } else if (auto* board = dynamic_cast<UIModulePawnConstellation*>(module)) {
    board->Refresh();
    board->RefreshHarmonic(false);
  }
}

}  // namespace

const std::array<std::vector<AttributeType>, UISystemRealmPawn::numAttributePages>
    UISystemRealmPawn::attributesPerPage = {
        std::vector<AttributeType>{AttributeType::Hitpoints, AttributeType::Attack, AttributeType::Defense,
                                   AttributeType::Resistance},
        std::vector<AttributeType>{AttributeType::Accuracy, AttributeType::Evasion, AttributeType::CriticalRate,
                                   AttributeType::CriticalDamageRate, AttributeType::BlockRate,
                                   AttributeType::BlockDamageRate}};
const std::array<glm::vec2, UISystemRealmPawn::numAttributePages> UISystemRealmPawn::attributeGridCellsize = {
    glm::vec2(295.0f, 40.0f), glm::vec2(240.0f, 40.0f)};
const std::array<glm::vec2, UISystemRealmPawn::numAttributePages> UISystemRealmPawn::attributeGridSpacing = {
    glm::vec2(35.0f, 0.0f), glm::vec2(0.0f, 0.0f)};

UISystemRealmPawn::UISystemRealmPawn() = default;
UISystemRealmPawn::~UISystemRealmPawn() = default;

void UISystemRealmPawn::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmPawn>("UISystemRealmPawn");
  UISystem::AddProperties(r).Property("runtimeSprites", &UISystemRealmPawn::runtimeSprites);
  // value0: the run hero's id.
  RegisteredScreen::RegisterShow("UISystemRealmPawn", [](const RegisteredScreen::ShowArguments& a) {
    PawnPtr pawn = LocalRealm::GetPawn(a.value0);
    if (!pawn) Log::Warning("UISystemRealmPawn: the run has no hero {0}", a.value0);
    Show(std::move(pawn));
  });
}

void UISystemRealmPawn::Show(PawnPtr pawn) {
  if (!pawn) return;
  mDisplayPawn = std::move(pawn);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

std::string UISystemRealmPawn::LevelText(int32_t level) {
  const std::string number =
      level >= kLevelHighlight
          ? TextFormat::Format("<color=#{0}>{1}</color>", UIHelper::fontColorBrighterReachCapHashcode, level)
          : TextFormat::Format("{0}", level);
  return TextFormat::Format(Localization::Get("level_expression_abbrev"), number);
}

UIModule* UISystemRealmPawn::subSectionModule(SubSection section) const {
  const auto i = static_cast<size_t>(section);
  return i < mSubSectionModules.size() ? mSubSectionModules[i].Get() : nullptr;
}

// ---- Opening ----------------------------------------------------------------------------

void UISystemRealmPawn::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::BindBelow(
      *this, &root, "Content/ButtonClose", [this] { OnButtonClose(); }, "UISystemRealmPawn");
  (void)ButtonBinding::BindBelow(
      *this, &root, "Content/LeftButtonLayout/ButtonTrait", [this] { OnButtonTrait(); }, "UISystemRealmPawn");
  if (Text* label = root.GetComponentAt<Text>("Content/LeftButtonLayout/ButtonTrait/Label"))
    label->SetText(Localization::Get("pawn_detail_trait"));
  if (Text* label = root.GetComponentAt<Text>("TraitViewer/Window/ButtonOK/Label"))
    label->SetText(Localization::Get("pawn_detail_ok"));
  if (Text* label = root.GetComponentAt<Text>("Content/ButtonClose/Label"))
    label->SetText(Localization::Get("pawn_detail_close"));
  if (GameObject* filler = root.Find("Content/Attributes/Fillable"))
    mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(filler, true, true, false);
  mPortrait = Ref<UIModulePawnPagePortrait>(root.GetComponentAt<UIModulePawnPagePortrait>("Content/Portrait"));
  mLevel = Ref<Text>(root.GetComponentAt<Text>("Content/Attributes/Level"));
  mAttributeLayout = Ref<GameObject>(root.Find("Content/Attributes/Layout"));
  mAttributeTemplate = Ref<GameObject>(root.Find("Content/Attributes/Layout/Template"));
  if (GameObject* t = mAttributeTemplate.Get()) t->SetActive(false);
  mTraitViewer = Ref<GameObject>(root.Find("TraitViewer"));
  HeroDetailParts::BindTraitViewer(*this, mTraitViewer.Get());

  mAttributePage = std::clamp(Preferences::GetInt(attributePagePrefString, 0), 0, numAttributePages - 1);
  mPageTurner = Ref<UIModulePageTurner>(root.GetComponentAt<UIModulePageTurner>("Content/Attributes/PageTurner"));
  if (UIModulePageTurner* turner = mPageTurner.Get()) {
    turner->Init();
    turner->Setup(mAttributePage, numAttributePages);
    turner->OnPageTurn.AddListener(Ref<Object>(this), [this](int page) { OnPageTurn(page); });
  }

  for (size_t i = 0; i < mSubSectionModules.size(); ++i)
    mSubSectionModules[i] = Ref<UIModule>(root.GetComponentAt<UIModule>(kSectionPaths[i]));
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("SubSection/Tab"));
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    for (size_t i = 0; i < kSectionPaths.size(); ++i) {
      GameObject* tab = bar->AddButton(SectionCaption(i));
      if (tab) tab->SetName(TextFormat::Format("Tab{0}", static_cast<int32_t>(i)));
      Button* button = tab ? tab->GetComponent<Button>() : nullptr;
      if (i == 1) (void)UnlockableFeatureManager::DoFeatureCheck(button, UnlockableFeature::Skill, 0);
      if (i == 2) (void)UnlockableFeatureManager::DoFeatureCheck(button, UnlockableFeature::Constellation, 0);
    }
    bar->RefreshTab(static_cast<int>(mSubSection));
    bar->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnSubSectionChange(index); });
  }
  BuildPawnList();
}

void UISystemRealmPawn::BuildPawnList() {
  mPawnList.reset();
  // Only the open run barracks pages: its recruited heroes in its order.
  if (RegisteredScreen::FindOpen("UISystemRealmBarracks")) {
    PawnList list;
    for (const auto& pawn : LocalRealm::recruitedPawns()) list.push_back(pawn);
    std::stable_sort(list.begin(), list.end(),
                     [](const PawnPtr& a, const PawnPtr& b) { return UISystemRealmBarracks::Comparer(a, b) < 0; });
    mPawnList = std::move(list);
  }
  mSwipeEnabled = mPawnList && mPawnList->size() > 1;
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get())
    portrait->SetupSwipe(
        mSwipeEnabled, [this] { OnBeginSwipePortrait(); }, [this](int32_t offset) { OnEndSwipePortrait(offset); });
}

void UISystemRealmPawn::PostInit() {
  if (!mDisplayPawn) {
    Log::Error("UISystemRealmPawn: no run hero to show");
    return;
  }
  SetPawn(mDisplayPawn);
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(mDisplayPawn);
  // The tabs are laid out by now: the highlight goes under the current one.
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(mSubSection));
  for (size_t i = 0; i < mSubSectionModules.size(); ++i)
    if (UIModule* module = mSubSectionModules[i].Get())
      if (i != static_cast<size_t>(mSubSection)) module->gameObject().SetActive(false);
}

// ---- Showing a hero ---------------------------------------------------------------------

void UISystemRealmPawn::SetPawn(const PawnPtr& pawn) {
  if (!pawn) return;
  mDisplayPawn = pawn;
  const auto realm = std::dynamic_pointer_cast<MapModeWrapper::Pawn>(pawn);
  mLoadout = realm ? realm->loadout() : nullptr;
  // No talent list given: a run hero's applied talents are the run's.
  HeroDetailParts::ResetAggregator(mAttributeAggregator, pawn, mInfoFiller.get());
  RefreshGeneralInfo();
  RefreshAttributes();
  SetModules();
}

void UISystemRealmPawn::SetModules() {
  for (size_t i = 0; i < mSubSectionModules.size(); ++i)
    SetPanelPawn(mSubSectionModules[i].Get(), mDisplayPawn, mLoadout, i == static_cast<size_t>(mSubSection));
}

void UISystemRealmPawn::RefreshGeneralInfo() {
  if (!mDisplayPawn) return;
  if (mInfoFiller && runtimeSprites.Get()) mInfoFiller->Refresh(mDisplayPawn, *runtimeSprites.Get());
  if (Text* level = mLevel.Get()) level->SetText(LevelText(mDisplayPawn->level()));
  if (auto* faction = gameObject().GetComponentAt<UIModulePawnFaction>("Content/Attributes/Fillable/Faction"))
    faction->SetFaction(mDisplayPawn->data() ? static_cast<int32_t>(mDisplayPawn->data()->mFaction) : 0);
}

void UISystemRealmPawn::RefreshAttributes() {
  for (const Ref<GameObject>& row : mAttributeRows)
    if (GameObject* o = row.Get()) Object::DestroyImmediate(o);
  mAttributeRows.clear();
  PawnAttributeAggregator* aggregator = mAttributeAggregator.get();
  if (!aggregator || !mDisplayPawn) return;
  aggregator->ResetPawn(mDisplayPawn, nullptr);
  aggregator->ClearEquipGear();
  if (mLoadout) aggregator->AddEquipGear(mLoadout->gears());
  aggregator->RefreshEquipGearAttributes(true);
  const auto page = static_cast<size_t>(std::clamp(mAttributePage, 0, numAttributePages - 1));
  const std::vector<AttributeType>& types = attributesPerPage[page];
  const GameObject* source = mAttributeTemplate.Get();
  GameObject* layout = mAttributeLayout.Get();
  if (source && layout) {
    aggregator->BeginGettingAttributeString(false, false, types, false);
    std::string title;
    std::string value;
    size_t at = 0;
    while (aggregator->NextAttributeString(title, value)) {
      GameObject* row = Instantiate(*source, layout);
      if (!row) break;
      row->SetName(TextFormat::Format("Row{0}", static_cast<int32_t>(at)));
      row->SetActive(true);
      mAttributeRows.emplace_back(row);
      if (Text* t = row->GetComponentAt<Text>("Left")) t->SetText(title);
      if (Text* t = row->GetComponentAt<Text>("Right")) t->SetText(value);
      if (at < types.size())
        if (Image* image = row->GetComponent<Image>())
          if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(image, TooltipsType::ContentOnly))
            tip->SetContent(PawnHelper::GetAttributeDesc(types[at]));
      ++at;
    }
  }
  if (GridLayoutGroup* grid = layout ? layout->GetComponent<GridLayoutGroup>() : nullptr) {
    grid->SetCellSize(attributeGridCellsize[page]);
    grid->SetSpacing(attributeGridSpacing[page]);
  }
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemRealmPawn::OnPageTurn(int page) {
  mAttributePage = std::clamp(page, 0, numAttributePages - 1);
  RefreshAttributes();
}

void UISystemRealmPawn::OnSubSectionChange(int index) {
  if (index < 0 || index >= static_cast<int>(SubSection::Count) || index == static_cast<int>(mSubSection)) return;
  if (UIModule* current = subSectionModule(mSubSection)) current->TransitionOut();
  mSubSection = static_cast<SubSection>(index);
  if (UIModule* next = subSectionModule(mSubSection)) {
    SetPanelPawn(next, mDisplayPawn, mLoadout, true);
    next->TransitionIn();
  }
}

void UISystemRealmPawn::OnButtonTrait() {
  if (mDisplayPawn) (void)HeroDetailParts::ShowTrait(mTraitViewer.Get(), *mDisplayPawn);
}

void UISystemRealmPawn::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemRealmPawn::OnBeginSwipePortrait() {
  if (Animator* a = animator()) a->SetBool("IsSwiping", true);
}

void UISystemRealmPawn::OnEndSwipePortrait(int32_t offset) {
  if (Animator* a = animator()) a->SetBool("IsSwiping", false);
  if (offset == 0) {
    if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Recenter();
    return;
  }
  if (!mSwipeEnabled || !mPawnList) return;
  const PawnPtr next = HeroDetailParts::PageThrough(*mPawnList, mDisplayPawn, offset);
  if (!next) return;
  SetPawn(next);
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(next, offset);
}

void UISystemRealmPawn::OnGrowthOptionSelected(int32_t index) {
  if (mDisplayPawn) HeroDetailParts::OpenGrowthOption(index, mDisplayPawn->id());
}

// ---- Life -------------------------------------------------------------------------------

void UISystemRealmPawn::TransitionOut() {
  AnimatedScreen::TransitionOut();
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->TransitionOut();
}

void UISystemRealmPawn::BackToFocus(UISystem*) {
  RefreshGeneralInfo();
  RefreshAttributes();
  for (const Ref<UIModule>& module : mSubSectionModules) RefreshPanel(module.Get());
}

void UISystemRealmPawn::AboutToClose() {
  Preferences::SetInt(attributePagePrefString, mAttributePage);
  LocalPlayer::SyncLoadout();
}
