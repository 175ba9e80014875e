// The skeleton and atlas subcommands.
#include <iomanip>
#include <sstream>

#include "Commands.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

namespace inspect {

namespace {

// The tool has no GL: pages keep the sizes their text gives.
void noTextures() {
    // The hook is set on the Atlas class, not on one atlas, so it has to be in place before
    // createFromFile runs.
    Atlas::setPageTextureHook([](const std::string&) -> Texture* { return nullptr; });
}

// Normal leaves the switch for the final return, so a value outside the listed modes also prints
// as "normal". With no default case, compilers that check enum switches can point out a mode added
// later.
const char* modeName(TransformMode m) {
    switch (m) {
        case TransformMode::OnlyTranslation: return "onlyTranslation";
        case TransformMode::NoRotationOrReflection: return "noRotationOrReflection";
        case TransformMode::NoScale: return "noScale";
        case TransformMode::NoScaleOrReflection: return "noScaleOrReflection";
        case TransformMode::Normal: break;
    }
    return "normal";
}

const char* blendName(BlendMode m) {
    switch (m) {
        case BlendMode::Additive: return "additive";
        case BlendMode::Multiply: return "multiply";
        case BlendMode::Screen: return "screen";
        case BlendMode::Normal: break;
    }
    return "normal";
}

// As with the other name helpers, a type not listed falls through to the last return and would be
// reported as "region"; a new attachment type needs its own case.
const char* typeName(AttachmentType t) {
    switch (t) {
        case AttachmentType::Mesh: return "mesh";
        case AttachmentType::BoundingBox: return "boundingbox";
        case AttachmentType::Region: break;
    }
    return "region";
}

}  // namespace

int runAtlas(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: petsalon-inspect atlas FILE.atlas\n";
        return 2;
    }
    noTextures();
    std::string error;
    auto atlas = Atlas::createFromFile(args[0], &error);
    if (!atlas) {
        err << "petsalon-inspect: cannot read atlas " << args[0] << ": " << error << "\n";
        return 1;
    }
    out << "pages=" << atlas->pages().size() << " regions=" << atlas->regions().size() << "\n";
    for (const auto& p : atlas->pages()) {
        out << "page " << p->name << " size=" << p->width << "x" << p->height << " format=" << p->format
            << " filter=" << p->minFilter << "," << p->magFilter << " repeat=" << p->repeat << "\n";
        // The atlas keeps its regions in one flat list, so the list is scanned again for each page
        // and matched by page pointer to group the output. Two pages and 50 regions take 100
        // checks. Regions keep their list order within a page.
        for (const auto& r : atlas->regions()) {
            if (r->page != p.get()) continue;
            out << "  region " << r->name << " xy=" << r->x << "," << r->y << " size=" << r->width << "x" << r->height
                << " orig=" << r->originalWidth << "x" << r->originalHeight << " offset=" << r->offsetX << ","
                << r->offsetY << " rotate=" << (r->rotate ? "true" : "false") << " index=" << r->index << "\n";
        }
    }
    return 0;
}

int runSkeleton(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args.size() > 2) {
        err << "usage: petsalon-inspect skeleton FILE.json [FILE.atlas]\n";
        return 2;
    }
    noTextures();
    // Declared outside the if so that it outlives the loader and reader below, which are handed
    // raw pointers; locals are destroyed in reverse order. Without an atlas argument it stays
    // null, and the loader is given that null.
    std::unique_ptr<Atlas> atlas;
    if (args.size() == 2) {
        std::string error;
        atlas = Atlas::createFromFile(args[1], &error);
        if (!atlas) {
            err << "petsalon-inspect: cannot read atlas " << args[1] << ": " << error << "\n";
            return 1;
        }
    }
    AttachmentLoader loader(atlas.get());
    SkeletonJsonReader reader(&loader);
    auto data = reader.readFile(args[0]);
    // The reader keeps its failure text itself, so it is asked for the reason, unlike the atlas,
    // which fills a string passed in.
    if (!data) {
        err << "petsalon-inspect: cannot read skeleton " << args[0] << ": " << reader.error() << "\n";
        return 1;
    }
    out << "bones=" << data->bones.size() << " slots=" << data->slots.size() << " skins=" << data->skins.size()
        << " animations=" << data->animations.size() << " events=" << data->events.size() << "\n";
    out << "version " << (data->version.empty() ? "(none)" : data->version) << "\n";
    for (const auto& b : data->bones) {
        // A bone without a parent shows "-" in place of a name.
        out << "bone " << b->name << " parent=" << (b->parent ? b->parent->name : "-") << " x=" << b->x
            << " y=" << b->y << " rotation=" << b->rotation << " scale=" << b->scaleX << "," << b->scaleY
            << " shear=" << b->shearX << "," << b->shearY << " transform=" << modeName(b->transformMode) << "\n";
    }
    for (const auto& s : data->slots) {
        // Unlike a bone's parent, the slot's bone is used without a null check: the data must give
        // each slot a bone. An empty attachment name is shown as "-".
        out << "slot " << s->name << " bone=" << s->bone->name
            << " attachment=" << (s->attachmentName.empty() ? "-" : s->attachmentName)
            << " blend=" << blendName(s->blendMode) << "\n";
    }
    for (const auto& skin : data->skins) {
        out << "skin " << skin->name() << " attachments=" << skin->entries().size() << "\n";
        for (const auto& e : skin->entries()) {
            // An entry's key pairs a slot index with a name, and the index must lie within
            // data->slots. A key of 3 and "hat" prints the name of slots[3], then "/hat". The
            // attachment's own name follows separately because it need not equal the key's.
            out << "  " << data->slots[size_t(e.first.first)]->name << "/" << e.first.second << " "
                << typeName(e.second->type()) << " " << e.second->name() << "\n";
        }
    }
    for (const auto& e : data->events) {
        // The quotes make an empty string value visible as "".
        out << "event " << e->name << " int=" << e->intValue << " float=" << e->floatValue << " string=\""
            << e->stringValue << "\"\n";
    }
    for (const auto& a : data->animations) {
        // Fixed notation and precision stay set on a stream once applied, so the duration is
        // formatted in a stream of its own: 1.5 becomes 1.500 while other floats written to out
        // keep their usual format.
        std::ostringstream duration;
        duration << std::fixed << std::setprecision(3) << a->duration();
        out << "animation " << a->name() << " duration=" << duration.str() << " timelines=" << a->timelines().size()
            << "\n";
    }
    return 0;
}

}  // namespace inspect
