/*
 * Shows a black backdrop and requests the intro video only once the entry transition is over.
 * Control runs from createScene through init to onEnterTransitionDidFinish, then playCGMovie, and
 * finally gotoNextScene from the video's callback. The layer keeps no state of its own between
 * these steps.
 */
#include "spare/CGMovie.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "framework/bridge/XFUtils.h"
#include "scene/switcher/Loading.h"
#include "services/GameNumbers.h"

namespace {
const char* const kSkipButton = "button/next.png";
const char* const kVideo = "movie/cg.mp4";
constexpr float kMargin = 20;
}  // namespace

engine::Scene* CGMovie::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (CGMovie* layer = create()) scene->addChild(layer);
    return scene;
}

CGMovie* CGMovie::create() { return engine::createAutoreleased<CGMovie>(); }

bool CGMovie::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = getContentSize();
    engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
    if (black) addChild(black);
    return true;
}

void CGMovie::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    playCGMovie();
}

engine::Rect CGMovie::skipButtonRect(bool firstRun) {
    if (firstRun) return engine::Rect(0, 0, 0, 0);
    // The picture is loaded here just to measure it; the video request gets the button as a path.
    engine::Image image;
    if (!image.initWithImageFile(engine::Files::getInstance().fullPath(kSkipButton))) return engine::Rect(0, 0, 0, 0);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // The button keeps a margin of 20 from the right edge: with a visible width of 960 and an 80 x
    // 60 picture the result is (860, 20, 80, 60).
    return engine::Rect(visibleWidth - w - kMargin, kMargin, w, h);
}

void CGMovie::playCGMovie() {
    // Read once and used for both the path and the rectangle, so the two agree: on a first run the
    // path is empty and the rectangle zero.
    const bool firstRun = XFUtils::isFirstRunAfterInstall();
    const std::string button = firstRun ? std::string() : engine::Files::getInstance().fullPath(kSkipButton);
    const std::string video = engine::Files::getInstance().fullPath(kVideo);
    XFUtils::playVideo(
        video.c_str(), [this](int, const char*) { gotoNextScene(); }, button.c_str(), skipButtonRect(firstRun),
        engine::Rect(0, 0, 0, 0), this);
}

void CGMovie::gotoNextScene() { Loading::gotoScene(game_number::kRabbit, nullptr, false); }
