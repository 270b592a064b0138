#pragma once
// Registers the battle mode component types with the component registry, so that the
// mode scenes ("BattleModeCampaign", ...) create them by name. The application calls it
// once at start-up, before loading any scene.
void RegisterBattleModeComponents();
