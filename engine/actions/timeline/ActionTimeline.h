// The editor-timeline action: plays the key frames an editor layout stores for the nodes under
// the node that runs it. It holds one Timeline per animated property and node, named frame ranges,
// a duration in frames and a speed; one frame lasts 1 / (60 x speed) seconds. The action is never
// done by itself: a looping run wraps, a run that does not loop stays on its end frame until the
// action is stopped (a derived class may answer isDone differently).
// Relies on actions/Action.h, timeline/Timeline.h, timeline/Frame.h and the Node interface.
// GL thread only.
//
// Playback.
// - step(dt) adds dt to the time; the current frame is time / frame interval, truncated (with
//   1 microsecond of slack, so 60 steps of 1/60 s reach frame 60). Every timeline then moves to
//   that frame (Timeline::gotoFrame): a key frame is entered when the frame it holds is reached,
//   key frames a step jumps over wholly are not entered, and tweening frames interpolate.
// - On reaching the end frame (or passing it) the end frame's values are applied, then the
//   last-frame callback runs; afterwards a looping run goes to its start frame (its values
//   applied at once) and a run that does not loop stops playing on the end frame. The callback
//   runs once per loop. It may stop the action, remove the target, or play or pause anew: the
//   run it ended is then not continued.
// - playFrames and pauseAtFrame take effect at once: the key frames holding the frame are
//   entered and their values applied.
// Binding: startWithTarget(target) unbinds every timeline, then binds each to the descendant of
// the target (depth first, in child order; the target itself excluded) whose action tag it
// carries; with several such nodes the last one wins. A plain node keeps its action tag as the
// integer value of its user data (nodeActionTag / setNodeActionTag); 0 marks a node no timeline
// drives.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/timeline/Frame.h"
#include "engine/actions/timeline/Timeline.h"

namespace engine {

// A named part of a timeline, from start to end frame inclusive.
struct FrameRange {
    int start = 0;
    int end = 0;
};

class ActionTimeline : public Action {
public:
    static ActionTimeline* create();
    virtual bool init();
    ~ActionTimeline() override;

    // The action tag a plain node carries in its user data.
    static int nodeActionTag(const Node* node);
    static void setNodeActionTag(Node* node, int tag);

    // Same duration, speed, ranges and a clone of every timeline; not started, not playing, no
    // callbacks (autoreleased).
    ActionTimeline* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Never done: the run ends when the action is stopped.
    bool isDone() const override;

    // ---- playing ----
    // Plays from `start` to `end` (the duration when left out), wrapping back to `start` when
    // `loop` is set.
    void playFrames(int start, int end, bool loop);
    void playFrames(int start, bool loop);
    // Plays a named range. A name without a range logs one line, changes nothing and answers false.
    bool play(const std::string& name, bool loop);
    // Shows frame `frame` and stops playing there.
    void pauseAtFrame(int frame);
    bool isPlaying() const { return m_playing; }
    bool isLoop() const { return m_loop; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    int getCurrentFrame() const { return m_currentFrame; }
    // Seconds since frame 0 at the current speed.
    double getCurrentTime() const { return m_time; }

    // ---- timing ----
    // In frames; also becomes the end frame while not playing.
    void setDuration(int frames);
    int getDuration() const { return m_duration; }
    // A speed that is not a positive finite number is refused with one log line. Changing the
    // speed keeps the current frame.
    void setSpeed(float speed);
    float getSpeed() const { return m_speed; }
    // 1 / (60 x speed) seconds.
    double getFrameInterval() const { return m_frameInterval; }

    // ---- named ranges ----
    // Adds a range, or replaces the one of the same name.
    void addRange(const std::string& name, int start, int end);
    bool hasRange(const std::string& name) const;
    // The range of that name, or null.
    const FrameRange* getRange(const std::string& name) const;
    const std::map<std::string, FrameRange>& getRanges() const { return m_ranges; }

    // ---- callbacks (each may be empty) ----
    // Every time the end frame is reached, after its values are applied.
    void setLastFrameCallback(std::function<void()> callback);
    // When an event frame is entered; gets that frame.
    void setFrameEventCallback(std::function<void(Frame*)> callback);
    // Called by event frames.
    void emitFrameEvent(Frame* frame);

    // ---- timelines ----
    const std::vector<RefPtr<Timeline>>& getTimelines() const { return m_timelines; }
    // The timelines that drive the action tag, in order.
    std::vector<Timeline*> getTimelinesByTag(int tag) const;
    // Retains the timeline. A null one, or one already in an action timeline, is refused with one
    // log line.
    void addTimeline(Timeline* timeline);
    // No-op when the timeline is not in this action.
    void removeTimeline(Timeline* timeline);

protected:
    // Copies duration, speed, ranges and a clone of every timeline into `copy` (for clone
    // overrides of derived timelines).
    void cloneInto(ActionTimeline* copy) const;
    // Moves every timeline to `frame`.
    void gotoFrame(int frame, bool jump);

    std::vector<RefPtr<Timeline>> m_timelines;
    std::map<std::string, FrameRange> m_ranges;
    int m_duration = 0;
    float m_speed = 1;
    double m_frameInterval = 1.0 / 60;
    double m_time = 0;
    int m_currentFrame = 0;
    int m_startFrame = 0;
    int m_endFrame = 0;
    bool m_loop = false;
    bool m_playing = false;
    // Changes whenever a run starts, pauses or stops, so step() can tell that a callback did so.
    unsigned m_playSerial = 0;
    std::function<void()> m_lastFrameCallback;
    std::function<void(Frame*)> m_frameEventCallback;
};

}  // namespace engine
