/*
 * Builds tagged argument values: the typed overloads start from an empty object, then set the tag
 * and the one field it names. The other fields keep their defaults, so reading the wrong getter
 * yields zero, empty or null rather than a conversion.
 */
#include "scene/utils/UnionData.h"

UnionData* UnionData::create() { return new UnionData(); }

UnionData* UnionData::create(int value) {
    UnionData* d = new UnionData();
    d->m_tag = kInt;
    d->m_int = value;
    return d;
}

UnionData* UnionData::create(float value) {
    UnionData* d = new UnionData();
    d->m_tag = kFloat;
    d->m_float = value;
    return d;
}

UnionData* UnionData::create(bool value) {
    UnionData* d = new UnionData();
    d->m_tag = kBool;
    d->m_bool = value;
    return d;
}

UnionData* UnionData::create(const std::string& value) {
    UnionData* d = new UnionData();
    d->m_tag = kString;
    d->m_string = value;
    return d;
}

// A null text becomes an empty string still tagged kString, so isEmpty() answers false for it.
UnionData* UnionData::create(const char* value) { return create(std::string(value ? value : "")); }

UnionData* UnionData::create(const engine::Vec2& value) {
    UnionData* d = new UnionData();
    d->m_tag = kVec2;
    d->m_vec2 = value;
    return d;
}

UnionData* UnionData::create(const engine::Size& value) {
    UnionData* d = new UnionData();
    d->m_tag = kSize;
    d->m_size = value;
    return d;
}

UnionData* UnionData::create(const engine::Rect& value) {
    UnionData* d = new UnionData();
    d->m_tag = kRect;
    d->m_rect = value;
    return d;
}

// Only the pointer is stored. A null action is still tagged kCallFunc, so readers must check the
// pointer as well as the tag.
UnionData* UnionData::create(engine::CallFunction* value) {
    UnionData* d = new UnionData();
    d->m_tag = kCallFunc;
    d->m_callFunc = value;
    return d;
}
