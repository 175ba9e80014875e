// AuditCamera: takes the moments of a scene's audit while a scripted player plays it, and checks
// each with the rules of ScreenAudit.h. A moment is taken between frames by the test (take), at a
// touch-down that starts it (atTouchDown: the picture the child sees as the finger comes down,
// before the scene handles the touch), or at the end of the frame in which a state starts
// (atFrame: the renderer draws that one frame into the screen, which is read at the start of the
// next). Only the moments are drawn into the screen. Each is written to
// <build>/audit/<size>/<scene>/NN-moment.png with NN-moment.txt beside it (its findings and the
// shown node tree), and finish() writes contact-sheet.png (the moments side by side, captioned)
// and fails the test once per moment that has findings, naming the moment, the rule, the node
// and its boxes. GL thread only; one camera per harness at a time.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/audit/ScreenAudit.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class EventListener;
class HeadlessApp;
class Node;
}  // namespace engine

namespace audit {

// A tool whose working point is checked: the tool, its working point and the end that works
// (`endKnown` false: only that the point lies on the tool).
struct ToolCheck {
    engine::Node* tool = nullptr;
    engine::Node* point = nullptr;
    End end = End::Left;
    bool endKnown = false;
};

// What the scene's test tells the camera about the running scene. Each may be empty.
struct SceneKnowledge {
    std::function<engine::Node*()> root;   // the tree to audit (the running scene when empty)
    std::function<engine::Rect()> window;  // what the child sees of the scene (the visible rectangle)
    std::function<bool()> fading;          // a fade or a black dip over the scene
    std::function<std::vector<WorkArea>()> work;
    std::function<std::vector<ToolCheck>()> tools;
    std::function<SceneDesign()> design;  // scrolled layers and open overlays (ScreenAudit.h)
};

// The visible rectangle of the director, less the side bars of a wide screen when the running
// game shows them.
engine::Rect visibleWindow(engine::Node* scene);
// A fade between scenes, the loading screen, or a black dip of the running game over it.
bool fadingNow(engine::Node* scene);

class AuditCamera {
public:
    AuditCamera(engine::HeadlessApp& app, const std::string& scene, const std::string& size);
    ~AuditCamera();
    AuditCamera(const AuditCamera&) = delete;
    AuditCamera& operator=(const AuditCamera&) = delete;

    SceneKnowledge know;

    // Between frames: the screen drawn as it is now and audited.
    void take(const std::string& moment);
    // At every touch-down, `name` says which moment it starts ("" or a moment already taken:
    // none).
    void atTouchDown(std::function<std::string()> name);
    // Every frame, after the scene's updates, `name` says which moment starts ("" or a moment
    // already taken: none).
    void atFrame(std::function<std::string()> name);
    bool has(const std::string& moment) const;
    // Reads a moment still waiting for its picture, writes the contact sheet and fails the test
    // once per moment with findings. The camera stops watching.
    void finish();

    const std::string& folder() const { return m_folder; }

private:
    struct Moment;
    void begin(const std::string& moment);
    void complete(Moment& moment, std::vector<uint8_t> rgba);
    void checkTools(Moment& moment);
    void onFrame();
    void writeSheet();

    engine::HeadlessApp& m_app;
    std::string m_scene;
    std::string m_size;
    std::string m_folder;
    std::function<std::string()> m_atTouch;
    std::function<std::string()> m_atFrame;
    std::vector<std::unique_ptr<Moment>> m_moments;
    std::set<std::string> m_toolsChecked;         // the paths of the tools checked
    Moment* m_pending = nullptr;                  // drawn this frame, read at the start of the next
    engine::RefPtr<engine::Node> m_target;        // the scheduler's target of the per-frame check
    engine::EventListener* m_listener = nullptr;  // the touch listener (owned by the dispatcher)
    bool m_finished = false;
};

}  // namespace audit
