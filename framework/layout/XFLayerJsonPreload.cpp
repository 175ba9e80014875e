/*
 * Preloads layouts and skeletons in the background so that their textures and skeleton data are
 * cached before they are shown. A request goes into a queue served by worker threads, which scan
 * the file for images, skeletons and nested layouts, decode the images and queue a result. A timer
 * on the GL thread takes the results one by one, requests the nested layouts, passes each image
 * through the texture cache and ends with the callback and the completion event. The request and
 * result queues have a mutex each; the task count, the current result and the generation belong to
 * the GL thread. A result with skeletons but no images goes through the workers a second time.
 */
#include "framework/layout/XFLayerJsonPreload.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "framework/bridge/XFLog.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJson2x.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

using engine::JsonValue;

namespace {

// An image share queues one helping request, so more workers would serve more requests at once but
// would not put more than two of them on one share.
constexpr int kWorkerCount = 2;
// Timers are found again by key and target, so scheduling and unscheduling must use the same key
// together with `this`.
constexpr const char* kCheckTimerKey = "onCheckPreloadTimer";
constexpr const char* kAllCompletedKey = "onAsyncLoadImageAllCompleted";

using xflog::logLine;

// The resolved path when the file exists, so two spellings of one file compare equal.
std::string chainKey(const std::string& path) {
    const std::string full = engine::Files::getInstance().fullPath(path);
    return full.empty() ? path : full;
}

// Keeps the trailing slash, so a file name can be appended directly: "ui/main/a.json" gives
// "ui/main/", and "a.json" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Used to derive a sibling file's name: "fonts/num.fnt" with ".fnt" and ".png" gives
// "fonts/num.png". Text that does not contain `from` comes back unchanged.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// An empty path means the node names no file and is passed over silently. A named file that does
// not exist costs one log line and is left out, so the later stages do not wait for it.
void collectImage(const std::string& path, PreloadJsonResourceInfo& info, const char* function) {
    if (path.empty()) return;
    if (engine::Files::getInstance().exists(path)) {
        info.images.insert(path);
    } else {
        logLine(function, "no file " + path);
    }
}

// A member of another type counts as absent, so callers can use the result without checking the
// type again.
const JsonValue* memberOfKind(const JsonValue& object, const char* key, JsonValue::Kind kind) {
    const JsonValue* v = object.find(key);
    return v && v->kind() == kind ? v : nullptr;
}

// {"Path": "..."} of a file member; "" when absent.
std::string filePath(const JsonValue& object, const char* key, const char* pathKey) {
    const JsonValue* file = memberOfKind(object, key, JsonValue::Kind::Object);
    return file ? file->getString(pathKey) : std::string();
}

// Reading the atlas adds its page images to `info.images`. They are therefore decoded and uploaded
// with the other images, before the skeleton data that needs them is made. The pair is recorded
// even when the atlas cannot be read.
void addSkeleton(const std::string& json, const std::string& atlas, PreloadJsonResourceInfo& info) {
    XFLayerJsonPreload::parseAtlasFile(atlas, info);
    info.skeletons.emplace(json, atlas);
}

// ---- the newer format

void scanNode2x(const JsonValue& object, bool isRoot, PreloadJsonResourceInfo& info) {
    static const char* kFunction = "XFLayerJsonPreload::parseJson";
    // The root counts as a layer whatever its "ctype" says, so its background image is collected
    // too.
    const int kind = isRoot ? kJsonNodeLayer : XFLayerJson2x::getNodeKind(object);
    // Returning here also skips the children. The two flags are looked at for sprites and
    // skeletons alone; other kinds are scanned regardless of them.
    if ((kind == kJsonNodeSprite || kind == kJsonNodeSkeleton) &&
        (object.getBool("EditorOnly", false) || object.getBool("LayoutOnly", false))) {
        return;
    }
    switch (kind) {
        case kJsonNodeLayer:
        case kJsonNodeSprite:
        case kJsonNodeImageView:
            collectImage(filePath(object, "FileData", "Path"), info, kFunction);
            break;
        case kJsonNodeButton:
            collectImage(filePath(object, "NormalFileData", "Path"), info, kFunction);
            collectImage(filePath(object, "PressedFileData", "Path"), info, kFunction);
            collectImage(filePath(object, "DisabledFileData", "Path"), info, kFunction);
            break;
        case kJsonNodeSkeleton: {
            const std::string json = filePath(object, "JsonFile", "Path");
            // The node names just the skeleton file, so the atlas is taken to lie beside it:
            // "ui/hero.json" leads to "ui/hero.atlas".
            if (!json.empty()) addSkeleton(json, replaceFirst(json, ".json", ".atlas"), info);
            break;
        }
        case kJsonNodeBMFontLabel: {
            const std::string font = filePath(object, "LabelBMFontFile_CNB", "Path");
            // The font file is not opened; its page image is expected under the same name with
            // ".png".
            if (!font.empty()) collectImage(replaceFirst(font, ".fnt", ".png"), info, kFunction);
            break;
        }
        case kJsonNodeProjectNode: {
            const std::string nested = filePath(object, "FileData", "Path");
            // Only noted here. The worker removes those that would form a cycle, and the GL thread
            // turns the rest into requests of their own.
            if (!nested.empty()) info.nestedLayouts.insert(nested);
            break;
        }
        default:
            break;
    }
    if (const JsonValue* children = memberOfKind(object, "Children", JsonValue::Kind::Array)) {
        for (size_t i = 0; i < children->size(); ++i) {
            const JsonValue* child = children->at(i);
            if (child->isObject()) scanNode2x(*child, false, info);
        }
    }
}

// Images that appear only in animation frames are not named by any node, so the frames of each
// "FileData" timeline are searched as well.
void scanTimelines2x(const JsonValue& content, PreloadJsonResourceInfo& info) {
    const JsonValue* animation = memberOfKind(content, "Animation", JsonValue::Kind::Object);
    const JsonValue* timelines = animation ? memberOfKind(*animation, "Timelines", JsonValue::Kind::Array) : nullptr;
    if (!timelines) return;
    for (size_t i = 0; i < timelines->size(); ++i) {
        const JsonValue* timeline = timelines->at(i);
        if (!timeline->isObject() || timeline->getString("Property") != "FileData") continue;
        const JsonValue* frames = memberOfKind(*timeline, "Frames", JsonValue::Kind::Array);
        if (!frames) continue;
        for (size_t f = 0; f < frames->size(); ++f) {
            const std::string path = filePath(*frames->at(f), "TextureFile", "Path");
            // Frames naming sprite-sheet frames hold no file: only files that exist count.
            if (!path.empty() && engine::Files::getInstance().exists(path)) info.images.insert(path);
        }
    }
}

// A document without the two nested "Content" objects leaves `info` empty; the request then still
// runs through to its callback, with nothing loaded.
void scan2x(const JsonValue& root, PreloadJsonResourceInfo& info) {
    const JsonValue* outer = memberOfKind(root, "Content", JsonValue::Kind::Object);
    const JsonValue* content = outer ? memberOfKind(*outer, "Content", JsonValue::Kind::Object) : nullptr;
    if (!content) return;
    if (const JsonValue* objectData = memberOfKind(*content, "ObjectData", JsonValue::Kind::Object))
        scanNode2x(*objectData, true, info);
    scanTimelines2x(*content, info);
}

// ---- the older format

void scanNode1x(const JsonValue& node, bool sheets, PreloadJsonResourceInfo& info) {
    static const char* kFunction = "XFLayerJsonPreload::parseJson";
    const std::string classname = node.getString("classname");
    // Stands in when a node has no options, so the lookups below need no null checks and simply
    // find nothing.
    static const JsonValue kNoOptions;
    const JsonValue* found = memberOfKind(node, "options", JsonValue::Kind::Object);
    const JsonValue& options = found ? *found : kNoOptions;
    // When sheets are in use their images were collected from the root, so the nodes' own image
    // names are not looked up as files. Skeletons below are collected in both cases.
    if (!sheets) {
        if (classname == "ImageView") {
            collectImage(filePath(options, "fileNameData", "path"), info, kFunction);
        } else if (classname == "LabelBMFont") {
            const std::string font = filePath(options, "fileNameData", "path");
            if (!font.empty()) collectImage(replaceFirst(font, ".fnt", ".png"), info, kFunction);
        } else if (classname == "Button") {
            collectImage(filePath(options, "normalData", "path"), info, kFunction);
            collectImage(filePath(options, "pressedData", "path"), info, kFunction);
            collectImage(filePath(options, "disabledData", "path"), info, kFunction);
        }
    }
    if (classname == "TQSpineView") {
        const std::string text = options.getString("customProperty");
        // The custom property is itself JSON text inside a string and needs a parse of its own.
        // Text that does not parse, or that lacks either path, adds no skeleton.
        std::unique_ptr<engine::JsonDocument> custom = text.empty() ? nullptr : engine::JsonDocument::parse(text);
        if (custom) {
            const std::string json = custom->root().getString("JsonFile");
            const std::string atlas = custom->root().getString("AtlasFile");
            if (!json.empty() && !atlas.empty()) addSkeleton(json, atlas, info);
        }
    }
    if (const JsonValue* children = memberOfKind(node, "children", JsonValue::Kind::Array)) {
        for (size_t i = 0; i < children->size(); ++i) {
            const JsonValue* child = children->at(i);
            if (child->isObject()) scanNode1x(*child, sheets, info);
        }
    }
}

void scan1x(const JsonValue& root, const std::string& file, PreloadJsonResourceInfo& info) {
    const JsonValue* sheets = memberOfKind(root, "textures", JsonValue::Kind::Array);
    const JsonValue* images = memberOfKind(root, "texturesPng", JsonValue::Kind::Array);
    // The two lists belong together entry by entry, so they count only when both are arrays of the
    // same non-zero length. With 2 sheets and 1 image the nodes' own images are collected instead.
    const bool useSheets = sheets && images && sheets->size() == images->size() && sheets->size() > 0;
    if (useSheets) {
        // Sheet images are named relative to the layout file, unlike the node images, whose paths
        // are used as they stand.
        const std::string folder = folderOf(file);
        for (size_t i = 0; i < images->size(); ++i) {
            const std::string name = images->at(i)->asString();
            if (!name.empty()) collectImage(folder + name, info, "XFLayerJsonPreload::parseJson");
        }
    }
    if (const JsonValue* tree = memberOfKind(root, "widgetTree", JsonValue::Kind::Object))
        scanNode1x(*tree, useSheets, info);
}

}  // namespace

