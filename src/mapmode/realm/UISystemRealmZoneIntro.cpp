#include "mapmode/realm/UISystemRealmZoneIntro.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"

void UISystemRealmZoneIntro::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmZoneIntro>("UISystemRealmZoneIntro");
  UISystem::AddProperties(r);
}

std::string UISystemRealmZoneIntro::ZoneNameText() {
  return TextFormat::Format(Localization::Get(kZoneNameKey), LocalRealm::saveState().mCurrentZone);
}

std::string UISystemRealmZoneIntro::ZoneLevelText() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  if (!zone) return {};
  return TextFormat::Format(Localization::Get(kZoneLevelKey), zone->mZoneLevel);
}

void UISystemRealmZoneIntro::Init() {
  AddEvent(EventEnum::RealmZoneResetFinish, &UISystemRealmZoneIntro::HandleZoneResetFinish);
  AddEvent(EventEnum::RealmStateChange, &UISystemRealmZoneIntro::HandleStateChange);
  AddEvent(EventEnum::RealmModeStart, &UISystemRealmZoneIntro::HandleModeStart);
}

void UISystemRealmZoneIntro::PostInit() { RefreshTexts(); }

void UISystemRealmZoneIntro::RefreshTexts() {
  GameObject& root = gameObject();
  if (Text* name = root.GetComponentAt<Text>("ZoneName")) name->SetText(ZoneNameText());
  if (!LocalRealm::currentZone())
    Log::Warning("UISystemRealmZoneIntro: the current zone {0} has no record; its level is not shown.",
                 LocalRealm::saveState().mCurrentZone);
  if (Text* level = root.GetComponentAt<Text>("ZoneLevel")) level->SetText(ZoneLevelText());
}

void UISystemRealmZoneIntro::Play() {
  gameObject().SetActive(true);
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

void UISystemRealmZoneIntro::HandleStateChange(RealmModeState state) {
  if (state == RealmModeState::Explore) Play();
  else if (state == RealmModeState::PreCombat) gameObject().SetActive(false);
}

void UISystemRealmZoneIntro::HandleZoneResetFinish() {
  RefreshTexts();
  Play();
}

void UISystemRealmZoneIntro::HandleModeStart() {
  RefreshTexts();
  Play();
}
