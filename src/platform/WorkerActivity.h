#pragma once
// WorkerActivity: lets a test that steps frames wait for the threads that work for the
// main thread instead of polling them. Whoever starts such a thread reports Started on
// its own thread before the worker exists; the worker reports Progress each time it
// hands the main thread something new (a connect outcome, received bytes, the end of a
// connection, a download's progress) and Ended as it returns (a download's result is
// queued by then). Reports go to the installed hook; without one (the default, and
// always outside tests) a report is one atomic load.
// Users: net (TcpPeer), platform (HttpDownload); the tests' frame pump installs the hook.

namespace WorkerActivity {

enum class Event { Started, Progress, Ended };

using Hook = void (*)(Event event);
// Any thread. Install it before a worker starts, so that every Started has its Ended.
void SetHook(Hook hook);
void Report(Event event);

}  // namespace WorkerActivity
