// CGMovie: the intro video scene: a black layer that, once its entry transition has finished,
// asks the host to play "movie/cg.mp4" (with a skip button except on the first run after
// installation) and, whatever the video's callback reports, switches to the rabbit scene through
// the loading screen. Relies on the engine's layer and scene, XFUtils (the video request, the
// first-run record) and Loading. GL thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

class CGMovie : public engine::Layer {
public:
    // A scene holding one CGMovie layer (left out when its initialisation fails). Autoreleased.
    static engine::Scene* createScene();
    static CGMovie* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // The video request; its callback calls gotoNextScene. A reply after the layer has gone is
    // dropped by the bridge.
    void playCGMovie();
    void gotoNextScene();

    // The skip button's rectangle in design units: (visible width - w - 20, 20, w, h) with w, h
    // the picture's pixel size; zero on the first run after installation, or without the picture.
    static engine::Rect skipButtonRect(bool firstRun);
};
