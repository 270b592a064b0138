#pragma once
// A login fixture whose hand-over points are the client's own (the hub's castle
// session, character creation for a new account), with a device login that the login
// server accepts at once, a probe of CastleSessionStart and a bulletin address on the
// scripted HTTP service. The objects the client keeps for the whole run (connections,
// caches) survive the castle's single-scene load here as they do in the client; the
// test's canvas goes with the login's scene, and the castle brings its own.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "hub/CastlePopupChain.h"
#include "hub/CastleSession.h"
#include "hub/HubComponents.h"
#include "login/LoginFixture.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "net/NetReader.h"
#include "platform/Scene.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "ui/framework/ClientSession.h"
#include "ui/widgets/UIWidgetsComponents.h"

// Records every CastleSessionStart.
class SessionStartProbe : public Component {
 public:
  using Start = std::pair<CastleSession::FromSessionType, CastleSession::ToDestinationType>;
  void Awake() override { Events::Subscribe(EventEnum::CastleSessionStart, this, &SessionStartProbe::OnStart); }
  void OnStart(CastleSession::FromSessionType from, CastleSession::ToDestinationType toDest) {
    starts.emplace_back(from, toDest);
  }
  std::vector<Start> starts;
};

class CastleRoadFixture : public LoginFixture {
 protected:
  CastleRoadFixture() {
    // The castle as the client builds it, with its dashboard and navigation tray.
    RegisterUIWidgetsComponents();
    RegisterHubComponents();
    CastleSession::Reset();
    Localization::Parse("misc_nickname_input_censored=Not allowed\ncharacter_nickname_exists=Taken\n");
    for (const char* name : {"Net", "Caches"}) SceneManager::KeepAcrossScenes(FindRoot(name));
    GameObject* probeObject = GameObject::Create("Probe");
    SceneManager::KeepAcrossScenes(probeObject);
    probe = probeObject->AddComponent<SessionStartProbe>();

    AddressGroup group;
    group.mServerUrl = "127.0.0.1";
    group.mServerPort = loginServer.port();
    group.mCheckIdentifyUrl = identifyHttp.Url("/identify?server={0}&key={1}");
    group.mBulletinUrl = identifyHttp.Url("/bulletin?lang={0}");
    Addresses::UseGroup(group);
    identifyHttp.server().Get("/bulletin", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard<std::mutex> lock(mBulletinMutex);
      ++mBulletinRequests;
      response.status = bulletinStatus;
      response.set_content(bulletinBody, "text/plain");
    });
  }

  ~CastleRoadFixture() override {
    CastleSession::Reset();
    CastlePopupChain::currentGuideStep = nullptr;
    ClientSession::exitCastleSession = nullptr;
  }

  static GameObject* FindRoot(std::string_view name) {
    for (Scene* scene : SceneManager::GetLoadedScenes())
      for (GameObject* root : scene->GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
  }

  // The Default pipeline's device login up to PlayerLoginFinish, the login server
  // accepting the first request; the record carries the guide fields given.
  TestConnection& LogIn(const std::string& accountFields) {
    UISystemDefaultAuthenticate::Show();
    Step(2);
    TestConnection& login = AcceptOn(loginServer, loginProxy);
    (void)login.Expect(2);
    TestFrame accepted(1);
    const std::string host = "127.0.0.1";
    accepted.U16(0).I32(1234).I32(5678).U16(static_cast<uint16_t>(host.size()));
    accepted.Raw(std::span(reinterpret_cast<const uint8_t*>(host.data()), host.size())).I32(worldServer.port());
    Deliver(login, loginProxy, accepted);
    TestConnection& world = AcceptOn(worldServer, worldProxy);
    (void)world.Expect(8);
    Deliver(world, worldProxy, TestFrame(8).U16(0).I16(7));
    Deliver(world, worldProxy, FindServerMessage("PlayerLoad")->encode(ParseWireValue(accountFields)));
    Deliver(world, worldProxy, TestFrame(13).I64(1767000000));
    return world;
  }

  int bulletinRequests() {
    std::lock_guard<std::mutex> lock(mBulletinMutex);
    return mBulletinRequests;
  }

  TcpServerProxy& loginProxy = ServerProxyManager::loginServerProxy();
  TcpServerProxy& worldProxy = ServerProxyManager::worldServerProxy();
  SessionStartProbe* probe = nullptr;
  int bulletinStatus = 200;
  std::string bulletinBody = "[Notice]\nWelcome back.";

 private:
  std::mutex mBulletinMutex;
  int mBulletinRequests = 0;
};
