/*
 * Hands back the default given by the caller and ignores the key, so a misspelt key goes
 * unnoticed.
 */
#include "core/Config.h"

#include "platform/ComponentRegistry.h"

int32_t Config::GrabInt(const std::string&, int32_t defaultValue) const { return defaultValue; }
float Config::GrabFloat(const std::string&, float defaultValue) const { return defaultValue; }
std::string Config::GrabString(const std::string&, const std::string& defaultValue) const { return defaultValue; }

void Config::Register() { ComponentRegistry::Register<Config>("Config"); }
