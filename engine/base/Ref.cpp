/*
 * Implements the end of an object's life: the last release() deletes it, and the destructor tells
 * weak pointers through a shared flag. The autorelease pool holds references given up by their
 * owners until drain() releases them.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace engine {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
std::array<std::atomic<long>, static_cast<size_t>(ObjectKind::Count)>& liveCounts() {
    static std::array<std::atomic<long>, static_cast<size_t>(ObjectKind::Count)> counts{};
    return counts;
}
}  // namespace

Ref::~Ref() {
    // The control block outlives the object as long as a WeakPtr shares it, so expired() can still
    // read the flag.
    if (m_weak) m_weak->alive = false;
}

void Ref::release() {
    // fetch_sub answers the old count, so exactly one thread sees 1 and deletes.
    const int before = m_count.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "release of a freed object");
    if (before == 1) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

std::shared_ptr<WeakControl> Ref::weakControl() {
    if (!m_weak) m_weak = std::make_shared<WeakControl>();
    return m_weak;
}

void AutoreleasePool::add(Ref* object) {
    if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // Swapping first lets destructors call add() without invalidating the loop.
    objects.swap(pool());
    for (Ref* object : objects) object->release();
}

size_t AutoreleasePool::size() { return pool().size(); }

bool AutoreleasePool::contains(const Ref* object) {
    const auto& objects = pool();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void LiveObjects::add(ObjectKind kind) { liveCounts()[static_cast<size_t>(kind)]++; }
void LiveObjects::remove(ObjectKind kind) { liveCounts()[static_cast<size_t>(kind)]--; }
long LiveObjects::count(ObjectKind kind) { return liveCounts()[static_cast<size_t>(kind)].load(); }

}  // namespace engine
