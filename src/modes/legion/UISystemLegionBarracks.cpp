#include "modes/legion/UISystemLegionBarracks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UITeamHelper.h"

namespace {

// A living hero's life bar turns to its warning colour at or below this share.
constexpr float kLowLife = 0.3f;

const LegionWrapper::Pawn* AsLegion(const Wrapper::Pawn& pawn) {
  return dynamic_cast<const LegionWrapper::Pawn*>(&pawn);
}

// The life bar's place on a card: the template's offset under the card's bottom edge,
// taken under the limit-break plate ("NameBg", hung from the same edge) while the card
// shows it.
glm::vec2 BarOffset(const GameObject& card, glm::vec2 offset) {
  const Image* plate = card.GetComponentAt<Image>("NameBg");
  if (!plate || !plate->enabled() || !plate->gameObject().activeSelf()) return offset;
  const RectTransform* rect = plate->gameObject().GetComponent<RectTransform>();
  if (!rect) return offset;
  const float plateBottom = rect->anchoredPosition().y - rect->sizeDelta().y * rect->pivot().y;
  return {offset.x, std::min(offset.y, plateBottom + offset.y)};
}

}  // namespace

// ---- Rules ------------------------------------------------------------------------------

int16_t UISystemLegionBarracks::IndexInCurrentTeam(int32_t pawnID) {
  if (pawnID <= 0) return -1;
  const auto& active = LocalLegion::playerInfo().mActivePawns;
  for (int16_t slot = 0; slot < LocalLegion::kTeamSize; ++slot)
    if (active[static_cast<std::size_t>(slot)] == pawnID) return slot;
  return -1;
}

int64_t UISystemLegionBarracks::TotalPower() { return LocalLegion::PowerRating(LocalLegion::GetPawns()); }

// ---- Creation ---------------------------------------------------------------------------

void UISystemLegionBarracks::Init() {
  DragTeamScreen::Init();
  GameObject& root = gameObject();
  mTotalPower = Ref<Text>(root.GetComponentAt<Text>("Window/PowerRating/Power"));
  mAliveCount = Ref<Text>(root.GetComponentAt<Text>("Window/AliveCount/Count"));
  mLifeTemplate = Ref<GameObject>(root.Find("Window/Content/Grid/LifeTemplate"));
  if (GameObject* life = mLifeTemplate.Get()) life->SetActive(false);
  if (UIModuleTabBar* tabs = root.GetComponentAt<UIModuleTabBar>("Window/Content/ClassFilter")) {
    UITeamHelper::AddClassTabs(*tabs, Localization::Get("barracks_filter_all"));
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnClassFilter(index); });
    mClassFilter = Ref<UIModuleTabBar>(tabs);
  }
  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "legion_barracks_title");
  label("Window/TeamSection/Caption", "legion_barracks_team");
  label("Window/TeamSection/ButtonSettings/Label", "legion_barracks_settings");
  label("Window/PowerRating/Caption", "legion_barracks_power");
  label("Window/Hint", "legion_barracks_hint");
}

void UISystemLegionBarracks::OnListsWired() {
  // The filter stays as it was while the screen is open; a new screen starts at "all".
  if (UIModuleTabBar* tabs = mClassFilter.Get()) tabs->SetTab(mFilteredClass);
}

void UISystemLegionBarracks::OnClassFilter(int index) {
  mFilteredClass = std::max(index, 0);
  // Before the list's first filling the tab only records the class.
  if (mainListFilled()) RefreshMainList();
}

// ---- The active team --------------------------------------------------------------------

DragTeamScreen::TeamSlots UISystemLegionBarracks::CurrentTeam() const {
  const auto team = LocalLegion::GetActiveTeam();
  TeamSlots shown;
  std::copy(team.begin(), team.end(), shown.begin());
  return shown;
}

