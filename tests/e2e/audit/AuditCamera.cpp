/*
 * Records named moments of a running headless app as screenshots, checks each one's layout and
 * reports what it finds as test failures. A moment starts in begin, which snapshots the node tree
 * and runs the layout checks, and ends in complete, which attaches the pixels and saves the
 * picture. A direct take does both at once, while the frame hook begins a moment in one update and
 * reads its pixels at the next, once that frame has been drawn. Tools are checked separately,
 * during take or when a touch is released. finish closes a waiting moment, detaches from the
 * director, writes the contact sheet and text files, then raises the failures.
 */
#include "e2e/audit/AuditCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/testing/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "scene/base/PBase.h"
#include "scene/switcher/Loading.h"

namespace audit {

using engine::Rect;
using engine::Vec2;

namespace {

// Looks at the node itself and its direct children only, so a game nested deeper gives null, as
// does a null scene.
PBase* gameOf(engine::Node* scene) {
    if (!scene) return nullptr;
    if (auto* game = dynamic_cast<PBase*>(scene)) return game;
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<PBase*>(child)) return game;
    return nullptr;
}

// One hidden ancestor is enough to hide a node. A null node counts as shown because the loop never
// runs.
bool shownChain(engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// A node that is not shown drops its whole subtree from the text, even children that are visible
// in themselves.
void writeTree(std::ostream& out, const DrawnNode& node, int depth) {
    if (!node.shown) return;
    // Indexed by the numeric value of node.kind, so the order here must follow that enum.
    static const char* kKinds[] = {"node", "label", "image", "button", "card"};
    // Prints the last part of the path only. A name without a slash is printed whole, since rfind
    // gives npos and adding 1 wraps to 0.
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node.name.substr(node.name.rfind('/') + 1) << " ["
        << kKinds[static_cast<int>(node.kind)] << (node.touchable ? ", touchable" : "") << "] " << describe(node.box)
        << "\n";
    for (const DrawnNode& child : node.children) writeTree(out, child, depth + 1);
}

// Pixels of a caption: the text drawn by the engine's label into a render texture.
engine::Image* caption(const std::string& text, int width, int height) {
    // The caller gets null when the texture or the label cannot be made, and must check for it.
    engine::RefPtr<engine::RenderTexture> texture(engine::RenderTexture::create(width, height));
    if (!texture) return nullptr;
    engine::Label* label = engine::Label::createWithSystemFont(text, "", 18);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B(20, 20, 20, 255));
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(6, height / 2.0f));
    texture->beginWithClear(1, 1, 1, 1);
    label->visit();
    texture->end();
    engine::Director::getInstance()->getRenderer()->render();
    return texture->newImage(true);
}

// What the screen holds now, top row first, without drawing it.
std::vector<uint8_t> screenAsDrawn() {
    engine::HeadlessGL* gl = engine::HeadlessGL::instance();
    if (!gl) return {};
    std::vector<uint8_t> rgba = gl->readScreen();
    // The screen's rows come bottom first.
    const size_t row = static_cast<size_t>(gl->width()) * 4;
    const int height = gl->height();
    // Swaps row y with row height - 1 - y up to the middle: with 1080 rows, 0 trades with 1079 and
    // 539 with 540. Going further would swap them back. An odd middle row stays where it is.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<ptrdiff_t>((height - 1 - y) * row));
    return rgba;
}

// The tool as it draws alone (grey on white) with its working point marked in red.
void writeToolPicture(const ToolPicture& tool, const Vec2& point, const std::string& path) {
    if (tool.width <= 0 || tool.height <= 0) return;
    std::vector<uint8_t> rgba(static_cast<size_t>(tool.width) * static_cast<size_t>(tool.height) * 4, 255);
    // Full alpha gives 255 - 191 = 64, a dark grey, and zero alpha stays white. The fourth byte
    // keeps its 255 from the fill, so the picture is opaque.
    for (size_t i = 0; i < tool.alpha.size(); ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = static_cast<uint8_t>(255 - tool.alpha[i] * 3 / 4);
    // The point must be in the same space as tool.frame. Picture rows run downwards, so y is
    // measured from the frame's top: a point at getMaxY lands on row 0.
    const int px = static_cast<int>(point.x - tool.frame.getMinX());
    const int py = static_cast<int>(tool.frame.getMaxY() - point.y);
    for (int d = -6; d <= 6; ++d)
        for (const auto& [x, y] : {std::pair<int, int>(px + d, py), std::pair<int, int>(px, py + d)}) {
            // The cross reaches 6 pixels each way and is clipped here, so a point outside the tool
            // may leave only part of its mark or none.
            if (x < 0 || y < 0 || x >= tool.width || y >= tool.height) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(tool.width) + x) * 4];
            p[0] = 230;
            p[1] = p[2] = 0;
        }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    if (image->initWithRawData(tool.width, tool.height, rgba.data(), false)) image->saveToFile(path, true);
}

}  // namespace

