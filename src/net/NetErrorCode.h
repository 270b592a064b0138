#pragma once
// Result codes the server puts into login replies, battle-start replies and the reason
// field of a kick. Each message states the width of its result field; 6 is unused.

#include <cstdint>

enum class NetErrorCode : int32_t {
  Succeeded = 0,
  Failed = 1,
  AccountAuthenticateVersionNotMatch = 2,
  AccountAuthenticateVersionNoDatabase = 3,
  AccountAuthenticateUnknownChannel = 4,
  AccountAuthenticateInvalidToken = 5,
  AccountAuthenticateBanned = 7,
  AccountAuthenticateNoWorldServer = 8,
  AccountAuthenticateSMSFailed = 9,
  AccountAuthenticateVacant = 10,
  AccountAuthenticateDifferentServerID = 11,
  AccountAuthenticateSwapZoneID = 12,
  PlayerKickedByNewLogin = 13,
  PlayerKickedBySystem = 14,
  PlayerLoginVerifyFailed = 15,
  EmailVerificationExpire = 16,
  EmailVerificationFail = 17,
  EmailVerificationAlreadyInUse = 18,
  EmailVerificationNotExist = 19,
  BattleStartArenaOutdated = 20,
  BattleStartXenoEnded = 21,
  BattleStartGuildChapterEnded = 22,
  BattleStartGuildChapterNotInGuild = 23,
  XarenaNotOpen = 24,
  XarenaParticipantChanged = 25,
  XarenaParticipantDisable = 26,
  XarenaTargetAlreadyBattle = 27,
};
