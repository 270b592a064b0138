/*
 * Holds the piece to show in a static, loads the scene and draws the piece once from PostInit.
 * Show refuses a null piece, so a failed id lookup opens nothing. Refresh clears the lines it made
 * before and builds new ones, which lets it run again without doubling them.
 */
#include "gear/UISystemGearDetails.h"

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"

UISystemGearDetails::UISystemGearDetails() = default;
UISystemGearDetails::~UISystemGearDetails() = default;

void UISystemGearDetails::Register() {
  using S = UISystemGearDetails;
  auto r = ComponentRegistry::Register<S>("UISystemGearDetails");
  UISystem::AddProperties(r).Property<nlohmann::ordered_json>(
      "gearFrames",
      [](S& s, const nlohmann::ordered_json& v) {
        // The old names go first, so a value that is not an array leaves the list empty. Entries
        // that are not strings are skipped and later ones move up: a name, a number and a name
        // give indexes 0 and 1.
        s.gearFrames.clear();
        if (!v.is_array()) return;
        for (const auto& name : v)
          if (name.is_string()) s.gearFrames.push_back(name.get<std::string>());
      },
      [](const S& s) { return nlohmann::ordered_json(s.gearFrames); });
  RegisteredScreen::RegisterShow(
      "UISystemGearDetails", [](const RegisteredScreen::ShowArguments& a) { Show(LocalPlayer::GetGear(a.value0)); });
}

void UISystemGearDetails::Show(std::shared_ptr<Wrapper::Gear> gear) {
  if (!gear) {
    Log::Error("UISystemGearDetails: no gear");
    return;
  }
  // The static shares ownership, so the piece stays alive while the scene loads and until another
  // Show replaces it.
  mDisplayGear = std::move(gear);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGearDetails::Init() {
  GameObject& root = gameObject();
  if (GameObject* t = root.Find("Window/Attributes/Grid/Template")) t->SetActive(false);
  (void)GearScreens::Bind(root, "Window/Header/ButtonClose", this, [this] {
    if (!closing()) Close(kCloseLinger);
  });
}

void UISystemGearDetails::PostInit() { Refresh(); }

void UISystemGearDetails::Refresh() {
  for (const Ref<GameObject>& line : mLines)
    if (GameObject* o = line.Get()) Object::DestroyImmediate(o);
  mLines.clear();
  const std::shared_ptr<Wrapper::Gear>& gear = mDisplayGear;
  if (!gear) return;
  GameObject& root = gameObject();
  // Rarity counts from 1 and the frame list from 0: rarity 3 takes entry 2. Rarity 0 gives -1,
  // which the range check below turns away, so the frame keeps the picture it had.
  const int32_t frame = gear->rarity() - 1;
  if (Image* image = root.GetComponentAt<Image>("Window/Frame");
      image && frame >= 0 && frame < static_cast<int32_t>(gearFrames.size()))
    image->SetSprite(gearFrames[static_cast<std::size_t>(frame)]);
  if (Text* t = root.GetComponentAt<Text>("Window/Name")) t->SetText(gear->name());
  if (const auto& row = gear->data()) {
    if (Text* t = root.GetComponentAt<Text>("Window/Desc")) t->SetText(Localization::Get(row->mDescID));
    if (RawImage* icon = root.GetComponentAt<RawImage>("Window/Icon"))
      UIHelper::BindTexture(icon, row->mIconBundleName, row->mIconBundleAssetName);
  }
  GameObject* grid = root.Find("Window/Attributes/Grid");
  const GameObject* source = grid ? grid->Find("Template") : nullptr;
  if (!source) return;
  for (int32_t i = 0; i < Wrapper::Gear::kAbilitySlots; ++i) {
    const auto text = GearHelper::GetAbilityDescString(*gear, i, false);
    // A slot with no text gets no line, so the grid has no blank rows.
    if (!text || text->empty()) continue;
    GameObject* line = Instantiate(*source, grid);
    if (!line) continue;
    line->SetActive(true);
    mLines.emplace_back(line);
    if (Text* t = line->GetComponentAt<Text>("Label")) t->SetText(*text);
  }
}
