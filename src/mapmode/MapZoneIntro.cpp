/*
 * Fills the banner's two text children and shows or hides the banner in answer to three mode
 * events. Init ties the events to the handlers, PostInit writes the first texts, and the
 * subclass's NameText and LevelText supply the words.
 */
#include "mapmode/MapZoneIntro.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void MapZoneIntro::Init() {
  AddEvent(EventEnum::RealmZoneResetFinish, &MapZoneIntro::HandleZoneReset);
  AddEvent(EventEnum::RealmStateChange, &MapZoneIntro::HandleStateChange);
  // Start-up shares the reset handler, so it too reads the texts again before the entrance plays.
  AddEvent(EventEnum::RealmModeStart, &MapZoneIntro::HandleZoneReset);
}

void MapZoneIntro::PostInit() { RefreshTexts(); }

void MapZoneIntro::RefreshTexts() {
  GameObject& root = gameObject();
  if (Text* name = root.GetComponentAt<Text>("ZoneName")) name->SetText(NameText());
  if (Text* level = root.GetComponentAt<Text>("ZoneLevel")) level->SetText(LevelText());
}

void MapZoneIntro::Play() {
  // PreCombat switches the object off, so it has to be active again before the trigger is set.
  gameObject().SetActive(true);
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

void MapZoneIntro::HandleStateChange(RealmModeState state) {
  if (state == RealmModeState::Explore) Play();
  else if (state == RealmModeState::PreCombat) gameObject().SetActive(false);
}

void MapZoneIntro::HandleZoneReset() {
  RefreshTexts();
  Play();
}

std::string MapZoneIntro::ZoneNameText(int32_t zoneNumber) {
  return TextFormat::Format(Localization::Get("explore_zone_name"), zoneNumber);
}

std::string MapZoneIntro::ZoneLevelText(int32_t level) {
  return TextFormat::Format(Localization::Get("explore_zone_level"), level);
}
