#pragma once
// Registers every ability class of this library with BattleAbilityFactory under its
// type code. The client calls it once at start; calling it again changes nothing.
void RegisterBattleAbilities();
