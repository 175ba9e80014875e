/*
 * Helpers that report trouble through their result: input that cannot be used gives null or, in
 * playLayoutRange, runs the end action at once. The gauge helpers fit together: addGaugeLayout
 * gives the layout that replaceBarWithTimer and playLayoutRange work on, and both of those accept
 * a null layout.
 */
#include "spare/SpareSupport.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/layout/XFActionTimeline.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/Common.h"

namespace spare {

XFSkeletonAnimation* createSkeleton(const std::string& json) {
    const std::string suffix = ".json";
    // The length test comes first: it keeps the subtraction from wrapping below zero and refuses a
    // bare ".json" without a stem. The comparison is case-sensitive. "chef/idle.json" passes and
    // gives "chef/idle.atlas".
    if (json.size() <= suffix.size() || json.compare(json.size() - suffix.size(), suffix.size(), suffix) != 0) {
        logFailure("spare::createSkeleton", "not a skeleton file: " + json);
        return nullptr;
    }
    const std::string atlas = json.substr(0, json.size() - suffix.size()) + ".atlas";
    return XFSkeletonAnimation::createWithFile(json, atlas, 1.0f);
}

void logFailure(const char* where, const std::string& message) {
    // The message goes in as an argument, so a percent sign in a path is printed as it is.
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", where, message.c_str());
}

XFLayerJson* addGaugeLayout(engine::Node* gauge, const char* file) {
    XFLayerJson* layout = XFLayerJson::create(file);
    if (!layout) {
        logFailure("spare::addGaugeLayout", std::string("layout not read: ") + file);
        return nullptr;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    layout->setScale(TO_SCALE_HEIGHT);
    gauge->addChild(layout, 0);
    return layout;
}

engine::ProgressTimer* replaceBarWithTimer(XFLayerJson* layout, XFLayer* progress) {
    XFSprite* bar = layout ? layout->getSubSprite("bar") : nullptr;
    if (!bar || !progress) {
        logFailure("spare::replaceBarWithTimer", "the layout lacks \"bar\" or \"progress\"");
        return nullptr;
    }
    engine::Sprite* picture = engine::Sprite::createWithTexture(bar->getTexture());
    engine::ProgressTimer* timer = picture ? engine::ProgressTimer::create(picture) : nullptr;
    if (!timer) return nullptr;
    timer->setType(engine::ProgressTimer::Type::Bar);
    timer->setMidpoint(engine::Vec2(0, 0));
    timer->setBarChangeRate(engine::Vec2(1, 0));
    // Copied unchanged, so `progress` has to share the coordinate space of the bar's parent.
    // Position and z are read before the bar is removed, which may destroy it.
    timer->setPosition(bar->getPosition());
    timer->setPercentage(0);
    progress->addChild(timer, bar->getLocalZOrder());
    bar->removeFromParent();
    return timer;
}

void playLayoutRange(XFLayerJson* layout, const char* range, const std::function<void()>& atEnd) {
    XFActionTimeline* timeline = layout ? layout->playAnimation(range, true, false, nullptr, {}) : nullptr;
    if (timeline) {
        timeline->setLastFrameCallback(atEnd);
    } else {
        // Runs before this function returns, so callers need their state ready before the call; an
        // empty atEnd would throw here.
        atEnd();
    }
}

}  // namespace spare
