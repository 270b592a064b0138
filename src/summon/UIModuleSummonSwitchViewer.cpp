/*
 * Draws one cell per faction from the player's faction record and turns taps into switch requests.
 * Build clones the cell template for each faction and subscribes to the server's answer. A tap
 * goes from the sub-cell to its FactionCell, which sends the request at once, asks first or offers
 * gold, depending on the state. No tap changes a cell directly: the answer's handler calls
 * Refresh, which works out each state again from LocalPlayer. Refresh must have set the states
 * before RefreshTime can pick the right labels.
 */
#include "summon/UIModuleSummonSwitchViewer.h"

#include <nlohmann/json.hpp>

#include "core/ABM.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/SummonFactionData.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "summon/UISystemSummon.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kEffectBundle = "effects";

// A missing key or a value that is not a string gives an empty string, so one bad sprite entry
// does not make the JSON library throw while the template loads.
std::string SpriteField(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ShowFactionObject(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- Cell -------------------------------------------------------------------------------

UIModuleSummonSwitchViewer::Cell::Cell(GameObject& root, FactionCell& owner) : mRoot(&root), mOwner(&owner) {
  mBackground = Ref<Image>(root.GetComponent<Image>());
  mPawn = Ref<Image>(root.GetComponentAt<Image>("ImgPawn"));
  mSelMark = Ref<GameObject>(root.Find("SelMark"));
  mPrice = Ref<GameObject>(root.Find("Price"));
  mPriceLabel = Ref<Text>(root.GetComponentAt<Text>("Price/Label"));
  mTime = Ref<GameObject>(root.Find("Time"));
  mTimeLabel = Ref<Text>(root.GetComponentAt<Text>("Time/Label"));
  mEffectRoot = Ref<GameObject>(root.Find("EffectRoot"));
  // The effect is chosen by faction id, so faction 2 loads "Summon_Faction_2". A missing effect is
  // only logged, and the cell works without it.
  if (GameObject* at = mEffectRoot.Get()) {
    const std::string name = "Summon_Faction_" + std::to_string(owner.factionId());
    if (const auto effect = ABM::TryLoad<TemplateAsset>(kEffectBundle, name))
      (void)Instantiate(effect->get(), at, false);
    else Log::Warning("UIModuleSummonSwitchViewer: effect {0} is missing", name);
  }
  // The callback holds a bare pointer to this sub-cell, so the object must keep its address. The
  // unique_ptr members of FactionCell and the viewer's map see to that.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner.owner()), [this] { OnTapped(); });
}

void UIModuleSummonSwitchViewer::Cell::Show(bool shown) { ShowFactionObject(mRoot.Get(), shown); }

void UIModuleSummonSwitchViewer::Cell::Refresh(State state, const FactionSprite& sprites,
                                               const std::shared_ptr<Material>& gray) {
  // OnTapped reports this stored state, so a tap is handled by what the sub-cell was last drawn
  // as.
  mState = state;
  Image* background = mBackground.Get();
  Image* pawn = mPawn.Get();
  if (state == State::Select) {
    if (background) background->SetSprite(sprites.BGSelect);
    if (pawn) pawn->SetSprite(sprites.PawnSelect);
    if (GameObject* mark = mSelMark.Get()) {
      mark->SetActive(true);
      if (Image* image = mark->GetComponent<Image>()) image->SetSprite(sprites.BGMark);
    }
    // The chosen look ends here: material, price and time objects are left as the template has
    // them. FactionCell sends Select only to the "Select" sub-cell, so nothing from the other
    // states has to be undone.
    return;
  }
  // Locked factions are drawn grey; unlocked ones with their own colours.
  const std::shared_ptr<Material> material = state == State::Normal ? gray : nullptr;
  // The material is set on each pass, null included, so that a faction drawn grey while locked
  // loses the grey once it is unlocked.
  if (background) {
    background->SetSprite(sprites.BGNormal);
    background->SetMaterial(material);
  }
  if (pawn) {
    pawn->SetSprite(sprites.PawnNormal);
    pawn->SetMaterial(material);
  }
  ShowFactionObject(mPrice.Get(), state == State::Normal);
  ShowFactionObject(mTime.Get(), state == State::Active);
  // The label shows the same constant that OnTapped compares with the player's gold, so the price
  // shown and the price checked cannot drift apart.
  if (state == State::Normal)
    if (Text* label = mPriceLabel.Get())
      label->SetText(TextFormat::Format("<sprite name=money_1> {0}", Defines::FactionSwitchPrice));
}

void UIModuleSummonSwitchViewer::Cell::RefreshTime(int64_t left) {
  // At zero or below, the label keeps its last text instead of showing a negative time.
  if (left <= 0) return;
  if (Text* label = mTimeLabel.Get()) label->SetText(StringHelper::TimeSpanStringColon(left));
}

void UIModuleSummonSwitchViewer::Cell::OnTapped() { mOwner->OnTapped(mState); }

// ---- FactionCell ------------------------------------------------------------------------

UIModuleSummonSwitchViewer::FactionCell::FactionCell(UIModuleSummonSwitchViewer& owner, GameObject& root,
                                                     int32_t factionId)
    : mOwner(owner), mFactionId(factionId) {
  // The owner and faction id are already set by the initializer list. They have to be, because the
  // Cell constructor reads both from this half-built object.
  if (GameObject* normal = root.Find("Normal")) mCellNormal = std::make_unique<Cell>(*normal, *this);
  if (GameObject* select = root.Find("Select")) mCellSelect = std::make_unique<Cell>(*select, *this);
}

// Select uses one sub-cell, while Normal and Active share the other. Only the one shown is
// refreshed; the hidden one keeps its old state until it is shown again.
void UIModuleSummonSwitchViewer::FactionCell::Refresh(State state) {
  mState = state;
  const FactionSprite& sprites = mOwner.GetUISprites(mFactionId);
  Cell* shown = state == State::Select ? mCellSelect.get() : mCellNormal.get();
  Cell* hidden = state == State::Select ? mCellNormal.get() : mCellSelect.get();
  if (hidden) hidden->Show(false);
  if (shown) {
    shown->Show(true);
    shown->Refresh(state, sprites, mOwner.GrayMaterial);
  }
}

// Only the sub-cell on show gets the time, and a locked faction gets none. The choice rests on the
// state stored by the last Refresh.
void UIModuleSummonSwitchViewer::FactionCell::RefreshTime(int64_t left) {
  if (mState == State::Select && mCellSelect) mCellSelect->RefreshTime(left);
  if (mState == State::Active && mCellNormal) mCellNormal->RefreshTime(left);
}

void UIModuleSummonSwitchViewer::FactionCell::SelectFaction() const { ServerRequest::SummonFactionSwitch(mFactionId); }

// An unlocked faction is requested at once, a locked one only after the player confirms.
void UIModuleSummonSwitchViewer::FactionCell::OnTapped(State state) {
  switch (state) {
    case State::Active:
      SelectFaction();
      break;
    case State::Normal: {
      const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
      // A missing account record counts as 0 gold.
      const int64_t gold = account ? account->mMoney[1] : 0;
      // The popup's callbacks run later, when the player presses OK. They capture the faction id
      // by value and are registered with a Ref to the viewer, so they need no pointer to this
      // cell.
      const Ref<UIModuleSummonSwitchViewer> viewer(&mOwner);
      const int32_t faction = mFactionId;
      // Gold equal to the price is enough: at a price of 100, 99 leads to the purchase offer and
      // 100 to the confirmation. Nothing is deducted here; the request carries only the faction
      // id.
      if (gold < Defines::FactionSwitchPrice) {
        UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("not_enough_summon_gold_resource"), true);
        if (!box) return;
        box->SetButtonLayout(2);
        box->OnOK.AddListener(viewer,
                              [] { RegisteredScreen::OpenScene("UISystemPurchaseGoldPopup", "PurchaseGoldPopup"); });
        return;
      }
      const std::string text =
          TextFormat::Format(Localization::Get("summon_switch_notice1"), std::to_string(Defines::FactionSwitchPrice),
                             Localization::Get("faction_title_" + std::to_string(faction)));
      UISystemPopupBox* box = UISystemPopupBox::Show(text, true);
      if (!box) return;
      box->SetButtonLayout(2);
      box->OnOK.AddListener(viewer, [faction] { ServerRequest::SummonFactionSwitch(faction); });
      break;
    }
    // The chosen faction has nothing to switch to, so the tap is ignored.
    case State::Select:
      break;
  }
}

// ---- Viewer -----------------------------------------------------------------------------

UIModuleSummonSwitchViewer::UIModuleSummonSwitchViewer() = default;
UIModuleSummonSwitchViewer::~UIModuleSummonSwitchViewer() = default;

void UIModuleSummonSwitchViewer::Register() {
  auto registration = ComponentRegistry::Register<UIModuleSummonSwitchViewer>("UIModuleSummonSwitchViewer");
  UIModule::AddProperties(registration)
      .Property<Json>(
          "FactionSprites",
          [](UIModuleSummonSwitchViewer& v, const Json& list) {
            // The old list goes first, so setting the property again replaces the entries instead
            // of adding to them. A value that is not a list therefore leaves no entries.
            v.FactionSprites.clear();
            if (!list.is_array()) return Log::Warning("UIModuleSummonSwitchViewer: FactionSprites is not a list");
            for (const Json& entry : list) {
              if (!entry.is_object()) continue;
              FactionSprite sprite;
              // An entry without an integer id keeps 0, which matches no faction in FactionList.
              // It can still be used as the fallback if it comes first in the list.
              if (const auto id = entry.find("FactionId"); id != entry.end() && id->is_number_integer())
                sprite.FactionId = id->get<int32_t>();
              sprite.BGNormal = SpriteField(entry, "BGNormal");
              sprite.PawnNormal = SpriteField(entry, "PawnNormal");
              sprite.BGSelect = SpriteField(entry, "BGSelect");
              sprite.PawnSelect = SpriteField(entry, "PawnSelect");
              sprite.BGMark = SpriteField(entry, "BGMark");
              v.FactionSprites.push_back(std::move(sprite));
            }
          },
          [](const UIModuleSummonSwitchViewer& v) {
            // Writes the same keys the setter reads, so a saved list loads back into equal
            // entries.
            Json list = Json::array();
            for (const FactionSprite& s : v.FactionSprites)
              list.push_back({{"FactionId", s.FactionId},
                              {"BGNormal", s.BGNormal},
                              {"PawnNormal", s.PawnNormal},
                              {"BGSelect", s.BGSelect},
                              {"PawnSelect", s.PawnSelect},
                              {"BGMark", s.BGMark}});
            return list;
          })
      .Property<std::string>(
          "GrayMaterial",
          [](UIModuleSummonSwitchViewer& v, const std::string& path) {
            // An empty path clears the material, and locked cells are then given none.
            v.GrayMaterial = path.empty() ? nullptr : Material::Load(path);
          },
          [](const UIModuleSummonSwitchViewer& v) { return v.GrayMaterial ? v.GrayMaterial->name() : std::string(); })
      .EntryPoint("OnButtonClose", &UIModuleSummonSwitchViewer::OnButtonClose);
}

const UIModuleSummonSwitchViewer::FactionSprite& UIModuleSummonSwitchViewer::GetUISprites(int32_t factionId) const {
  // The function returns a reference, so the blank entry has to outlive the call; a local one
  // would dangle.
  static const FactionSprite kNone;
  for (const FactionSprite& sprite : FactionSprites)
    if (sprite.FactionId == factionId) return sprite;
  return FactionSprites.empty() ? kNone : FactionSprites.front();
}

UIModuleSummonSwitchViewer::State UIModuleSummonSwitchViewer::StateOf(int32_t factionId) {
  const DataStructure::SummonFactionData& data = LocalPlayer::summonFactionData();
  // The chosen faction is tested first, so it shows as Select whatever its unlock flag says. For
  // the others, '1' means unlocked and any other value means locked.
  if (factionId == data.mSelectId) return State::Select;
  return data.GetState(factionId) == U'1' ? State::Active : State::Normal;
}

const UIModuleSummonSwitchViewer::FactionCell* UIModuleSummonSwitchViewer::cell(int32_t factionId) const {
  const auto it = mFactions.find(factionId);
  return it == mFactions.end() ? nullptr : it->second.get();
}

void UIModuleSummonSwitchViewer::Build(GameObject& root) {
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("summon_switch_title"));
  if (Text* hint = root.GetComponentAt<Text>("Window/Hint")) hint->SetText(Localization::Get("summon_switch_hint"));
  mGroupRoot = Ref<GameObject>(root.Find("Window/FactionGroup"));
  mCellTemplate = Ref<GameObject>(root.Find("Window/FactionGroup/Template"));
  GameObject* group = mGroupRoot.Get();
  GameObject* source = mCellTemplate.Get();
  // The template sits inside the group it fills, so it is hidden to keep it from showing as an
  // extra cell.
  if (source) source->SetActive(false);
  if (group && source) {
    for (int32_t faction : FactionList) {
      GameObject* object = Instantiate(*source, group);
      object->SetName("Faction" + std::to_string(faction));
      // The source was hidden above, so the clone is switched on explicitly.
      object->SetActive(true);
      mFactions[faction] = std::make_unique<FactionCell>(*this, *object, faction);
    }
  }
  // The answer leads to Refresh through the handler, which is how a finished switch reaches the
  // cells.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::SummonFactionSwitch, this,
                                                   &UIModuleSummonSwitchViewer::HandleSummonFactionSwitch);
}

void UIModuleSummonSwitchViewer::OnButtonClose() {
  TransitionOut();
  if (UISystemSummon* hall = UISystemSummon::Current()) hall->RefreshFactionPool();
}

void UIModuleSummonSwitchViewer::Refresh() {
  // An answer that arrives while the panel is hidden changes nothing here, so the cells need a
  // Refresh once the panel is shown again.
  if (!gameObject().activeInHierarchy()) return;
  // States come before times, because each cell picks the label to write by its state.
  for (auto& [faction, cell] : mFactions) cell->Refresh(StateOf(faction));
  RefreshTime();
}

void UIModuleSummonSwitchViewer::RefreshTime() {
  if (!gameObject().activeInHierarchy()) return;
  // The time is worked out once, so all cells show the same value: an end time of 1000 at server
  // time 940 leaves 60.
  const int64_t left = LocalPlayer::summonFactionData().mEndTime - ServerReplication::serverTime();
  for (auto& [faction, cell] : mFactions) cell->RefreshTime(left);
}

// The answer carries nothing to read: the faction record comes with the server's update.
void UIModuleSummonSwitchViewer::HandleSummonFactionSwitch(NetReader&) { Refresh(); }
