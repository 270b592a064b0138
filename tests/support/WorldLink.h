#pragma once
// The world connection of a screen test, to a loopback server that records what the
// client sends, and the committed sample bundles served by the bundle manager, for screen
// tests that load models and pictures the way the client does.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/ABM.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/AppFolders.h"
#include "platform/GameObject.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace test_support {

// Connects the world proxy to the server and takes the connection, pings ignored.
inline void ConnectWorld(TestServer& server, TcpServerProxy& world, TestConnection*& client) {
  ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(server.address(), server.port()));
  client = &server.Accept();
  ASSERT_TRUE(PumpUntil([&world] { return world.connected(); }, [&world] { world.Update(0.0f); }));
  client->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
}

// The frames the client sent since the last look, marked off by a frame of ours (an
// identifier no message has): frames arrive in order, so the marker closes the list.
inline std::vector<ReceivedFrame> SentSinceLastLook(TcpServerProxy& world, TestConnection& client) {
  static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
  EXPECT_TRUE(world.Send(kMarker));
  std::vector<ReceivedFrame> frames;
  for (ReceivedFrame frame = client.Receive(); frame.id != 0xFFFF; frame = client.Receive()) frames.push_back(frame);
  return frames;
}

// Sends the frames to the client and runs `step` (one frame of the test's engine) until
// the client has handled them all: a message no test's screen or cache hears closes the
// batch, and since frames are handled in order, once it has been handled every frame
// before it has.
template <class Step>
void PushFrames(TcpServerProxy& world, TestConnection& client, std::initializer_list<TestFrame> frames, Step step) {
  constexpr PlayerMessage kFence = PlayerMessage::RealmMerchantUpdate;
  for (const TestFrame& frame : frames) client.Send(frame);
  bool fenced = false;
  world.Subscribe(kFence, [&fenced](NetReader&) { fenced = true; });
  client.Send(TestFrame(static_cast<uint16_t>(kFence)));
  EXPECT_TRUE(PumpUntil([&] { return fenced; },
                        [&] {
                          world.Update(0.0f);
                          step();
                        }));
  world.Subscribe(kFence, MessageListenerFunction());
}

// data/StreamingAssets behind the bundle manager while it lives, with a persistent
// folder of its own; the folders and the manager are reset when it goes.
class SampleStreamingAssets {
 public:
  explicit SampleStreamingAssets(const std::string& prefix) : mPersistent(prefix) {
    AppFolders::SetStreamingAssetsPath(GAME_SOURCE_DIR "/data/StreamingAssets");
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
  }
  ~SampleStreamingAssets() {
    ABM::Clear();
    AppFolders::Reset();
  }
  SampleStreamingAssets(const SampleStreamingAssets&) = delete;
  SampleStreamingAssets& operator=(const SampleStreamingAssets&) = delete;

 private:
  TempFolder mPersistent;
};

}  // namespace test_support