Rect visibleWindow(engine::Node*) {
    // The scene fills the window's visible rectangle (no side bars cover any of it).
    engine::Director* director = engine::Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

// Gathers three signs of a scene change: the director's transition or the loading flag, a Loading
// node directly under the running scene, and a visible cover at kLoadingBlackZ in the game. A
// cover with opacity 0 does not count. begin uses this when know.fading is not set.
bool fadingNow(engine::Node* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->isInTransition() || Loading::s_isLoading) return true;
    engine::Scene* running = director->getRunningScene();
    if (running)
        for (engine::Node* child : running->getChildren())
            if (dynamic_cast<Loading*>(child)) return true;
    if (PBase* game = gameOf(scene))
        for (engine::Node* child : game->getChildren())
            if (child->getLocalZOrder() == PBase::kLoadingBlackZ && child->isVisible() && child->getOpacity() > 0)
                return true;
    return false;
}

// Held by unique_ptr, so its address stays the same while the list grows; m_pending relies on that
// between two frames.
struct AuditCamera::Moment {
    std::string name;  // "NN-moment"
    // The bare name without its number, which is what has compares.
    std::string caption;
    DrawnNode tree;
    Rect window;
    bool fading = false;
    std::vector<Finding> findings;
    Picture picture;
};

AuditCamera::AuditCamera(engine::HeadlessApp& app, const std::string& scene, const std::string& size)
    : m_app(app), m_scene(scene), m_size(size) {
    m_folder = std::string(PETSALON_BINARY_DIR) + "/audit/" + size + "/" + scene + "/";
    // The folder is emptied first so pictures of an earlier run do not mix with this one's. With
    // the error code, a failed removal or creation does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    std::filesystem::create_directories(m_folder, ignored);

    engine::Director* director = m_app.director();
    m_target = engine::Node::create();
    // This callback and the touch listener below both capture this, so they must be detached
    // before the object dies; finish does it, with m_target as the key.
    director->getScheduler()->scheduleUpdate(m_target.get(), INT_MAX, false, [this](float) { onFrame(); });
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // Declining the touch after finish also means its release is not delivered here.
        if (m_finished) return false;
        const std::string name = m_atTouch ? m_atTouch() : "";
        if (!name.empty() && !has(name)) take(name);
        return true;  // to hear the release; the touch is not swallowed
    };
    // A tool that shows only while it is used (a brush out of a pen) is checked at the release,
    // with the moment the step began.
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // Tool findings join the latest moment even though its picture may already be saved; they
        // still reach the text file and the failure, which finish writes.
        if (!m_finished && !m_moments.empty()) checkTools(*m_moments.back());
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1000000);
    m_listener = listener;
}

// A test that ends without calling finish still gets its files and failures.
AuditCamera::~AuditCamera() {
    if (!m_finished) finish();
}

// Both hooks return the name of the moment to record, or an empty string for none. They are asked
// repeatedly, and a name already recorded is ignored.
void AuditCamera::atTouchDown(std::function<std::string()> name) { m_atTouch = std::move(name); }
void AuditCamera::atFrame(std::function<std::string()> name) { m_atFrame = std::move(name); }

// Guards the two hooks only. A direct take does not ask, so the same name can be recorded twice
// under different numbers.
bool AuditCamera::has(const std::string& moment) const {
    for (const auto& m : m_moments)
        if (m->caption == moment) return true;
    return false;
}

