/*
 * Turns the live particles of the enabled effects into camera-facing quads and draws them in at
 * most two calls, blended first and additive second. Init sets up the shader and one vertex
 * buffer, and Draw rebuilds the vertices on the CPU and uploads them each time. Draw relies on the
 * caller having bound the target and left the depth test on, so that solid things hide the
 * particles behind them.
 */
#include "engine/render/ParticleBatch.h"

#include <cmath>
#include <cstddef>

#include "engine/render/Gl.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/scene/World.h"

namespace engine {

ParticleBatch::~ParticleBatch() { Release(); }

bool ParticleBatch::Init(bool gles) {
  if (!program_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, gles)) return false;
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  gl::BindVertexArray(0);
  return true;
}

void ParticleBatch::Release() {
  // GL can only be called while its functions are loaded. The ids are zeroed either way, so a
  // second Release, as from the destructor, deletes nothing.
  if (vao_ && gl::Loaded()) {
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteBuffers(1, &vbo_);
  }
  vao_ = vbo_ = 0;
  program_.Release();
}

int ParticleBatch::Draw(const World& world, const Mat4& viewProj, const Mat4& viewToWorld,
                        const RenderSettings& settings, int& particles) {
  particles = 0;
  // Zero until Init has built the program, and again after Release.
  if (!vao_) return 0;
  blended_.clear();
  additive_.clear();
  const Vec3 right(viewToWorld[0]), up(viewToWorld[1]);
  for (const ParticleEffect* fx : world.FindObjectsOfType<ParticleEffect>()) {
    if (!fx->Enabled()) continue;
    std::vector<Vertex>& out = fx->Additive() ? additive_ : blended_;
    for (const ParticleEffect::Particle& p : fx->Particles()) {
      const float f = p.age / p.lifetime;
      // The size runs linearly from the start size to endSizeFactor times it, then is halved
      // because the quad extends both ways from its centre. With size 0.4, factor 3 and f 0.5 it
      // is 0.4 × 2 × 0.5 = 0.4, for a quad 0.8 wide.
      const float size = p.size * (1.0f + (fx->endSizeFactor - 1.0f) * f) * 0.5f;
      const Vec4 c = fx->ColourAt(f);
      // Each puff turned by its own angle so a cloud does not look tiled.
      const float cs = std::cos(p.spin) * size, sn = std::sin(p.spin) * size;
      // The camera's right and up axes turned by the spin: a and b are perpendicular half edges,
      // and both lie in the view plane.
      const Vec3 a = right * cs + up * sn, b = up * cs - right * sn;
      const Vertex quad[4] = {{p.position - a - b, {0, 0}, c}, {p.position - a + b, {0, 1}, c},
                              {p.position + a + b, {1, 1}, c}, {p.position + a - b, {1, 0}, c}};
      for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(quad[i]);
      ++particles;
    }
  }
  if (blended_.empty() && additive_.empty()) return 0;
  program_.Use();
  gl::UniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  const Vec3 eye(viewToWorld[3]);
  gl::Uniform3f(program_.Uniform("uCameraPos"), eye.x, eye.y, eye.z);
  gl::Uniform3f(program_.Uniform("uFogColour"), settings.fogColour.x, settings.fogColour.y, settings.fogColour.z);
  gl::Uniform1f(program_.Uniform("uFogDensity"), settings.fog ? settings.fogDensity : 0.0f);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::Enable(GL_BLEND);
  // Particles are still tested against the scene's depth but write none, so one quad does not cut
  // a hole in those drawn after it.
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  int calls = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<Vertex>& v = pass == 0 ? blended_ : additive_;
    if (v.empty()) continue;
    gl::Uniform1i(program_.Uniform("uAdditive"), pass);
    if (pass == 0) gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else gl::BlendFunc(GL_ONE, GL_ONE);
    // Replaces the buffer's whole contents, so both passes can share the one buffer and its vertex
    // layout.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++calls;
  }
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
  return calls;
}

}  // namespace engine
