// Small helpers the spare components share: skeleton nodes from a ".json" path (the atlas beside
// it) and the framework's failure log line. Relies on XFSkeletonAnimation and engine/base/Log.
// GL thread only.
#pragma once

#include <string>

class XFSkeletonAnimation;

namespace spare {
// Autoreleased; null (logged by the skeleton cache) when the files cannot be read. `json` ends in
// ".json"; the atlas has the same stem and ".atlas".
XFSkeletonAnimation* createSkeleton(const std::string& json);
// One debug line, tag "XFUtils", "%s: %s".
void logFailure(const char* where, const std::string& message);
}  // namespace spare
