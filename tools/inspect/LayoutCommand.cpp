// The layout subcommand: the node tree a layout reader makes of a file, read with the reader's
// own kind table (and, for the newer format, its number cut), without building nodes (the tool
// has no GL). Nested layouts are listed with their file, not opened; animations of the older
// format are listed with their length.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Commands.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "framework/layout/XFLayerJson1x.h"
#include "framework/layout/XFLayerJson2x.h"

using engine::JsonValue;

namespace inspect {

namespace {

// The array is indexed by the kJsonNode constants, so its order must match theirs up to
// kJsonNodeTileMap. A kind outside that range prints as "none" instead of reading past the array.
const char* kindName(int kind) {
    static const char* kNames[] = {"none",   "layer", "sprite", "button",    "label",    "skeleton", "bmfont",
                                   "scroll", "list",  "page",   "imageview", "particle", "layout",   "tilemap"};
    return kind >= 0 && kind <= kJsonNodeTileMap ? kNames[kind] : "none";
}

// Returns null both for a missing key and for a value of another kind, so callers need one test
// before they use the value as that kind.
const JsonValue* member(const JsonValue& object, const char* key, JsonValue::Kind kind) {
    const JsonValue* v = object.find(key);
    return v && v->kind() == kind ? v : nullptr;
}

// Takes a null object, so a node without Position prints as 0,0.
float cut(const JsonValue* object, const char* key) {
    return object ? XFLayerJson2x::cutTo2Decimals(object->getFloat(key, 0)) : 0.0f;
}

// A node the reader builds (editor-only sprites and skeletons are left out with their subtree).
bool isBuilt(const JsonValue& node, int kind) {
    if (kind == kJsonNodeNone) return false;
    // The flag counts for these four kinds alone; a layer or label marked EditorOnly is still
    // built.
    if ((kind == kJsonNodeSprite || kind == kJsonNodeSkeleton || kind == kJsonNodeImageView ||
         kind == kJsonNodeButton) &&
        node.getBool("EditorOnly", false))
        return false;
    return true;
}

// Totals for the summary line. The root is not among them, since both counting functions start at
// its children.
struct Counts {
    int nodes = 0, named = 0;
};

void count(const JsonValue& node, Counts& c) {
    const JsonValue* children = member(node, "Children", JsonValue::Kind::Array);
    if (!children) return;
    for (size_t i = 0; i < children->size(); ++i) {
        const JsonValue& child = *children->at(i);
        // Skipping before the recursion leaves out the whole subtree, just as print does, so the
        // totals agree with the printed tree.
        if (!isBuilt(child, XFLayerJson2x::getNodeKind(child))) continue;
        ++c.nodes;
        if (!child.getString("Name").empty()) ++c.named;
        count(child, c);
    }
}

// Prints the node, then its children one level deeper. The caller has already decided that the
// node is built and passes its kind, which lets the root be printed as a layer whatever its own
// data says.
void print(const JsonValue& node, int kind, int depth, std::ostream& out) {
    const JsonValue* position = member(node, "Position", JsonValue::Kind::Object);
    const JsonValue* size = member(node, "Size", JsonValue::Kind::Object);
    const JsonValue* children = member(node, "Children", JsonValue::Kind::Array);
    // Counted in a pass of its own because the number stands on the parent's line, ahead of the
    // children. With three children of which one is an editor-only sprite, it prints children=2.
    int built = 0;
    for (size_t i = 0; children && i < children->size(); ++i)
        built += isBuilt(*children->at(i), XFLayerJson2x::getNodeKind(*children->at(i)));
    out << std::string(size_t(depth) * 2, ' ') << kindName(kind) << " \"" << node.getString("Name")
        << "\" position=" << cut(position, "X") << "," << cut(position, "Y");
    // Unlike the position, a missing Size is left out of the line rather than shown as zero.
    if (size) out << " size=" << cut(size, "X") << "x" << cut(size, "Y");
    out << " children=" << built;
    if (kind == kJsonNodeProjectNode) {
        const JsonValue* file = member(node, "FileData", JsonValue::Kind::Object);
        out << " file=" << (file ? file->getString("Path") : std::string());
    }
    out << "\n";
    for (size_t i = 0; children && i < children->size(); ++i) {
        const JsonValue& child = *children->at(i);
        const int childKind = XFLayerJson2x::getNodeKind(child);
        if (isBuilt(child, childKind)) print(child, childKind, depth + 1, out);
    }
}

// ---- the older format ("widgetTree")

const JsonValue& optionsOf(const JsonValue& node) {
    // Static, so the returned reference stays valid after the call; callers can read any option
    // from it and get their defaults.
    static const JsonValue kEmpty;
    const JsonValue* options = member(node, "options", JsonValue::Kind::Object);
    return options ? *options : kEmpty;
}

// A node the older reader builds: a known class, and a skeleton only with both its files named.
bool isBuilt1x(const JsonValue& node) {
    const int kind = XFLayerJson1x::getNodeKind(node.getString("classname"));
    if (kind == kJsonNodeNone) return false;
    if (kind != kJsonNodeSkeleton) return true;
    // customProperty is a string that itself holds JSON, so it needs a second parse. An absent
    // string and a failed parse both leave custom null, and the skeleton is then not built.
    const JsonValue* property = member(optionsOf(node), "customProperty", JsonValue::Kind::String);
    std::unique_ptr<engine::JsonDocument> custom =
        property ? engine::JsonDocument::parse(property->asString()) : nullptr;
    return custom && member(custom->root(), "JsonFile", JsonValue::Kind::String) &&
           member(custom->root(), "AtlasFile", JsonValue::Kind::String);
}

// Counts the built descendants and gathers their names in the same walk. The names decide later
// which animation tracks add to a duration, so this must run before the animations are measured.
void collect1x(const JsonValue& node, Counts& c, std::set<std::string>& names) {
    const JsonValue* children = member(node, "children", JsonValue::Kind::Array);
    for (size_t i = 0; children && i < children->size(); ++i) {
        const JsonValue& child = *children->at(i);
        if (!child.isObject() || !isBuilt1x(child)) continue;
        ++c.nodes;
        const std::string name = optionsOf(child).getString("name");
        if (!name.empty()) ++c.named;
        // Inserted even when empty, so a track without a name counts once some built node is
        // unnamed too.
        names.insert(name);
        collect1x(child, c, names);
    }
}

// The same layout of lines as print, but name, position and size come from the options object, the
// numbers are not cut, and a missing size prints as 0x0.
void print1x(const JsonValue& node, int kind, int depth, std::ostream& out) {
    const JsonValue& options = optionsOf(node);
    const JsonValue* children = member(node, "children", JsonValue::Kind::Array);
    int built = 0;
    for (size_t i = 0; children && i < children->size(); ++i)
        built += children->at(i)->isObject() && isBuilt1x(*children->at(i));
    out << std::string(size_t(depth) * 2, ' ') << kindName(kind) << " \"" << options.getString("name")
        << "\" position=" << options.getFloat("x", 0) << "," << options.getFloat("y", 0)
        << " size=" << options.getFloat("width", 0) << "x" << options.getFloat("height", 0) << " children=" << built
        << "\n";
    for (size_t i = 0; children && i < children->size(); ++i) {
        const JsonValue& child = *children->at(i);
        if (child.isObject() && isBuilt1x(child))
            print1x(child, XFLayerJson1x::getNodeKind(child.getString("classname")), depth + 1, out);
    }
}

int runLayout1x(const engine::JsonDocument& document, std::ostream& out) {
    const JsonValue* tree = member(document.root(), "widgetTree", JsonValue::Kind::Object);
    Counts c;
    std::set<std::string> names;
    // The tree is walked here for the totals and again by print1x, because the summary line has to
    // come first.
    if (tree) collect1x(*tree, c, names);
    const JsonValue* animation = member(document.root(), "animation", JsonValue::Kind::Object);
    // The pointers gathered from this list point into the document, which the caller keeps alive
    // until this function returns.
    const JsonValue* list = animation ? member(*animation, "actionlist", JsonValue::Kind::Array) : nullptr;
    // As the reader keeps them: named, with a node list; a later one of the same name wins.
    std::map<std::string, const JsonValue*> animations;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const JsonValue& a = *list->at(i);
        if (!a.getString("name").empty() && member(a, "actionnodelist", JsonValue::Kind::Array))
            animations[a.getString("name")] = &a;
    }
    out << "version=1 nodes=" << c.nodes << " named=" << c.named << " animations=" << animations.size() << "\n";
    if (tree) print1x(*tree, kJsonNodeLayer, 0, out);
    // The map is sorted by name, so animations are listed alphabetically and not in file order.
    for (const auto& entry : animations) {
        const JsonValue& a = *entry.second;
        const float unittime = a.getFloat("unittime", 0.1f);
        // Cannot be null: an entry without this array was never put in the map.
        const JsonValue* nodes = member(a, "actionnodelist", JsonValue::Kind::Array);
        float duration = 0;
        for (size_t i = 0; i < nodes->size(); ++i) {
            const JsonValue& n = *nodes->at(i);
            const JsonValue* frames = member(n, "actionframelist", JsonValue::Kind::Array);
            // The duration is that of the longest track whose node was built. Tracks of 0.5 and
            // 1.2 for built nodes and one of 3 for an unknown name give 1.2.
            if (frames && names.count(n.getString("name")))
                duration = std::max(duration, XFLayerJson1x::getFramesDuration(*frames, unittime));
        }
        // Just a JSON true counts as looping; a missing value, a number or a string prints loop=0.
        const JsonValue* loop = a.find("loop");
        out << "animation \"" << entry.first << "\" loop=" << (loop && loop->isBool() && loop->asBool() ? 1 : 0)
            << " duration=" << duration << "\n";
    }
    return 0;
}

}  // namespace

