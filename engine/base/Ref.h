// Reference counting for engine objects: Ref (intrusive count), the autorelease pool drained
// at the end of every frame, RefPtr (strong) and WeakPtr (expires with the last reference).
// Relies on nothing but the standard library.
// Threads: retain/release are atomic and callable anywhere; autorelease, the pool and WeakPtr
// are GL-thread only. Objects made on worker threads are never autoreleased.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct WeakControl {
    bool alive = true;
};

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { m_count.fetch_add(1, std::memory_order_relaxed); }
    // Frees the object when the count reaches 0.
    void release();
    // Hands one reference to the pool, which releases it when it drains. Answers this.
    Ref* autorelease();
    int referenceCount() const { return m_count.load(std::memory_order_relaxed); }

    // Shared flag that turns false when the object is destroyed (for WeakPtr).
    std::shared_ptr<WeakControl> weakControl();

private:
    std::atomic<int> m_count{1};
    std::shared_ptr<WeakControl> m_weak;
};

// The one autorelease pool. The director drains it after each frame; tests may drain it.
class AutoreleasePool {
public:
    static void add(Ref* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    static void drain();
    static size_t size();
    static bool contains(const Ref* object);
};

// Two-phase creation with any init call: takes a new object (`new T()`, made by the caller so a
// protected constructor may be used), runs init(object) and autoreleases it. A failed init
// (false) frees the object and answers null.
template <class T, class Init>
T* createAutoreleasedWith(T* object, Init&& init) {
    if (!std::forward<Init>(init)(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same with `new T()` and init(args...).
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith(new T(), [&](T* object) { return object->init(std::forward<Args>(args)...); });
}

// Intrusive strong pointer.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_p(p) {
        if (m_p) m_p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        reset(o.m_p);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = m_p;
            m_p = o.m_p;
            o.m_p = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = m_p;
        m_p = p;
        if (old) old->release();
    }
    // Takes over a reference the caller already holds (a +1 from a worker-side factory).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.m_p = p;
        return r;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const RefPtr& o) const { return m_p == o.m_p; }
    bool operator!=(const RefPtr& o) const { return m_p != o.m_p; }
    bool operator==(const T* p) const { return m_p == p; }
    bool operator!=(const T* p) const { return m_p != p; }

private:
    T* m_p = nullptr;
};

// Weak pointer: lock() answers a RefPtr while the object lives, else null. GL thread only.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) { assign(p); }
    WeakPtr& operator=(T* p) {
        assign(p);
        return *this;
    }
    RefPtr<T> lock() const { return expired() ? RefPtr<T>() : RefPtr<T>(m_p); }
    bool expired() const { return !m_control || !m_control->alive; }
    // The raw pointer while alive, else null; not retained.
    T* get() const { return expired() ? nullptr : m_p; }
    void reset() {
        m_p = nullptr;
        m_control.reset();
    }

private:
    void assign(T* p) {
        m_p = p;
        m_control = p ? p->weakControl() : nullptr;
    }
    T* m_p = nullptr;
    std::shared_ptr<WeakControl> m_control;
};

// Debug registry of live objects by kind, so tests can assert nothing leaks.
enum class ObjectKind { Node, Texture, RenderTexture, SkeletonData, Voice, Action, EventListener, Count };

class LiveObjects {
public:
    static void add(ObjectKind kind);
    static void remove(ObjectKind kind);
    static long count(ObjectKind kind);
};

// Member helper: counts its owner as a live object of the given kind.
template <ObjectKind K>
class LiveCounter {
public:
    LiveCounter() { LiveObjects::add(K); }
    LiveCounter(const LiveCounter&) { LiveObjects::add(K); }
    LiveCounter& operator=(const LiveCounter&) { return *this; }
    ~LiveCounter() { LiveObjects::remove(K); }
};

}  // namespace engine
