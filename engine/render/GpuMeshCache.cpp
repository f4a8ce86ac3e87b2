/*
 * Keeps one vertex array, vertex buffer and index buffer per mesh and brings them up to date when
 * the mesh is asked for. Get compares the stored version with the mesh's: a difference sends
 * everything through Upload, otherwise just the changed ranges are sent. Entries hold weak
 * pointers, so the cache never keeps a mesh alive, and Prune frees those whose mesh has expired.
 * All but the counters need a current GL context.
 */
#include "engine/render/GpuMeshCache.h"

#include <cstddef>

#include "engine/render/Gl.h"

namespace engine {

GpuMeshCache::~GpuMeshCache() { Release(); }

void GpuMeshCache::Upload(Entry& e, const Mesh& mesh) {
  if (!e.vao) {
    gl::GenVertexArrays(1, &e.vao);
    gl::GenBuffers(1, &e.vbo);
    gl::GenBuffers(1, &e.ibo);
    gl::BindVertexArray(e.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Attributes 4 to 7 are the four columns of the instance matrix; divisor 1 advances them once
    // per instance, not per vertex. Their pointers are set later by BindInstances.
    for (GLuint i = 0; i < 4; ++i) {
      gl::EnableVertexAttribArray(4 + i);
      gl::VertexAttribDivisor(4 + i, 1);
    }
    // The vertex array remembers this binding, so the branch below need not bind the index buffer
    // again.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  } else {
    gl::BindVertexArray(e.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, e.vbo);
  }
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
  e.indexCount = static_cast<int32_t>(mesh.indices.size());
}

GpuMeshCache::Entry& GpuMeshCache::Get(const MeshPtr& mesh, uint64_t frame) {
  Entry& e = entries_[mesh->Id()];
  e.lastFrame = frame;
  // A new entry has version 0 and meshes start at 1, so first use takes this path.
  if (e.version != mesh->Version()) {
    e.mesh = mesh;
    Upload(e, *mesh);
    e.version = mesh->Version();
    mesh->TakeChangedRanges();  // the full upload holds them
  } else {
    const std::vector<VertexRange> ranges = mesh->TakeChangedRanges();
    if (!ranges.empty()) {
      gl::BindBuffer(GL_ARRAY_BUFFER, e.vbo);
      for (const VertexRange& r : ranges) {
        // A range past the end of the vertices would read outside the array, so it is skipped.
        if (r.first + r.count > mesh->vertices.size()) continue;
        gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(r.first * sizeof(MeshVertex)),
                          static_cast<GLsizeiptr>(r.count * sizeof(MeshVertex)), &mesh->vertices[r.first]);
        partialVertices_ += r.count;
      }
    }
  }
  return e;
}

void GpuMeshCache::BindInstances(uint32_t instanceBuffer, size_t byteOffset) {
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Changes the bound vertex array, so bind the mesh's first. With byteOffset 128, attribute 6
  // starts at byte 160 and steps 64 bytes per instance.
  for (GLuint i = 0; i < 4; ++i)
    gl::VertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(float) * 16),
                            reinterpret_cast<void*>(byteOffset + sizeof(float) * 4 * i));
}

size_t GpuMeshCache::TakePartialUploadVertexCount() {
  const size_t n = partialVertices_;
  partialVertices_ = 0;
  return n;
}

void GpuMeshCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      if (gl::Loaded()) {
        gl::DeleteVertexArrays(1, &it->second.vao);
        gl::DeleteBuffers(1, &it->second.vbo);
        gl::DeleteBuffers(1, &it->second.ibo);
      }
      // erase returns the next entry, so the loop advances only in the other branch.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Release() {
  if (gl::Loaded()) {
    for (auto& [id, e] : entries_) {
      gl::DeleteVertexArrays(1, &e.vao);
      gl::DeleteBuffers(1, &e.vbo);
      gl::DeleteBuffers(1, &e.ibo);
    }
  }
  entries_.clear();
}

}  // namespace engine