// Answers 2 for wrong arguments, 1 for a file it cannot use and 0 otherwise. Every check comes
// before the first output, so a failed run leaves out untouched.
int runLayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: petsalon-inspect layout FILE.json\n";
        return 2;
    }
    const std::vector<uint8_t> bytes = engine::Files::getInstance().readBytes(args[0]);
    if (bytes.empty()) {
        err << "petsalon-inspect: cannot read layout " << args[0] << ": missing or empty file\n";
        return 1;
    }
    std::string error;
    std::unique_ptr<engine::JsonDocument> document =
        engine::JsonDocument::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &error);
    if (!document) {
        err << "petsalon-inspect: cannot read layout " << args[0] << ": not JSON: " << error << "\n";
        return 1;
    }
    // Branches off before the Content path is looked for, because the older format keeps its nodes
    // under widgetTree and would be refused below.
    if (XFLayerJson::isJson1x(*document)) return runLayout1x(*document, out);
    // Each step gives null when the one before it failed, so a single test of root covers the
    // whole path, and content is known to be set after it.
    const JsonValue* outer = member(document->root(), "Content", JsonValue::Kind::Object);
    const JsonValue* content = outer ? member(*outer, "Content", JsonValue::Kind::Object) : nullptr;
    const JsonValue* root = content ? member(*content, "ObjectData", JsonValue::Kind::Object) : nullptr;
    if (!root) {
        err << "petsalon-inspect: cannot read layout " << args[0] << ": no Content/Content/ObjectData\n";
        return 1;
    }

    Counts c;
    count(*root, c);
    int timelines = 0, animations = 0;
    const JsonValue* animation = member(*content, "Animation", JsonValue::Kind::Object);
    // With a Duration below 1 both numbers stay 0, even if the file has timelines or an animation
    // list.
    if (animation && animation->getInt("Duration", 0) >= 1) {
        if (const JsonValue* t = member(*animation, "Timelines", JsonValue::Kind::Array)) timelines = int(t->size());
        if (const JsonValue* a = member(*content, "AnimationList", JsonValue::Kind::Array)) animations = int(a->size());
    }
    out << "nodes=" << c.nodes << " named=" << c.named << " timelines=" << timelines << " animations=" << animations
        << "\n";
    // The root is read into the layout layer itself, as a layer whatever kind it names.
    const int rootKind = XFLayerJson2x::getNodeKind(*root) == kJsonNodeNone ? kJsonNodeNone : kJsonNodeLayer;
    print(*root, rootKind, 0, out);
    return 0;
}

}  // namespace inspect
