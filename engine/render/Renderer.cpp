/*
 * Draws a frame in layers: the 3D scene into a target of its own size, that picture stretched over
 * the window, then full-screen effects and the interface at window resolution. Scene drawing rests
 * on buckets, one for each pair of mesh and material, whose instances share a call and a slice of
 * one matrix buffer. CollectDraws culls and refills the buckets, DrawScene sorts and uploads their
 * matrices, and DrawBuckets issues the calls pass by pass. The eye and the lights must be set
 * before collecting, because culling, detail levels and light masks are worked out from them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScenePrograms.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ScreenTransition.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/Shaders.h"
#include "engine/render/TerrainRenderer.h"

namespace engine {
namespace {

enum Pass { kOpaque = 0, kOutline = 1, kTransparent = 2 };

// The outline flag is tested first, so a material marked both outline and transparent goes to the
// outline pass.
int PassOf(const Material& m) { return m.outline ? kOutline : (m.transparent ? kTransparent : kOpaque); }

// How bright a material glows, which decides how far it shows through the fog.
float GlowOf(const Material& m) { return std::max({m.emissive.x, m.emissive.y, m.emissive.z}); }

// Red that thickens towards the screen's edges, for the hurt overlay.
Picture BloodPicture() {
  Picture p;
  p.width = p.height = 64;
  p.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
      // Distance from the centre, scaled so that a corner is about 1. The middle of a side is
      // about 0.70, which gives a = 0.53 and an alpha of 91, while a corner pixel gets about 226;
      // within 0.35 the picture is clear.
      const float d = std::sqrt(dx * dx + dy * dy) / 1.4142f;
      const float a = std::clamp((d - 0.35f) / 0.65f, 0.0f, 1.0f);
      uint8_t* px = &p.rgba[static_cast<size_t>((y * 64 + x) * 4)];
      px[0] = 150;
      px[1] = 8;
      px[2] = 8;
      px[3] = static_cast<uint8_t>(std::pow(a, 1.5f) * 235.0f);
    }
  return p;
}

}  // namespace

Renderer::Renderer()
    : scene_(std::make_unique<ScenePrograms>()),
      sky_(std::make_unique<ShaderProgram>()),
      target_(std::make_unique<SceneTarget>()),
      meshes_(std::make_unique<GpuMeshCache>()),
      textures_(std::make_unique<GpuTextureCache>()),
      batch_(std::make_unique<Batch2D>()),
      particles_(std::make_unique<ParticleBatch>()),
      statics_(std::make_unique<StaticBatches>()) {}

Renderer::~Renderer() {
  Shutdown();
  // The projector set in Init captures this object, so it must not outlive it.
  Overlay2D::SetProjector(nullptr);
}

bool Renderer::Init(ProcLoader loader, bool gles) {
  gles_ = gles;
  // Comes first because the building steps below call GL through the functions loaded here.
  if (!gl::Load(loader)) return false;
  if (!scene_->Build(gles) || !sky_->Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) ||
      !target_->Init(gles) || !batch_->Init(gles) || !particles_->Init(gles)) {
    return false;
  }
  gl::GenBuffers(1, &instanceBuffer_);
  gl::GenVertexArrays(1, &emptyVao_);
  bloodTexture_ = TextureStore2D::Add(BloodPicture());
  // The camera is looked up at each call, so the overlay projects with the one noted by the latest
  // DrawFrame, and gets nullopt when there is none.
  Overlay2D::SetProjector([this](const Vec3& world) -> std::optional<Vec3> {
    const Camera* cam = projectorCamera_.Get();
    return cam ? cam->WorldToScreenPoint(world) : std::nullopt;
  });
  ready_ = true;
  Log::Info(Str("renderer: ", gles ? "GLES " : "GL ", reinterpret_cast<const char*>(gl::GetString(GL_VERSION)), " on ",
                reinterpret_cast<const char*>(gl::GetString(GL_RENDERER))));
  return true;
}

// Also run by the destructor, whether or not Init ran or succeeded, hence the checks before each
// delete and the ids set back to zero.
void Renderer::Shutdown() {
  if (gl::Loaded()) {
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
  }
  instanceBuffer_ = emptyVao_ = 0;
  // These owners may still have GL objects to delete, so they release before the functions are
  // unloaded.
  target_->Release();
  scene_->Release();
  sky_->Release();
  meshes_->Release();
  textures_->Release();
  batch_->Release();
  particles_->Release();
  gl::Unload();  // loaded by Init: the context's functions are gone with it
  ready_ = false;
}

void Renderer::SetDrawableSize(int width, int height) {
  drawWidth_ = std::max(0, width);
  drawHeight_ = std::max(0, height);
}

void Renderer::OnDraw(World& world) { DrawFrame(world); }

size_t Renderer::TakePartialUploadVertexCount() { return meshes_->TakePartialUploadVertexCount(); }

int Renderer::InternalWidth() const { return target_->Width(); }
int Renderer::InternalHeight() const { return target_->Height(); }

bool Renderer::DrawFrame(World& world) {
  stats_ = Stats{};
  if (!CanDraw()) return false;
  ++frame_;
  const RenderSettings& rs = RenderSettings::Current();
  Camera* cam = Camera::Main(world);
  projectorCamera_ = cam;

  // The scene's height is capped at the window's, and the width keeps the window's shape. For 270
  // in a 1920 × 1080 window, 270 × 1920 / 1080 gives 480; a very narrow window still gets one
  // pixel.
  const int ih = rs.internalHeight > 0 ? std::min(rs.internalHeight, drawHeight_) : drawHeight_;
  const int iw = std::max(1, static_cast<int>(std::lround(static_cast<double>(ih) * drawWidth_ / drawHeight_)));
  target_->Bind(iw, ih);
  gl::Viewport(0, 0, iw, ih);
  gl::ClearColor(rs.fogColour.x, rs.fogColour.y, rs.fogColour.z, 1.0f);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // With no camera the target keeps the plain fog colour, and the 2D layers are still drawn over
  // it.
  if (cam) DrawScene(world, *cam);

  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, drawWidth_, drawHeight_);
  target_->DrawUpscaled();
  ++stats_.drawCalls;

  // Drawn before the interface, so blood and screen transitions cover the scene but leave the
  // interface on top.
  BuildEffects(world);
  stats_.drawCalls += batch_->Draw(effectsList_, drawWidth_, drawHeight_, *textures_);
  world.DispatchDrawOverlay();
  uiList_.Clear();
  Overlay2D::Build(world, uiList_);
  stats_.drawCalls += batch_->Draw(uiList_, drawWidth_, drawHeight_, *textures_);
  if (frame_ % 120 == 0) meshes_->Prune();
  return true;
}

// Draws the 3D part into the target already bound and cleared by DrawFrame. The projection takes
// its shape from the window, not the target's rounded size, because the picture is stretched over
// the window in the end.
void Renderer::DrawScene(World& world, const Camera& camera) {
  const RenderSettings& rs = RenderSettings::Current();
  const Mat4 viewToWorld = camera.ViewToWorld();
  const Mat4 viewProj =
      camera.ProjectionMatrix(static_cast<float>(drawWidth_) / static_cast<float>(drawHeight_)) * glm::inverse(viewToWorld);
  const Vec3 eye(viewToWorld[3]);
  // CollectDraws and AddGround read this member, so it is set before they run.
  eye_ = eye;

  // Has to precede both BeginFrame, which is given the sun, and CollectDraws, which asks which
  // lights reach each instance.
  SetLights(world, eye);
  ScenePrograms::FrameValues values;
  values.viewProj = viewProj;
  values.eye = eye;
  values.ambient = rs.ambientColour;
  values.fogColour = rs.fogColour;
  values.fogDensity = rs.fog ? rs.fogDensity : 0.0f;
  values.sunDirection = lights_.SunDirection();
  values.sunColour = lights_.SunColour();
  scene_->BeginFrame(values);

  CollectDraws(world, viewProj);
  // The buckets' matrices are laid end to end so that one upload serves the scene. Buckets of 3, 0
  // and 2 instances start at 0, 3 and 3, and DrawBuckets turns the start into a byte offset. A
  // bucket's matrices must not change order after this copy.
  instanceData_.clear();
  for (Bucket& b : buckets_) {
    // Near to far: the nearest trees hide the ones behind before those are shaded.
    if (b.matrices.size() > 1 && PassOf(*b.material) == kOpaque)
      std::sort(b.matrices.begin(), b.matrices.end(), [&eye](const Mat4& x, const Mat4& y) {
        const Vec3 dx = Vec3(x[3]) - eye, dy = Vec3(y[3]) - eye;
        return glm::dot(dx, dx) < glm::dot(dy, dy);
      });
    b.firstInstance = instanceData_.size();
    instanceData_.insert(instanceData_.end(), b.matrices.begin(), b.matrices.end());
  }
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Mat4)), instanceData_.data(),
                 GL_STREAM_DRAW);

  gl::Enable(GL_DEPTH_TEST);
  // Equal depth has to pass: an extra material redraws the same mesh at the depth its first one
  // wrote, and the sky lies at the cleared depth.
  gl::DepthFunc(GL_LEQUAL);
  gl::FrontFace(GL_CW);  // left-handed, y up: front faces wind clockwise on screen
  gl::ActiveTexture(GL_TEXTURE0);
  // The ground is the late bucket, drawn after the other opaque things so that the pixels they
  // cover fail the depth test. Outlines follow, when the depth of the solid scene is complete.
  DrawBuckets(kOpaque);
  DrawBuckets(kOpaque, true);
  DrawBuckets(kOutline);
  // The sky last, at the far plane, where the depth test lets it through: only the pixels the
  // scene left uncovered pay for it.
  sky_->Use();
  const Mat4 inv = glm::inverse(viewProj);
  gl::UniformMatrix4fv(sky_->Uniform("uInverseViewProj"), 1, GL_FALSE, &inv[0][0]);
  gl::Uniform3f(sky_->Uniform("uSkyTop"), rs.skyTopColour.x, rs.skyTopColour.y, rs.skyTopColour.z);
  gl::Uniform3f(sky_->Uniform("uFogColour"), rs.fogColour.x, rs.fogColour.y, rs.fogColour.z);
  // Points against the first enabled directional light found, towards where its light comes from;
  // with no such light it stays straight down.
  Vec3 moon(0, -1, 0);
  for (const Light* l : world.FindObjectsOfType<Light>())
    if (l->Enabled() && l->type == Light::Type::Directional) {
      moon = -l->GetTransform().Forward();
      break;
    }
  gl::Uniform3f(sky_->Uniform("uMoonDirection"), moon.x, moon.y, moon.z);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  // The sky is one triangle with no vertex data, but a vertex array still has to be bound for the
  // draw.
  gl::BindVertexArray(emptyVao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  gl::DepthMask(GL_TRUE);

  // Transparent surfaces come after the sky because they blend with what is already there. They
  // write no depth, so they do not hide one another or the particles drawn next.
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  DrawBuckets(kTransparent);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);

  int particles = 0;
  const int calls = particles_->Draw(world, viewProj, viewToWorld, rs, particles);
  stats_.drawCalls += calls;
  stats_.sceneDrawCalls += calls;
  stats_.particles = particles;
  // Left on until here because the particles are tested against the scene's depth too.
  gl::Disable(GL_DEPTH_TEST);
}

void Renderer::SetLights(World& world, const Vec3& eye) {
  lights_.Gather(world, eye);
  // The sun is held apart from the counted lights and adds one unless its colour is black.
  stats_.lights = lights_.Count() + (lights_.SunColour() == Vec3(0) ? 0 : 1);
}

Renderer::LightMask Renderer::LightsReaching(const Material& material, const Vec3& min, const Vec3& max) const {
  // An unlit material gets an empty mask, which also lets neighbouring ground blocks join into
  // longer runs whatever lamps stand near them.
  if ((ScenePrograms::FeaturesOf(material) & ScenePrograms::kLit) == 0) return 0;
  return lights_.Reaching(min, max);
}

// The index holds positions rather than pointers, since buckets_ may move its elements as it
// grows. For the same reason the returned reference is good only until the next call. The late
// flag is fixed when the bucket is made.
Renderer::Bucket& Renderer::BucketFor(const MeshPtr& mesh, const MaterialPtr& material, bool late) {
  const Key key{mesh->Id(), material.get()};
  auto it = bucketIndex_.find(key);
  if (it == bucketIndex_.end()) {
    it = bucketIndex_.emplace(key, buckets_.size()).first;
    buckets_.push_back({mesh, material, 0, {}, {}, 0, late});
  }
  return buckets_[it->second];
}

// A bucket is shaded by the lights that reach any of its instances, each instance's sphere tested
// on its own (a box round them all would take in the lamps between them too).
void Renderer::Add(const MeshPtr& mesh, const MaterialPtr& material, const Mat4& model, const Vec3& centre, float radius) {
  Bucket& b = BucketFor(mesh, material, false);
  // The sphere is passed on as the box around it. The masks of the instances are joined, since one
  // call shades them all.
  b.lights |= LightsReaching(*material, centre - radius, centre + radius);
  b.matrices.push_back(model);
}

// The ground's blocks in view, each at the level of detail for its distance, drawn as runs of
// neighbouring blocks that the same lights reach (one call per run): the far ground, away from
// the lamps, is shaded without them.
void Renderer::AddGround(TerrainRenderer& t) {
  if (!t.material) return;
  const Mat4 model = t.GetTransform().LocalToWorld();
  groundRuns_.clear();
  for (const TerrainRenderer::Block& block : t.Blocks()) {
    Vec3 lo, hi;
    ViewCulling::WorldBox(model, block.min, block.max, lo, hi);
    if (!culling_.BoxVisible(lo, hi)) continue;
    // Measured to the nearest point of the block's box, and 0 with the eye inside it. On one axis,
    // an eye at 10 and a box from 20 to 30 give 10.
    const int level = t.DetailLevelAt(glm::distance(eye_, glm::clamp(eye_, lo, hi)));
    const TerrainRenderer::IndexRange& range = block.levels[level];
    const LightMask lights = LightsReaching(*t.material, lo, hi);
    // Runs join only when their indices touch and their lights match. {0, 600} followed by a range
    // starting at 600 becomes {0, 1200}; a culled block or a change of detail level that leaves a
    // gap starts a new run.
    IndexRun* last = groundRuns_.empty() ? nullptr : &groundRuns_.back();
    if (last && last->first + last->count == range.first && last->lights == lights) {
      last->count += range.count;
    } else {
      groundRuns_.push_back({range.first, range.count, lights});
    }
  }
  if (groundRuns_.empty()) return;
  // One matrix serves the whole ground. The runs carry their own light masks, so the bucket's mask
  // is left at 0 and not used.
  Bucket& b = BucketFor(t.SharedMesh(), t.material, true);
  b.matrices.push_back(model);
  b.runs.assign(groundRuns_.begin(), groundRuns_.end());
}

void Renderer::CollectDraws(World& world, const Mat4& vp) {
  // Buckets are kept from frame to frame (their vectors keep their memory) and refilled.
  for (Bucket& b : buckets_) {
    // An empty matrix list is what marks a bucket as unused this frame, both for DrawBuckets and
    // for the clean-up below.
    b.matrices.clear();
    b.runs.clear();
    b.lights = 0;
  }
  const RenderSettings& rs = RenderSettings::Current();
  culling_.Set(vp, eye_, rs.fog ? rs.fogDensity : 0.0f);
  for (const MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->Enabled() || !r->mesh || r->mesh->indices.empty()) continue;
    const Mat4 model = r->GetTransform().LocalToWorld();
    // A claimed renderer is drawn through its static batch further down, so adding it here as well
    // would draw it twice.
    if (statics_->Claim(*r, model, frame_)) continue;
    // The brightest material decides for the whole renderer, so its materials are culled together
    // or not at all.
    float glow = 0.0f;
    for (const MaterialPtr& m : r->materials)
      if (m) glow = std::max(glow, GlowOf(*m));
    Vec3 centre;
    float radius = 0;
    ViewCulling::WorldSphere(model, r->mesh->BoundsCentre(), r->mesh->BoundsRadius(), centre, radius);
    if (!culling_.SphereVisible(centre, radius, glow)) continue;
    for (const MaterialPtr& m : r->materials)
      if (m && m->visible) Add(r->mesh, m, model, centre, radius);
  }
  // Runs once the loop above has made this frame's claims, and before the batches are read.
  statics_->Update(frame_);
  for (const StaticBatches::Batch& batch : statics_->Batches()) {
    if (batch.members.empty() || batch.mesh->indices.empty()) continue;
    // The batch's own bounds serve as world bounds and its model matrix is the identity, so its
    // vertices are taken as already in world space.
    const Vec3& centre = batch.mesh->BoundsCentre();
    const float radius = batch.mesh->BoundsRadius();
    if (culling_.SphereVisible(centre, radius, GlowOf(*batch.material)))
      Add(batch.mesh, batch.material, Mat4(1.0f), centre, radius);
  }
  for (TerrainRenderer* t : world.FindObjectsOfType<TerrainRenderer>()) {
    if (!t->Enabled() || !t->SharedMesh()) continue;
    AddGround(*t);
    for (int p = 0; p < static_cast<int>(t->treePrototypes.size()); ++p) {
      const auto& proto = t->treePrototypes[static_cast<size_t>(p)];
      if (!proto.mesh || !proto.material) continue;
      const float glow = GlowOf(*proto.material);
      // Each tree is culled on its own, but those of one prototype share a bucket and so a draw
      // call.
      for (const Mat4& m : t->TreeMatrices(p)) {
        Vec3 centre;
        float radius = 0;
        ViewCulling::WorldSphere(m, proto.mesh->BoundsCentre(), proto.mesh->BoundsRadius(), centre, radius);
        if (culling_.SphereVisible(centre, radius, glow)) Add(proto.mesh, proto.material, m, centre, radius);
      }
    }
  }
  // Forget buckets that went unused for a while, so destroyed meshes and materials are let go.
  if (frame_ % 120 == 0) {
    // Goes by this frame's refill alone: a bucket that is empty now is dropped and made again when
    // next needed. Erasing shifts the rest, so the index is rebuilt from the new positions.
    std::erase_if(buckets_, [](const Bucket& b) { return b.matrices.empty(); });
    bucketIndex_.clear();
    for (size_t i = 0; i < buckets_.size(); ++i) bucketIndex_[{buckets_[i].mesh->Id(), buckets_[i].material.get()}] = i;
  }
}

// Draws the filled buckets of one pass, in the order the buckets were made. It reads firstInstance
// and the shared matrix buffer, so DrawScene must have uploaded this frame's matrices.
void Renderer::DrawBuckets(int pass, bool late) {
  for (Bucket& b : buckets_) {
    if (b.matrices.empty() || PassOf(*b.material) != pass || b.late != late) continue;
    const Material& m = *b.material;
    GpuMeshCache::Entry& e = meshes_->Get(b.mesh, frame_);
    gl::BindVertexArray(e.vao);
    GpuMeshCache::BindInstances(instanceBuffer_, b.firstInstance * sizeof(Mat4));
    if (pass == kOutline) {
      gl::Enable(GL_CULL_FACE);
      gl::CullFace(GL_FRONT);  // the enlarged hull's far side shows around the object
    } else if (m.doubleSided) {
      gl::Disable(GL_CULL_FACE);
    } else {
      gl::Enable(GL_CULL_FACE);
      gl::CullFace(GL_BACK);
    }
    const uint32_t features = ScenePrograms::FeaturesOf(m);
    if (features & ScenePrograms::kTextured) gl::BindTexture(GL_TEXTURE_2D, textures_->ForPicture(m.texture));
    const auto instances = static_cast<GLsizei>(b.matrices.size());
    stats_.instances += static_cast<int>(b.matrices.size());
    // Shaded by the lights that reach it alone (unlit and outline draws read none), with the
    // variant for their number.
    auto draw = [&](uint32_t first, int32_t count, LightMask mask) {
      // The program can differ from one mask to the next, so the uniforms below are set again
      // after each Use. If there is no program, the draw is skipped and not counted.
      const ShaderProgram* program = scene_->Use(features, lights_, mask);
      if (!program) return;
      gl::Uniform4f(program->Uniform("uColour"), m.colour.x, m.colour.y, m.colour.z, m.colour.w);
      gl::Uniform3f(program->Uniform("uEmissive"), m.emissive.x, m.emissive.y, m.emissive.z);
      if (pass == kOutline) {
        const Vec3 c = b.mesh->BoundsCentre();
        gl::Uniform1f(program->Uniform("uOutlineWidth"), m.outlineWidth);
        gl::Uniform3f(program->Uniform("uOutlineCentre"), c.x, c.y, c.z);
      }
      // With an index buffer bound, the pointer argument is an offset in bytes: first = 600
      // becomes 2400.
      gl::DrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)), instances);
      ++stats_.drawCalls;
      ++stats_.sceneDrawCalls;
      // Counted over the instances: 36 indices drawn 10 times add 120 triangles.
      stats_.triangles += static_cast<long long>(count / 3) * instances;
    };
    if (b.runs.empty()) {
      draw(0, e.indexCount, b.lights);
    } else {
      // Runs are held to the indices the GPU mesh has. With 1000 uploaded, a run of 300 from 900
      // draws 100. The test on first must come before the subtraction, which is unsigned and would
      // wrap.
      const auto uploaded = static_cast<uint32_t>(e.indexCount);
      for (const IndexRun& run : b.runs)
        if (run.first < uploaded)
          draw(run.first, static_cast<int32_t>(std::min(run.count, uploaded - run.first)), run.lights);
    }
  }
  // The outline pass leaves front faces culled, so the usual side is put back for whatever draws
  // next.
  gl::CullFace(GL_BACK);
}

void Renderer::BuildEffects(World& world) {
  effectsList_.Clear();
  const Vec2 size(static_cast<float>(drawWidth_), static_cast<float>(drawHeight_));
  const float blood = std::clamp(RenderSettings::Current().bloodIntensity, 0.0f, 1.0f);
  if (blood > 0) effectsList_.AddQuad({0, 0}, size, {0, 0}, {1, 1}, Vec4(1, 1, 1, blood), bloodTexture_);
  // Transitions are not added up: the one with the highest coverage gives both colour and
  // strength, and on a tie the first found stays. Its quad goes over the blood.
  float cover = 0.0f;
  Vec3 colour(0);
  for (const ScreenTransition* t : world.FindObjectsOfType<ScreenTransition>())
    if (t->Enabled() && t->Coverage() > cover) {
      cover = t->Coverage();
      colour = t->colour;
    }
  if (cover > 0) effectsList_.AddQuad({0, 0}, size, {0, 0}, {1, 1}, Vec4(colour, std::min(cover, 1.0f)));
}

Picture Renderer::ReadPixels() const {
  Picture p;
  // Gives an empty picture, with no pixels, before Init has succeeded or when the window has no
  // area.
  if (!ready_ || drawWidth_ <= 0 || drawHeight_ <= 0) return p;
  p.width = drawWidth_;
  p.height = drawHeight_;
  p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  std::vector<uint8_t> raw(p.rgba.size());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  const size_t row = static_cast<size_t>(p.width) * 4;
  // GL returns the bottom row first and the picture wants the top one first. With a height of 3,
  // row 0 is copied from raw row 2.
  for (int y = 0; y < p.height; ++y)
    std::copy_n(&raw[static_cast<size_t>(p.height - 1 - y) * row], row, &p.rgba[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // the window is opaque
  return p;
}

void Renderer::WaitForGpu() const {
  // Blocks until the GPU has finished the commands given so far.
  if (ready_) gl::Finish();
}

}  // namespace engine