// The images of one scanned request, decoded by both workers: each takes the next one not yet
// taken, largest first, so that neither is left with a large one at the end. Made by the worker
// that scanned the request; `result` goes on from the worker whose images complete the count.
struct PreloadImageShare {
    // Filled before the share reaches the second worker and not changed afterwards, so both read
    // it without a lock.
    std::vector<std::string> images;
    // Index of the next image to take. It runs past the end, because each worker learns that
    // nothing is left by taking one index too many: 3 images and two workers leave it at 5.
    std::atomic<size_t> next{0};
    // Images whose upload has run, added by each worker in one step after its waits.
    std::atomic<size_t> finished{0};
    // Left alone while images are outstanding; the worker that completes the count moves it out.
    std::unique_ptr<PreloadJsonResourceInfo> result;
};

namespace {

// The names are copied into the share, because the worker that finishes moves `result` away while
// the other may still be comparing its index with the size of the list. Images of equal size keep
// the order in which they were collected.
std::shared_ptr<PreloadImageShare> shareImages(std::unique_ptr<PreloadJsonResourceInfo> result) {
    auto share = std::make_shared<PreloadImageShare>();
    std::vector<std::pair<uint64_t, const std::string*>> bySize;
    for (const std::string& image : result->images) bySize.emplace_back(engine::Image::pngPixelsOfFile(image), &image);
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : bySize) share->images.push_back(*entry.second);
    share->result = std::move(result);
    return share;
}

}  // namespace

