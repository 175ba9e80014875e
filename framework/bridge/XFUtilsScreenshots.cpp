// The screenshot family of XFUtils: captures of a node into an off-screen picture, the last
// screenshot (a captured picture or a remembered file) and writing it to files.
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/platform/View.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"
#include "framework/drawing/XFGraphics.h"

using namespace xfutils_detail;

namespace {

// At most one of the two is set: image for a captured picture, path for a remembered file. The
// captures below keep it so by calling releaseLastScreenShot before they store anything.
struct ScreenshotState {
    engine::RefPtr<engine::Image> image;
    std::string path;
};

ScreenshotState& screenshot() {
    static ScreenshotState state;
    return state;
}

// The size test comes first because the subtraction would wrap for a text shorter than the suffix.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Keeps `image` as the last screenshot and answers its cached texture.
engine::Texture* keepImage(engine::Image* image) {
    // The reference held here keeps the picture alive for later saves. Callers have already
    // released the old screenshot, so its texture is gone from the fixed key before the new one is
    // added.
    screenshot().image = image;
    return engine::TextureCache::getInstance().add(image, XFUtils::kScreenShotTextureKey);
}

}  // namespace

void xfutils_detail::resetScreenshotState() {
    if (engine::Director::peekInstance()) {
        XFUtils::releaseLastScreenShot();
    } else {
        screenshot() = ScreenshotState();
    }
}

// Moves the node, and in pixel mode scales it, so that the wanted area starts at the picture's
// origin, then draws it off screen and puts it back. A failure before drawing leaves the earlier
// screenshot in place, while a failed read-back has already dropped it.
engine::Texture* XFUtils::captureScreen(engine::Node* node, const engine::Rect& area, bool pixels) {
    engine::Director* director = engine::Director::peekInstance();
    if (!node || !director) {
        xflog::logLine("captureScreen", node ? "no director" : "no node");
        return nullptr;
    }
    engine::Rect rect = area;
    // A width of 0, as in the empty Rect passed by the overload without an area, means the whole
    // visible area.
    if (rect.size.width == 0) rect = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());

    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    const engine::Vec2 position = node->getPosition();
    const engine::Vec2 anchor = node->getAnchorPoint();

    if (pixels) {
        engine::View* view = director->getOpenGLView();
        const float sx = view ? view->getScaleX() : 1.0f;
        const float sy = view ? view->getScaleY() : 1.0f;
        rect.size.width *= sx;
        rect.size.height *= sy;
        node->setScaleX(scaleX * sx);
        node->setScaleY(scaleY * sy);
        node->setAnchorPoint(engine::Vec2(0, 0));
        // The area is scaled along with the node. With a view scale of 2 and an area at (10, 20)
        // of 100 by 50, the picture is 200 by 100 and the node sits at (-20, -40). The zero anchor
        // makes that position refer to the node's corner.
        node->setPosition(engine::Vec2(-rect.origin.x * sx, -rect.origin.y * sy));
    } else {
        node->setAnchorPoint(engine::Vec2(0, 0));
        node->setPosition(engine::Vec2(-rect.origin.x, -rect.origin.y));
    }

    // Needed on both ways out: without it the caller's node would stay shifted, and in pixel mode
    // scaled too.
    auto restore = [&] {
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        node->setScaleX(scaleX);
        node->setScaleY(scaleY);
    };

    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(rect.size.width), static_cast<int>(rect.size.height),
                                      engine::PixelFormat::RGBA8888, engine::RenderTexture::kDepth24Stencil8);
    if (!target) {
        restore();
        xflog::logLine("captureScreen", "no render texture of that size");
        return nullptr;
    }

    // Clipping layers read the capture state while they are drawn into the picture.
    setCaptureState(true, pixels, node->getPosition());
    target->beginWithClear(0, 0, 0, 0);
    node->visit();
    target->end();
    // Rendering is run before restore and newImage, so the drawing is asked for while the node is
    // still in its capture position and before the pixels are read.
    director->getRenderer()->render();
    restore();

    releaseLastScreenShot();
    engine::Image* image = target->newImage(true);
    // Cleared before the null check, so that a failed read-back does not leave isCapturing true.
    setCaptureState(false, false, engine::Vec2(0, 0));
    if (!image) {
        xflog::logLine("captureScreen", "the picture could not be read back");
        return nullptr;
    }
    return keepImage(image);
}

engine::Texture* XFUtils::captureScreen(engine::Node* node, bool pixels) {
    return captureScreen(node, engine::Rect(), pixels);
}

