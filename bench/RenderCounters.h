#pragma once
// What the last drawn frame held, shown beside a render benchmark's time.
#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"

namespace bench {

inline void CountDrawnFrame(benchmark::State& state, const engine::Renderer& renderer) {
  const engine::Renderer::Stats& s = renderer.LastStats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["sceneDrawCalls"] = s.sceneDrawCalls;
  state.counters["instances"] = s.instances;
  state.counters["lights"] = s.lights;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["internalW"] = renderer.InternalWidth();
  state.counters["internalH"] = renderer.InternalHeight();
}

}  // namespace bench