// ------------------------------------------------------------------------------- singleton

XFLayerJsonPreload* XFLayerJsonPreload::getInstance() {
    // Never destroyed: image callbacks still posted at exit may refer to it.
    static XFLayerJsonPreload* s_instance = new XFLayerJsonPreload();
    return s_instance;
}

XFLayerJsonPreload::XFLayerJsonPreload() { startWorkers(); }

// Not reached (the singleton lives until the process ends).
XFLayerJsonPreload::~XFLayerJsonPreload() { stopWorkers(); }

// Called for every request, so it does nothing while workers exist and starts them again after a
// stop.
void XFLayerJsonPreload::startWorkers() {
    if (!m_workers.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_stopping = false;
    }
    // Set before the threads start, since each worker subtracts itself on leaving; setting it
    // afterwards could overwrite a decrement and leave the stop waiting forever.
    m_runningWorkers = kWorkerCount;
    for (int i = 0; i < kWorkerCount; ++i) m_workers.emplace_back([this] { workerLoop(); });
    engine::Director::getInstance()->addEndHook([this] { stopWorkers(); });
}

// Runs on the GL thread. Requests and results still queued are dropped without their callback or
// completion event. A call without workers returns at once, so the end hook and the destructor may
// both get here.
void XFLayerJsonPreload::stopWorkers() {
    if (m_workers.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_stopping = true;
    }
    m_requestReady.notify_all();
    // What the GL thread holds goes first, so image callbacks run below change nothing.
    ++m_generation;
    // Clearing the current result, the busy flag and the counts lets preloading begin anew later:
    // the next request brings the task count to 1 and so schedules the timer again.
    m_current.reset();
    m_imageStageBusy = false;
    m_loadedImageCount = 0;
    m_taskCount = 0;
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unschedule(kCheckTimerKey, this);
        director->getScheduler()->unschedule(kAllCompletedKey, this);
    }
    // A worker making an atlas may wait for the GL thread to upload a page image: serve it
    // until every worker has left its loop.
    while (m_runningWorkers.load() > 0) {
        engine::runPostedFunctions();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Joining is left until the count is 0: joining earlier would block this thread while a worker
    // waits for it to run an upload, and neither would go on.
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();
    // Swapped into a local so that the requests, and whatever their callbacks hold, are destroyed
    // after the mutex is released.
    std::deque<std::unique_ptr<PreloadInfo>> requests;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        requests.swap(m_requests);
    }
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> results;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        results.swap(m_results);
    }
}

