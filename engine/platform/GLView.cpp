/*
 * Creates autoreleased views whose viewport reaches GL through glViewport, with each edge first
 * rounded to a whole pixel by snapToPixels.
 */
#include "engine/platform/GLView.h"

#include <GLES2/gl2.h>

namespace engine {

GLView* GLView::create(const Size& framePixels) {
    auto* view = new GLView();
    if (!view->init(framePixels)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void GLView::applyViewport(const Rect& pixels) {
    int box[4];
    snapToPixels(pixels, box);
    glViewport(box[0], box[1], box[2], box[3]);
}

}  // namespace engine
