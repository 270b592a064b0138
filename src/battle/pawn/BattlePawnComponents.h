#pragma once
// Registers the fighting unit's component types ("BattlePawn" and its "AIController", on the pawn template
// "Prefabs/Battle/Pawn") with the component registry. The application calls it once at
// start-up, beside RegisterBattleComponents, before loading any scene.
void RegisterBattlePawnComponents();
