// The world server's messages to the per-account caches. Every component of the
// entrance scene's "Caches" object, made by its type name as the scene makes it, listens
// on the world connection; an input is a run of messages to the ids that have a handler,
// with frames passing between them so that the caches' per-frame routines read what the
// messages left. A handler that meets a short or malformed body throws, which the
// connection answers by dropping the link; nothing may crash, read or write out of
// bounds, or allocate beyond the fuzzer's limit. After each input the caches are emptied
// as the logout empties them.
// Input: operations, each a byte: odd, a message follows (a little-endian u16 choosing
// the handled id, modulo their count; a u16 body length; the body, cut at the input's
// end); even, one frame passes.
#include <cstdint>
#include <exception>
#include <vector>

#include "FuzzInput.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "state/StateComponents.h"

namespace {

// The components of the entrance scene's "Caches" object (data/Scenes/Entrance.json).
constexpr const char* kCaches[] = {"ServerReplication",
                                   "Timelines",
                                   "CustomTimelines",
                                   "LocalPlayer",
                                   "LocalVip",
                                   "LocalTeamStrategy",
                                   "RecentChapterRecordsCache",
                                   "LocalCampaign",
                                   "LocalArena",
                                   "LocalLeaderboard",
                                   "LocalExpedition",
                                   "LocalLegion",
                                   "LocalXeno",
                                   "LocalRealm",
                                   "LocalMaze",
                                   "LocalExplore",
                                   "LocalXarena",
                                   "LocalGuild",
                                   "GuildInfoCache",
                                   "LocalGuildCampaign",
                                   "LocalGuildWar",
                                   "AccountBriefCache",
                                   "TeamSnapshotCache",
                                   "PawnBriefCache",
                                   "LocalFriendList",
                                   "LocalChatRoom",
                                   "LocalMailbox",
                                   "LocalAchievement",
                                   "LocalPawnAid",
                                   "LocalResonatingCrystal",
                                   "LocalTalentTree",
                                   "LocalQuests",
                                   "LocalEvents",
                                   "LocalCompendium",
                                   "LocalShop",
                                   "LocalMerchants",
                                   "LocalMarketshop",
                                   "LocalSettings",
                                   "LocalCache"};

constexpr float kFrame = 1.0f / 30.0f;

Engine* gEngine = nullptr;          // lives for the process, as the client's does
std::vector<uint16_t> gHandledIds;  // the world message ids some cache handles

}  // namespace

extern "C" void FuzzSetUp() {
  FuzzPrivatePreferences();
  gEngine = new Engine();
  RegisterStateComponents();
  (void)GameObject::Create("Net")->AddComponent<ServerProxyManager>();
  GameObject* caches = GameObject::Create("Caches");
  for (const char* type : kCaches) (void)ComponentRegistry::Add(*caches, type);
  gEngine->Step(0.0f);  // the caches wake and subscribe
  const TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  for (uint32_t id = 0; id <= 0xFFFF; ++id)
    if (world.HasHandler(static_cast<PlayerMessage>(id))) gHandledIds.push_back(static_cast<uint16_t>(id));
  if (gHandledIds.empty()) FuzzFail("no cache handles a world message");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  std::vector<uint8_t> frame;
  while (!input.empty()) {
    if ((input.Byte() & 1) == 0) {
      gEngine->Step(kFrame);
      continue;
    }
    const uint16_t pick = static_cast<uint16_t>(input.Byte() | (input.Byte() << 8));
    const uint16_t id = gHandledIds[pick % gHandledIds.size()];
    const uint16_t length = static_cast<uint16_t>(input.Byte() | (input.Byte() << 8));
    const std::span<const uint8_t> body = input.Take(std::min<size_t>(length, 0xFFFF - 4));
    const size_t total = body.size() + 4;
    frame.assign({static_cast<uint8_t>(total & 0xFF), static_cast<uint8_t>(total >> 8), static_cast<uint8_t>(id & 0xFF),
                  static_cast<uint8_t>(id >> 8)});
    frame.insert(frame.end(), body.begin(), body.end());
    try {
      world.OnReceive(frame);
    } catch (const std::exception&) {
      // A malformed body: the connection would drop the link here.
    }
  }
  gEngine->Step(kFrame);
  ClearAccountCaches();
  return 0;
}
