#include "net/ServerProxyManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/Time.h"

Ref<ServerProxyManager> ServerProxyManager::mStepper;

namespace {

// A new connection starts with no ping samples and no loss: the old connection's
// unanswered pings say nothing about the new one.
bool ConnectWhenIdle(TcpServerProxy& proxy, const std::string& ip, int port) {
  if (!proxy.idle()) return false;
  proxy.Close();
  proxy.ResetPings();
  proxy.Connect(ip, port);
  return true;
}

}  // namespace

TcpServerProxy& ServerProxyManager::loginServerProxy() {
  static TcpServerProxy proxy;
  return proxy;
}

TcpServerProxy& ServerProxyManager::worldServerProxy() {
  static TcpServerProxy proxy;
  return proxy;
}

bool ServerProxyManager::ConnectToLoginServer(const std::string& ip, int port) {
  return ConnectWhenIdle(loginServerProxy(), ip, port);
}

bool ServerProxyManager::ConnectToWorldServer(const std::string& ip, int port) {
  if (!ConnectWhenIdle(worldServerProxy(), ip, port)) return false;
  ++sWorldConnections;
  return true;
}

void ServerProxyManager::DisconnectWithLoginServer() { loginServerProxy().Close(); }

void ServerProxyManager::DisconnectWithWorldServer() { worldServerProxy().Close(); }

void ServerProxyManager::Register() { ComponentRegistry::Register<ServerProxyManager>("ServerProxyManager"); }

bool ServerProxyManager::stepping() const { return mStepper.Get() == this; }

void ServerProxyManager::OnEnable() {
  ServerProxyManager* current = mStepper.Get();
  if (!current || !current->isActiveAndEnabled()) mStepper = this;
}

void ServerProxyManager::Update() {
  // A second manager would step the connections twice a frame, halving the ping
  // interval; it only takes over once the stepping one is gone or disabled.
  if (!stepping()) {
    ServerProxyManager* current = mStepper.Get();
    if (current && current->isActiveAndEnabled()) return;
    mStepper = this;
  }
  const float deltaTime = Time::unscaledDeltaTime();
  loginServerProxy().Update(deltaTime);
  worldServerProxy().Update(deltaTime);
}

void ServerProxyManager::OnDisable() {
  // A duplicate going away leaves the connections that another manager steps alone.
  ServerProxyManager* current = mStepper.Get();
  if (current && current != this && current->isActiveAndEnabled()) return;
  if (current == this) mStepper = nullptr;
  DisconnectWithLoginServer();
  DisconnectWithWorldServer();
}
