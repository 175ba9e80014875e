#include "spare/SpareSupport.h"

#include "engine/base/Log.h"
#include "framework/skeleton/XFSkeletonAnimation.h"

namespace spare {

XFSkeletonAnimation* createSkeleton(const std::string& json) {
    const std::string suffix = ".json";
    if (json.size() <= suffix.size() || json.compare(json.size() - suffix.size(), suffix.size(), suffix) != 0) {
        logFailure("spare::createSkeleton", "not a skeleton file: " + json);
        return nullptr;
    }
    const std::string atlas = json.substr(0, json.size() - suffix.size()) + ".atlas";
    return XFSkeletonAnimation::createWithFile(json, atlas, 1.0f);
}

void logFailure(const char* where, const std::string& message) {
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", where, message.c_str());
}

}  // namespace spare
