#include "engine/physics/PhysicsCore.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/Recycler.h"
#include "engine/physics/CompoundCcdWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Bullet's memory lives in recycled storage: the bodies, shapes, broadphase proxies, tree nodes
// and contact arrays of the things that come and go (a hen's eggs) take back the memory of those
// gone before, and a world that keeps growing takes it a slab at a time. Bullet frees without a
// size, so every block starts with a header just before what Bullet gets: the block's size and
// how far in Bullet's part starts.
struct alignas(16) BulletHeader {
  std::size_t bytes;
  std::uint32_t offset;
  std::uint32_t mark;
};
constexpr std::size_t kHeaderBytes = sizeof(BulletHeader);
constexpr std::uint32_t kBulletMark = 0xB0D1E5u;
static_assert(kHeaderBytes == 16);

// Under the address sanitizer, where recycled storage keeps nothing, Bullet's blocks come from
// the C heap as Bullet's own functions would take them, so a count of our allocations reads as
// it did without ours in between.
void* TakeBlock(std::size_t bytes, std::size_t align) {
  if (!recycler::kKeepsBlocks) {
    void* block = std::aligned_alloc(align, (bytes + align - 1) / align * align);
    if (!block) throw std::bad_alloc();
    return block;
  }
  return align > 16 ? ::operator new(bytes, std::align_val_t(align)) : recycler::Take(bytes);
}

void GiveBlock(void* block, std::size_t bytes, std::size_t align) {
  if (!recycler::kKeepsBlocks) std::free(block);
  else if (align > 16) ::operator delete(block, std::align_val_t(align));
  else recycler::Give(block, bytes);
}

void* BulletAllocate(std::size_t size, int alignment) {
  const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
  assert((align & (align - 1)) == 0 && "Bullet asks for a power of two");
  const std::size_t offset = align > kHeaderBytes ? align : kHeaderBytes;
  const std::size_t bytes = size + offset;
  char* block = static_cast<char*>(TakeBlock(bytes, align));
  char* start = block + offset;
  new (start - kHeaderBytes) BulletHeader{bytes, static_cast<std::uint32_t>(offset), kBulletMark};
  return start;
}

void* BulletAllocateUnaligned(std::size_t size) { return BulletAllocate(size, 16); }

void BulletFree(void* memory) {
  if (!memory) return;
  char* start = static_cast<char*>(memory);
  const BulletHeader header = *reinterpret_cast<const BulletHeader*>(start - kHeaderBytes);
  assert(header.mark == kBulletMark && "Bullet freed memory that it did not take from us");
  GiveBlock(start - header.offset, header.bytes, header.offset > kHeaderBytes ? header.offset : 16);
}

// Bullet's allocation functions are one pair for the whole program, read by every Bullet call,
// and a block must go back to the functions that gave it: they are set once, as the program
// starts (before any Bullet object exists: a body's Bullet parts may be made with its component,
// before any world), and where a world is made, which then finds them set.
void UseRecycledStorageForBullet() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(BulletAllocateUnaligned, BulletFree);
    btAlignedAllocSetCustomAligned(BulletAllocate, BulletFree);
    return true;
  }();
  (void)installed;
}
[[maybe_unused]] const bool gBulletInRecycledStorage = (UseRecycledStorageForBullet(), true);

}  // namespace

// Bullet keeps a pair's points, and looks for new ones, only while they are nearer than a
// fiftieth of the smaller shape's size: about a millimetre for a battery pack, which moved a
// centimetre a step into the terrain, as it tipped over onto its face, before it had a point
// there. Every pair keeps and looks for points up to 2 cm apart, as Bullet does for a shape of
// a metre (what the contact events count on: see ContactTracker).
namespace {

constexpr btScalar kLeastContactReach = 0.02f;

struct FarSeeingDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
    manifold->setContactBreakingThreshold(std::max(manifold->getContactBreakingThreshold(), kLeastContactReach));
    return manifold;
  }
};

}  // namespace

// Pairing is decided here rather than by Bullet's group and mask bits, so that the layer
// matrix, trigger volumes and the character mover follow one set of rules.
struct PhysicsCore::Filter : btOverlapFilterCallback {
  explicit Filter(const PhysicsCore& core) : core(core) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const PhysicsProxy* pa = ProxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PhysicsProxy* pb = ProxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return pa && pb && core.MayPair(*pa, *pb);
  }
  const PhysicsCore& core;
};

PhysicsCore::PhysicsCore()
    : configuration_((UseRecycledStorageForBullet(), std::make_unique<btDefaultCollisionConfiguration>())),
      dispatcher_(std::make_unique<FarSeeingDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<CompoundCcdWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())),
      filter_(std::make_unique<Filter>(*this)) {
  matrix_.fill(0xFFFFFFFFu);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders are only re-bounded when they move (PhysicsSync does it), which keeps a
  // level of hundreds of boxes cheap to step.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsCore::~PhysicsCore() {
  // Every collider and body removed itself already; drop anything Bullet still lists.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void PhysicsCore::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  auto set = [&](int x, int y) {
    if (collide) {
      matrix_[static_cast<size_t>(x)] |= 1u << y;
    } else {
      matrix_[static_cast<size_t>(x)] &= ~(1u << y);
    }
  };
  set(a, b);
  set(b, a);
  // Pairs formed under the old rule must be formed again.
  for (int i = 0; i < world_->getNumCollisionObjects(); ++i) Refilter(*world_->getCollisionObjectArray()[i]);
}

bool PhysicsCore::MayPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) {
    // A volume notices things that move; two volumes never report each other.
    return !(a.trigger && b.trigger) && (a.motion != Motion::Static || b.motion != Motion::Static);
  }
  if (a.mover || b.mover) {
    // The mover sweeps against the world itself; in the simulation it only has to stop
    // dynamic bodies that fall onto it.
    const PhysicsProxy& other = a.mover ? b : a;
    return !other.mover && other.motion == Motion::Dynamic;
  }
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

void PhysicsCore::Refilter(btCollisionObject& object) {
  NoteEdit();
  if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
}

Collider* PhysicsCore::ColliderOf(const btCollisionObject* object, int childIndex) {
  const PhysicsProxy* proxy = ProxyOf(object);
  if (!proxy) return nullptr;
  if (proxy->collider) return proxy->collider;
  if (!proxy->body) return nullptr;
  return proxy->body->ChildCollider(childIndex);
}

}  // namespace engine
