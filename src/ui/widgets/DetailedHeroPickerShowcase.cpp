#include "ui/widgets/DetailedHeroPickerShowcase.h"

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SpriteBundle.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/Table.h"
#include "ui/widgets/UISystemPawnSelectorDetailed.h"

void DetailedHeroPickerShowcase::Register() {
  auto r = ComponentRegistry::Register<DetailedHeroPickerShowcase>("DetailedHeroPickerShowcase");
  UISystem::AddProperties(r);
}

void DetailedHeroPickerShowcase::PostInit() {
  // Loaded in place of the entrance (its managers beside it): open the bundles and the
  // art as the entrance does.
  ABM::StartUp();
  if (AssetBundle* art = ABM::Open(std::string(SpriteBundle::kBundleName))) SpriteBundle::Load(*art);
  Table::LoadAll();
  // No server has sent the attribute scales offline: one for every rarity, so that the
  // cards show the heroes' own attributes.
  ServerReplication::PawnModule pawnModule = ServerReplication::pawnModule();
  pawnModule.mAttributeScalePerRarity.fill(1.0f);
  ServerReplication::SetOfflineModules(pawnModule, ServerReplication::combatModule());
  if (LocalPlayer::pawns().empty())
    for (int i = 0; i < kRosterSize; ++i) {
      DataStructure::PawnInstance pi;
      pi.mID = LocalPlayer::NextPawnID();
      pi.mKind = 101 + i % 12;
      pi.mRarity = static_cast<int16_t>(1 + (i * 3) % 10);
      pi.mLevel = static_cast<int16_t>(5 + i * 4);
      LocalPlayer::AddPawn(pi);
    }
  if (!LocalPlayer::pawns().empty()) mSlotPawn = LocalPlayer::pawns().front();
  if (Button* open = ExtensionFunctions::FindInChildren<Button>(&gameObject(), "ButtonOpen"))
    open->onClick().AddListener(Ref<Object>(this), [this] { OpenPicker(); });
  if (Text* label = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "ButtonOpen/Label"))
    label->SetText(Localization::Get("pawn_selector_detailed_title"));
  SetStatus("");
  OpenPicker();
}

void DetailedHeroPickerShowcase::OpenPicker() {
  UISystemPawnSelectorDetailed::Show(
      [self = Ref<DetailedHeroPickerShowcase>(this)](const std::shared_ptr<Wrapper::Pawn>& chosen) {
        DetailedHeroPickerShowcase* showcase = self.Get();
        if (!showcase) return;
        showcase->mSlotPawn = chosen;
        showcase->SetStatus(chosen ? TextFormat::Format(Localization::Get("pawn_selector_detailed_status"), chosen->name())
                                   : Localization::Get("pawn_selector_detailed_status_empty"));
      },
      mSlotPawn);
}

void DetailedHeroPickerShowcase::SetStatus(const std::string& text) {
  if (Text* status = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "Status")) status->SetText(text);
}
