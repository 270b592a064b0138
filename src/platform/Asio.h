#pragma once
// Standalone Asio (header-only, no Boost), for the few files that use it directly;
// everything else goes through TcpSocket.
// Users: platform (TcpSocket), the loopback test servers, bench.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif

// Asio's fenced blocks call std::atomic_thread_fence, which ThreadSanitizer does not
// model, and g++ warns at every use. They guard handler hand-offs of a running
// io_context; ours never run one (every call is synchronous).
#if defined(__SANITIZE_THREAD__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif

#include <asio.hpp>
