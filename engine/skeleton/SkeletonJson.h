// Reads skeleton data from skeleton JSON (exports of versions 3.5 to 3.8, skins in object and
// list form, old and new curve notations): bones, slots, skins with region, mesh, linked mesh
// and bounding-box attachments, events and animations. Constraints, deform timelines, two-
// colour timelines and path, point and clipping attachments are read past and reported in one
// log line per file.
// Relies on engine/io (Files, the JSON reader) and an AttachmentLoader for atlas regions.
// Threads: any thread; one reader per thread at a time (distinct readers may share a loader).
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class JsonValue;

class SkeletonJsonReader {
public:
    // The loader is not owned and must outlive the reader and the data it makes.
    explicit SkeletonJsonReader(AttachmentLoader* loader) : m_loader(loader) {}

    // Reads the file (through Files) or the text. Null on any failure, with the reason in
    // error(); never logs a failure (the caller names its files in its own line). `name`
    // labels the text in messages.
    std::unique_ptr<SkeletonData> readFile(const std::string& path);
    std::unique_ptr<SkeletonData> readText(const std::string& json, const std::string& name = "skeleton");

    // The reason of the last failure; "" after a success.
    const std::string& error() const { return m_error; }

private:
    struct Context;
    std::unique_ptr<SkeletonData> read(const JsonValue& root, Context& ctx);

    AttachmentLoader* m_loader;
    std::string m_error;
};

}  // namespace engine
