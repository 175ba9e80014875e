// The skeleton node: a skeleton and its animation state in the scene graph. It advances and
// poses itself every frame once it enters the running scene (state update with dt x the node's
// time scale, apply, world transforms, so code running after it in the frame reads this
// frame's pose), draws its slots with their blend modes, and reports the state's notifications
// through overridable hooks and settable listeners.
// Relies on the skeleton runtime (data, atlas, state), engine/scene/Node, engine/render (the
// renderer's triangle commands, the standard programs).
// Threads: GL thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

class ProgramState;

class SkeletonAnimation : public Node {
public:
    using TrackListener = std::function<void(int trackIndex)>;
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
    using EventListener = std::function<void(int trackIndex, const SkeletonEvent* event)>;

    // On data made elsewhere: not owned, must outlive the node. Null for null data.
    static SkeletonAnimation* createWithData(const SkeletonData* data);
    // Reads the atlas and the skeleton file; the node owns all three. Null (one log line naming
    // both files and the reason) when either cannot be read. The scale is not used.
    static SkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                             float scale = 1);

    SkeletonAnimation();
    ~SkeletonAnimation() override;
    bool initWithData(const SkeletonData* data);
    bool initWithFile(const std::string& jsonFile, const std::string& atlasFile);

    Skeleton* getSkeleton() const { return m_skeleton.get(); }
    AnimationState* getState() const { return m_state.get(); }
    const SkeletonData* getSkeletonData() const { return m_data; }
    // True when the node read (and so owns) its data.
    bool ownsSkeletonData() const { return m_ownedData != nullptr; }

    // ---- tracks (see AnimationState for the notification rules) ----
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();
    void setMix(const std::string& from, const std::string& to, float duration);
    // Multiplies every step (negative runs the animations back).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // ---- skeleton ----
    bool setSkin(const std::string& name);
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // ---- notifications ----
    // Node-wide listeners (after each entry's own).
    void setStartListener(TrackListener listener) { m_start = std::move(listener); }
    void setEndListener(TrackListener listener) { m_end = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { m_complete = std::move(listener); }
    void setEventListener(EventListener listener) { m_event = std::move(listener); }
    // Listeners of one entry, dropped when it ends.
    void setTrackStartListener(TrackEntry* entry, TrackListener listener);
    void setTrackEndListener(TrackEntry* entry, TrackListener listener);
    void setTrackCompleteListener(TrackEntry* entry, CompleteListener listener);
    void setTrackEventListener(TrackEntry* entry, EventListener listener);

    // Every state notification; the default calls the node-wide listeners.
    virtual void onAnimationStateEvent(int trackIndex, AnimationEventType type, const SkeletonEvent* event, int loopCount);
    // Notifications of an entry with listeners of its own; the default calls them.
    virtual void onTrackEntryEvent(TrackEntry* entry, int trackIndex, AnimationEventType type, const SkeletonEvent* event,
                                   int loopCount);

    // ---- node ----
    void onEnter() override;
    void onExit() override;
    // Advances by dt x time scale and poses; update(0) poses without advancing.
    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // In the parent's space, over the world vertices (x, y) of the shown region and mesh
    // attachments: (position x + min(x scale x), position y + min(y scale y), and the spans of
    // both), rotation ignored. Without any: a zero box at the position.
    Rect getBoundingBox() const override;

private:
    struct EntryListeners {
        TrackListener start, end;
        CompleteListener complete;
        EventListener event;
    };
    EntryListeners& listenersOf(TrackEntry* entry);

    const SkeletonData* m_data = nullptr;
    std::unique_ptr<Atlas> m_ownedAtlas;
    std::unique_ptr<AttachmentLoader> m_ownedLoader;
    std::unique_ptr<SkeletonData> m_ownedData;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    float m_timeScale = 1;

    TrackListener m_start, m_end;
    CompleteListener m_complete;
    EventListener m_event;
    std::map<TrackEntry*, EntryListeners> m_entryListeners;

    RefPtr<ProgramState> m_programState;
};

}  // namespace engine
