#pragma once
// Registers the player state caches' component types and installs the hooks by which
// lower libraries read them. Called once at start-up.
void RegisterStateComponents();

// The links between the guild cache and the brief and chat caches (part of the above):
// the guild reads login times from the briefs; guild chat lines reach both the guild's
// log and the chat cache's guild channel; the chat cache knows the own guild.
void LinkGuildAndSocialCaches();

// The shop, event and quest caches answer the account cache's offer checks, and the
// merchants cache the notice checks (part of the above).
void LinkOfferCaches();

// Empties the account cache and every per-account mode cache: the logout's step that
// clears the account, so a second account of the session sees nothing of the first.
void ClearAccountCaches();
