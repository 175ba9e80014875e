// Skeleton attachments: the textured rectangles (regions), textured polygons (meshes, weighted
// or not, linked or not) and hit-test polygons (bounding boxes) a skin puts into slots, and
// the loader that finds their atlas regions.
// Relies on Atlas.h and the pose classes in Skeleton.h.
// Threads: made while skeleton data is read, on any thread; immutable afterwards, so any
// number of skeletons on the GL thread may read them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class Atlas;
struct AtlasRegion;
class Bone;
class Skeleton;
class Slot;

enum class AttachmentType { Region, Mesh, BoundingBox };

class Attachment {
public:
    Attachment(AttachmentType type, std::string name) : m_type(type), m_name(std::move(name)) {}
    virtual ~Attachment() = default;
    AttachmentType type() const { return m_type; }
    const std::string& name() const { return m_name; }

private:
    AttachmentType m_type;
    std::string m_name;
};

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(AttachmentType::Region, std::move(name)) {}

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    std::string path;

    // The region (not owned; its atlas outlives the attachment). Also sets the quad's page
    // coordinates. Call updateOffset afterwards.
    void setRegion(const AtlasRegion* region);
    const AtlasRegion* region() const { return m_region; }

    // Places the quad in bone space from the fields above and the region's packed size,
    // original size and offset (scaled by size / original size per axis, so a negative
    // original height flips the quad). Without a region the quad is width x height.
    void updateOffset();
    // Bone-space corners: bottom-left, top-left, top-right, bottom-right (x, y pairs).
    const float* offsets() const { return m_offset; }
    // Page coordinates of the same corners (u, v pairs).
    const float* uvs() const { return m_uvs; }
    // The four corners in skeleton space through the bone's world transform (8 floats).
    void computeWorldVertices(const Bone& bone, float* out) const;

private:
    const AtlasRegion* m_region = nullptr;
    float m_offset[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float m_uvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};
};

// Vertices in one bone's space (unweighted), or per vertex a list of (bone, bind x, bind y,
// weight) over the skeleton's bones (weighted).
class VertexAttachment : public Attachment {
public:
    using Attachment::Attachment;

    // Weighted: per vertex, its bone count n followed by n bone indices. Empty when unweighted.
    std::vector<int> bones;
    // Unweighted: x, y per vertex. Weighted: bind x, bind y, weight per (vertex, bone) pair.
    std::vector<float> vertices;
    int worldVerticesLength = 0;  // 2 x vertex count

    bool isWeighted() const { return !bones.empty(); }
    // Skeleton-space x, y per vertex into `out` (worldVerticesLength floats). Unweighted
    // vertices follow the slot's bone; weighted ones the skeleton's bones.
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const;
};

class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(std::string name) : VertexAttachment(AttachmentType::Mesh, std::move(name)) {}

    std::string path;
    Color4F color;
    std::vector<float> regionUVs;        // u, v per vertex within the region
    std::vector<unsigned short> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    // The mesh whose geometry a linked mesh shares (not owned), or null.
    const MeshAttachment* parentMesh = nullptr;
    bool inheritDeform = true;

    void setRegion(const AtlasRegion* region) { m_region = region; }
    const AtlasRegion* region() const { return m_region; }
    // Page coordinates from regionUVs and the region (rotated regions included).
    void updateUVs();
    const std::vector<float>& uvs() const { return m_uvs; }
    // Takes the parent's geometry (linked meshes).
    void copyGeometry(const MeshAttachment& parent);

private:
    const AtlasRegion* m_region = nullptr;
    std::vector<float> m_uvs;
};

class BoundingBoxAttachment : public VertexAttachment {
public:
    explicit BoundingBoxAttachment(std::string name)
        : VertexAttachment(AttachmentType::BoundingBox, std::move(name)) {}
};

// Makes attachments and finds their regions in an atlas by path. A loader without an atlas
// makes attachments without regions (tools that only inspect skeleton data).
// Threads: any; the atlas is only read.
class AttachmentLoader {
public:
    // The atlas is not owned and must outlive every attachment made.
    explicit AttachmentLoader(const Atlas* atlas) : m_atlas(atlas) {}
    virtual ~AttachmentLoader() = default;

    // Null with a reason naming the region and the attachment when the atlas lacks the region.
    virtual std::unique_ptr<RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path,
                                                                  std::string* error);
    virtual std::unique_ptr<MeshAttachment> newMeshAttachment(const std::string& name, const std::string& path,
                                                              std::string* error);
    virtual std::unique_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(const std::string& name);

    const Atlas* atlas() const { return m_atlas; }

private:
    const AtlasRegion* findRegion(const std::string& name, const std::string& path, std::string* error) const;
    template <class T>
    std::unique_ptr<T> textured(const std::string& name, const std::string& path, std::string* error) const;
    const Atlas* m_atlas;
};

}  // namespace engine
