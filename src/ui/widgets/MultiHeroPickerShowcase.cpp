#include "ui/widgets/MultiHeroPickerShowcase.h"

#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SpriteBundle.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/Table.h"
#include "ui/widgets/UISystemMultiPawnSelector.h"

void MultiHeroPickerShowcase::Register() {
  auto r = ComponentRegistry::Register<MultiHeroPickerShowcase>("MultiHeroPickerShowcase");
  UISystem::AddProperties(r);
}

void MultiHeroPickerShowcase::PostInit() {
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
      pi.mRarity = static_cast<int16_t>(1 + (i * 7) % 10);
      pi.mLevel = static_cast<int16_t>(10 + i * 3);
      pi.mLimitBreakCount = static_cast<int16_t>(i % 5 == 0 ? 1 : 0);
      LocalPlayer::AddPawn(pi);
    }
  if (Button* open = ExtensionFunctions::FindInChildren<Button>(&gameObject(), "ButtonOpen"))
    open->onClick().AddListener(Ref<Object>(this), [this] { OpenPicker(); });
  if (Text* label = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "ButtonOpen/Label"))
    label->SetText(Localization::Get("multi_pawn_selector_open"));
  SetStatus("");
  OpenPicker();
}

void MultiHeroPickerShowcase::OpenPicker() {
  const auto& roster = LocalPlayer::pawns();
  const std::vector<UISystemMultiPawnSelector::PawnPtr> lastTeam = {roster[1], roster[4]};
  UISystemMultiPawnSelector* picker = UISystemMultiPawnSelector::Show(
      [this](const std::vector<UISystemMultiPawnSelector::PawnPtr>& team) {
        SetStatus(TextFormat::Format(Localization::Get("multi_pawn_selector_status"), static_cast<int>(team.size())));
      },
      roster, kTeamSize, lastTeam);
  if (picker) picker->SetCountCaption(Localization::Get("multi_pawn_selector_count"));
}

void MultiHeroPickerShowcase::SetStatus(const std::string& text) {
  if (Text* status = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "Status")) status->SetText(text);
}
