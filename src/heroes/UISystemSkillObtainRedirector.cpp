/*
 * Finds where a skill can be obtained and lists each source with a button that leads there. Show
 * stores the skill kind in a static before the scene loads, and PostInit reads it back to build
 * the list. SourcesOf turns the drop, merchant and lootcrate tables into actions, and each Entry
 * derives its label and availability from its action. Init has to run before PostInit, which
 * clones the template found there.
 */
#include "heroes/UISystemSkillObtainRedirector.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "tables/DropTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MerchType.h"
#include "tables/MerchantArenaTable.h"
#include "tables/MerchantBlackMarketTable.h"
#include "tables/ParalogueTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

using Type = ActionHelper::ActionType;

// The type is checked as well as the number, because mData0 is compared with a skill kind only for
// gear. Null merchandise counts as no match.
bool IsSkillMerchOf(const MerchInfo* merch, int32_t kind) {
  return merch && merch->mType == MerchType::Gear && merch->mData0 == kind;
}

// Works for any table whose GetAll yields key and row pairs and whose rows hold mMerchandise as a
// smart pointer. It stops at the first match, so a merchant is listed once however many rows sell
// the skill.
template <class Table>
bool SkillSoldBy(int32_t kind) {
  for (const auto& [key, row] : Table::GetAll()) {
    (void)key;
    if (row && IsSkillMerchOf(row->mMerchandise.get(), kind)) return true;
  }
  return false;
}

}  // namespace

// ---- Entry ----------------------------------------------------------------------------

UISystemSkillObtainRedirector::Entry::Entry(UISystemSkillObtainRedirector& owner, GameObject& root,
                                            ActionHelper::Action action)
    : mOwner(&owner), mRoot(&root), mAction(action) {
  // Each case sets the label and mAvailable together. SourcesOf produces just the four types
  // handled here; another type would keep an empty label and stay unavailable.
  switch (action.mType) {
    case Type::Paralogue: {
      const auto row = ParalogueTable::Get(action.mData);
      mLabel = row ? Localization::Get(row->mOrderKey) : std::string();
      // A chapter opens once its prerequisite is cleared. A chapter missing from the table gets an
      // empty label and counts as unavailable.
      mAvailable = row && LocalCampaign::IsChapterCleared(row->mPrerequisite);
      break;
    }
    case Type::MerchantBlackMarket:
      mLabel = Localization::Get("skill_obtain_merchant_black_market");
      mAvailable = LocalPlayer::FeatureCheck(UnlockableFeature::BlackMarket, 0);
      break;
    case Type::MerchantArena:
      mLabel = Localization::Get("skill_obtain_merchant_arena");
      mAvailable = LocalPlayer::FeatureCheck(UnlockableFeature::Arena, 0);
      break;
    case Type::OpenLootcrate:
      // Two steps build the text: crate kind 3 gives the key lootcrate_3, and its translation is
      // then placed into the sentence.
      mLabel = TextFormat::Format(Localization::Get("skill_obtain_lootcrate"),
                                  Localization::Get(TextFormat::Format("lootcrate_{0}", action.mData)));
      // Lootcrates have no unlock check, so their entry can be used at once.
      mAvailable = true;
      break;
    default:
      break;
  }
  if (Text* label = root.GetComponentAt<Text>("Label")) label->SetText(mLabel);
  if (GameObject* unavailable = root.Find("Unavailable")) unavailable->SetActive(!mAvailable);
  if (Text* mark = root.GetComponentAt<Text>("Unavailable/Label"))
    mark->SetText(Localization::Get("skill_obtain_unavailable"));
  if (Button* go = root.GetComponentAt<Button>("ButtonGoto")) {
    // The button and the unavailable mark are switched in opposition, so an entry shows one or the
    // other.
    go->gameObject().SetActive(mAvailable);
    go->onClick().AddListener(Ref<Object>(&root), [this] { OnButtonGoto(); });
  }
  if (Text* label = root.GetComponentAt<Text>("ButtonGoto/Label"))
    label->SetText(Localization::Get("skill_obtain_goto"));
}

// Works from a local copy of the action, so DoAction does not depend on this entry once the owner
// has been told to close.
void UISystemSkillObtainRedirector::Entry::OnButtonGoto() {
  // Chapters are entered without the popup; the shops open over it.
  const ActionHelper::Action action = mAction;
  if (action.mType == Type::Campaign || action.mType == Type::Paralogue)
    if (UISystemSkillObtainRedirector* owner = mOwner.Get(); owner && !owner->closing()) owner->Close(kCloseLinger);
  (void)ActionHelper::DoAction(action);
}

