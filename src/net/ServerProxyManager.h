#pragma once
// The client's two server connections, one to the login server and one to the world
// server, made when first used and kept for the whole process (every login reuses
// them), and the scene component that steps them.
//
// The component comes with the scenes. Each frame it updates the login connection and
// then the world connection with the unscaled frame time, so pausing or slowing the
// game never delays networking or the ping; disabling it closes both connections.
// When scenes bring more than one, only one steps and closes the connections: the first
// enabled one, until it is disabled or destroyed, when the next one to update takes
// over. Main thread only.

#include <string>

#include <cstdint>

#include "net/TcpServerProxy.h"
#include "platform/Component.h"

class ServerProxyManager : public Component {
 public:
  static TcpServerProxy& loginServerProxy();
  static TcpServerProxy& worldServerProxy();

  // When the connection is idle: closes it, forgets its ping samples and loss, starts
  // connecting and returns true.
  // Otherwise (connecting, connected or an outcome not yet reported) returns false and
  // changes nothing.
  static bool ConnectToLoginServer(const std::string& ip, int port);
  static bool ConnectToWorldServer(const std::string& ip, int port);
  // How many world connections were started: a reply is answered on the connection its
  // request went out on, so a request made under another count will not be answered.
  static uint32_t worldConnections() { return sWorldConnections; }
  static void DisconnectWithLoginServer();
  static void DisconnectWithWorldServer();

  // Whether this instance is the one stepping the connections.
  bool stepping() const;

  static void Register();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  static Ref<ServerProxyManager> mStepper;
  static inline uint32_t sWorldConnections = 0;
};
