#pragma once
// RegisteredScreen: opens a screen that another part of the client owns by the name its
// component type registers under, so callers need none of their headers and a screen
// that is not in this build is reported, not imitated. A feature screen is an additive
// scene opened through the static Show its library registers here (a Show stores its
// arguments for the screen and loads the scene); a popup is a template whose root
// carries the screen and takes its content through a string entry point. This is the
// one registration point of screens; ActionHelper opens every feature through it.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class UISystem;

class RegisteredScreen {
 public:
  // The arguments of a screen's Show, by position: a pool, chapter, tab or tag first,
  // then what the screen's Show takes next; each screen's registration of its Show says
  // how it reads them.
  struct ShowArguments {
    int32_t value0 = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    bool operator==(const ShowArguments&) const = default;
  };
  using ShowFunction = std::function<void(const ShowArguments&)>;

  // A screen's library registers its static Show under the screen's type name at
  // start-up, beside its component registration; a later registration replaces an
  // earlier one, and an empty function removes it.
  static void RegisterShow(std::string_view typeName, ShowFunction show);
  // The registered Shows, and putting them back in place of the current ones; for tests,
  // which undo what they register.
  using SavedShows = std::vector<std::pair<std::string, ShowFunction>>;
  [[nodiscard]] static SavedShows SaveShows();
  static void RestoreShows(const SavedShows& saved);

  // Whether a component type of the name is registered; logs the absence of one.
  static bool Available(std::string_view typeName, std::string_view purpose);
  // Opens the screen: through its registered Show with the arguments; else, when its
  // component type is registered, by loading its additive scene (the screen then starts
  // from its own defaults); else false with one log line saying it is not in this build.
  static bool OpenScene(std::string_view typeName, const std::string& sceneName, const ShowArguments& arguments);
  static bool OpenScene(std::string_view typeName, const std::string& sceneName);
  // Builds the template, hands the text to the screen's entry point and returns the
  // screen; null (logged) when the type is not registered, the template is missing or
  // carries no such screen.
  static UISystem* OpenTemplate(std::string_view typeName, std::string_view templatePath, std::string_view entry,
                                const std::string& text);
  // The topmost open (listed) screen whose component type registers under the name;
  // null when none is open.
  static UISystem* FindOpen(std::string_view typeName);
};
