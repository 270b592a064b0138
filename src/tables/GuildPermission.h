#pragma once
// GuildPermission: the actions a guild position may be granted, one flag each in the
// guild official table.

#include <cstdint>

enum class GuildPermission : int32_t {
  Appoint = 0,            // change members' positions
  Kickout = 1,            // expel members
  OpenPVEBattle = 2,      // open guild boss chapters
  ModifyInfo = 3,         // edit the guild's information
  SendRecuitMsg = 4,      // publish recruiting messages
  ReviewApplication = 5,  // accept or refuse applicants
  GuildWar = 6,           // register for and manage the guild war
};
