#include "ClientScript.h"

#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "ui/framework/ScreenDump.h"

bool ClientScript::ParseTap(const std::string& value, Tap& out) {
  const size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= value.size()) return false;
  int64_t frame = 0;
  if (!TextParse::TryParseExact(std::string_view(value).substr(0, colon), frame) || frame < 0) return false;
  out.frame = frame;
  out.path = value.substr(colon + 1);
  return true;
}

ClientScript* ClientScript::Create(std::vector<Tap> taps, bool dumpScreens) {
  GameObject* object = GameObject::Create("_ClientScript");
  SceneManager::KeepAcrossScenes(object);
  ClientScript* script = object->AddComponent<ClientScript>();
  script->mTaps = std::move(taps);
  script->mDumpScreens = dumpScreens;
  script->InjectDue(Time::frameCount() + 1);
  return script;
}

void ClientScript::LateUpdate() {
  InjectDue(Time::frameCount() + 1);
  if (mDumpScreens) DumpIfChanged();
}

void ClientScript::InjectDue(int64_t nextFrame) {
  for (auto it = mTaps.begin(); it != mTaps.end();) {
    if (it->frame > nextFrame) {
      ++it;
      continue;
    }
    Log::Info("client: tap {0} in frame {1}", it->path, nextFrame);
    UITestDriver::TapPath(it->path);
    it = mTaps.erase(it);
  }
}

void ClientScript::DumpIfChanged() {
  std::string dump = ScreenDump::Render();
  if (dump == mLastDump) return;
  std::printf("-- frame %lld\n%s", static_cast<long long>(Time::frameCount()), dump.c_str());
  std::fflush(stdout);
  mLastDump = std::move(dump);
}
