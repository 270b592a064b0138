/*
 * Registers the component by name so that scenes can carry it.
 */
#include "core/RealmTester.h"

#include "platform/ComponentRegistry.h"

void RealmTester::Register() { ComponentRegistry::Register<RealmTester>("RealmTester"); }
