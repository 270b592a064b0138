/*
 * Registers the picker with a function, so options need not exist yet.
 */
#include "mapmode/explore/UISystemExploreTalentPicker.h"

#include "mapmode/explore/ExploreMode.h"

void UISystemExploreTalentPicker::Register() { RegisterScreen(&ExploreMode::talentOptions); }
