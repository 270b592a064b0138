/*
 * Lists the skills of one tab at the current filters and rebuilds the list whenever the tab or a
 * filter changes. SelectSkills picks and sorts the rows from GearTable, RefreshList creates one
 * cell per row, and the Fill routine writes the rows into the cells. The handlers change mTab,
 * mClassFilter or mLevelFilter first and refresh afterwards, because the refresh methods read
 * those members. RefreshFilter only redraws the filter captions and does not touch the list.
 */
#include "heroes/UISystemSkillCatalog.h"

#include <algorithm>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/UISystemSkillObtainRedirector.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/AbilityTable.h"
#include "tables/ClassTable.h"
#include "tables/GearType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/EntryListParts.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemTray.h"

namespace {

// Accepts null so that callers can pass the result of a Ref's Get directly when the scene lacks
// the label.
void SetCatalogLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// The first of the row's ability kinds that the ability table knows.
std::shared_ptr<const AbilityTable::Data> CatalogMainAbility(const GearTable::Data& row) {
  for (const int32_t kind : row.mAbilityKind)
    if (auto ability = AbilityTable::Get(kind)) return ability;
  return nullptr;
}

}  // namespace

// ---- SkillEntry -----------------------------------------------------------------------

UISystemSkillCatalog::SkillEntry::SkillEntry(GameObject& root)
    : mRoot(&root),
      mIcon(root.GetComponentAt<RawImage>("Icon")),
      mName(root.GetComponentAt<Text>("Name")),
      mDesc(root.GetComponentAt<Text>("Desc")),
      mCharge(root.GetComponentAt<Text>("Charge")) {
  if (Button* details = root.GetComponentAt<Button>("ButtonDetails"))
    details->onClick().AddListener(Ref<Object>(&root), [this] {
      // The row is read at tap time, since the entry is built empty and gets its row later from
      // Refresh. Until then a tap does nothing.
      if (mData) UISystemSkillObtainRedirector::Show(mData->mKind);
    });
  if (Text* label = root.GetComponentAt<Text>("ButtonDetails/Label"))
    label->SetText(Localization::Get("skill_obtain_details"));
}

void UISystemSkillCatalog::SkillEntry::Refresh(const std::shared_ptr<const GearTable::Data>& row) {
  mData = row;
  // A null row leaves the drawn texts as they are, but mData is already cleared, so the details
  // button stops responding.
  if (!row) return;
  if (RawImage* icon = mIcon.Get()) {
    // The icon stays off when either bundle name is empty, so the template's own texture does not
    // show for such a skill.
    icon->SetEnabled(false);
    if (!row->mIconBundleName.empty() && !row->mIconBundleAssetName.empty())
      UIHelper::BindTexture(icon, row->mIconBundleName, row->mIconBundleAssetName);
  }
  SetCatalogLabel(mName.Get(), Localization::Get(row->mNameID));
  SetCatalogLabel(mDesc.Get(), Localization::Get(row->mDescID));
  if (row->mSubType != static_cast<int32_t>(Tab::Ultra)) {
    // Passive skills have no charge line, so the text copied from the template is blanked.
    SetCatalogLabel(mCharge.Get(), std::string());
    return;
  }
  // An ultra skill whose abilities the table does not know shows the caption alone.
  const auto ability = CatalogMainAbility(*row);
  SetCatalogLabel(mCharge.Get(),
                  ability ? TextFormat::Format("{0}: {1}", Localization::Get("ult_charge"),
                                               TextFormat::Format("{0:N0}", ability->mSuperChargeRequirement))
                          : Localization::Get("ult_charge"));
}

// ---- The screen -----------------------------------------------------------------------

UISystemSkillCatalog::UISystemSkillCatalog() = default;
UISystemSkillCatalog::~UISystemSkillCatalog() = default;