std::vector<DragTeamScreen::PawnPtr> UISystemLegionBarracks::ListedPawns() const {
  const std::vector<LocalLegion::PawnPtr> heroes =
      mFilteredClass == 0 ? LocalLegion::GetPawns() : LocalLegion::GetPawns(mFilteredClass);
  return {heroes.begin(), heroes.end()};
}

void UISystemLegionBarracks::OnMainListRefreshed() {
  if (Text* alive = mAliveCount.Get())
    alive->SetText(TextFormat::Format(Localization::Get("legion_alive_count_format"), LocalLegion::aliveCount(),
                                      LocalLegion::pawnCount()));
  if (Text* power = mTotalPower.Get()) power->SetText(TextFormat::Format("{0:N0}", TotalPower()));
}

bool UISystemLegionBarracks::IsFallen(const Wrapper::Pawn& pawn) const {
  const LegionWrapper::Pawn* hero = AsLegion(pawn);
  return hero && hero->dead();
}

bool UISystemLegionBarracks::CanOpenDetail(const Wrapper::Pawn& pawn) const {
  return LocalLegion::GetLegionPawn(pawn.id()) != nullptr;
}

void UISystemLegionBarracks::PlaceModeMarks() {
  // Every living hero carries a life bar in both lists, so that a full bar tells full
  // life apart from a missing value; the fallen wear their mark instead.
  GameObject* source = mLifeTemplate.Get();
  if (!source) return;
  const RectTransform* shape = source->GetComponent<RectTransform>();
  const glm::vec2 offset = shape ? shape->anchoredPosition() : glm::vec2(0.0f);
  for (UIModulePawnListing* listing : {partyList(), mainList()}) {
    if (!listing) continue;
    for (const auto& entry : listing->Entries()) {
      const LegionWrapper::Pawn* hero = entry->mPawn ? AsLegion(*entry->mPawn) : nullptr;
      if (!hero || hero->dead() || !entry->object()) continue;
      const float life = std::clamp(std::isfinite(hero->lifePercent()) ? hero->lifePercent() : 1.0f, 0.0f, 1.0f);
      GameObject* bar = PlaceMark(source, *entry->object(), "Life");
      if (!bar) continue;
      if (auto* rect = bar->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(BarOffset(*entry->object(), offset));
      const bool low = life <= kLowLife;
      for (const auto& [name, shown] : {std::pair{"Fill", !low}, std::pair{"Low", low}})
        if (GameObject* part = bar->Find(name)) {
          part->SetActive(shown);
          if (Image* image = part->GetComponent<Image>()) image->SetFillAmount(life);
        }
    }
  }
}

// ---- Drops ------------------------------------------------------------------------------

bool UISystemLegionBarracks::PlaceInSlot(const PawnPtr& dragged, int32_t slot) {
  if (!dragged || slot < 0 || slot >= LocalLegion::kTeamSize) return false;
  const LocalLegion::PawnPtr hero = LocalLegion::GetLegionPawn(dragged->id());
  if (!hero) return false;
  const int16_t from = IndexInCurrentTeam(hero->id());
  if (from >= 0) {
    // A team hero, dead or alive, trades places; on its own slot nothing changes.
    if (from == slot) return false;
    UITeamHelper::PlaySetOnPosition(partyList(), slot);
    LocalLegion::SwapActivePawn(slot, from);
    return true;
  }
  // A hero joining: refused when dead or when any slot holds its kind, the target slot
  // included, though its occupant would leave.
  std::string reason;
  if (!LocalLegion::PawnAvailable(hero.get(), reason)) {
    ShowNotice(reason);
    return false;
  }
  LocalLegion::ReplaceActivePawn(slot, hero->id());
  return true;
}

bool UISystemLegionBarracks::RemoveFromTeam(const PawnPtr& dragged) {
  const int16_t slot = IndexInCurrentTeam(dragged->id());
  if (slot < 0) return false;
  LocalLegion::ReplaceActivePawn(slot, 0);
  return true;
}

void UISystemLegionBarracks::SendTeam() { LocalLegion::SyncActiveTeam(); }
