#include "ui/widgets/HeroPickerShowcase.h"

#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SpriteBundle.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/Table.h"
#include "core/TextFormat.h"
#include "ui/widgets/UISystemPawnSelector.h"

void HeroPickerShowcase::Register() {
  auto r = ComponentRegistry::Register<HeroPickerShowcase>("HeroPickerShowcase");
  UISystem::AddProperties(r);
}

void HeroPickerShowcase::PostInit() {
  // Loaded in place of the entrance (its managers beside it): open the bundles and the
  // art as the entrance does.
  ABM::StartUp();
  if (AssetBundle* art = ABM::Open(std::string(SpriteBundle::kBundleName))) SpriteBundle::Load(*art);
  Table::LoadAll();
  if (LocalPlayer::pawns().empty())
    for (int i = 0; i < kRosterSize; ++i) {
      DataStructure::PawnInstance pi;
      pi.mID = LocalPlayer::NextPawnID();
      pi.mKind = 101 + i % 12;
      pi.mRarity = static_cast<int16_t>(1 + (i * 3) % 10);
      pi.mLevel = static_cast<int16_t>(5 + i * 4);
      LocalPlayer::AddPawn(pi);
    }
  if (Button* open = ExtensionFunctions::FindInChildren<Button>(&gameObject(), "ButtonOpen"))
    open->onClick().AddListener(Ref<Object>(this), [this] { OpenPicker(); });
  if (Text* label = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "ButtonOpen/Label"))
    label->SetText(Localization::Get("pawn_selector_title"));
  SetStatus("");
  OpenPicker();
}

void HeroPickerShowcase::OpenPicker() {
  const std::vector<UISystemPawnSelector::PawnPtr> preselected = {LocalPlayer::pawns().front()};
  UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn,
      [this](const std::vector<UISystemPawnSelector::PawnPtr>& picked) {
        SetStatus(TextFormat::Format(Localization::Get("pawn_selector_status"), static_cast<int>(picked.size())));
      },
      {}, kPickLimit, preselected);
}

void HeroPickerShowcase::SetStatus(const std::string& text) {
  if (Text* status = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "Status")) status->SetText(text);
}
