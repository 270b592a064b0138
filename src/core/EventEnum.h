#pragma once
// The event types of the bus (Events), with the arguments each one is raised with.
// The numbers are fixed; 41 is unused. Argument types named here belong to the
// folders that raise the events; the bus itself is generic over them. Object
// arguments are raised as pointers (engine objects are then held weakly by the bus).

#include <cstdint>

enum class EventEnum : int32_t {
  BattleStateChange = 0,             // BattleState: the new state
  BattlePaused = 1,                  // bool: the new paused state
  SkirmishEnter = 2,                 // none
  SkirmishExit = 3,                  // none
  PawnSpawn = 4,                     // BattlePawn
  PawnDespawn = 5,                   // BattlePawn
  PawnDeath = 6,                     // BattlePawn
  Damage = 7,                        // BattleDamage
  UltraActivate = 8,                 // BattleAbility: the ability
  BattleEffect = 9,                  // BattleEffect
  BattleEffectOverTime = 10,         // BattleEffect
  PostBattleUI = 11,                 // none (never raised)
  BattleStartFailed = 12,            // BattleMode, NetErrorCode
  CastleSessionStart = 13,           // CastleSession::FromSessionType, CastleSession::ToDestinationType
  UISystemStart = 14,                // UISystem: the screen
  UISystemPostInit = 15,             // UISystem
  UISystemEnd = 16,                  // UISystem
  UICastleLoaded = 17,               // UISystemCastle, or none when the account record loads
  UIModuleStart = 18,                // none (never raised)
  CastleSceneShow = 19,              // none (never raised)
  BattleEntrance = 20,               // none
  PawnRemove = 21,                   // Pawn: the removed hero
  SpecialChapterPurchased = 22,      // none
  IdleRewardReceiveTimeUpdate = 23,  // none
  LeaveGuild = 24,                   // GuildLeaveCause
  RealmStateChange = 25,             // RealmModeState, MazeModeState or ExploreModeState, by mode
  RealmZoneResetStart = 26,          // none
  RealmZoneResetFinish = 27,         // none
  RealmControlInterupt = 28,         // none (never raised)
  RealmTriggerEnter = 29,            // int: encounter instance id, 0 for other map objects
  RealmModeStart = 30,               // none
  RealmPassportAcquired = 31,        // RealmPassportType
  MazeGroupUpdate = 32,              // none
  GuideStepEnd = 33,                 // int: the guide step
  GuideStepUpdate = 34,              // EventParams::Guide
  Login = 35,                        // none
  Logout = 36,                       // none
  CreateRole = 37,                   // none
  RenameSuccess = 38,                // none (never raised)
  RoleLevelUp = 39,                  // int: the new account level
  VipLevelUp = 40,                   // int (never raised)
  UpdateRoleInfo = 42,               // bool: true when the account is new
  BattleStart = 43,                  // EventParams::BattleInfo
  BattleSuccess = 44,                // EventParams::BattleInfo
  BattleFail = 45,                   // EventParams::BattleInfo
  XarenaBattleEnd = 46,              // none (never raised)
};
