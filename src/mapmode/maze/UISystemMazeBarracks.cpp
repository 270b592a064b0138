#include "mapmode/maze/UISystemMazeBarracks.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/PawnFilterTabs.h"
#include "model/PawnView.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UITeamHelper.h"

namespace {

constexpr const char* kOwner = "UISystemMazeBarracks";

// Negative when a comes first: the higher value first.
template <class T>
int HigherFirst(T a, T b) {
  return a > b ? -1 : (a < b ? 1 : 0);
}
template <class T>
int LowerFirst(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int64_t ReviveStones() { return UIHelper::GetResourceInStockNumber(MerchType::MazeReviveStone, 0); }

}  // namespace

UISystemMazeBarracks::UISystemMazeBarracks() = default;
UISystemMazeBarracks::~UISystemMazeBarracks() = default;

void UISystemMazeBarracks::Register() {
  using S = UISystemMazeBarracks;
  auto r = ComponentRegistry::Register<S>(kOwner);
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow(kOwner, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

UIModulePawnListing* UISystemMazeBarracks::PawnListing() const { return mPawnListing.Get(); }

void UISystemMazeBarracks::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// ---- Rules ------------------------------------------------------------------------------

int UISystemMazeBarracks::Comparer(const PawnPtr& a, const PawnPtr& b) {
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  const bool usableA = LocalMaze::IsPawnEnable(*a), usableB = LocalMaze::IsPawnEnable(*b);
  if (usableA != usableB) return usableA ? -1 : 1;
  if (int c = HigherFirst(a->level(), b->level())) return c;
  if (int c = HigherFirst(a->rarity(), b->rarity())) return c;
  if (int c = HigherFirst(a->limitBreakLevel(), b->limitBreakLevel())) return c;
  const PawnTable::Data* rowA = a->data().get();
  const PawnTable::Data* rowB = b->data().get();
  if (int c = LowerFirst(rowA ? rowA->mBaseClass : 0, rowB ? rowB->mBaseClass : 0)) return c;
  return LowerFirst(a->kind(), b->kind());
}

bool UISystemMazeBarracks::PawnFilter(const PawnPtr& pawn) const {
  if (!pawn || pawn->rarity() < LocalMaze::MinPawnRarity()) return false;
  if (mFilteredFaction == 0) return true;
  const PawnTable::Data* row = pawn->data().get();
  return row && static_cast<int32_t>(row->mFaction) == mFilteredFaction;
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemMazeBarracks::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMazeBarracks::OnButtonClose, kOwner);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemMazeBarracks::OnButtonClose, kOwner);
  GameObject* window = root.Find("Window");
  if (!window) {
    Log::Error("UISystemMazeBarracks: the scene lacks Window; nothing is listed.");
    return;
  }
  mPawnListing = Ref<UIModulePawnListing>(window->GetComponentAt<UIModulePawnListing>("Content"));
  if (!mPawnListing) Log::Error("UISystemMazeBarracks: no hero list at Window/Content");
  mFactionFilter = PawnFilterTabs::BindFactionFilter(*window, "Content/FactionFilter", *this,
                                                     [this](int index) { OnFactionFilter(index); });
  mHighlightTemplate = Ref<GameObject>(window->Find("Content/Scroll/Viewport/Layout/HighlightTemplate"));
  mInvalidTemplate = Ref<GameObject>(window->Find("Content/Scroll/Viewport/Layout/InvalidTemplate"));
  for (const Ref<GameObject>& hidden : {mHighlightTemplate, mInvalidTemplate})
    if (GameObject* object = hidden.Get()) object->SetActive(false);
  mLabelCount = Ref<Text>(window->GetComponentAt<Text>("Price/Label"));
  mButtonRevived =
      Ref<Button>(ButtonBinding::Bind(*this, window, "ButtonRevived", &UISystemMazeBarracks::OnButtonRevived, kOwner));

  const auto label = [window](const char* path, const char* key) {
    if (Text* text = window->GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Header/Title", "maze_barracks_title");
  label("ButtonRevived/Label", "maze_barracks_revive");
  label("Price/Caption", "maze_barracks_stones");
  label("Hint", "maze_barracks_hint");

  if (UIModulePawnListing* list = mPawnListing.Get()) {
    // Taps and long presses do nothing here: the roster is for looking, not editing.
    list->SetTapEntryCallback([](const PawnPtr&) {});
    list->SetLongPressEntryCallback([](const PawnPtr&) {});
    list->SetSortComparer(&UISystemMazeBarracks::Comparer);
    list->SetPostRefreshFunction([this] { RefreshSelectionHighlights(); });
  }
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->RefreshTab(mFilteredFaction);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MazeRevivePawns, this,
                                                   &UISystemMazeBarracks::HandleMazeRevivePawns);
}

void UISystemMazeBarracks::PostInit() { Refresh(); }

// ---- Refreshes --------------------------------------------------------------------------

void UISystemMazeBarracks::Refresh() {
  RefreshStones();
  RefreshPawnListing();
}

void UISystemMazeBarracks::RefreshStones() {
  const int64_t stones = ReviveStones();
  mShownStones = stones;
  if (Text* count = mLabelCount.Get())
    count->SetText(stones < 1 ? std::string("<color=#ff0000>0</color>") : TextFormat::Format("{0}", stones));
  ExtensionFunctions::SetInteractable(mButtonRevived.Get(), stones > 0);
}

void UISystemMazeBarracks::Tick(float) {
  if (postInitFinish() && ReviveStones() != mShownStones) RefreshStones();
}

void UISystemMazeBarracks::RefreshPawnListing() {
  if (UIModulePawnListing* list = mPawnListing.Get()) list->Refresh([this](const PawnPtr& p) { return PawnFilter(p); });
}

void UISystemMazeBarracks::RefreshSelectionHighlights() {
  for (Ref<GameObject>& mark : mInvalids)
    if (GameObject* object = mark.Get()) Object::DestroyImmediate(object);
  mInvalids.clear();
  if (UIModulePawnListing* list = mPawnListing.Get())
    list->Foreach([this](const PawnPtr& pawn, RectTransform* root) { RefreshIndividualEntry(pawn, root); });
}

void UISystemMazeBarracks::RefreshIndividualEntry(const PawnPtr& pawn, RectTransform* entryRoot) {
  if (!pawn || !entryRoot) return;
  GameObject& entry = entryRoot->gameObject();
  if (!LocalMaze::IsPawnEnable(*pawn)) {
    if (GameObject* mark = UITeamHelper::PlaceMarker(mInvalidTemplate.Get(), entry, "InvalidHighlight"))
      mInvalids.emplace_back(mark);
    if (Button* button = entry.GetComponent<Button>()) ExtensionFunctions::SetInteractable(button, false);
  }
  if (Slider* progress = entry.GetComponentAt<Slider>("Progress"))
    progress->SetValueWithoutNotify(LocalMaze::GetPawnHpPercent(pawn->id()));
}

void UISystemMazeBarracks::OnFactionFilter(int index) {
  mFilteredFaction = std::clamp(index, 0, PawnFilterTabs::kFactionCount);
  if (UIModulePawnListing* list = mPawnListing.Get()) list->Refresh(false);
  RefreshSelectionHighlights();
}

// ---- Revive -----------------------------------------------------------------------------

void UISystemMazeBarracks::OnButtonRevived() {
  if (closing() || ReviveStones() < 1) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("maze_revive_notice"));
  if (!box) return;
  if (!UIStatics::mainCanvas()) box->gameObject().SetParent(&gameObject(), false);
  box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) { OnReviveDecision(ok); });
}

void UISystemMazeBarracks::OnReviveDecision(bool ok) {
  // The stones are read again: they may have run out while the question was open.
  if (!ok || ReviveStones() < 1) return;
  ServerRequest::MazeRevivePawns();
}

void UISystemMazeBarracks::HandleMazeRevivePawns(NetReader&) { Refresh(); }

void UISystemMazeBarracks::OnButtonClose() {
  if (!closing()) Close(closeLinger);
}
