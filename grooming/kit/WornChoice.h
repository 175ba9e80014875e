// WornChoice: one of a few items worn by the animal (a nose ring, a tail), put on from a sidebar
// by a tap or by a drag onto the animal, and changed any number of times. One item is held at a
// time. A drag makes a copy of the item in the stage that follows the item under the finger (the
// item itself hides, grows 1.3 times and takes the touch's place); the touch no longer counts as
// a tap. Released over the drop area the copy fades where it is and the item is worn; released
// elsewhere the item flies back and shows again. Wearing an item updates the sidebar: the worn
// item leaves a fading copy behind and hides, every other hidden item comes back to its place.
// Relies on framework/touch (XFBase cloning and following, XFTouchEvent) and scene/utils
// (GameUtils' overlap test, Interaction). GL thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class XFTouchEvent;

class WornChoice {
public:
    enum class Release { None, Tapped, Dropped, Back };
    static constexpr int kMoveTag = 20161109;

    // Refused (false) while another item is held.
    bool grab(engine::Node* item);
    // A move of the held item: the copy is made once the touch drags out (`copyInto` at `z`),
    // then the item follows the touch and `over` tells whether it overlaps the drop area.
    void drag(engine::Node* item, XFTouchEvent* event, engine::Node* copyInto, int z, engine::Node* dropArea);
    // The release: a tap and a drop over the area answer Tapped and Dropped (the caller wears the
    // item, the next item may be held at once); Back sends the item home and it may be held again
    // once there.
    Release release(engine::Node* item, XFTouchEvent* event);
    bool isReady() const { return m_ready; }
    bool isOver() const { return m_over; }
    engine::Node* copy() const { return m_copy.get(); }

    // The sidebar after `worn` is put on: `worn` (when shown) leaves a copy in `flashInto` at
    // `flashZ` that fades out in 0.5 s, and is disabled and hidden; every other hidden item gets
    // its saved scale and place back and is enabled and shown.
    static void wear(engine::Node* worn, const std::vector<engine::Node*>& items, engine::Node* flashInto, int flashZ);

private:
    engine::RefPtr<engine::Node> m_copy;
    bool m_ready = true;
    bool m_over = false;
};
