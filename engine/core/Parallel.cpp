#include "engine/core/Parallel.h"

#include <exception>
#include <future>

namespace engine {

void RunAll(std::vector<std::function<void()>> jobs) {
#ifdef __EMSCRIPTEN__
  // Built without threads: std::async would wait for ever for a thread that never starts.
  std::exception_ptr first;
  for (auto& job : jobs) {
    try {
      job();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
#else
  std::vector<std::future<void>> running;
  running.reserve(jobs.size());
  for (auto& job : jobs) running.push_back(std::async(std::launch::async, std::move(job)));
  for (auto& r : running) r.wait();
  for (auto& r : running) r.get();
#endif
}

}  // namespace engine
