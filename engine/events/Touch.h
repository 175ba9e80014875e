// One finger on the screen: id, location in design units (current, previous, at touch-down)
// and the location in window pixels. Copyable and constructible from (id, point), so the
// framework can build touches of its own. GL thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, const Vec2& location) { setTouchInfo(id, location, location); }
    Touch(const Touch& o) : Ref() { copyFrom(o); }
    Touch& operator=(const Touch& o) {
        copyFrom(o);
        return *this;
    }

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_point; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_point - m_previous; }
    Vec2 getLocationInView() const { return m_viewPoint; }

    // First call (or `start`) sets the start point too; later calls keep the previous point.
    void setTouchInfo(int id, const Vec2& location, const Vec2& viewLocation, bool start = false) {
        m_id = id;
        if (start || !m_started) {
            m_start = location;
            m_previous = location;
            m_started = true;
        } else {
            m_previous = m_point;
        }
        m_point = location;
        m_viewPoint = viewLocation;
    }

private:
    void copyFrom(const Touch& o) {
        m_id = o.m_id;
        m_point = o.m_point;
        m_previous = o.m_previous;
        m_start = o.m_start;
        m_viewPoint = o.m_viewPoint;
        m_started = o.m_started;
    }
    int m_id = 0;
    Vec2 m_point, m_previous, m_start, m_viewPoint;
    bool m_started = false;
};

}  // namespace engine
