/*
 * Builds one entry per template from a scene object and turns the entry buttons into server
 * requests or local loadout changes. Show leaves the hero id in a static, PostInit reads it and
 * creates the entries, and Setup fills an entry both then and when a save reply arrives. Saving
 * and loading run as chains of small steps joined by popup callbacks. Just the template index
 * travels along a chain, so each step looks its entry up afresh, and the load steps test again for
 * what they need.
 */
#include "heroes/advancement/UISystemLoadoutEditor.h"

#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Setup passes this for the core slot alone; the weapon and ultra slots pass 0, which NameTooltip
// takes as leaving the tooltip's offset as it is.
constexpr float kCoreTooltipOffset = -30.0f;

// A one-line tooltip with the gear's name on the slot's frame, or none for an empty slot.
void NameTooltip(GameObject* slot, const std::shared_ptr<Wrapper::Gear>& gear, float verticalOffset) {
  // A missing slot object, or one without a Graphic, gets no tooltip, so Setup can pass the result
  // of Find unchecked.
  Graphic* graphic = slot ? slot->GetComponent<Graphic>() : nullptr;
  if (!graphic) return;
  // Setup runs again on the same slot after a save, so a slot that has become empty must drop the
  // tooltip an earlier call registered.
  if (!gear) {
    ExtensionFunctions::UnRegisterTooltips(graphic, TooltipsType::OneLiner);
    return;
  }
  if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner)) {
    tip->SetContent(gear->name());
    if (verticalOffset != 0.0f) tip->SetVerticalOffset(verticalOffset);
  }
}

}  // namespace

// Defined here, where UIInfoFillerGear.h is included: destroying the unique_ptr members needs the
// complete filler type.
UISystemLoadoutEditor::LoadoutEntry::LoadoutEntry() = default;
UISystemLoadoutEditor::LoadoutEntry::~LoadoutEntry() = default;

UISystemLoadoutEditor::UISystemLoadoutEditor() = default;
UISystemLoadoutEditor::~UISystemLoadoutEditor() = default;

