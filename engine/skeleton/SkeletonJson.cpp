/*
 * Turns skeleton JSON into skeleton data, checking counts, indices and names on the way. Text is
 * parsed into a document and then read section by section in order of dependence: bones, slots,
 * skins, linked meshes, events, animations, because each section looks up names from earlier ones.
 * A context shared by these steps keeps the first error, the unsupported features met and the
 * linked meshes still waiting for geometry. A broken reference or a malformed mesh rejects the
 * whole skeleton, whereas a known but unsupported feature is left out and logged once at the end.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace engine {

namespace {

// Value of one hex digit, so 'b' gives 11, or -1 for other characters, which readColor() uses to
// reject the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBB" or "RRGGBBAA", either case. Anything else leaves `out` as it is.
void readColor(const JsonValue& object, const char* key, Color4F& out) {
    const std::string text = object.getString(key);
    if (text.size() != 6 && text.size() != 8) return;
    // Collected locally so that a bad digit halfway leaves the output untouched. Alpha stays 1 for
    // the six-digit form. "FF8000" gives 1, 128/255 and 0.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return;
        channels[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = Color4F(channels[0], channels[1], channels[2], channels[3]);
}

// Accepts three forms: the word "stepped", a list of four control values, or a number with the
// other three in separate members. A missing curve, or one in another form, keeps the default.
Curve readCurve(const JsonValue& key) {
    Curve curve;
    const JsonValue* c = key.find("curve");
    if (!c) return curve;
    if (c->isString()) {
        if (c->asString() == "stepped") curve.kind = Curve::Kind::Stepped;
    } else if (c->isArray() && c->size() >= 4) {
        curve.kind = Curve::Kind::Bezier;
        curve.cx1 = c->at(0)->asFloat();
        curve.cy1 = c->at(1)->asFloat();
        curve.cx2 = c->at(2)->asFloat();
        curve.cy2 = c->at(3)->asFloat();
    } else if (c->isNumber()) {
        curve.kind = Curve::Kind::Bezier;
        // The number itself is the first control x, and missing companions fall back to 0, 1 and
        // 1: a lone 0.25 gives control points (0.25, 0) and (1, 1).
        curve.cx1 = c->asFloat();
        curve.cy1 = key.getFloat("c2", 0);
        curve.cx2 = key.getFloat("c3", 1);
        curve.cy2 = key.getFloat("c4", 1);
    }
    // Control x values outside [0, 1] would make the time curve fold back.
    auto clamp01 = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
    // The y values are left alone, so a curve may overshoot its end values.
    curve.cx1 = clamp01(curve.cx1);
    curve.cx2 = clamp01(curve.cx2);
    return curve;
}

// A "transform" string decides alone, with unknown words meaning Normal. Without one, the two
// inherit flags are combined: neither inherited gives OnlyTranslation, while one missing gives the
// mode that drops just that part.
TransformMode readTransformMode(const JsonValue& bone) {
    if (const JsonValue* t = bone.find("transform"); t && t->isString()) {
        const std::string& s = t->asString();
        if (s == "onlyTranslation") return TransformMode::OnlyTranslation;
        if (s == "noRotationOrReflection") return TransformMode::NoRotationOrReflection;
        if (s == "noScale") return TransformMode::NoScale;
        if (s == "noScaleOrReflection") return TransformMode::NoScaleOrReflection;
        return TransformMode::Normal;
    }
    const bool rotation = bone.getBool("inheritRotation", true);
    const bool scale = bone.getBool("inheritScale", true);
    if (!rotation && !scale) return TransformMode::OnlyTranslation;
    if (!rotation) return TransformMode::NoRotationOrReflection;
    if (!scale) return TransformMode::NoScale;
    return TransformMode::Normal;
}

// Unknown names fall back to Normal without an error.
BlendMode readBlend(const std::string& s) {
    if (s == "additive") return BlendMode::Additive;
    if (s == "multiply") return BlendMode::Multiply;
    if (s == "screen") return BlendMode::Screen;
    return BlendMode::Normal;
}

// A missing or non-array value gives an empty list, so callers notice it by its size.
std::vector<float> floats(const JsonValue* array) {
    std::vector<float> out;
    if (!array || !array->isArray()) return out;
    out.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) out.push_back(array->at(i)->asFloat());
    return out;
}

}  // namespace

// State of a single read, made afresh in readText() so that nothing carries over between
// skeletons.
struct SkeletonJsonReader::Context {
    std::string name;
    std::string error;
    // A set, so a feature met many times is named once in the log line.
    std::set<std::string> skipped;
    struct Linked {
        // Not owned: the mesh belongs to its skin, and its address does not change when the owning
        // pointer is moved there.
        MeshAttachment* mesh;
        std::string skin;
        std::string parent;
        int slotIndex;
    };
    std::vector<Linked> linked;

    // Keeps the first error, which is nearest the cause. It returns false so that bool functions
    // can return it directly, and pointer functions add `, nullptr` after it.
    bool fail(const std::string& what) {
        if (error.empty()) error = name + ": " + what;
        return false;
    }
};

// Vertices of a mesh or bounding box: x, y pairs, or the weighted form (per vertex a bone
// count, then bone index, bind x, bind y, weight per bone). Every count and index is checked.
static bool readVertices(const JsonValue* array, size_t vertexCount, size_t boneCount, VertexAttachment& out,
                         std::string& why) {
    const std::vector<float> values = floats(array);
    out.worldVerticesLength = int(vertexCount * 2);
    // Length alone tells the forms apart: a vertex bound to at least one bone needs five numbers
    // or more. Two vertices are 4 numbers when plain and at least 10 when weighted.
    if (values.size() == vertexCount * 2) {
        out.vertices = values;
        return true;
    }
    if (values.size() < vertexCount * 2) {
        why = "too few vertices";
        return false;
    }
    size_t i = 0;
    for (size_t v = 0; v < vertexCount; ++v) {
        if (i >= values.size()) {
            why = "weighted vertices end early";
            return false;
        }
        const float countValue = values[i++];
        // Written as !(x >= 0) so that NaN fails too. The range is checked before the cast, and
        // each bone needs four more numbers: a count of 2 requires 8 to be left.
        if (!(countValue >= 0) || countValue > float(boneCount) || values.size() - i < size_t(countValue) * 4) {
            why = "bad bone count in weighted vertices";
            return false;
        }
        const int count = int(countValue);
        // Bones and vertices run in parallel: counts and indices go to one, x, y and weight to the
        // other. The input 2, 0, 5, 6, 0.5, 3, 1, 2, 0.5 gives bones 2, 0, 3 and vertices 5, 6,
        // 0.5, 1, 2, 0.5.
        out.bones.push_back(count);
        for (int b = 0; b < count; ++b) {
            const float bone = values[i];
            // Checked as a float, before the cast, for the same reasons as the count.
            if (!(bone >= 0) || bone >= float(boneCount)) {
                why = "bone index out of range in weighted vertices";
                return false;
            }
            out.bones.push_back(int(bone));
            out.vertices.push_back(values[i + 1]);
            out.vertices.push_back(values[i + 2]);
            out.vertices.push_back(values[i + 3]);
            i += 4;
        }
    }
    // Leftover numbers mean that the counts and the data disagree, so the mesh is refused rather
    // than cut short.
    if (i != values.size()) {
        why = "extra numbers after the weighted vertices";
        return false;
    }
    if (out.bones.empty()) out.bones.push_back(0);  // stays weighted (vertices bound to no bone)
    return true;
}

std::unique_ptr<SkeletonData> SkeletonJsonReader::readFile(const std::string& path) {
    Files& files = Files::getInstance();
    const std::string full = files.fullPath(path);
    if (full.empty()) {
        m_error = "skeleton file not found: " + path;
        return nullptr;
    }
    const std::string text = files.readText(full);
    // An empty result stands for both an empty file and a failed read, and the message names both.
    if (text.empty()) {
        m_error = "skeleton file empty or unreadable: " + path;
        return nullptr;
    }
    // Passes the path as the caller gave it, not the resolved one, so messages show the familiar
    // name.
    return readText(text, path);
}

std::unique_ptr<SkeletonData> SkeletonJsonReader::readText(const std::string& json, const std::string& name) {
    // Lets one reader be used repeatedly without showing the error of an earlier read.
    m_error.clear();
    std::string parseError;
    size_t offset = 0;
    auto doc = JsonDocument::parse(json, &parseError, &offset);
    if (!doc) {
        m_error = name + ": not JSON at byte " + std::to_string(offset) + ": " + parseError;
        return nullptr;
    }
    Context ctx;
    ctx.name = name;
    auto data = read(doc->root(), ctx);
    if (!data) {
        // The fallback text covers a null result for which no reason was recorded.
        m_error = ctx.error.empty() ? name + ": unreadable skeleton" : ctx.error;
        return nullptr;
    }
    // Reached only on success: skipped features are reported but do not make the read fail.
    if (!ctx.skipped.empty()) {
        std::string list;
        for (const std::string& s : ctx.skipped) list += (list.empty() ? "" : ", ") + s;
        logf(kLogDebug, "XFUtils", "%s: %s", name.c_str(), ("not supported, left out: " + list).c_str());
    }
    return data;
}

// Works through the sections in order and returns null at the first hard error. The partly built
// data is then freed by its unique_ptr.
std::unique_ptr<SkeletonData> SkeletonJsonReader::read(const JsonValue& root, Context& ctx) {
    if (!root.isObject()) return ctx.fail("the top level is not an object"), nullptr;
    auto data = std::make_unique<SkeletonData>();

    // The header is optional, and without it the defaults of the data object stand.
    if (const JsonValue* header = root.find("skeleton"); header && header->isObject()) {
        data->version = header->getString("spine");
        data->hash = header->getString("hash");
        data->x = header->getFloat("x");
        data->y = header->getFloat("y");
        data->width = header->getFloat("width");
        data->height = header->getFloat("height");
        data->fps = header->getFloat("fps", 30);
    }

    // Bones: parents before children.
    const JsonValue* bones = root.find("bones");
    if (!bones || !bones->isArray() || bones->size() == 0) return ctx.fail("no bones"), nullptr;
    for (size_t i = 0; i < bones->size(); ++i) {
        const JsonValue& b = *bones->at(i);
        auto bone = std::make_unique<BoneData>();
        bone->index = int(i);
        bone->name = b.getString("name");
        if (bone->name.empty()) return ctx.fail("bone " + std::to_string(i) + " has no name"), nullptr;
        const std::string parent = b.getString("parent");
        if (!parent.empty()) {
            // Searches just the bones already stored. A parent listed later, or the bone itself,
            // is therefore not found, which guarantees parents before children and rules out
            // cycles.
            bone->parent = data->findBone(parent);
            if (!bone->parent) return ctx.fail("bone " + bone->name + ": parent " + parent + " not found"), nullptr;
        }
        bone->length = b.getFloat("length");
        bone->x = b.getFloat("x");
        bone->y = b.getFloat("y");
        bone->rotation = b.getFloat("rotation");
        // Scale defaults to 1, as 0 would collapse the bone.
        bone->scaleX = b.getFloat("scaleX", 1);
        bone->scaleY = b.getFloat("scaleY", 1);
        bone->shearX = b.getFloat("shearX");
        bone->shearY = b.getFloat("shearY");
        bone->transformMode = readTransformMode(b);
        // The list holds pointers, so the parent links stay valid when it grows.
        data->bones.push_back(std::move(bone));
    }

    if (const JsonValue* slots = root.find("slots"); slots && slots->isArray()) {
        for (size_t i = 0; i < slots->size(); ++i) {
            const JsonValue& s = *slots->at(i);
            auto slot = std::make_unique<SlotData>();
            slot->index = int(i);
            slot->name = s.getString("name");
            if (slot->name.empty()) return ctx.fail("slot " + std::to_string(i) + " has no name"), nullptr;
            const std::string bone = s.getString("bone");
            slot->bone = data->findBone(bone);
            // A bone is mandatory for a slot, so a missing "bone" member ends here as well.
            if (!slot->bone) return ctx.fail("slot " + slot->name + ": bone " + bone + " not found"), nullptr;
            readColor(s, "color", slot->color);
            if (s.find("dark")) ctx.skipped.insert("two-colour tint");
            slot->attachmentName = s.getString("attachment");
            slot->blendMode = readBlend(s.getString("blend"));
            data->slots.push_back(std::move(slot));
        }
    }

    // Empty lists are not reported, as nothing is lost by ignoring them.
    for (const char* kind : {"ik", "transform", "path"}) {
        if (const JsonValue* c = root.find(kind); c && c->isArray() && c->size() > 0) {
            ctx.skipped.insert(std::string(kind) + " constraints");
        }
    }

    // One attachment of a skin.
    auto readAttachment = [&](const JsonValue& a, const std::string& key, int slotIndex,
                              std::unique_ptr<Attachment>& out) -> bool {
        // The name falls back to the key and the path to the name. With key "hand" and neither
        // given, both are "hand"; with name "glove" the path is "glove" too, but the skin still
        // stores it under "hand".
        std::string name = a.getString("name", key);
        if (name.empty()) name = key;
        const std::string path = a.getString("path", name);
        const std::string type = a.getString("type", "region");
        std::string why;
        if (type == "region") {
            // The size has no default, so a region without it rejects the skeleton.
            if (!a.find("width") || !a.find("height")) return ctx.fail("region attachment " + name + " has no size");
            auto region = m_loader->newRegionAttachment(name, path, &why);
            if (!region) return ctx.fail(why);
            region->x = a.getFloat("x");
            region->y = a.getFloat("y");
            region->rotation = a.getFloat("rotation");
            region->scaleX = a.getFloat("scaleX", 1);
            region->scaleY = a.getFloat("scaleY", 1);
            region->width = a.getFloat("width");
            region->height = a.getFloat("height");
            readColor(a, "color", region->color);
            // Takes no arguments, so the position, rotation, scale and size must be set before it
            // is called.
            region->updateOffset();
            out = std::move(region);
            return true;
        }
        // The type word does not say whether vertices are weighted. readVertices() decides that
        // from the amount of data.
        if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh" || type == "linkedmesh") {
            auto mesh = m_loader->newMeshAttachment(name, path, &why);
            if (!mesh) return ctx.fail(why);
            readColor(a, "color", mesh->color);
            mesh->width = a.getFloat("width");
            mesh->height = a.getFloat("height");
            if (type == "linkedmesh") {
                const std::string parent = a.getString("parent");
                if (parent.empty()) return ctx.fail("linked mesh " + name + " has no parent");
                mesh->inheritDeform = a.getBool("deform", true);
                // Its parent may not have been read yet, so the link is noted and resolved after
                // the skins. The pointer is taken before the move below empties `mesh`. The mesh's
                // own slot is noted because the parent is sought in the same slot.
                ctx.linked.push_back({mesh.get(), a.getString("skin", "default"), parent, slotIndex});
                out = std::move(mesh);
                return true;
            }
            const JsonValue* uvs = a.find("uvs");
            const JsonValue* triangles = a.find("triangles");
            const JsonValue* vertices = a.find("vertices");
            if (!uvs || !uvs->isArray() || !triangles || !triangles->isArray() || !vertices || !vertices->isArray()) {
                return ctx.fail("mesh " + name + " lacks uvs, triangles or vertices");
            }
            mesh->regionUVs = floats(uvs);
            if (mesh->regionUVs.size() % 2 != 0) return ctx.fail("mesh " + name + ": odd number of uvs");
            // The uv pairs define the vertex count against which vertices and triangle indices are
            // checked.
            const size_t vertexCount = mesh->regionUVs.size() / 2;
            // With 65536 vertices the highest index is 65535, the largest that fits in an unsigned
            // short.
            if (vertexCount > 65536) return ctx.fail("mesh " + name + ": too many vertices");
            if (!readVertices(vertices, vertexCount, data->bones.size(), *mesh, why)) {
                return ctx.fail("mesh " + name + ": " + why);
            }
            if (triangles->size() % 3 != 0) return ctx.fail("mesh " + name + ": triangle list not a multiple of 3");
            for (size_t i = 0; i < triangles->size(); ++i) {
                const JsonValue* t = triangles->at(i);
                // Compared as a double, before narrowing: 65537 cast first would wrap to 1 and
                // pass.
                const double index = t->asDouble();
                if (!t->isNumber() || index < 0 || index >= double(vertexCount)) {
                    return ctx.fail("mesh " + name + ": triangle index out of range");
                }
                mesh->triangles.push_back(static_cast<unsigned short>(index));
            }
            // The file counts hull vertices, while this field counts floats: 4 becomes 8.
            mesh->hullLength = a.getInt("hull") * 2;
            // Must follow the filling of regionUVs, as it is given no uvs itself.
            mesh->updateUVs();
            out = std::move(mesh);
            return true;
        }
        if (type == "boundingbox") {
            const JsonValue* count = a.find("vertexCount");
            // The bound is checked before the cast to size_t, where a negative count would turn
            // into a huge one.
            if (!count || !count->isNumber() || count->asDouble() < 0 || count->asDouble() > 65536) {
                return ctx.fail("bounding box " + name + " has no valid vertexCount");
            }
            auto box = m_loader->newBoundingBoxAttachment(name);
            // A missing "vertices" member reads as an empty list and fails as too few, unless the
            // count is 0.
            if (!readVertices(a.find("vertices"), size_t(count->asInt()), data->bones.size(), *box, why)) {
                return ctx.fail("bounding box " + name + ": " + why);
            }
            out = std::move(box);
            return true;
        }
        // Known types without support succeed with `out` left null, and readSkin() then adds
        // nothing. A type that is not known at all fails below.
        if (type == "path" || type == "point" || type == "clipping") {
            ctx.skipped.insert(type + " attachments");
            return true;  // nothing made
        }
        return ctx.fail("attachment " + name + ": unknown type " + type);
    };

    // Stores the skin even when it has no attachments, so that it can still be found by name.
    auto readSkin = [&](const std::string& skinName, const JsonValue* attachments) -> bool {
        if (skinName.empty()) return ctx.fail("a skin has no name");
        auto skin = std::make_unique<Skin>(skinName);
        if (attachments && attachments->isObject()) {
            for (size_t s = 0; s < attachments->size(); ++s) {
                const std::string& slotName = attachments->memberName(s);
                // Slots are read before skins so that this lookup can succeed.
                const int slotIndex = data->findSlotIndex(slotName);
                if (slotIndex < 0) return ctx.fail("skin " + skinName + ": slot " + slotName + " not found");
                const JsonValue& entries = *attachments->at(s);
                for (size_t e = 0; e < entries.size(); ++e) {
                    const JsonValue& a = *entries.at(e);
                    if (!a.isObject()) continue;
                    std::unique_ptr<Attachment> attachment;
                    // One bad attachment fails the whole skin, and with it the skeleton.
                    if (!readAttachment(a, entries.memberName(e), slotIndex, attachment)) return false;
                    if (attachment) skin->addAttachment(slotIndex, entries.memberName(e), std::move(attachment));
                }
            }
        }
        data->skins.push_back(std::move(skin));
        return true;
    };

    if (const JsonValue* skins = root.find("skins")) {
        // Two layouts are accepted: an object whose member names are the skin names, or a list of
        // objects with "name" and "attachments". A null or absent section means no skins.
        if (skins->isObject()) {
            for (size_t i = 0; i < skins->size(); ++i) {
                if (!readSkin(skins->memberName(i), skins->at(i))) return nullptr;
            }
        } else if (skins->isArray()) {
            for (size_t i = 0; i < skins->size(); ++i) {
                const JsonValue& s = *skins->at(i);
                if (!readSkin(s.getString("name"), s.find("attachments"))) return nullptr;
            }
        } else if (!skins->isNull()) {
            return ctx.fail("skins is neither an object nor a list"), nullptr;
        }
    }
    data->defaultSkin = data->findSkin("default");

    // Linked meshes take their parent's geometry once every skin is read (the parent may be
    // a linked mesh itself, or in a later skin).
    std::vector<Context::Linked> pending = ctx.linked;
    // Resolves links in passes. If C copies from B and B from A, the first pass fills B while C
    // waits, and the second fills C. Copying C at once could take geometry that B does not have
    // yet.
    while (!pending.empty()) {
        std::vector<Context::Linked> next;
        for (const auto& link : pending) {
            const Skin* skin = data->findSkin(link.skin);
            // The parent is sought by attachment key in the named skin. If it is missing or is not
            // a mesh, the read fails.
            const Attachment* parent = skin ? skin->getAttachment(link.slotIndex, link.parent) : nullptr;
            if (!parent || parent->type() != AttachmentType::Mesh) {
                return ctx.fail("linked mesh " + link.mesh->name() + ": parent mesh " + link.parent + " not found"),
                       nullptr;
            }
            bool parentPending = false;
            // True while the parent is itself a link of this pass, even one already filled, so the
            // outcome does not depend on the order of the list.
            for (const auto& other : pending) parentPending = parentPending || other.mesh == parent;
            if (parentPending) {
                next.push_back(link);
                continue;
            }
            link.mesh->copyGeometry(*static_cast<const MeshAttachment*>(parent));
        }
        // A pass that resolves nothing would repeat forever, so it means a circle, including a
        // mesh naming itself. Otherwise the list shrinks with each pass and the loop ends.
        if (next.size() == pending.size()) return ctx.fail("linked meshes refer to each other in a circle"), nullptr;
        pending = std::move(next);
    }

    // Read before the animations, whose event keys refer to these definitions.
    if (const JsonValue* events = root.find("events"); events && events->isObject()) {
        for (size_t i = 0; i < events->size(); ++i) {
            const JsonValue& e = *events->at(i);
            auto event = std::make_unique<EventData>();
            event->name = events->memberName(i);
            event->intValue = e.getInt("int");
            event->floatValue = e.getFloat("float");
            event->stringValue = e.getString("string");
            event->audioPath = e.getString("audio");
            event->volume = e.getFloat("volume", 1);
            event->balance = e.getFloat("balance");
            data->events.push_back(std::move(event));
        }
    }

    const JsonValue* animations = root.find("animations");
    // A skeleton without animations is valid.
    if (!animations || !animations->isObject()) return data;
    for (size_t i = 0; i < animations->size(); ++i) {
        const std::string& animationName = animations->memberName(i);
        const JsonValue& anim = *animations->at(i);
        std::vector<std::unique_ptr<AnimationTimeline>> timelines;
        auto where = [&](const std::string& what) { return "animation " + animationName + ": " + what; };

        // Keys of one timeline: checks they exist and run forward in time.
        auto keysOf = [&](const JsonValue& keys, const std::string& label) -> bool {
            if (!keys.isArray()) return ctx.fail(where(label + " is not a list"));
            // Starts far below ordinary times so that the first key passes, negative or not. Equal
            // times are allowed: 0, 0.5, 0.5 is accepted, while 0.5, 0.2 is refused.
            float previous = -1e30f;
            for (size_t k = 0; k < keys.size(); ++k) {
                const float t = keys.at(k)->getFloat("time");
                if (t < previous) return ctx.fail(where(label + ": keys go back in time"));
                previous = t;
            }
            return true;
        };

        if (const JsonValue* boneMap = anim.find("bones"); boneMap && boneMap->isObject()) {
            for (size_t b = 0; b < boneMap->size(); ++b) {
                const std::string& boneName = boneMap->memberName(b);
                const int boneIndex = data->findBoneIndex(boneName);
                if (boneIndex < 0) return ctx.fail(where("bone " + boneName + " not found")), nullptr;
                const JsonValue& types = *boneMap->at(b);
                for (size_t t = 0; t < types.size(); ++t) {
                    const std::string& type = types.memberName(t);
                    BoneTimeline::Kind kind;
                    if (type == "rotate") {
                        kind = BoneTimeline::Kind::Rotate;
                    } else if (type == "translate") {
                        kind = BoneTimeline::Kind::Translate;
                    } else if (type == "scale") {
                        kind = BoneTimeline::Kind::Scale;
                    } else if (type == "shear") {
                        kind = BoneTimeline::Kind::Shear;
                    } else {
                        // Other timeline types of a bone are passed over without an error or a log
                        // entry.
                        continue;
                    }
                    const JsonValue& keys = *types.at(t);
                    if (!keysOf(keys, boneName + " " + type)) return nullptr;
                    auto timeline = std::make_unique<BoneTimeline>(kind, boneIndex);
                    // What an omitted x or y means: no change, which is 1 for a scale and 0 for a
                    // translation or shear.
                    const float def = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
                    for (size_t k = 0; k < keys.size(); ++k) {
                        const JsonValue& key = *keys.at(k);
                        // Rotation keys fill just the first value.
                        float values[2];
                        if (kind == BoneTimeline::Kind::Rotate) {
                            values[0] = key.getFloat("angle");
                        } else {
                            values[0] = key.getFloat("x", def);
                            values[1] = key.getFloat("y", def);
                        }
                        timeline->addKey(key.getFloat("time"), values, readCurve(key));
                    }
                    // A timeline without keys is dropped here, as for the other kinds below.
                    if (timeline->keyCount() > 0) timelines.push_back(std::move(timeline));
                }
            }
        }

        if (const JsonValue* slotMap = anim.find("slots"); slotMap && slotMap->isObject()) {
            for (size_t s = 0; s < slotMap->size(); ++s) {
                const std::string& slotName = slotMap->memberName(s);
                const int slotIndex = data->findSlotIndex(slotName);
                if (slotIndex < 0) return ctx.fail(where("slot " + slotName + " not found")), nullptr;
                const JsonValue& types = *slotMap->at(s);
                for (size_t t = 0; t < types.size(); ++t) {
                    const std::string& type = types.memberName(t);
                    const JsonValue& keys = *types.at(t);
                    if (type == "attachment") {
                        if (!keysOf(keys, slotName + " attachment")) return nullptr;
                        auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
                        for (size_t k = 0; k < keys.size(); ++k) {
                            timeline->addKey(keys.at(k)->getFloat("time"), keys.at(k)->getString("name"));
                        }
                        if (keys.size() > 0) timelines.push_back(std::move(timeline));
                    } else if (type == "color") {
                        if (!keysOf(keys, slotName + " color")) return nullptr;
                        auto timeline = std::make_unique<ColorTimeline>(slotIndex);
                        for (size_t k = 0; k < keys.size(); ++k) {
                            const JsonValue& key = *keys.at(k);
                            Color4F c;
                            // A missing or malformed colour does not fail the key, which then
                            // carries the default Color4F.
                            readColor(key, "color", c);
                            const float values[4] = {c.r, c.g, c.b, c.a};
                            timeline->addKey(key.getFloat("time"), values, readCurve(key));
                        }
                        if (timeline->keyCount() > 0) timelines.push_back(std::move(timeline));
                    } else if (type == "twoColor") {
                        ctx.skipped.insert("two-colour timelines");
                    }
                }
            }
        }

        const JsonValue* drawOrder = anim.find("drawOrder");
        // Both spellings are accepted, and the first has priority when both are present.
        if (!drawOrder) drawOrder = anim.find("draworder");
        if (drawOrder) {
            if (!keysOf(*drawOrder, "draw order")) return nullptr;
            auto timeline = std::make_unique<DrawOrderTimeline>();
            const size_t n = data->slots.size();
            for (size_t k = 0; k < drawOrder->size(); ++k) {
                const JsonValue& key = *drawOrder->at(k);
                // Stays empty when the key has no offsets, and is stored that way.
                std::vector<int> order;
                const JsonValue* offsets = key.find("offsets");
                if (offsets && offsets->isArray()) {
                    // Listed slots move from their setup place; the others fill the gaps in order.
                    order.assign(n, -1);
                    std::vector<bool> listed(n, false);
                    std::vector<std::pair<int, int>> moves;
                    for (size_t o = 0; o < offsets->size(); ++o) {
                        const JsonValue& entry = *offsets->at(o);
                        const std::string slotName = entry.getString("slot");
                        const int slotIndex = data->findSlotIndex(slotName);
                        if (slotIndex < 0) return ctx.fail(where("draw order: slot " + slotName + " not found")), nullptr;
                        // A slot listed twice would take two places and leave too few for the
                        // rest.
                        if (listed[size_t(slotIndex)]) return ctx.fail(where("draw order: slot listed twice")), nullptr;
                        listed[size_t(slotIndex)] = true;
                        moves.emplace_back(slotIndex, entry.getInt("offset"));
                    }
                    std::sort(moves.begin(), moves.end());
                    for (const auto& m : moves) {
                        // The offset counts from the slot's setup index, not from the previous
                        // key. Places outside the list, or already taken by another moved slot,
                        // are errors.
                        const long target = long(m.first) + long(m.second);
                        if (target < 0 || target >= long(n) || order[size_t(target)] != -1) {
                            return ctx.fail(where("draw order: bad place for a slot")), nullptr;
                        }
                        order[size_t(target)] = m.first;
                    }
                    // With four slots and slot 0 moved by 2, place 2 holds 0, and slots 1, 2, 3
                    // fill places 0, 1, 3, giving 1, 2, 0, 3. Each listed slot has taken exactly
                    // one place, so the free places match the unlisted slots in number and `fill`
                    // stays below n.
                    size_t fill = 0;
                    for (size_t slot = 0; slot < n; ++slot) {
                        if (listed[slot]) continue;
                        while (fill < n && order[fill] != -1) ++fill;
                        order[fill] = int(slot);
                    }
                }
                timeline->addKey(key.getFloat("time"), std::move(order));
            }
            if (drawOrder->size() > 0) timelines.push_back(std::move(timeline));
        }

        if (const JsonValue* events = anim.find("events")) {
            if (!keysOf(*events, "events")) return nullptr;
            auto timeline = std::make_unique<EventTimeline>();
            for (size_t k = 0; k < events->size(); ++k) {
                const JsonValue& key = *events->at(k);
                const std::string eventName = key.getString("name");
                const EventData* def = data->findEvent(eventName);
                if (!def) return ctx.fail(where("event " + eventName + " not defined")), nullptr;
                SkeletonEvent e;
                // Points into the events owned by this data, whose addresses do not change.
                e.data = def;
                e.time = key.getFloat("time");
                // A key overrides its definition member by member: with a defined int of 3, a key
                // without "int" carries 3.
                e.intValue = key.getInt("int", def->intValue);
                e.floatValue = key.getFloat("float", def->floatValue);
                e.stringValue = key.getString("string", def->stringValue);
                e.volume = key.getFloat("volume", def->volume);
                e.balance = key.getFloat("balance", def->balance);
                timeline->addKey(std::move(e));
            }
            if (events->size() > 0) timelines.push_back(std::move(timeline));
        }

        // Noted under one label for either spelling, and the rest of the animation is still used.
        for (const char* kind : {"deform", "ffd"}) {
            if (anim.find(kind)) ctx.skipped.insert("deform timelines");
        }
        for (const char* kind : {"ik", "transform", "path", "paths"}) {
            if (anim.find(kind)) ctx.skipped.insert("constraint timelines");
        }
        // Added even when no timelines remain, so the animation can still be found by name.
        data->animations.push_back(std::make_unique<Animation>(animationName, std::move(timelines)));
    }
    return data;
}

}  // namespace engine
