/*
 * Poses a skeleton by combining each bone's local values with its parent's world matrix, and
 * decides which attachment each slot shows. Bones, slots and the draw order are linked by
 * addresses into the skeleton's own vectors, so those vectors must not reallocate or be reordered
 * after construction. Changing a local pose or the flip has no effect on world values until the
 * world update runs, and the hit-test polygons are a snapshot taken after that. Skin changes
 * affect attachments alone, not bones.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
float cosDeg(float d) { return std::cos(d * kDegToRad); }
float sinDeg(float d) { return std::sin(d * kDegToRad); }
}  // namespace

// ---- Bone ----

Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent) : m_data(data), m_skeleton(skeleton), m_parent(parent) {
    // Sets the local pose only; the world matrix stays at identity until updateWorldTransform.
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = m_data.x;
    y = m_data.y;
    rotation = m_data.rotation;
    scaleX = m_data.scaleX;
    scaleY = m_data.scaleY;
    shearX = m_data.shearX;
    shearY = m_data.shearY;
}

void Bone::updateWorldTransform() {
    // The flip multiplies the x row (a, b, worldX) and the y row (c, d, worldY), so it mirrors the
    // result in skeleton space.
    const float fx = m_skeleton.scaleX, fy = m_skeleton.scaleY;
    // Local matrix: X axis turned by rotation + shearX, Y axis by rotation + 90 + shearY.
    const float la = cosDeg(rotation + shearX) * scaleX, lb = cosDeg(rotation + 90 + shearY) * scaleY;
    const float lc = sinDeg(rotation + shearX) * scaleX, ld = sinDeg(rotation + 90 + shearY) * scaleY;

    if (!m_parent) {
        // Only a root applies flip and position directly: with skeleton scaleX -1 and x 100, a
        // root at x 10 lands at 90.
        a = fx * la;
        b = fx * lb;
        c = fy * lc;
        d = fy * ld;
        worldX = fx * x + m_skeleton.x;
        worldY = fy * y + m_skeleton.y;
        return;
    }
    const Bone& p = *m_parent;
    // The origin follows the full parent matrix in every mode; transformMode affects only the
    // axes. The parent's rows already carry the flip, so it is not applied again.
    worldX = p.a * x + p.b * y + p.worldX;
    worldY = p.c * x + p.d * y + p.worldY;

    // The parent without the skeleton's flip.
    const float ifx = fx != 0 ? 1 / fx : 0, ify = fy != 0 ? 1 / fy : 0;
    // The modes below that use these values work on the unflipped parent and multiply by fx and fy
    // at the end, so the skeleton's flip is not mistaken for a parent reflection. A zero scale
    // gives zeros instead of a division by zero.
    const float pa = p.a * ifx, pb = p.b * ifx, pc = p.c * ify, pd = p.d * ify;

    switch (m_data.transformMode) {
        case TransformMode::Normal:
            a = p.a * la + p.b * lc;
            b = p.a * lb + p.b * ld;
            c = p.c * la + p.d * lc;
            d = p.c * lb + p.d * ld;
            return;
        case TransformMode::OnlyTranslation:
            a = fx * la;
            b = fx * lb;
            c = fy * lc;
            d = fy * ld;
            return;
        case TransformMode::NoRotationOrReflection: {
            // Parent scale along its own axes, without its rotation or reflection:
            // R(theta) diag(m, |det| / m) R(-theta).
            const float m = std::sqrt(pa * pa + pc * pc);
            float ma = 0, mb = 0, mc = 0, md = 0;
            // A parent X axis shorter than this leaves the matrix at zero, which collapses the
            // bone's axes and avoids dividing by m.
            if (m >= 1e-4f) {
                const float ct = pa / m, st = pc / m;
                const float s2 = std::fabs(pa * pd - pb * pc) / m;
                // A parent turned 90 degrees with scales 2 and 3 has m = 2, ct = 0, st = 1 and s2
                // = 3, giving ma = 3 and md = 2: the stretch stays where the parent's axes point,
                // but the child is not turned.
                ma = ct * ct * m + st * st * s2;
                mb = ct * st * (m - s2);
                mc = mb;
                md = st * st * m + ct * ct * s2;
            }
            const float wa = ma * la + mb * lc, wb = ma * lb + mb * ld;
            const float wc = mc * la + md * lc, wd = mc * lb + md * ld;
            a = fx * wa;
            b = fx * wb;
            c = fy * wc;
            d = fy * wd;
            return;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            const float cr = cosDeg(rotation), sr = sinDeg(rotation);
            // Sends the bone's rotated X direction through the parent and normalises it, which
            // keeps the parent's turn and drops its scale.
            float ux = pa * cr + pb * sr, uy = pc * cr + pd * sr;
            const float len = std::sqrt(ux * ux + uy * uy);
            if (len > 1e-5f) {
                ux /= len;
                uy /= len;
            }
            float vx = -uy, vy = ux;
            // The perpendicular built above is always counter-clockwise from u, so a mirrored
            // parent is lost unless v is reversed. For a parent of diag(1, -1) and rotation 0, v
            // becomes (0, -1) in NoScale and stays (0, 1) in NoScaleOrReflection.
            if (m_data.transformMode == TransformMode::NoScale && pa * pd - pb * pc < 0) {
                vx = -vx;
                vy = -vy;
            }
            // Rotation is already in u and v, so only shear and scale enter here; adding it again
            // would turn the bone twice.
            const float sa = cosDeg(shearX) * scaleX, sb = cosDeg(90 + shearY) * scaleY;
            const float sc = sinDeg(shearX) * scaleX, sd = sinDeg(90 + shearY) * scaleY;
            a = fx * (ux * sa + vx * sc);
            b = fx * (ux * sb + vx * sd);
            c = fy * (uy * sa + vy * sc);
            d = fy * (uy * sb + vy * sd);
            return;
        }
    }
}

float Bone::worldRotationX() const { return std::atan2(c, a) / kDegToRad; }
// An axis length is never negative, so a flip does not show in this value or in worldScaleY.
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

// ---- Slot ----

Slot::Slot(const SlotData& data, Bone& bone) : color(data.color), m_data(data), m_bone(bone) {}

// ---- Skeleton ----

Skeleton::Skeleton(const SkeletonData& data) : m_data(data) {
    // Children keep pointers and slots keep references into m_bones, so the full capacity is
    // reserved first; a reallocation would leave them dangling.
    m_bones.reserve(data.bones.size());
    for (const auto& bd : data.bones) {
        // Relies on the data listing parents before children and on index matching the position in
        // the list.
        Bone* parent = bd->parent ? &m_bones[size_t(bd->parent->index)] : nullptr;
        m_bones.emplace_back(*bd, *this, parent);
    }
    // The draw order holds pointers into m_slots, so this vector must not grow later either.
    m_slots.reserve(data.slots.size());
    for (const auto& sd : data.slots) m_slots.emplace_back(*sd, m_bones[size_t(sd->bone->index)]);
    for (auto& slot : m_slots) m_drawOrder.push_back(&slot);
    setSlotsToSetupPose();
}

Bone* Skeleton::findBone(const std::string& name) {
    for (auto& bone : m_bones) {
        if (bone.data().name == name) return &bone;
    }
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    for (auto& slot : m_slots) {
        if (slot.data().name == name) return &slot;
    }
    return nullptr;
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = m_data.findSkin(name);
    if (!skin) return false;
    setSkin(skin);
    return true;
}

void Skeleton::setSkin(const Skin* skin) {
    if (skin == m_skin) return;
    // Passing null only deactivates the skin; slots keep showing what they have.
    if (skin) {
        if (m_skin) {
            // Replace what the old skin supplied by the new skin's attachment of the same key.
            for (const auto& entry : m_skin->entries()) {
                Slot& slot = m_slots[size_t(entry.first.first)];
                // A slot that has since been cleared or given another attachment is left alone.
                if (slot.attachment() != entry.second.get()) continue;
                if (const Attachment* replacement = skin->getAttachment(entry.first.first, entry.first.second)) {
                    slot.setAttachment(replacement);
                }
            }
        } else {
            for (auto& slot : m_slots) {
                const std::string& key = slot.data().attachmentName;
                if (key.empty()) continue;
                // Asks the new skin only, so a slot it does not cover keeps its present
                // attachment.
                if (const Attachment* a = skin->getAttachment(slot.data().index, key)) slot.setAttachment(a);
            }
        }
    }
    // Assigned last because the loop above still needs the old skin's entries.
    m_skin = skin;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& key) const {
    if (m_skin) {
        if (const Attachment* a = m_skin->getAttachment(slotIndex, key)) return a;
    }
    if (m_data.defaultSkin) return m_data.defaultSkin->getAttachment(slotIndex, key);
    return nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& key) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (key.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    // The lookup comes before any change, so an unknown key leaves the slot as it was.
    const Attachment* a = getAttachment(slot->data().index, key);
    if (!a) return false;
    slot->setAttachment(a);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& bone : m_bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // Any reordering is undone as well, back to the order of m_slots.
    m_drawOrder.clear();
    for (auto& slot : m_slots) {
        m_drawOrder.push_back(&slot);
        slot.color = slot.data().color;
        const std::string& key = slot.data().attachmentName;
        // The lookup goes through the active skin, so a reset keeps the chosen skin; a key found
        // in neither skin empties the slot.
        slot.setAttachment(key.empty() ? nullptr : getAttachment(slot.data().index, key));
    }
}

void Skeleton::updateWorldTransform() {
    // One pass is enough because parents come earlier in m_bones; a child updated first would use
    // its parent's previous matrix.
    for (auto& bone : m_bones) bone.updateWorldTransform();
}

// ---- SkeletonBounds ----

void SkeletonBounds::update(const Skeleton& skeleton) {
    m_polygons.clear();
    m_boxes.clear();
    // Inverted limits let the first vertex set all four; if there is none, minX stays above maxX
    // and the result is an empty Rect.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* a = slot->attachment();
        if (!a || a->type() != AttachmentType::BoundingBox) continue;
        const auto* box = static_cast<const BoundingBoxAttachment*>(a);
        std::vector<float> polygon(size_t(box->worldVerticesLength));
        box->computeWorldVertices(skeleton, *slot, polygon.data());
        for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
            minX = std::min(minX, polygon[i]);
            maxX = std::max(maxX, polygon[i]);
            minY = std::min(minY, polygon[i + 1]);
            maxY = std::max(maxY, polygon[i + 1]);
        }
        // Pushed together with its box so that both lists share one index, which containsPoint
        // relies on.
        m_polygons.push_back(std::move(polygon));
        m_boxes.push_back(box);
    }
    m_aabb = minX <= maxX ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

const BoundingBoxAttachment* SkeletonBounds::containsPoint(float px, float py) const {
    for (size_t p = 0; p < m_polygons.size(); ++p) {
        const std::vector<float>& v = m_polygons[p];
        const size_t n = v.size() / 2;
        bool inside = false;
        // Each edge runs from the previous vertex to this one, starting with the closing edge.
        // With no vertices n - 1 wraps round, but the loop body never runs.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
            // Counts edges crossed to the right of the point, an odd number meaning inside. In a
            // square from 0 to 10, the point (5, 5) passes only the edge at x = 10. Horizontal
            // edges fail the first test, so yj - yi is never zero in the division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
        }
        // Where polygons overlap, the slot earliest in the draw order at the last update wins.
        if (inside) return m_boxes[p];
    }
    return nullptr;
}

}  // namespace engine