engine::Texture* XFUtils::captureScreenFromRender(engine::RenderTexture* renderTexture) {
    releaseLastScreenShot();
    engine::Image* image = renderTexture ? renderTexture->newImage(true) : nullptr;
    if (!image) {
        xflog::logLine("captureScreenFromRender", "no picture");
        return nullptr;
    }
    return keepImage(image);
}

engine::Texture* XFUtils::captureScreenFromFile(const std::string& path) {
    releaseLastScreenShot();
    engine::Texture* texture = engine::TextureCache::getInstance().load(path);
    if (!texture) {
        xflog::logLine("captureScreenFromFile", path);
        return nullptr;
    }
    // Only the path is kept, not the pixels, so getLastScreenShotImage answers null and a later
    // save reads the file again.
    screenshot().path = path;
    return texture;
}

engine::Texture* XFUtils::getLastScreenShotTexture() {
    const ScreenshotState& s = screenshot();
    if (s.image) return engine::TextureCache::getInstance().find(kScreenShotTextureKey).get();
    if (!s.path.empty()) return engine::TextureCache::getInstance().load(s.path);
    return nullptr;
}

engine::Image* XFUtils::getLastScreenShotImage() { return screenshot().image.get(); }

void XFUtils::releaseLastScreenShot() {
    ScreenshotState& s = screenshot();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    s.image = nullptr;
    cache.removeKey(kScreenShotTextureKey);
    if (!s.path.empty()) {
        const std::string key = engine::TextureCache::keyFor(s.path);
        if (!key.empty()) cache.removeKey(key);
        s.path.clear();
    }
}

bool XFUtils::saveLastScreenShot(const std::string& path, bool jpeg, bool unblend) {
    const ScreenshotState& s = screenshot();
    bool saved = false;
    if (s.image) {
        if (unblend) XFGraphics::unblendAlpha(s.image.get());
        saved = s.image->saveToFile(path, jpeg);
    } else if (!s.path.empty()) {
        // Only a PNG wanted as JPEG is decoded and written anew. Otherwise the file is copied byte
        // for byte, and unblend has no effect on a remembered file.
        if (jpeg && endsWith(s.path, ".png")) {
            engine::RefPtr<engine::Image> image = engine::Image::create();
            saved = image->initWithImageFile(s.path) && image->saveToFile(path, true);
        } else {
            const engine::Files& files = engine::Files::getInstance();
            const std::vector<uint8_t> bytes = files.readBytes(s.path);
            // No bytes means the read gave nothing, so nothing is written and the save counts as
            // failed.
            saved = !bytes.empty() && files.writeFileAtomic(path, bytes);
        }
    } else {
        return false;
    }
    if (!saved) xflog::logLine("saveLastScreenShot", path);
    return saved;
}

// The name is fixed, so repeated saves in one format go to the same name in the temporary folder.
// An empty string reports failure.
std::string XFUtils::saveLastScreenShot(bool jpeg, bool unblend) {
    const std::string path = getTemporaryFolderPath() + "screenshot" + (jpeg ? ".jpg" : ".png");
    return saveLastScreenShot(path, jpeg, unblend) ? path : std::string();
}

void XFUtils::saveLastScreenShotToSystemAlbum(const std::string& subfolder, bool jpeg, bool unblend) {
    std::string path = callaction_retstr(5, subfolder.c_str());
    if (!endsWith(path, "/")) path += "/";
    std::string name = subfolder;
    // Slashes are taken out so that the name adds no further folders: "My/Pics" gives "MyPics"
    // followed by the time and the extension.
    replaceAll(name, "/", "");
    path += name + getSystemYMDHMS() + (jpeg ? ".jpg" : ".png");
    // The host is told about the file only once it has been written, so a failed save must leave
    // before the two requests below.
    if (!saveLastScreenShot(path, jpeg, unblend)) {
        xflog::logLine("saveLastScreenShotToSystemAlbum", "not saved, nothing announced");
        return;
    }
    callaction_void(17, path.c_str());
    callaction_void(34, "");
}

// ------------------------------------------------------------------------------------ capture state

bool XFUtils::isCapturing() { return utilities().capturing; }

bool XFUtils::isCapturePixels() { return utilities().capturePixels; }

engine::Vec2 XFUtils::getCaptureOffset() { return utilities().captureOffset; }

void XFUtils::setCaptureState(bool capturing, bool pixels, const engine::Vec2& offset) {
    UtilityState& u = utilities();
    u.capturing = capturing;
    u.capturePixels = pixels;
    u.captureOffset = offset;
}
