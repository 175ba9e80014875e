/*
 * Plays animations on a skeleton inside the scene graph and draws the result as batched triangles.
 * Initialising builds a pose and an animation state over the same data and routes the state's
 * notifications back to the node, so it must succeed before the other methods are used: they reach
 * both through pointers they do not check. Each update advances the state, writes it into the pose
 * and refreshes the world transforms, which drawing and the bounding box then read through one
 * shared vertex helper. Listeners run inside these calls, hence the references the node holds on
 * itself.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Blend factors per slot mode; straight-alpha textures take SRC_ALPHA as the source factor of
// normal and additive.
BlendFunc blendFor(BlendMode mode, bool premultiplied) {
    // Only Normal and Additive use this factor: premultiplied colours already carry their alpha.
    // Multiply and Screen take the same factors for both kinds of texture.
    const uint32_t src = premultiplied ? kGL_ONE : kGL_SRC_ALPHA;
    switch (mode) {
        case BlendMode::Additive: return {src, kGL_ONE};
        case BlendMode::Multiply: return {kGL_DST_COLOR, kGL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Screen: return {kGL_ONE, kGL_ONE_MINUS_SRC_COLOR};
        case BlendMode::Normal: break;
    }
    return {src, kGL_ONE_MINUS_SRC_ALPHA};
}

// Clamps before the cast, as a float outside the byte range has no defined conversion, and adds
// 0.5 to round to nearest: 0.25 gives 63.75 + 0.5, so 64.
uint8_t toByte(float v) {
    const float c = v < 0 ? 0 : v > 1 ? 1 : v;
    return uint8_t(c * 255.0f + 0.5f);
}

// Null for types other than region and mesh. draw() dereferences the result unchecked, relying on
// worldVertices() having turned those types away first.
const Color4F* attachmentColor(const Attachment* a) {
    if (a->type() == AttachmentType::Region) return &static_cast<const RegionAttachment*>(a)->color;
    if (a->type() == AttachmentType::Mesh) return &static_cast<const MeshAttachment*>(a)->color;
    return nullptr;
}

// World vertices of a drawn attachment into `out`; false for attachments that are not drawn.
bool worldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<float>& out) {
    const Attachment* a = slot.attachment();
    if (!a) return false;
    if (a->type() == AttachmentType::Region) {
        // Four corners of x and y. The buffer is reused between slots, so it must be resized each
        // time: callers take the vertex count from its size.
        out.resize(8);
        static_cast<const RegionAttachment*>(a)->computeWorldVertices(slot.bone(), out.data());
        return true;
    }
    if (a->type() == AttachmentType::Mesh) {
        const auto* mesh = static_cast<const MeshAttachment*>(a);
        out.resize(size_t(mesh->worldVerticesLength));
        mesh->computeWorldVertices(skeleton, slot, out.data());
        return true;
    }
    return false;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithData(const SkeletonData* data) {
    auto* node = new SkeletonAnimation();
    // A node that fails to initialise is deleted before autorelease, so callers get either null or
    // a ready node.
    if (!node->initWithData(data)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                     float) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithFile(jsonFile, atlasFile)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithData(const SkeletonData* data) {
    if (!data || !Node::init()) return false;
    m_data = data;
    m_skeleton = std::make_unique<Skeleton>(*data);
    m_state = std::make_unique<AnimationState>(*data);
    // The captured pointer stays valid because the node owns the state. Going through the virtual
    // method lets a subclass intercept the notifications.
    m_state->setListener([this](int track, AnimationEventType type, const SkeletonEvent* event, int loops) {
        onAnimationStateEvent(track, type, event, loops);
    });
    // Gives the bones world transforms at once, so draw() and getBoundingBox() have something to
    // read before the first update.
    m_skeleton->updateWorldTransform();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Builds a chain in which each step points into the one before: atlas, loader, data, then skeleton
// and state. The members are declared in that order, so destruction runs backwards and nothing
// outlives what it refers to.
bool SkeletonAnimation::initWithFile(const std::string& jsonFile, const std::string& atlasFile) {
    std::string error;
    m_ownedAtlas = Atlas::createFromFile(atlasFile, &error);
    if (m_ownedAtlas) {
        m_ownedLoader = std::make_unique<AttachmentLoader>(m_ownedAtlas.get());
        SkeletonJsonReader reader(m_ownedLoader.get());
        m_ownedData = reader.readFile(jsonFile);
        if (!m_ownedData) error = reader.error();
    }
    // One test covers both failures: without an atlas the skeleton file is not read, and `error`
    // still holds the atlas message.
    if (!m_ownedData) {
        logf(kLogDebug, "XFUtils", "%s: %s", "SkeletonAnimation",
             ("cannot load " + jsonFile + ", " + atlasFile + ": " + error).c_str());
        return false;
    }
    return initWithData(m_ownedData.get());
}

// ---- tracks ----

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    RefPtr<SkeletonAnimation> guard(this);  // listeners may drop the last reference
    return m_state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    // Declared first so that it is released last, after the state has finished its call.
    RefPtr<SkeletonAnimation> guard(this);
    return m_state->addAnimation(track, name, loop, delay);
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const { return m_state->current(track); }

void SkeletonAnimation::clearTrack(int track) {
    RefPtr<SkeletonAnimation> guard(this);
    m_state->clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
    RefPtr<SkeletonAnimation> guard(this);
    m_state->clearTracks();
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    m_state->setMix(from, to, duration);
}

// ---- skeleton ----

bool SkeletonAnimation::setSkin(const std::string& name) { return m_skeleton->setSkin(name); }
bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return m_skeleton->setAttachment(slotName, attachmentName);
}
Bone* SkeletonAnimation::findBone(const std::string& name) const { return m_skeleton->findBone(name); }
Slot* SkeletonAnimation::findSlot(const std::string& name) const { return m_skeleton->findSlot(name); }
void SkeletonAnimation::setToSetupPose() { m_skeleton->setToSetupPose(); }
void SkeletonAnimation::setBonesToSetupPose() { m_skeleton->setBonesToSetupPose(); }
void SkeletonAnimation::setSlotsToSetupPose() { m_skeleton->setSlotsToSetupPose(); }

// ---- notifications ----

SkeletonAnimation::EntryListeners& SkeletonAnimation::listenersOf(TrackEntry* entry) {
    auto it = m_entryListeners.find(entry);
    if (it == m_entryListeners.end()) {
        // References into a std::map survive later insertions, so the returned record stays valid
        // until it is erased when the entry ends.
        it = m_entryListeners.emplace(entry, EntryListeners()).first;
        // Installed once, when the record is made. Later setters find the record and just replace
        // one of its callbacks.
        entry->setListener([this, entry](int track, AnimationEventType type, const SkeletonEvent* event, int loops) {
            onTrackEntryEvent(entry, track, type, event, loops);
        });
    }
    return it->second;
}

void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, TrackListener listener) {
    // A null entry is ignored and makes no record. An empty function is stored like any other and
    // silences that notification.
    if (entry) listenersOf(entry).start = std::move(listener);
}
void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, TrackListener listener) {
    if (entry) listenersOf(entry).end = std::move(listener);
}
void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, CompleteListener listener) {
    if (entry) listenersOf(entry).complete = std::move(listener);
}
void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, EventListener listener) {
    if (entry) listenersOf(entry).event = std::move(listener);
}

void SkeletonAnimation::onAnimationStateEvent(int track, AnimationEventType type, const SkeletonEvent* event, int loops) {
    // Copies: a listener may replace itself.
    switch (type) {
        case AnimationEventType::Start:
            // The condition both copies the listener and tests it: an unset std::function converts
            // to false, and the notification is dropped.
            if (TrackListener f = m_start) f(track);
            break;
        case AnimationEventType::End:
            if (TrackListener f = m_end) f(track);
            break;
        case AnimationEventType::Complete:
            if (CompleteListener f = m_complete) f(track, loops);
            break;
        case AnimationEventType::Event:
            if (EventListener f = m_event) f(track, event);
            break;
    }
}

void SkeletonAnimation::onTrackEntryEvent(TrackEntry* entry, int track, AnimationEventType type, const SkeletonEvent* event,
                                          int loops) {
    auto it = m_entryListeners.find(entry);
    if (it == m_entryListeners.end()) return;
    const EntryListeners own = it->second;  // a listener may replace them while it runs
    // Erased before the end listener runs, so a record which that listener creates is kept. The
    // key must go in any case: a later entry at the same address would find the old record, and
    // listenersOf() would not install its callback.
    if (type == AnimationEventType::End) m_entryListeners.erase(entry);
    switch (type) {
        case AnimationEventType::Start:
            if (own.start) own.start(track);
            break;
        case AnimationEventType::End:
            if (own.end) own.end(track);
            break;
        case AnimationEventType::Complete:
            if (own.complete) own.complete(track, loops);
            break;
        case AnimationEventType::Event:
            if (own.event) own.event(track, event);
            break;
    }
}

// ---- node ----

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::onExit() { Node::onExit(); }

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> guard(this);
    // The order matters: advance the time, write the pose, then derive world transforms from it.
    // With a time scale of 2, a dt of 0.016 advances the state by 0.032.
    m_state->update(dt * m_timeScale);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
}

Rect SkeletonAnimation::getBoundingBox() const {
    // The limits start inverted, so the first vertex replaces all four.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    std::vector<float> v;
    for (const Slot* slot : m_skeleton->drawOrder()) {
        if (!worldVertices(*m_skeleton, *slot, v)) continue;
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            // Scaling comes before the comparison so that a negative scale still gives a positive
            // size: x from 1 to 3 at scale -1 becomes -3 to -1, width 2.
            const float x = v[i] * m_scaleX, y = v[i + 1] * m_scaleY;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Still inverted means that no slot gave a vertex.
    if (minX > maxX) return Rect(m_position.x, m_position.y, 0, 0);
    return Rect(m_position.x + minX, m_position.y + minY, maxX - minX, maxY - minY);
}

// Walks the slots in draw order and gathers neighbours with equal texture and blending into one
// batch, so merging does not change what covers what. Vertices are transformed here on the CPU.
void SkeletonAnimation::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer) return;
    // Made on first use and kept. If it could not be made, the next draw tries again.
    if (!m_programState) m_programState = ProgramState::forProgram(programs::kPositionTextureColorNoMvp);
    if (!m_programState) return;

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    Texture* batchTexture = nullptr;
    BlendFunc batchBlend;
    auto flush = [&]() {
        // Empty on the first flush, before anything is gathered, and on the last one when no slot
        // was visible.
        if (!indices.empty()) {
            renderer->addTriangles(m_globalZOrder, batchTexture, m_programState.get(), batchBlend, vertices.data(),
                                   vertices.size(), indices.data(), indices.size());
        }
        vertices.clear();
        indices.clear();
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const uint16_t kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};
    const Color4F node(m_displayedColor.r / 255.0f, m_displayedColor.g / 255.0f, m_displayedColor.b / 255.0f,
                       m_displayedOpacity / 255.0f);
    const Color4F& sk = m_skeleton->color;
    std::vector<float> world;

    for (const Slot* slot : m_skeleton->drawOrder()) {
        const Attachment* a = slot->attachment();
        if (!a || !worldVertices(*m_skeleton, *slot, world)) continue;
        const AtlasRegion* region = nullptr;
        const float* uvs = nullptr;
        const uint16_t* triangles = kQuadTriangles;
        size_t triangleCount = 6;
        if (a->type() == AttachmentType::Region) {
            const auto* r = static_cast<const RegionAttachment*>(a);
            region = r->region();
            uvs = r->uvs();
        } else {
            // The cast holds because worldVertices() accepts no types but region and mesh.
            const auto* mesh = static_cast<const MeshAttachment*>(a);
            region = mesh->region();
            uvs = mesh->uvs().data();
            triangles = mesh->triangles.data();
            triangleCount = mesh->triangles.size();
        }
        Texture* texture = region && region->page ? region->page->texture : nullptr;
        if (!texture || triangleCount == 0) continue;
        const size_t count = world.size() / 2;
        // Too large for a batch even on its own, so flushing would not help.
        if (count > 65535) continue;

        const Color4F& ac = *attachmentColor(a);
        const float alpha = sk.a * slot->color.a * ac.a * node.a;
        if (alpha <= 0) continue;
        const bool premultiplied = texture->hasPremultipliedAlpha();
        // Premultiplied textures need the tint scaled by alpha as well. White at alpha 0.25
        // becomes (64, 64, 64, 64) for them and (255, 255, 255, 64) for straight alpha.
        const float m = premultiplied ? alpha : 1.0f;
        const Color4B color(toByte(sk.r * slot->color.r * ac.r * node.r * m), toByte(sk.g * slot->color.g * ac.g * node.g * m),
                            toByte(sk.b * slot->color.b * ac.b * node.b * m), toByte(alpha));
        const BlendFunc blend = blendFor(slot->data().blendMode, premultiplied);

        // The vertex limit keeps indices within 16 bits: with 65000 gathered, 600 more would make
        // 65600, so the batch is sent first. The null initial texture makes the first visible slot
        // take this branch too.
        if (texture != batchTexture || blend != batchBlend || vertices.size() + count > 65535) {
            flush();
            batchTexture = texture;
            batchBlend = blend;
        }
        // Read after the possible flush, which resets it to 0.
        const uint16_t base = uint16_t(vertices.size());
        for (size_t i = 0; i < count; ++i) {
            const Vec3 p = transform.transformPoint(Vec3(world[2 * i], world[2 * i + 1], 0));
            Vertex vx;
            vx.x = p.x;
            vx.y = p.y;
            vx.z = p.z;
            vx.color = color;
            vx.u = uvs[2 * i];
            vx.v = uvs[2 * i + 1];
            vertices.push_back(vx);
        }
        // Attachment indices start at 0, so they are shifted to where its vertices begin: a quad
        // after another quad gets 4, 5, 6, 6, 7, 4.
        for (size_t i = 0; i < triangleCount; ++i) indices.push_back(uint16_t(base + triangles[i]));
    }
    // Sends the last batch, which no later slot would trigger.
    flush();
}

}  // namespace engine
