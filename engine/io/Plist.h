// XML property-list reader: the container of sprite sheets, particle systems, physics shapes
// and Bezier path files. Turns a document into a Value: dict into ValueMap, array into
// ValueVector, string and key into strings, integer into an int (a double when it does not fit
// in 32 bits), real into a double, true and false into bools, data as its base64 text and date
// as its text. Readers of those formats coerce further (Value's lenient conversions).
// Relies on tinyxml2 for the XML itself and engine/base (Value, Log).
// Threads: any thread; calls share nothing.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Refused above this many bytes, and above this many nested dicts and arrays.
constexpr size_t kPlistMaxSize = 64u * 1024u * 1024u;
constexpr int kPlistMaxDepth = 64;

// Parses one XML property list and answers the first value inside its root element.
// On failure (not XML, no value, a dict key without a value or a value without a key, a
// number element whose text is not a number, nesting too deep, a binary property list, too
// large) answers the null Value, puts the reason in `error` when given, and writes one log
// line naming `source` (a file name, optional). An element of a kind it does not know is left
// out as if absent (in a dict, together with its key) and noted in one log line per document.
// When a dict repeats a key, the later value replaces the earlier one.
Value parsePlist(const char* data, size_t size, std::string* error = nullptr, const char* source = nullptr);

}  // namespace engine