void UISystemSkillCatalog::Register() {
  using S = UISystemSkillCatalog;
  auto r = ComponentRegistry::Register<S>("UISystemSkillCatalog");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemSkillCatalog", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemSkillCatalog::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Static and independent of any open screen: the result depends only on the arguments and the
// table.
std::vector<std::shared_ptr<const GearTable::Data>> UISystemSkillCatalog::SelectSkills(Tab tab, int32_t classFilter,
                                                                                       int32_t levelFilter) {
  std::vector<std::shared_ptr<const GearTable::Data>> rows;
  for (const auto& [kind, row] : GearTable::GetAllSkills()) {
    (void)kind;
    // The numeric values of Tab double as the table's sub-types, so renumbering the enum would
    // change which skills each tab lists.
    if (!row || row->mType != GearType::Skill || row->mSubType != static_cast<int32_t>(tab)) continue;
    if (tab == Tab::Passive) {
      // Passive skills ignore the class filter and match the level directly: level 2 lists rarity
      // 2.
      if (row->mRarity != levelFilter) continue;
    } else {
      // The class number is a bit position in mApplicableClass. Class 3 tests 1 << 3 = 8, so a
      // mask of 12 (8 + 4) admits classes 2 and 3. Masking with 31 keeps the shift within the 32
      // bits.
      const uint32_t bit = 1u << (static_cast<uint32_t>(classFilter) & 31u);
      // Ultra rarities sit one above the level: level 1 lists rarity 2 and level 3 lists rarity 4.
      if ((static_cast<uint32_t>(row->mApplicableClass) & bit) == 0 || row->mRarity != levelFilter + 1) continue;
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->mMeta.mOrder < b->mMeta.mOrder; });
  return rows;
}

void UISystemSkillCatalog::Init() {
  GameObject& root = gameObject();
  if (Text* title = root.GetComponentAt<Text>("Header/Title")) title->SetText(Localization::Get("misc_skill_catalog"));
  UIModuleTabBar* tabs = root.GetComponentAt<UIModuleTabBar>("TabBar");
  mTabBar = Ref<UIModuleTabBar>(tabs);
  if (tabs) {
    // The order of the two AddButton calls has to match the Tab values, because OnTabChanged reads
    // the index as a Tab: 0 is ultra, 1 is passive.
    if (GameObject* tab = tabs->AddButton(Localization::Get("skill_catalog_tab_ultra"))) tab->SetName("TabUltra");
    if (GameObject* tab = tabs->AddButton(Localization::Get("skill_catalog_tab_passive"))) tab->SetName("TabPassive");
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChanged(index); });
  } else {
    // The screen still works without the bar and stays on the ultra list that mTab starts with.
    Log::Error("UISystemSkillCatalog: no tab bar at TabBar");
  }
  if (Text* back = root.GetComponentAt<Text>("ButtonReturn/Label"))
    back->SetText(Localization::Get("skill_catalog_return"));
  if (Button* back = root.GetComponentAt<Button>("ButtonReturn"))
    back->onClick().AddListener(Ref<Object>(this), [this] { OnButtonReturn(); });
  mList = EntryListParts::Find(root, "UISystemSkillCatalog");
  Button* filter = root.GetComponentAt<Button>("ButtonFilter");
  mButtonFilter = Ref<Button>(filter);
  if (filter) filter->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFilter(); });
  mFilterIcon = Ref<Image>(root.GetComponentAt<Image>("ButtonFilter/Icon"));
  mFilterLabel = Ref<Text>(root.GetComponentAt<Text>("ButtonFilter/Label"));
  Button* level = root.GetComponentAt<Button>("ButtonLevelFilter");
  mButtonLevelFilter = Ref<Button>(level);
  if (level) level->onClick().AddListener(Ref<Object>(this), [this] { OnButtonLevelFilter(); });
  mLevelFilterLabel = Ref<Text>(root.GetComponentAt<Text>("ButtonLevelFilter/Label"));
}

void UISystemSkillCatalog::PostInit() {
  // The tab is selected without its callback: the list refresh follows here.
  if (UIModuleTabBar* tabs = mTabBar.Get()) tabs->RefreshTab(static_cast<int>(mTab));
  // Only ultra skills are filtered by class, so the class button is hidden on the passive tab.
  if (Button* filter = mButtonFilter.Get()) filter->gameObject().SetActive(mTab == Tab::Ultra);
  RefreshList(true);
  RefreshFilter();
}