// ------------------------------------------------------------------------------- requests

void XFLayerJsonPreload::asyncPreload(const std::string& file, void* userData, const XFPreloadCallback& done) {
    asyncPreloadSpine(file, std::string(), userData, done);
}

void XFLayerJsonPreload::asyncPreloadSpine(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                                           const XFPreloadCallback& done) {
    // Read before the start event goes out, because a listener may begin or end owned requests and
    // so change `m_queueOwner`.
    const int owner = m_queueOwner;
    dispatch(kStartNotification, userData, owner);
    auto request = std::make_unique<PreloadInfo>();
    request->file = jsonFile;
    request->atlasFile = atlasFile;  // empty: a layout
    request->userData = userData;
    request->done = done;
    request->owner = owner;
    asyncPreload(std::move(request));
}

// The skeleton cache's asynchronous add is a request of this preloader's, so it is defined here:
// the skeleton module never reaches up into the layout module.
void XFSkeletonDataCache::addSkeletonDataAsync(const std::string& jsonPath, const std::string& atlasPath,
                                               void* userData, const XFSkeletonDataAsyncCallback& done) {
    // Stays empty when no callback was given, which the final step checks. Otherwise it carries
    // both paths along, since a preload callback is handed just the file and the user data.
    XFPreloadCallback finished;
    if (done) {
        finished = [done, jsonPath, atlasPath](const std::string&, void* data) { done(jsonPath, atlasPath, data); };
    }
    XFLayerJsonPreload::getInstance()->asyncPreloadSpine(jsonPath, atlasPath, userData, finished);
}

// Requests made from here until the end call carry this number, and so do the nested layouts they
// lead to. Such brackets do not nest: the end call goes back to 0, not to an outer number.
int XFLayerJsonPreload::beginOwnedRequests() {
    m_queueOwner = ++m_lastOwner;
    return m_queueOwner;
}

void XFLayerJsonPreload::endOwnedRequests() { m_queueOwner = 0; }

