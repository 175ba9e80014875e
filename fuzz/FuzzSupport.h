// What the fuzz targets share: a log sink that drops every line (the readers' lines would bury
// the fuzzer's output), and one headless app without GL, with an empty scene running, for the
// targets that need a director. Relies on engine/base/Log and engine/testing/HeadlessApp.
#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace fuzz {

class QuietSink : public engine::LogSink {
public:
    void write(int, const std::string&, const std::string&) override {}
};

// Routes the log to the dropping sink; cheap, call it at the top of every input.
inline void quietLog() {
    static QuietSink sink;
    static const bool set = (engine::setLogSink(&sink), true);
    (void)set;
}

// Made on first use and kept for the whole run (its own capturing log would only grow, so the
// quiet sink replaces it).
inline engine::HeadlessApp& app() {
    static engine::HeadlessApp* s_app = [] {
        auto* made = new engine::HeadlessApp();
        made->director()->runWithScene(engine::Scene::create());
        made->step();
        static QuietSink sink;
        engine::setLogSink(&sink);
        return made;
    }();
    return *s_app;
}

}  // namespace fuzz