// Fills in all but the pixels and the tool findings. Each know function that is set replaces a
// default.
void AuditCamera::begin(const std::string& moment) {
    auto m = std::make_unique<Moment>();
    char number[8];
    // The number comes from the list's size before this moment is added: with two recorded, "cut"
    // becomes "03-cut". File names therefore sort in order of recording.
    std::snprintf(number, sizeof number, "%02zu-", m_moments.size() + 1);
    m->caption = moment;
    m->name = number + moment;
    engine::Node* root = know.root ? know.root() : m_app.director()->getRunningScene();
    m->tree = snapshot(root);
    m->window = know.window ? know.window() : visibleWindow(root);
    m->fading = know.fading ? know.fading() : fadingNow(root);

    std::vector<Finding>& f = m->findings;
    const std::vector<Finding> stray = strayChildren(m->tree, m->window);
    f.insert(f.end(), stray.begin(), stray.end());
    engine::Director* director = m_app.director();
    // Gets both the moment's window, which know.window may narrow, and the director's full visible
    // rectangle.
    const std::vector<Finding> touch = touchablesCutOrCovered(
        m->tree, m->window, 2, 0.3f, 16.0f, Rect(director->getVisibleOrigin(), director->getVisibleSize()),
        know.design ? know.design() : SceneDesign());
    f.insert(f.end(), touch.begin(), touch.end());
    if (know.work) {
        const std::vector<Finding> work = workOutsideOrCovered(know.work(), m->tree, m->window);
        f.insert(f.end(), work.begin(), work.end());
    }
    // From here on has sees the name, and take and onFrame reach the moment through back().
    m_moments.push_back(std::move(m));
}

void AuditCamera::take(const std::string& moment) {
    if (m_finished) return;
    begin(moment);
    Moment& m = *m_moments.back();
    checkTools(m);
    complete(m, m_app.screenPixels());
}

void AuditCamera::checkTools(Moment& m) {
    // Drawn alone between frames only, each tool once.
    if (!know.tools) return;
    for (const ToolCheck& check : know.tools()) {
        // A hidden tool is skipped before it is noted as checked, so a later moment can still
        // check it when it appears.
        if (!check.tool || !check.point || !shownChain(check.tool)) continue;
        const std::string path = pathOf(check.tool, nullptr);
        // The path identifies a tool; insert reports false when an earlier moment has already
        // checked it.
        if (!m_toolsChecked.insert(path).second) continue;
        const ToolPicture picture = toolPicture(check.tool);
        // The point's position is in its parent's space, so it goes through world space into the
        // tool's own, where the picture's frame is measured.
        const Vec2 point =
            check.tool->convertToNodeSpace(check.point->getParent()->convertToWorldSpace(check.point->getPosition()));
        std::vector<Finding> found = workingPointOffTool(picture, point, check.end, check.endKnown ? 0.35f : 1.0f);
        for (Finding& finding : found) finding.node = path;
        m.findings.insert(m.findings.end(), found.begin(), found.end());
        // Written even when nothing was found, for example "03-cut.tool-brush.png" for a tool
        // named brush.
        writeToolPicture(picture, point, m_folder + m.name + ".tool-" + check.tool->getName() + ".png");
    }
}

void AuditCamera::complete(Moment& m, std::vector<uint8_t> rgba) {
    engine::HeadlessGL* gl = engine::HeadlessGL::instance();
    m.picture.width = gl ? gl->width() : 0;
    m.picture.height = gl ? gl->height() : 0;
    m.picture.rgba = std::move(rgba);
    // A fade may darken the screen on purpose, so uncovered areas are looked for only outside one.
    // The pixels must already be in m.picture, and these findings go to the front of the report.
    if (!m.fading) {
        const std::vector<Finding> black = uncoveredArea(m.picture);
        m.findings.insert(m.findings.begin(), black.begin(), black.end());
    }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    if (image->initWithRawData(m.picture.width, m.picture.height, m.picture.rgba.data(), false))
        image->saveToFile(m_folder + m.name + ".png", true);
}

// Runs once per update, before that frame is drawn. A waiting moment is completed first, because
// its pixels are those of the previous frame; the same call may then begin the next one.
void AuditCamera::onFrame() {
    engine::Renderer* renderer = engine::Renderer::getInstance();
    if (m_pending) {
        std::vector<uint8_t> rgba = screenAsDrawn();
        renderer->setScreenDrawing(false);
        Moment* m = m_pending;
        m_pending = nullptr;
        complete(*m, std::move(rgba));
    }
    if (!m_atFrame || m_finished) return;
    const std::string name = m_atFrame();
    if (name.empty() || has(name)) return;
    begin(name);
    m_pending = m_moments.back().get();
    // Turned on so the frame that follows this update reaches the screen; the next call reads it
    // and turns drawing off again.
    renderer->setScreenDrawing(true);
}

