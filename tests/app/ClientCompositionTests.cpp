// The client's start-up composition fills every hook that a running client needs: a slot
// left empty there turns a built feature off. Slots whose default is the client's own
// behaviour (test seams) and those only a developer tool fills are not asked for; a slot
// whose destination is not in this build is listed by the composition with its reason,
// and the list is kept true (no stale or misspelt entries).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ClientComposition.h"
#include "core/Hook.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalChatRoom.h"
#include "state/LocalFriendList.h"
#include "state/LocalGuild.h"
#include "state/LocalMailbox.h"

namespace {

// The client's composition, once per process.
void Compose() {
  static const bool composed = (ComposeClient(), true);
  (void)composed;
}

std::string Lines(const std::map<std::string_view, std::string_view>& names) {
  std::string text;
  for (const auto& [name, note] : names)
    text += "\n  " + std::string(name) + (note.empty() ? "" : ": ") + std::string(note);
  return text;
}

TEST(ClientCompositionTest, FillsEveryHookWhoseDestinationIsBuilt) {
  Compose();
  std::map<std::string_view, std::string_view> unbuilt;
  for (const UnbuiltDestination& entry : UnbuiltDestinations())
    EXPECT_TRUE(unbuilt.emplace(entry.hook, entry.reason).second) << "listed twice: " << entry.hook;

  std::map<std::string_view, std::string_view> empty, stale, seen;
  for (const HookSlot* slot : HookSlot::All()) {
    EXPECT_TRUE(seen.emplace(slot->name(), "").second) << "two slots share the name " << slot->name();
    const auto listed = unbuilt.find(slot->name());
    if (listed != unbuilt.end()) {
      EXPECT_EQ(slot->fill(), HookFill::Composition) << slot->name() << " is not the composition's to fill";
      if (slot->filled()) stale.emplace(slot->name(), listed->second);
    } else if (slot->fill() == HookFill::Composition && !slot->filled()) {
      empty.emplace(slot->name(), "");
    }
  }
  EXPECT_TRUE(empty.empty()) << "hooks the client leaves empty:" << Lines(empty);
  EXPECT_TRUE(stale.empty()) << "listed as unbuilt but filled:" << Lines(stale);
  std::map<std::string_view, std::string_view> unknown;
  for (const auto& [name, reason] : unbuilt)
    if (!seen.contains(name)) unknown.emplace(name, reason);
  EXPECT_TRUE(unknown.empty()) << "listed as unbuilt but no such hook:" << Lines(unknown);
}

// The caches that tell their screens what changed hold a weakly held listener slot
// (SetScreens); the composition installs a live listener in each, and a cache that gains
// such a slot is asked about here.
TEST(ClientCompositionTest, InstallsAScreenListenerInEveryCacheThatTakesOne) {
  Compose();
  const std::map<std::string, bool> installed = {
      {"LocalChatRoom", LocalChatRoom::HasScreens()},
      {"LocalFriendList", LocalFriendList::HasScreens()},
      {"LocalGuild", LocalGuild::HasScreens()},
      {"LocalMailbox", LocalMailbox::HasScreens()},
  };
  for (const auto& [cache, live] : installed) EXPECT_TRUE(live) << cache << " has no live screen listener";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_SOURCE_DIR "/src")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.find("static void SetScreens(") == std::string::npos) continue;
    EXPECT_TRUE(installed.contains(entry.path().stem().string()))
        << entry.path() << " takes a screen listener this test does not ask about";
  }
}

// Every screen and panel class of the tree is registered by the composition, so that a
// screen opened by its name is never reported as not in this build.
TEST(ClientCompositionTest, RegistersEveryScreenAndPanelClassOfTheTree) {
  Compose();
  static const std::regex kPureVirtual(R"(virtual [^;]*\)( const)? = 0;)");
  std::vector<std::string> missing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_SOURCE_DIR "/src")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".h" || !(name.starts_with("UISystem") || name.starts_with("UIModule"))) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // A header named after a screen or panel class that it declares, not an abstract
    // base (which only its derived classes register).
    const std::string declaration = "class " + name + " : public ";
    if (text.str().find(declaration) == std::string::npos) continue;
    if (std::regex_search(text.str(), kPureVirtual)) continue;
#ifndef GAME_DEVELOPER_BUILD
    // The debug login exists only in developer builds: a player's build must not offer it.
    if (name == "UISystemDebugAuthenticate") {
      EXPECT_FALSE(ComponentRegistry::Find(name)) << name << " is registered in a player's build";
      continue;
    }
#endif
    if (!ComponentRegistry::Find(name))
      missing.push_back(std::filesystem::relative(entry.path(), GAME_SOURCE_DIR).string());
  }
  EXPECT_TRUE(missing.empty()) << "screen and panel classes the client does not register: "
                               << testing::PrintToString(missing);
}

}  // namespace
