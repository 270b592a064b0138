#pragma once
// Installs the template ability framework: the factory's assemblers for template
// abilities, the template table's describer for its strict-loading parse report, and
// the skill description's formula source. Called by RegisterBattleAbilities.
void RegisterTemplateAbilities();
