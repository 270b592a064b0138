#pragma once
// RegisteredScreen: opens a screen that another part of the client owns by the name its
// component type registers under, so the hub needs none of their headers and a screen
// that is not in this build is reported, not imitated. A feature screen is an additive
// scene; a popup is a template whose root carries the screen and takes its content
// through a string entry point. Main thread only.

#include <string>
#include <string_view>

class UISystem;

class RegisteredScreen {
 public:
  // Whether a component type of the name is registered; logs the absence of one.
  static bool Available(std::string_view typeName, std::string_view purpose);
  // Loads the screen's additive scene when its type is registered; false (logged)
  // otherwise.
  static bool OpenScene(std::string_view typeName, const std::string& sceneName);
  // Builds the template, hands the text to the screen's entry point and returns the
  // screen; null (logged) when the type is not registered, the template is missing or
  // carries no such screen.
  static UISystem* OpenTemplate(std::string_view typeName, std::string_view templatePath, std::string_view entry,
                                const std::string& text);
};
