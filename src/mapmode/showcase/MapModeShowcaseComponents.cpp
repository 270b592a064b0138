/*
 * Puts ZoneShowcase in the component registry when GAME_DEVELOPER_BUILD is defined.
 */
#include "mapmode/showcase/MapModeShowcaseComponents.h"

#include "mapmode/showcase/ZoneShowcase.h"

void RegisterMapModeShowcaseComponents() {
#ifdef GAME_DEVELOPER_BUILD
  ZoneShowcase::Register();
#endif
}