void UISystemSkillCatalog::RefreshList(bool resetScroll) {
  // A fill still in progress indexes mSkillEntries, so it is stopped before the entries are
  // cleared.
  StopRoutine(mFill);
  // Cells are destroyed at once, so the old ones are out of the layout before it is rebuilt below.
  // They also go before their entries, whose address the details listener captured.
  for (const auto& entry : mSkillEntries)
    if (GameObject* root = entry->root()) Object::DestroyImmediate(root);
  mSkillEntries.clear();

  auto rows = SelectSkills(mTab, mClassFilter, mLevelFilter);
  GameObject* layout = mList.layout.Get();
  const GameObject* source = mList.entryTemplate.Get();
  // Without a layout or a template the list stays empty, as the old entries are already gone.
  if (!layout || !source) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GameObject* cell = Instantiate(*source, layout);
    if (!cell) continue;
    cell->SetName("Entry" + std::to_string(i));
    cell->SetActive(true);
    // Entries are held by pointer so that their address, captured by the button listener, stays
    // the same when the vector grows.
    mSkillEntries.push_back(std::make_unique<SkillEntry>(*cell));
  }
  // The layout is rebuilt once all cells exist and before the scroll position is set, since that
  // position is relative to the content's height. A value of 1 is the top.
  for (LayoutGroup* group : layout->GetComponents<LayoutGroup>()) group->Rebuild();
  if (resetScroll)
    if (ScrollRect* scroll = mList.scroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  if (UIModuleGridAnimation* animation = mList.animation.Get()) animation->PlayTransitionIn();
  mFill = StartRoutine(Fill(std::move(rows)));
}

// Takes the rows by value so that the coroutine owns them; a reference would dangle once
// RefreshList returns. The loop stops at the shorter of the two lists.
Routine UISystemSkillCatalog::Fill(std::vector<std::shared_ptr<const GearTable::Data>> rows) {
  for (std::size_t i = 0; i < mSkillEntries.size() && i < rows.size(); ++i) mSkillEntries[i]->Refresh(rows[i]);
  co_await NextFrame();
}

void UISystemSkillCatalog::RefreshFilter() {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (Image* icon = mFilterIcon.Get()) {
    // Without a sprite holder the name is empty, and the icon is then disabled instead of drawn
    // blank.
    const std::string sprite = sprites ? sprites->ClassKindIcon(mClassFilter) : std::string();
    icon->SetSprite(sprite);
    icon->SetEnabled(!sprite.empty());
  }
  const auto row = ClassTable::Get(mClassFilter);
  SetCatalogLabel(mFilterLabel.Get(), row ? Localization::Get(row->mNameID) : std::string());
  // The level is part of the text key: level 2 reads skill_filter_level_2.
  SetCatalogLabel(mLevelFilterLabel.Get(),
                  Localization::Get(TextFormat::Format("skill_filter_level_{0}", mLevelFilter)));
}

void UISystemSkillCatalog::OnTabChanged(int index) {
  // An index other than 1 falls back to the ultra tab. Both filters keep their values across the
  // switch.
  mTab = index == static_cast<int>(Tab::Passive) ? Tab::Passive : Tab::Ultra;
  if (Button* filter = mButtonFilter.Get()) filter->gameObject().SetActive(mTab == Tab::Ultra);
  RefreshList(true);
}

void UISystemSkillCatalog::OnButtonFilter() {
  ++mClassFilter;
  // Cycles from 1 to the class count, with no setting for all classes: with five classes, 5 steps
  // to 6 and wraps to 1.
  if (mClassFilter > ClassTable::GetClassCount()) mClassFilter = 1;
  RefreshFilter();
  RefreshList(true);
}

void UISystemSkillCatalog::OnButtonLevelFilter() {
  ++mLevelFilter;
  if (mLevelFilter > kLevelCount) mLevelFilter = 1;
  RefreshFilter();
  // Steps 1, 2, 3 and back to 1. Unlike a change of class or tab, it does not send the list back
  // to the top.
  RefreshList(false);
}

void UISystemSkillCatalog::OnButtonReturn() {
  if (!closing()) Close(kCloseLinger);
  // Leaving by the button also sends the tray back to the castle; OutOfView closes the screen
  // without that step.
  UISystemTray::BackToCastle();
}

void UISystemSkillCatalog::OutOfView() {
  if (!closing()) Close(kCloseLinger);
}