void UISystemLoadoutEditor::Register() {
  using S = UISystemLoadoutEditor;
  auto r = ComponentRegistry::Register<S>("UISystemLoadoutEditor");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the hero's id.
  RegisteredScreen::RegisterShow("UISystemLoadoutEditor",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemLoadoutEditor::Show(int32_t pawnID) {
  // Set before the load because PostInit looks the hero up by it. The save request reads the same
  // static later, so it names the hero of the latest Show.
  mPawnID = pawnID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemLoadoutEditor::Init() {
  GameObject& root = gameObject();
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("pawn_loadout_title"));
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::LoadoutTemplateSave, this,
                                                   &UISystemLoadoutEditor::HandleLoadoutTemplateSave);
}

void UISystemLoadoutEditor::PostInit() {
  // An unknown hero is not fatal: mPawn stays null, the entries are still built, and each is set
  // up without a template, which hides its load button.
  mPawn = LocalPlayer::GetPawn(mPawnID);
  if (!mPawn) Log::Warning("UISystemLoadoutEditor: hero {0} is not in the roster", mPawnID);
  GameObject* layout = gameObject().Find("Window/Content/Layout");
  GameObject* templateObject = layout ? layout->Find("Template") : nullptr;
  if (!templateObject) {
    Log::Error("UISystemLoadoutEditor: no entry template at Window/Content/Layout/Template");
    return;
  }
  // The sample itself must not show beside its copies, so it is switched off and each copy is
  // switched on by itself.
  templateObject->SetActive(false);
  for (int16_t index = 0; index < kTemplates; ++index) {
    LoadoutEntry& entry = mEntries[static_cast<size_t>(index)];
    entry.mIndex = index;
    GameObject* object = Instantiate(*templateObject, layout);
    object->SetName(TextFormat::Format("Template{0}", index));
    object->SetActive(true);
    entry.root = Ref<GameObject>(object);
    // Indices count from 0 in the code and in the request, but the player sees them from 1: index
    // 0 is titled 1 and index 2 is titled 3.
    if (Text* title = object->GetComponentAt<Text>("Title"))
      title->SetText(TextFormat::Format(Localization::Get("pawn_loadout_template"), index + 1));
    if (Text* caption = object->GetComponentAt<Text>("Layout/Weapon/Caption"))
      caption->SetText(Localization::Get("pawn_loadout_slot_weapon"));
    if (Text* caption = object->GetComponentAt<Text>("Layout/Ultra/Caption"))
      caption->SetText(Localization::Get("pawn_loadout_slot_ultra"));
    if (Text* caption = object->GetComponentAt<Text>("Layout/Core/Caption"))
      caption->SetText(Localization::Get("pawn_loadout_slot_core"));
    // A slot missing from the scene leaves its filler null; Setup tests each filler before using
    // it.
    if (GameObject* slot = object->Find("Layout/Weapon"))
      entry.weapon = std::make_unique<UIInfoFiller::Gear>(slot, false);
    if (GameObject* slot = object->Find("Layout/Ultra"))
      entry.ultra = std::make_unique<UIInfoFiller::Gear>(slot, false);
    if (GameObject* slot = object->Find("Layout/Core")) entry.core = std::make_unique<UIInfoFiller::Gear>(slot, false);
    // The index is captured by value, because the loop variable is gone by the time a button is
    // pressed.
    if (Button* save = object->GetComponentAt<Button>("ButtonLayout/ButtonSave"))
      save->onClick().AddListener(Ref<Object>(this), [this, index] { OnButtonSave(index); });
    if (Text* label = object->GetComponentAt<Text>("ButtonLayout/ButtonSave/Label"))
      label->SetText(Localization::Get("pawn_loadout_save"));
    Button* load = object->GetComponentAt<Button>("ButtonLayout/ButtonLoad");
    entry.load = Ref<Button>(load);
    if (load) load->onClick().AddListener(Ref<Object>(this), [this, index] { OnButtonLoad(index); });
    if (Text* label = object->GetComponentAt<Text>("ButtonLayout/ButtonLoad/Label"))
      label->SetText(Localization::Get("pawn_loadout_load"));
    // Comes last in the loop, since Setup draws through the fillers, the root and the load button
    // stored above.
    Setup(entry, mPawn ? mPawn->GetLoadoutTemplate(index) : nullptr);
  }
}

void UISystemLoadoutEditor::Setup(LoadoutEntry& entry, std::shared_ptr<Wrapper::Loadout> templ) {
  // Stored before the sprite check, so the save and load steps see the right template even when
  // nothing can be drawn.
  entry.mLoadout = std::move(templ);
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!sprites) {
    Log::Error("UISystemLoadoutEditor: no runtimeSprites, the templates are left unfilled");
    return;
  }
  // With a null template all three gears are null too. They are still passed on, so that a refill
  // clears whatever the slots and tooltips showed before.
  Wrapper::Loadout* lo = entry.mLoadout.get();
  const std::shared_ptr<Wrapper::Gear> weapon = lo ? lo->weapon() : nullptr;
  const std::shared_ptr<Wrapper::Gear> ultra = lo ? lo->ultra() : nullptr;
  const std::shared_ptr<Wrapper::Gear> core = lo ? lo->coreGem() : nullptr;
  if (entry.weapon) entry.weapon->Refresh(weapon, *sprites);
  if (entry.ultra) entry.ultra->Refresh(ultra, *sprites);
  if (entry.core) entry.core->Refresh(core, *sprites);
  if (GameObject* root = entry.root.Get()) {
    NameTooltip(root->Find("Layout/Weapon"), weapon, 0.0f);
    NameTooltip(root->Find("Layout/Ultra"), ultra, 0.0f);
    NameTooltip(root->Find("Layout/Core"), core, kCoreTooltipOffset);
  }
  if (Button* load = entry.load.Get()) load->gameObject().SetActive(lo != nullptr);
}

