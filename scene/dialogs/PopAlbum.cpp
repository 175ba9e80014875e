// PopAlbum: building the album tip dialog.
#include "scene/dialogs/PopAlbum.h"

#include "engine/scene/Label.h"
#include "framework/layout/XFLayerJson.h"
#include "scene/dialogs/SimpleHtmlParse.h"
#include "services/ConfigDataTemplate.h"
#include "services/MessageTemplate.h"

namespace {

const char* const kLayout = "game/json/albumPop.json";

}  // namespace

PopAlbum* PopAlbum::create() { return engine::createAutoreleased<PopAlbum>(); }

bool PopAlbum::init() {
    // This reference keeps the layout alive until the dialog has taken it as its content. m_layout
    // is a plain pointer, set only after that has succeeded.
    engine::RefPtr<XFLayerJson> layout = createCentredLayout(kLayout);
    if (!layout) return false;
    takeEveryTouch();
    // The handler is stored in the layout, which the dialog keeps, so it must not own the dialog
    // in turn.
    engine::WeakPtr<PopAlbum> self(this);
    layout->setSubNodeOnClick(
        "ok",
        [self](engine::Node*, XFTouchEvent*) {
            if (PopAlbum* dialog = self.get()) dialog->close(-1);
        },
        2, 0, true);
    if (!TQModalDialogEx::init(layout.get(), false)) return false;
    m_layout = layout.get();

    // A missing message file leaves the tip empty.
    const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::Tem(kTipsMessage);
    SimpleHtmlParse::formatLabelWithColor(layout->getSubLabel("tips"), row ? row->text : std::string());
    return true;
}

void PopAlbum::show() {
    if (m_layout) m_layout->restoreSavedPosition();
    TQModalDialog::show(3);
}

// The kind passed in is ignored: the -1 of the "ok" handler ends in the same animation as any
// other value.
void PopAlbum::close(int) { TQModalDialog::close(3); }
