/*
 * Does its work in Awake, not Start, because Prologue's Start already needs the texts.
 */
#include "tutorial/PrologueShowcase.h"

#include "platform/ComponentRegistry.h"
#include "ui/widgets/ShowcaseSetup.h"

void PrologueShowcase::Register() { (void)ComponentRegistry::Register<PrologueShowcase>("PrologueShowcase"); }

void PrologueShowcase::Awake() { ShowcaseSetup::OpenBundles(true); }