void AuditCamera::finish() {
    if (m_finished) return;
    if (m_pending) {
        // The last frame drew it; nothing has drawn since.
        Moment* m = m_pending;
        m_pending = nullptr;
        engine::Renderer::getInstance()->setScreenDrawing(false);
        std::vector<uint8_t> rgba = screenAsDrawn();
        complete(*m, std::move(rgba));
    }
    m_finished = true;
    // With no director left there is nothing to detach from, and peekInstance is checked for that.
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unscheduleUpdate(m_target.get());
        director->getEventDispatcher()->removeEventListener(m_listener);
    }
    writeSheet();
    for (const auto& m : m_moments) {
        std::ofstream text(m_folder + m->name + ".txt");
        text << m_scene << " " << m_size << " " << m->name << (m->fading ? " (fading)" : "") << "\nwindow "
             << describe(m->window) << "\n";
        for (const Finding& finding : m->findings) text << "  " << toString(finding) << "\n";
        text << "\n";
        writeTree(text, m->tree, 0);
    }
    // Raised after the files are written, so the picture named in a message already exists.
    // ADD_FAILURE does not stop the loop, so later moments are reported too.
    for (const auto& m : m_moments) {
        if (m->findings.empty()) continue;
        std::string lines;
        for (const Finding& finding : m->findings) lines += "\n  " + toString(finding);
        ADD_FAILURE() << m_scene << " " << m_size << " moment " << m->name << " (" << m_folder << m->name
                      << ".png):" << lines;
    }
}

void AuditCamera::writeSheet() {
    if (m_moments.empty()) return;
    constexpr int kThumbWidth = 480;
    constexpr int kCaption = 30;
    constexpr int kGap = 8;
    const Picture& first = m_moments.front()->picture;
    // Also keeps the division below from dividing by zero.
    if (first.width <= 0) return;
    // The first picture sets the cell height for the whole sheet: 2340 x 1080 gives 1080 * 480 /
    // 2340 = 221. A picture of other proportions is stretched to fit.
    const int thumbHeight = first.height * kThumbWidth / first.width;
    const int columns = std::min<int>(4, static_cast<int>(m_moments.size()));
    // Rounds up: 9 moments in 4 columns need (9 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(m_moments.size()) + columns - 1) / columns;
    const int width = columns * (kThumbWidth + kGap) + kGap;
    const int height = rows * (thumbHeight + kCaption + kGap) + kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 3; i < sheet.size(); i += 4) sheet[i] = 255;
    for (size_t i = 0; i < sheet.size(); i += 4) sheet[i] = sheet[i + 1] = sheet[i + 2] = 96;
    // Pixels outside the sheet are dropped, so a caption image larger than its cell cannot write
    // past the buffer.
    auto put = [&](int x, int y, const uint8_t* p) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::copy(p, p + 4, &sheet[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4]);
    };
    for (size_t k = 0; k < m_moments.size(); ++k) {
        const Moment& m = *m_moments[k];
        // Cells fill row by row. With 221-pixel thumbnails, k = 5 is column 1, row 1: x0 = 8 + 488
        // = 496 and y0 = 8 + 259 = 267.
        const int x0 = kGap + static_cast<int>(k % columns) * (kThumbWidth + kGap);
        const int y0 = kGap + static_cast<int>(k / columns) * (thumbHeight + kCaption + kGap);
        const Picture& p = m.picture;
        if (p.width > 0 && p.height > 0 && !p.rgba.empty())
            for (int y = 0; y < thumbHeight; ++y)
                for (int x = 0; x < kThumbWidth; ++x) {
                    // Takes the nearest source pixel without blending. The index stays in range:
                    // for x = 479 and a width of 2340 it is 2335.
                    const int sx = x * p.width / kThumbWidth, sy = y * p.height / thumbHeight;
                    put(x0 + x, y0 + y, &p.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(p.width) + sx) * 4]);
                }
        const std::string text =
            m.name + (m.findings.empty() ? "" : "  (" + std::to_string(m.findings.size()) + " findings)");
        // Without a caption image the thumbnail simply stands unlabelled.
        if (engine::Image* label = caption(text, kThumbWidth, kCaption)) {
            for (int y = 0; y < label->height(); ++y)
                for (int x = 0; x < label->width(); ++x)
                    put(x0 + x, y0 + thumbHeight + y,
                        label->data() + (static_cast<size_t>(y) * static_cast<size_t>(label->width()) + x) * 4);
        }
    }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    if (image->initWithRawData(width, height, sheet.data(), false))
        image->saveToFile(m_folder + "contact-sheet.png", true);
}

}  // namespace audit
