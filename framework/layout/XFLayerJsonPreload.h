// XFLayerJsonPreload: loads what a layout file needs before the layout is built. A request names
// a layout (or one skeleton); a worker reads and scans it, collecting the images it shows, the
// skeletons it plays and the layouts it nests, and both workers decode those images between them
// (the GL thread uploads each into the texture cache as it comes). Once all are in, the worker
// that finished the last one creates the skeleton data into XFSkeletonDataCache (the atlas page
// images are cached by then) and hands the result to the GL thread, which asks the texture cache
// for every image asynchronously (found there, unless a file failed to decode); a request that
// collected no image has its skeleton data created by a worker after that step. Nested layouts
// become requests of their own, and the end of each request is reported on the GL thread.
//
// Every request dispatches the custom event kStartNotification when it is made (nested layouts
// included, with null user data) and exactly one kCompleteNotification after its done callback,
// so a listener counting both comes back to zero. A request whose file is missing or unreadable
// finishes with nothing collected, with one log line. A caller that must tell its own requests
// from others' (the scene switcher) queues them as an owner; nested layouts inherit their
// request's owner, and listeners read the owner of the request being reported.
//
// Relies on engine/io (Files, Json), engine/render/TextureCache (asynchronous loads), the
// director's scheduler and event dispatcher, XFLayerJson's JSON helpers and XFSkeletonDataCache.
//
// Threads: every public operation, the done callbacks and both events belong to the GL thread.
// Two worker threads read and scan files, decode images (TextureCache::loadFromWorkerAsync: the
// uploads run on the GL thread) and create skeleton data; the static scan helpers may run on any
// thread. The request queue has one mutex and a condition variable the idle workers wait on; the
// result queue has a second mutex; neither is held while the other is taken, nor while a file is
// read or decoded. A worker that scanned a request with several images queues a share of them
// for the other worker (no task: the request queue only carries it); whichever worker finishes
// the last image queues the result.
//
// Life: the singleton is never destroyed. Its workers start with it and are stopped and joined
// when the director they started under ends (an end hook), so no worker reads through the
// engine's services after they are gone at exit. A worker busy with a request finishes it first
// (the GL thread keeps running posted functions meanwhile, for a worker waiting on an upload);
// requests not yet finished are dropped without callbacks or completion events. The next request
// starts two workers again under the director of that time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

// Called on the GL thread with the request's file and user data when its resources are loaded.
using XFPreloadCallback = std::function<void(const std::string& file, void* userData)>;

struct PreloadJsonResourceInfo;
struct PreloadImageShare;

// One request, owned by the preloader from queuing until it is finished.
struct PreloadInfo {
    // The layout file, or the skeleton JSON of a skeleton request; empty for a skeleton-data
    // request.
    std::string file;
    // Empty for a layout request; the atlas of a skeleton request.
    std::string atlasFile;
    void* userData = nullptr;
    XFPreloadCallback done;
    // Set only on a skeleton-data request: the result whose skeletons are to be created.
    std::unique_ptr<PreloadJsonResourceInfo> resourceInfo;
    // The layouts whose scans led to this one, outermost first (the worker appends the file
    // itself once scanned); a nested layout already on it is not preloaded again.
    std::vector<std::string> chain;
    // Who queued it (see beginOwnedRequests); 0 for nobody in particular.
    int owner = 0;
    // Set only on a worker's share of another request's images (every other field unused);
    // dropped with the queue at a stop, when the scanning worker decodes them all itself.
    std::shared_ptr<PreloadImageShare> imageShare;
};

// What a request needs; made by a worker, deleted after the done callback.
struct PreloadJsonResourceInfo {
    std::unique_ptr<PreloadInfo> request;
    std::set<std::string> images;
    // Skeleton JSON path to atlas path; the first pair for a JSON path wins.
    std::map<std::string, std::string> skeletons;
    std::set<std::string> nestedLayouts;
    // Set by the skeleton stage: the result comes back to be finished.
    bool skeletonsLoaded = false;
    // Set by the worker that decoded the last image: the skeleton data was made then (the page
    // images cached), so the image stage finishes the request without a skeleton stage.
    bool skeletonsMade = false;
};