void XFLayerJsonPreload::asyncPreload(std::unique_ptr<PreloadInfo> request) {
    if (!request) return;
    // Must come before queuing: after a stop no worker would be there to take the request.
    startWorkers();
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requests.push_back(std::move(request));
    }
    m_requestReady.notify_one();
    // Counts requests whose result the timer has not yet taken. The first one schedules the timer
    // and later ones find it running. This count has no lock, so this method must be called on the
    // GL thread.
    if (++m_taskCount == 1) {
        engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onCheckPreloadTimer(dt); }, this,
                                                                  0.0f, false, kCheckTimerKey);
    }
}

// `m_eventOwner` names the request's owner while the listeners run, so that they can tell whose
// event they are getting.
void XFLayerJsonPreload::dispatch(const char* name, void* userData, int owner) {
    // Restored after: a listener may make a request, whose start is reported inside this one.
    const int outer = m_eventOwner;
    m_eventOwner = owner;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
    m_eventOwner = outer;
}

// ------------------------------------------------------------------------------- workers

void XFLayerJsonPreload::workerLoop() {
    // Counted out however the loop is left; the stop waits for the count to reach 0.
    struct Leaving {
        std::atomic<int>& running;
        ~Leaving() { --running; }
    } leaving{m_runningWorkers};
    for (;;) {
        std::unique_ptr<PreloadInfo> request;
        {
            std::unique_lock<std::mutex> lock(m_requestMutex);
            // The predicate is checked under the mutex before every wait, so a request queued
            // while no worker waits is still taken.
            m_requestReady.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
            // Checked before the queue, so a stop leaves waiting requests untaken.
            if (m_stopping) break;
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }

        if (request->imageShare) {
            decodeImages(*request->imageShare);
            continue;
        }
        std::unique_ptr<PreloadJsonResourceInfo> result;
        if (request->resourceInfo) {
            // Second stage: the atlas pages are cached, so creating the data only finds them.
            result = std::move(request->resourceInfo);
            for (const auto& [json, atlas] : result->skeletons)
                XFSkeletonDataCache::getInstance()->addSkeletonData(json, atlas);
            // Tells the timer to go straight to the callback instead of through the image stage
            // again.
            result->skeletonsLoaded = true;
            // This is just the carrier of the second stage; the original request, with its
            // callback and user data, is held by `result`.
            request.reset();
        } else {
            result = std::make_unique<PreloadJsonResourceInfo>();
            if (!request->atlasFile.empty()) {
                parseSpineJson(request->file, request->atlasFile, *result);
            } else {
                parseJson(request->file, *result);
                // A layout nested in one that led here (or in itself) would be preloaded
                // forever: it is left out, as the layout reader leaves it out.
                const std::string self = chainKey(request->file);
                // The chain holds the layouts that led to this one, not all those seen. If A nests
                // B and B nests A, B is scanned with the chain [A] and drops A. A layout used by
                // two different parents is requested by both.
                for (auto it = result->nestedLayouts.begin(); it != result->nestedLayouts.end();) {
                    const std::string key = chainKey(*it);
                    if (key == self ||
                        std::find(request->chain.begin(), request->chain.end(), key) != request->chain.end()) {
                        logLine("XFLayerJsonPreload::parseJson", "layout nests itself, left out: " + *it);
                        it = result->nestedLayouts.erase(it);
                    } else {
                        ++it;
                    }
                }
                // Added after the check and handed on to the nested requests, which thereby know
                // every layout above them.
                request->chain.push_back(self);
            }
            result->request = std::move(request);
            if (!result->images.empty()) {
                std::shared_ptr<PreloadImageShare> share = shareImages(std::move(result));
                if (share->images.size() > 1) {
                    // Put into the queue directly instead of through asyncPreload: it produces no
                    // result of its own, so counting it as a task would keep the timer running for
                    // good, and this is not the GL thread.
                    auto helping = std::make_unique<PreloadInfo>();
                    helping->imageShare = share;
                    {
                        std::lock_guard<std::mutex> lock(m_requestMutex);
                        m_requests.push_back(std::move(helping));
                    }
                    m_requestReady.notify_one();
                }
                // This worker begins without waiting for the other. If the other stays busy, this
                // one takes all the images, and the helping request later finds none left.
                decodeImages(*share);
                continue;
            }
        }
        queueResult(std::move(result));
    }
}

