/*
 * Runs a function on a named thread, logs what it throws, and raises a shared flag once it is
 * over, whether it returned or threw.
 */
#include "platform/Thread.h"

#include <pthread.h>

#include "platform/Log.h"

Thread::Thread(std::string name, std::function<void()> fn)
    : mName(std::move(name)), mFinished(std::make_shared<std::atomic<bool>>(false)) {
  mThread = std::thread([finished = mFinished, name = mName.substr(0, 15), fn = std::move(fn)] {
    pthread_setname_np(pthread_self(), name.c_str());
    try {
      fn();
    } catch (const std::exception& e) {
      // Nothing may escape a thread function: it would end the process.
      Log::Exception(e, "Thread " + name);
    } catch (...) {
      Log::Error("Thread {0}: unknown failure", name);
    }
    // Release pairs with the acquire in finished(): whoever sees true also sees what the function
    // wrote.
    finished->store(true, std::memory_order_release);
  });
}

Thread::~Thread() { Join(); }

void Thread::Join() {
  if (mThread.joinable()) mThread.join();
}
