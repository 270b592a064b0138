#pragma once
// Registers every ability class of the ability libraries (abilities, template, ultras)
// with BattleAbilityFactory under its type code. The client calls it once at start;
// calling it again changes nothing.
void RegisterBattleAbilities();
