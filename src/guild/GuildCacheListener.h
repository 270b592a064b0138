#pragma once
// GuildCacheListener: the one GuildScreens listener of the guild cache. Each call is a
// one-line forward to a static function of the screen it concerns, which finds that
// screen among the open ones and ignores the call when it is not open. Installed once
// at start-up by InstallGuildHooks. Main thread only.

namespace GuildCacheListener {
// Creates the listener and hands it to LocalGuild (which holds it weakly).
void Install();
}  // namespace GuildCacheListener
