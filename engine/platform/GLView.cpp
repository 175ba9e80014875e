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
    glViewport(static_cast<GLint>(pixels.origin.x), static_cast<GLint>(pixels.origin.y),
               static_cast<GLsizei>(pixels.size.width), static_cast<GLsizei>(pixels.size.height));
}

}  // namespace engine
