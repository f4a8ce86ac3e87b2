#pragma once
// Independent jobs run side by side and waited for: on threads where the program has them, one
// after the other where it has none (a browser build). A job's exception reaches the caller,
// after every job has ended.
#include <functional>
#include <vector>

namespace engine {

void RunAll(std::vector<std::function<void()>> jobs);

}  // namespace engine