// ---- The popup ------------------------------------------------------------------------

UISystemSkillObtainRedirector::UISystemSkillObtainRedirector() = default;
UISystemSkillObtainRedirector::~UISystemSkillObtainRedirector() = default;

void UISystemSkillObtainRedirector::Register() {
  auto r = ComponentRegistry::Register<UISystemSkillObtainRedirector>("UISystemSkillObtainRedirector");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemSkillObtainRedirector",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

// The kind has to be stored before the load, because PostInit takes it from the static. A kind
// without sources still opens the popup, with an empty list.
void UISystemSkillObtainRedirector::Show(int32_t skillKind) {
  mPreselectedKind = skillKind;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// The order of the pushes is the order on screen: chapters, black market, arena, lootcrate.
std::vector<ActionHelper::Action> UISystemSkillObtainRedirector::SourcesOf(int32_t kind) {
  std::vector<ActionHelper::Action> sources;
  for (const auto& [chapter, row] : ParalogueTable::GetAll()) {
    if (!row) continue;
    for (const auto& drop : DropTable::AllPossibleDrops(row->mDropID, true))
      if (IsSkillMerchOf(drop.get(), kind)) {
        sources.push_back({Type::Paralogue, row->mChapter, 0});
        // One matching drop is enough, so a chapter that can drop the skill in several ways still
        // gets a single entry.
        break;
      }
  }
  if (SkillSoldBy<MerchantBlackMarketTable>(kind)) sources.push_back({Type::MerchantBlackMarket, 0, 0});
  if (SkillSoldBy<MerchantArenaTable>(kind)) sources.push_back({Type::MerchantArena, 0, 0});
  for (const auto& [crateKind, crate] : LootcrateTable::GetAll())
    if (crate && LootcrateTable::IsDropOf(MerchType::Gear, kind, crate.get())) {
      sources.push_back({Type::OpenLootcrate, crate->mKind, 0});
      // Stops at the first matching crate in table order, so at most one lootcrate is listed.
      break;
    }
  return sources;
}

void UISystemSkillObtainRedirector::Init() {
  GameObject& root = gameObject();
  mWindowRoot = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window"));
  GameObject* layout = root.Find("Window/Layout");
  mLayout = Ref<GameObject>(layout);
  GameObject* entryTemplate = layout ? layout->Find("Template") : nullptr;
  mEntryTemplate = Ref<GameObject>(entryTemplate);
  // The template is itself a child of the layout, so it is hidden to keep it from appearing as an
  // entry.
  if (entryTemplate) entryTemplate->SetActive(false);
  else Log::Error("UISystemSkillObtainRedirector: no entry template at Window/Layout/Template");
  // A tap on the backdrop and the close button share one handler.
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("skill_obtain_title"));
}

void UISystemSkillObtainRedirector::PostInit() {
  GameObject* layout = mLayout.Get();
  const GameObject* source = mEntryTemplate.Get();
  if (layout && source) {
    for (const ActionHelper::Action& action : SourcesOf(mPreselectedKind)) {
      GameObject* cell = Instantiate(*source, layout);
      if (!cell) continue;
      // The number is taken from the entries made so far, so names run Entry0, Entry1 without gaps
      // even if a clone fails.
      cell->SetName("Entry" + std::to_string(mEntries.size()));
      // The clone comes from the template hidden in Init, so it is switched on explicitly.
      cell->SetActive(true);
      mEntries.push_back(std::make_unique<Entry>(*this, *cell, action));
    }
    // Rebuilt after the loop so that the layout places all the cells in one pass.
    for (LayoutGroup* group : layout->GetComponents<LayoutGroup>()) group->Rebuild();
  }
  // Sized last, when the number of entries is known: three give 3 * 94 + 144 = 426, and none
  // leaves the base of 144.
  if (RectTransform* window = mWindowRoot.Get())
    window->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                      static_cast<float>(mEntries.size()) * kEntryHeight + kBaseHeight);
}

void UISystemSkillObtainRedirector::OnButtonClose() {
  // The backdrop and the button can both be tapped while the popup closes; only the first tap
  // starts the close.
  if (!closing()) Close(kCloseLinger);
}