// Each worker first takes and decodes images until none are left, then waits for its uploads. The
// uploads run on the GL thread, which must therefore keep running posted functions while workers
// are in here.
void XFLayerJsonPreload::decodeImages(PreloadImageShare& share) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    std::vector<std::future<engine::RefPtr<engine::Texture>>> uploads;
    for (size_t i = share.next++; i < share.images.size(); i = share.next++)
        uploads.push_back(cache.loadFromWorkerAsync(share.images[i]));
    // Only uploads that have run count: the image stage then finds every texture cached.
    for (auto& upload : uploads) upload.wait();
    const size_t taken = uploads.size();
    // The atomic add lets exactly one worker see the full total. With 5 images split 3 and 2, the
    // first to finish gets 3 and leaves, and the second gets 3 + 2 = 5 and goes on. A worker that
    // took nothing must leave first: after completion it would read 5 + 0 = 5 and reach for a
    // result already moved away.
    if (taken == 0 || share.finished.fetch_add(taken) + taken != share.images.size()) return;
    // Every page image is in the texture cache now, so the skeleton data can be made here, as
    // the skeleton stage would make it, without a second trip through the GL thread.
    std::unique_ptr<PreloadJsonResourceInfo> result = std::move(share.result);
    for (const auto& [json, atlas] : result->skeletons) XFSkeletonDataCache::getInstance()->addSkeletonData(json, atlas);
    // Spares the result the second trip through the workers once its image stage is over.
    result->skeletonsMade = !result->skeletons.empty();
    queueResult(std::move(result));
}

// No wake-up is needed, as the timer on the GL thread looks into this queue by itself.
void XFLayerJsonPreload::queueResult(std::unique_ptr<PreloadJsonResourceInfo> result) {
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_results.push_back(std::move(result));
}

// ------------------------------------------------------------------------------- scans

void XFLayerJsonPreload::parseJson(const std::string& file, PreloadJsonResourceInfo& info) {
    // A layout that cannot be read leaves `info` empty, and the request still goes on to its
    // callback and completion event.
    std::unique_ptr<engine::JsonDocument> document = XFLayerJson::readJsonFromFile(file);
    if (!document) {
        logLine("XFLayerJsonPreload::parseJson", "cannot read layout " + file);
        return;
    }
    if (XFLayerJson::isJson1x(*document)) {
        scan1x(document->root(), file, info);
    } else {
        scan2x(document->root(), info);
    }
}

void XFLayerJsonPreload::parseSpineJson(const std::string& jsonFile, const std::string& atlasFile,
                                        PreloadJsonResourceInfo& info) {
    addSkeleton(jsonFile, atlasFile, info);
}

// A page name is taken to be a non-empty line that follows an empty one. In "\nhero.png\nsize:
// 64,64\n" the first line is empty, so "hero.png" is collected from the atlas's folder, while the
// size line follows a non-empty one and is skipped.
void XFLayerJsonPreload::parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& info) {
    const std::string text = engine::Files::getInstance().readText(atlasFile);
    if (text.empty()) {
        logLine("XFLayerJsonPreload::parseAtlasFile", "cannot read atlas " + atlasFile);
        return;
    }
    const std::string folder = folderOf(atlasFile);
    bool previousEmpty = false;  // the first line is never a page
    size_t start = 0;
    // Only lines ended by a line feed are looked at.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        size_t length = end - start;
        // Without this, a blank line ending in carriage return and line feed would not count as
        // empty, and the page after it would be missed.
        if (length > 0 && text[end - 1] == '\r') --length;
        const std::string line = text.substr(start, length);
        if (!line.empty() && previousEmpty) collectImage(folder + line, info, "XFLayerJsonPreload::parseAtlasFile");
        previousEmpty = line.empty();
        start = end + 1;
    }
}

// ------------------------------------------------------------------------------- GL thread