void UISystemLoadoutEditor::OnButtonSave(int16_t index) {
  // Saving into a free slot overwrites nothing, so it goes straight to the request without a
  // question.
  if (!mEntries[static_cast<size_t>(index)].mLoadout) {
    OnSaveDecision(index);
    return;
  }
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("pawn_loadout_save_confirm"), index + 1));
  if (box) box->OnOK.AddListener(Ref<Object>(this), [this, index] { OnSaveDecision(index); });
}

void UISystemLoadoutEditor::OnSaveDecision(int16_t index) {
  // The request carries just the hero id and the index, no gear. Without the sync first, equipment
  // changes not yet sent would be absent from what the server saves.
  LocalPlayer::SyncLoadout();
  ServerRequest::LoadoutTemplateSave(mPawnID, index);
  // An existing template shows the saved gear at once; a new one arrives from the server.
  LoadoutEntry& entry = mEntries[static_cast<size_t>(index)];
  if (entry.mLoadout && mPawn) {
    if (const auto main = mPawn->mainLoadout()) entry.mLoadout->CopyFrom(*main);
  }
}

void UISystemLoadoutEditor::HandleLoadoutTemplateSave(NetReader& reader) {
  const int16_t index = reader.ReadI16();
  // The index comes from the network and addresses a fixed array, so a value outside 0 to 2 is
  // logged and dropped.
  if (index < 0 || index >= kTemplates) {
    Log::Warning("UISystemLoadoutEditor: template {0} saved, which is not one of the three", index);
    return;
  }
  // Fetched from the hero again, because a slot saved for the first time had no template when its
  // entry was built.
  Setup(mEntries[static_cast<size_t>(index)], mPawn ? mPawn->GetLoadoutTemplate(index) : nullptr);
}

void UISystemLoadoutEditor::OnButtonLoad(int16_t index) {
  if (!mEntries[static_cast<size_t>(index)].mLoadout) return;
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("pawn_loadout_load_confirm"), index + 1));
  if (box) box->OnOK.AddListener(Ref<Object>(this), [this, index] { OnLoadDecision(index); });
}

void UISystemLoadoutEditor::OnLoadDecision(int16_t index) {
  const std::shared_ptr<Wrapper::Loadout> templ = mEntries[static_cast<size_t>(index)].mLoadout;
  if (!templ || !mPawn) return;
  // Gear worn by nobody or by this hero does not count, and one piece on another hero is enough.
  // With hero 7 open, pieces worn by 7, by nobody and by 12 set the flag because of 12.
  bool wornByAnother = false;
  for (const auto& gear : templ->gears())
    if (gear && gear->hasEquipPawn() && gear->equipPawnID() != mPawn->id()) wornByAnother = true;
  if (!wornByAnother) {
    OnLoadReplaceDecision(index);
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("pawn_loadout_load_exchange_confirm"));
  if (box) box->OnOK.AddListener(Ref<Object>(this), [this, index] { OnLoadReplaceDecision(index); });
}

void UISystemLoadoutEditor::OnLoadReplaceDecision(int16_t index) {
  // Looked up again instead of handed over, since a popup may have been open in between and a save
  // reply can replace the entry's template meanwhile.
  const std::shared_ptr<Wrapper::Loadout> templ = mEntries[static_cast<size_t>(index)].mLoadout;
  const auto main = mPawn ? mPawn->mainLoadout() : nullptr;
  if (!templ || !main) return;
  main->EquipLoadoutTemplate(*templ);
  OnButtonClose();
}

void UISystemLoadoutEditor::OnButtonClose() {
  // The background, the close button and a finished load all end here; the test ignores further
  // presses while the screen is already closing.
  if (!closing()) Close(kCloseLinger);
}
