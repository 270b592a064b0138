/*
 * Fills the Maze roster by lending MapBarracks its rarity floor and usability rule from LocalMaze,
 * and lays the revive stones over it. Init finds the widgets and subscribes to the revive reply,
 * PostInit does the first fill, and Tick then watches the stone stock. A revive passes from the
 * button through the popup's decision to the server request. Nothing changes locally until the
 * reply calls Refresh.
 */
#include "mapmode/maze/UISystemMazeBarracks.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "tables/MerchType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

namespace {

int64_t ReviveStones() { return UIHelper::GetResourceInStockNumber(MerchType::MazeReviveStone, 0); }

}  // namespace

UISystemMazeBarracks::UISystemMazeBarracks() = default;
UISystemMazeBarracks::~UISystemMazeBarracks() = default;

int UISystemMazeBarracks::Comparer(const PawnPtr& a, const PawnPtr& b) {
  return Compare(a, b, &LocalMaze::IsPawnEnable);
}

int32_t UISystemMazeBarracks::MinPawnRarity() const { return LocalMaze::MinPawnRarity(); }

MapBarracks::UsableRule UISystemMazeBarracks::usableRule() const { return &LocalMaze::IsPawnEnable; }

void UISystemMazeBarracks::Init() {
  MapBarracks::Init();
  GameObject* w = window();
  if (!w) return;
  mLabelCount = Ref<Text>(w->GetComponentAt<Text>("Price/Label"));
  mButtonRevived =
      Ref<Button>(ButtonBinding::Bind(*this, w, "ButtonRevived", &UISystemMazeBarracks::OnButtonRevived, kTypeName));
  Label("Header/Title", "maze_barracks_title");
  Label("ButtonRevived/Label", "maze_barracks_revive");
  Label("Price/Caption", "maze_barracks_stones");
  Label("Hint", "maze_barracks_hint");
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
  // A stock below 1 is written as a red 0, so a negative count would also read 0; a stock of 3 is
  // written as a plain 3.
  if (Text* count = mLabelCount.Get())
    count->SetText(stones < 1 ? std::string("<color=#ff0000>0</color>") : TextFormat::Format("{0}", stones));
  ExtensionFunctions::SetInteractable(mButtonRevived.Get(), stones > 0);
}

void UISystemMazeBarracks::Tick(float) {
  // The stock is read on every tick, but the label and button are touched only when it differs
  // from the count last shown. A change found here leaves the hero list as it is.
  if (postInitFinish() && ReviveStones() != mShownStones) RefreshStones();
}

void UISystemMazeBarracks::RefreshIndividualEntry(const PawnPtr& pawn, RectTransform* entryRoot) {
  MapBarracks::RefreshIndividualEntry(pawn, entryRoot);
  // An entry without a hero or a root keeps what the base class gave it.
  if (!pawn || !entryRoot) return;
  // Set without notifying, so that showing the health does not count as a change of the slider's
  // value.
  if (Slider* progress = entryRoot->gameObject().GetComponentAt<Slider>("Progress"))
    progress->SetValueWithoutNotify(LocalMaze::GetPawnHpPercent(pawn->id()));
}

// ---- Revive -----------------------------------------------------------------------------

void UISystemMazeBarracks::OnButtonRevived() {
  // The stock is read afresh instead of trusting the button's look, which is only as recent as the
  // last RefreshStones.
  if (closing() || ReviveStones() < 1) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("maze_revive_notice"));
  if (!box) return;
  // Without a main canvas the popup is hung under this screen's own object.
  if (!UIStatics::mainCanvas()) box->gameObject().SetParent(&gameObject(), false);
  box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) { OnReviveDecision(ok); });
}

void UISystemMazeBarracks::OnReviveDecision(bool ok) {
  // The stones are read again: they may have run out while the question was open.
  if (!ok || ReviveStones() < 1) return;
  ServerRequest::MazeRevivePawns();
}

// The reply's body is not read; the refresh takes stones, usability and health from the local
// state.
void UISystemMazeBarracks::HandleMazeRevivePawns(NetReader&) { Refresh(); }
