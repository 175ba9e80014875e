// A view on a real GL context (a window or the headless screen): applies its viewports with
// glViewport. Relies on platform/View and GLES2. GL thread only.
#pragma once

#include "engine/platform/View.h"

namespace engine {

class GLView : public View {
public:
    // Autoreleased; null for a frame of zero or negative size.
    static GLView* create(const Size& framePixels);

protected:
    void applyViewport(const Rect& pixels) override;
};

}  // namespace engine
