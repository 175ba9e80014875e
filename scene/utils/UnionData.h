// UnionData: one optional argument of a preset animation's default variant (Interaction): empty,
// an integer, a float, a boolean, a text, a point, a size, a rectangle or a call-function action,
// told apart by a tag. A plain class (no base, nothing virtual). Callers pass null or an empty
// value for "use the default".
// Relies on engine/base (Geometry) and engine/actions (CallFunction, by pointer only).
// Any thread; a value is not shared between threads.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class CallFunction;
}

class UnionData {
public:
    enum Tag { kEmpty = 0, kInt = 1, kFloat = 2, kBool = 3, kString = 4, kVec2 = 5, kSize = 6, kRect = 7, kCallFunc = 8 };

    // Each answers a new value on the heap; it belongs to the caller, who deletes it. The presets
    // only read it.
    static UnionData* create();
    static UnionData* create(int value);
    static UnionData* create(float value);
    static UnionData* create(bool value);
    static UnionData* create(const std::string& value);
    // A text literal is a string (without this overload it would convert to bool).
    static UnionData* create(const char* value);
    static UnionData* create(const engine::Vec2& value);
    static UnionData* create(const engine::Size& value);
    static UnionData* create(const engine::Rect& value);
    // The action is not retained: it must outlive every use of this value.
    static UnionData* create(engine::CallFunction* value);

    int getTag() const { return m_tag; }
    bool isEmpty() const { return m_tag == kEmpty; }
    bool isInt() const { return m_tag == kInt; }
    bool isFloat() const { return m_tag == kFloat; }
    bool isBool() const { return m_tag == kBool; }
    bool isString() const { return m_tag == kString; }
    bool isVec2() const { return m_tag == kVec2; }
    bool isSize() const { return m_tag == kSize; }
    bool isRect() const { return m_tag == kRect; }
    bool isCallFunc() const { return m_tag == kCallFunc; }

    // The fields as stored, whatever the tag; only the one the tag names is meaningful.
    int getInt() const { return m_int; }
    float getFloat() const { return m_float; }
    bool getBool() const { return m_bool; }
    std::string getString() const { return m_string; }
    engine::Vec2 getVec2() const { return m_vec2; }
    engine::Size getSize() const { return m_size; }
    engine::Rect getRect() const { return m_rect; }
    engine::CallFunction* getCallFunc() const { return m_callFunc; }

private:
    UnionData() = default;

    int m_tag = kEmpty;
    int m_int = 0;
    float m_float = 0;
    bool m_bool = false;
    std::string m_string;
    engine::Vec2 m_vec2;
    engine::Size m_size;
    engine::Rect m_rect;
    engine::CallFunction* m_callFunc = nullptr;
};