class XFLayerJsonPreload : public engine::Ref {
public:
    static constexpr const char* kStartNotification = "AsyncPreloadStartNotification";
    static constexpr const char* kCompleteNotification = "AsyncPreloadCompleteNotification";

    // The singleton; the first call (GL thread) makes it and starts the two workers.
    static XFLayerJsonPreload* getInstance();

    // Dispatches kStartNotification with `userData`, then queues the layout. `done` (may be
    // empty) runs on the GL thread once the layout's images, skeletons and nested layouts'
    // requests have been handled; kCompleteNotification follows it.
    void asyncPreload(const std::string& file, void* userData, const XFPreloadCallback& done);
    // The same for one skeleton: its atlas page images, then its data.
    void asyncPreloadSpine(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                           const XFPreloadCallback& done);
    // Queues a prepared request without a start notification. Null is ignored.
    void asyncPreload(std::unique_ptr<PreloadInfo> request);

    // Requests queued or being scanned whose results have not been taken yet.
    int getTaskCount() const { return m_taskCount; }
    // No request queued, scanned or having its images loaded: nothing more will be reported
    // until the next request.
    bool isIdle() const { return m_taskCount == 0 && !m_imageStageBusy; }
    // Worker threads running: 2 while a director runs them, 0 once it has ended.
    size_t getWorkerCount() const { return m_workers.size(); }

    // Requests made from now until endOwnedRequests (by either asyncPreload with a file, or
    // asyncPreloadSpine), and the nested layouts they lead to, belong to a new owner, answered
    // here (never 0, never answered before).
    int beginOwnedRequests();
    void endOwnedRequests();
    // Inside a kStartNotification or kCompleteNotification listener: the owner of the request
    // reported, 0 when it has none (and outside a report).
    int getEventOwner() const { return m_eventOwner; }

    // ---- scans (any thread). Each adds to `info`; a file that cannot be read or parsed adds
    // nothing and writes one log line. Only files that exist are collected; paths are kept as
    // the file writes them.
    // A layout of either format.
    static void parseJson(const std::string& file, PreloadJsonResourceInfo& info);
    // One skeleton: its atlas page images and the pair.
    static void parseSpineJson(const std::string& jsonFile, const std::string& atlasFile,
                               PreloadJsonResourceInfo& info);
    // The page images of an atlas: every non-empty line right after an empty line, taken
    // relative to the atlas's folder.
    static void parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& info);

private:
    XFLayerJsonPreload();
    ~XFLayerJsonPreload() override;

    // Starts the two workers unless they run, and registers their stop with the director.
    void startWorkers();
    // The director's end: stops and joins the workers, drops every request not yet finished.
    void stopWorkers();
    void workerLoop();
    // Worker: decodes images of the share until none is left and waits for their uploads; the
    // worker that finishes the share's last image queues its result.
    void decodeImages(PreloadImageShare& share);
    void queueResult(std::unique_ptr<PreloadJsonResourceInfo> result);
    // GL thread: one result per frame while tasks are pending.
    void onCheckPreloadTimer(float dt);
    void onAsyncLoadImageCallback();
    void onAsyncLoadImageAllCompleted(float dt);
    void doCallback(std::unique_ptr<PreloadJsonResourceInfo> info);
    void dispatch(const char* name, void* userData, int owner);

    std::mutex m_requestMutex;
    std::condition_variable m_requestReady;
    std::deque<std::unique_ptr<PreloadInfo>> m_requests;
    bool m_stopping = false;  // guarded by m_requestMutex
    std::atomic<int> m_runningWorkers{0};

    std::mutex m_resultMutex;
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> m_results;

    std::vector<std::thread> m_workers;

    // GL thread only.
    int m_taskCount = 0;
    bool m_imageStageBusy = false;
    size_t m_loadedImageCount = 0;
    std::unique_ptr<PreloadJsonResourceInfo> m_current;
    // Bumped by every stop, so image callbacks of a dropped request are ignored.
    unsigned m_generation = 0;
    int m_lastOwner = 0;
    int m_queueOwner = 0;  // given to requests made now
    int m_eventOwner = 0;  // of the report being dispatched
};
