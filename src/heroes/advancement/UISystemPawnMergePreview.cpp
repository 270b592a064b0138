#include "heroes/advancement/UISystemPawnMergePreview.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// A hero of the kind at the rarity, on a new record that holds nothing else but level 1
// (the cards show the level, and no hero is ever at level 0).
std::shared_ptr<Wrapper::Pawn> StepPawn(int32_t kind, int32_t rarity) {
  auto instance = std::make_shared<DataStructure::PawnInstance>();
  instance->mKind = kind;
  instance->mLevel = 1;
  instance->mRarity = static_cast<int16_t>(std::clamp<int32_t>(rarity, 0, INT16_MAX));
  return std::make_shared<Wrapper::Pawn>(std::move(instance));
}

// The hero a caller names: an owned hero by id; else, for a kind (the handbook's heroes,
// which the account may not own), the hero the handbook detail shows when it is of that
// kind, or the kind at the highest rarity its merge rows reach.
std::shared_ptr<Wrapper::Pawn> PreviewPawnFor(int32_t pawnID, int32_t pawnKind) {
  if (pawnID != 0)
    if (auto owned = LocalPlayer::GetPawn(pawnID)) return owned;
  if (pawnKind == 0 || !PawnTable::Get(pawnKind)) return nullptr;
  const auto& shown = UISystemPawnHandbookDetail::shownPawn();
  if (shown && shown->kind() == pawnKind) return shown;
  return StepPawn(pawnKind, PawnMergeTable::GetMaxRarity(pawnKind));
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- Entry ------------------------------------------------------------------------------

UISystemPawnMergePreview::Entry::Entry(GameObject& root) : mRoot(&root) {
  if (GameObject* target = root.Find("TargetPawn"))
    mTargetPawn = std::make_unique<UIInfoFiller::Pawn>(target, true, false, true);
  if (GameObject* current = root.Find("CurrentPawn"))
    mCurrentPawn = std::make_unique<UIInfoFiller::Pawn>(current, true, false, true);
  for (size_t i = 0; i < mFodderObjects.size(); ++i) {
    GameObject* fodder = root.Find("FodderPawns/Fodder" + std::to_string(i));
    mFodderObjects[i] = Ref<GameObject>(fodder);
    if (!fodder) continue;
    fodder->SetActive(false);
    mFodderPawns[i] = std::make_unique<UIInfoFiller::Pawn>(fodder, true, false, true);
  }
}

UISystemPawnMergePreview::Entry::~Entry() = default;

std::shared_ptr<Wrapper::Pawn> UISystemPawnMergePreview::Entry::currentPawn() const {
  return mCurrentPawn ? mCurrentPawn->pawn() : nullptr;
}

std::shared_ptr<Wrapper::Pawn> UISystemPawnMergePreview::Entry::targetPawn() const {
  return mTargetPawn ? mTargetPawn->pawn() : nullptr;
}

void UISystemPawnMergePreview::Entry::SetUp(const std::shared_ptr<const PawnMergeTable::Data>& row,
                                            const UIRuntimeSpriteHolder& sprites) {
  mMergeData = row;
  if (!row) return;
  if (mTargetPawn) mTargetPawn->Refresh(StepPawn(row->mPawn, row->mRarity + 1), sprites);
  if (mCurrentPawn) mCurrentPawn->Refresh(StepPawn(row->mPawn, row->mRarity), sprites);
  // A row may write more fodder than it has filters for; only the filter slots show.
  const int32_t fodders = std::clamp<int32_t>(row->mFoddersNum, 0, PawnMergeTable::kFilterSlots);
  for (int32_t i = 0; i < fodders; ++i) {
    const size_t slot = static_cast<size_t>(i);
    SetShown(mFodderObjects[slot].Get(), true);
    if (mFodderPawns[slot]) mFodderPawns[slot]->RefreshRequirement2(row->mFoddersFilters[slot].get(), sprites);
    // A slot names the fodder asked for, not a hero: it has no power rating to show.
    if (GameObject* fodder = mFodderObjects[slot].Get()) SetShown(fodder->Find("RatingBg"), false);
  }
}

// ---- Screen -----------------------------------------------------------------------------

UISystemPawnMergePreview::UISystemPawnMergePreview() = default;
UISystemPawnMergePreview::~UISystemPawnMergePreview() = default;

void UISystemPawnMergePreview::Register() {
  using S = UISystemPawnMergePreview;
  auto r = ComponentRegistry::Register<S>("UISystemPawnMergePreview");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: an owned hero's id; value1: the current-step marks (non-zero: on); value2: a
  // hero kind, used when no owned hero has the id (the handbook lists unowned heroes).
  RegisteredScreen::RegisterShow("UISystemPawnMergePreview", [](const RegisteredScreen::ShowArguments& a) {
    Show(PreviewPawnFor(a.value0, a.value2), a.value1 != 0);
  });
}

void UISystemPawnMergePreview::Show(std::shared_ptr<Wrapper::Pawn> pawn, bool refreshCur) {
  if (!pawn) {
    Log::Warning("UISystemPawnMergePreview: no hero to preview");
    return;
  }
  mPawn = std::move(pawn);
  mRefreshCur = refreshCur;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemPawnMergePreview::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("pawn_merge_preview_title"));
  mDesc = Ref<Text>(root.GetComponentAt<Text>("Window/Desc"));
  mContent = Ref<GameObject>(root.Find("Window/Content"));
  mTemplate = Ref<GameObject>(root.Find("Window/Content/Template"));
  if (GameObject* row = mTemplate.Get()) row->SetActive(false);
}

void UISystemPawnMergePreview::PostInit() {
  if (Text* desc = mDesc.Get()) desc->SetText(std::string());
  const std::shared_ptr<Wrapper::Pawn> pawn = mPawn;
  GameObject* content = mContent.Get();
  GameObject* rowTemplate = mTemplate.Get();
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!pawn || !content || !rowTemplate) return;
  if (!sprites) {
    Log::Error("UISystemPawnMergePreview: no runtimeSprites, the steps are left out");
    return;
  }
  mMergeDataList.clear();
  if (const auto rows = PawnMergeTable::Get(pawn->kind()))
    for (const auto& row : *rows)
      if (row) mMergeDataList.push_back(row);

  const int32_t rarity = pawn->rarity();
  const bool marks = mRefreshCur && rarity <= kMarkRarityLimit;
  int32_t n = 1;
  for (const auto& row : mMergeDataList) {
    GameObject* copy = Instantiate(*rowTemplate, content, false);
    if (!copy) continue;
    copy->SetActive(true);
    copy->SetName("PawnMerge-" + std::to_string(row->mRarity));
    auto entry = std::make_unique<Entry>(*copy);
    entry->SetUp(row, *sprites);
    if (marks) {
      if (Text* label = copy->GetComponentAt<Text>("Rarity"))
        label->SetText(TextFormat::Format(Localization::Get("pawn_rarity"), n));
      SetShown(copy->Find("Bg"), row->mRarity == rarity);
      SetShown(copy->Find("Line"), row->mRarity != rarity && row->mRarity != rarity + 1);
      ++n;
    }
    if (row->mRarity == rarity)
      if (Text* desc = mDesc.Get()) desc->SetText(Localization::Get(row->mDesc));
    mEntries.push_back(std::move(entry));
  }
}

void UISystemPawnMergePreview::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