void XFLayerJsonPreload::onCheckPreloadTimer(float) {
    // One result at a time goes through the image stage, because `m_current` and the image count
    // hold the state of a single one. Later results wait in the queue.
    if (m_imageStageBusy) return;
    std::unique_ptr<PreloadJsonResourceInfo> info;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        if (m_results.empty()) return;
        info = std::move(m_results.front());
        m_results.pop_front();
    }

    const int owner = info->request ? info->request->owner : 0;
    // Nested layouts get the owner of the request but no callback or user data, and the outer
    // layout's completion does not wait for them.
    for (const std::string& nested : info->nestedLayouts) {
        dispatch(kStartNotification, nullptr, owner);
        auto request = std::make_unique<PreloadInfo>();
        request->file = nested;
        request->chain = info->request ? info->request->chain : std::vector<std::string>();
        request->owner = owner;
        asyncPreload(std::move(request));
    }
    // The same info may come back from the skeleton stage, and its nested layouts must not be
    // requested twice.
    info->nestedLayouts.clear();

    if (info->skeletonsLoaded) {
        doCallback(std::move(info));
    } else {
        // The flag, the count and `m_current` are set before any image is asked for, since answers
        // may arrive during the loop below.
        m_imageStageBusy = true;
        m_loadedImageCount = 0;
        m_current = std::move(info);
        // A copy: a cached or missing image answers inside loadAsync.
        const std::vector<std::string> images(m_current->images.begin(), m_current->images.end());
        if (images.empty()) {
            onAsyncLoadImageCallback();
        } else {
            engine::TextureCache& cache = engine::TextureCache::getInstance();
            // Each callback remembers the generation it was asked under. A stop raises the number,
            // so an answer arriving later is not counted towards another result.
            const unsigned generation = m_generation;
            for (const std::string& image : images) {
                // Both answers, with a texture or without, count as one finished image; otherwise
                // a single failed image would hold up the stage and every result behind it.
                cache.loadAsync(
                    image,
                    [this, generation](engine::Texture*) {
                        if (generation == m_generation) onAsyncLoadImageCallback();
                    },
                    [this, generation] {
                        if (generation == m_generation) onAsyncLoadImageCallback();
                    });
            }
        }
    }

    // Done last, after requests made above have been counted. With one task and two nested layouts
    // the count goes 1, 3, 2 and the timer stays; lowering it first would unschedule the timer and
    // schedule it anew.
    if (--m_taskCount == 0) engine::Director::getInstance()->getScheduler()->unschedule(kCheckTimerKey, this);
}

void XFLayerJsonPreload::onAsyncLoadImageCallback() {
    if (!m_current) return;
    ++m_loadedImageCount;
    // A result without images gets one direct call, so the target is at least 1; with 3 images the
    // third answer reaches it. The completion is scheduled instead of called, because the last
    // answer may come while the loop asking for images is still running.
    if (m_loadedImageCount == std::max<size_t>(1, m_current->images.size())) {
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [this](float dt) { onAsyncLoadImageAllCompleted(dt); }, this, 0.0f, kAllCompletedKey);
    }
}

void XFLayerJsonPreload::onAsyncLoadImageAllCompleted(float) {
    // Moving it out leaves `m_current` null, so a further image answer is ignored.
    std::unique_ptr<PreloadJsonResourceInfo> info = std::move(m_current);
    if (info) {
        // Reached with skeletons not yet made when no image was collected, for example when every
        // atlas page is missing, since the workers make the skeletons only after decoding images.
        // The info then goes back to them, carrying the original request, and no second start
        // event is sent.
        if (!info->skeletons.empty() && !info->skeletonsMade) {
            auto request = std::make_unique<PreloadInfo>();
            request->resourceInfo = std::move(info);
            asyncPreload(std::move(request));
        } else {
            doCallback(std::move(info));
        }
    }
    // Cleared after the callback, so the next result's image stage cannot begin before this one
    // has been reported.
    m_imageStageBusy = false;
}

// The request's own callback runs before the completion event. `info` is owned here until the end,
// so the request outlives both.
void XFLayerJsonPreload::doCallback(std::unique_ptr<PreloadJsonResourceInfo> info) {
    void* userData = info->request ? info->request->userData : nullptr;
    const int owner = info->request ? info->request->owner : 0;
    if (info->request && info->request->done) {
        const std::string file = info->request->file;
        info->request->done(file, userData);
    }
    dispatch(kCompleteNotification, userData, owner);
}
