// TQSnapshotLayerJson: the photo preview: a modal dialog whose content is a layout file holding
// the photo (sub-layer "pic" inside "mainLayer", over the frame "bg"), with the layout's own
// show and close timelines ("aniFlash" then "aniShow"; "aniClose") and buttons ("close", tagged
// 3104, and every node whose name begins with "button"). Every close, whatever started it,
// reaches the button callback as a press of "close".
// Relies on TQModalDialog, XFLayerJson and its timelines, XFSprite and XFUtils (the photo file).
// GL thread only.
#pragma once

#include <string>

#include "framework/dialogs/TQModalDialog.h"

namespace engine {
class Texture;
}
class XFLayerJson;
class XFSprite;

class TQSnapshotLayerJson : public TQModalDialog {
public:
    // Creates the dialog on the layout and the picture, adds it to `parent` (the running scene
    // when null) at z and shows it. Null (one log line, nothing added) when the layout, one of
    // its nodes "pic", "mainLayer" and "bg", or the picture is missing.
    static TQSnapshotLayerJson* snapShow(const std::string& layoutFile, engine::Texture* texture, engine::Node* parent,
                                         int z);
    // The same with the photo file loaded as the last screenshot.
    static TQSnapshotLayerJson* snapShow(const std::string& layoutFile, const std::string& photoFile,
                                         engine::Node* parent, int z);

    using TQModalDialog::init;
    // Builds the layout with the picture and makes it the content (removed after closing).
    virtual bool init(const std::string& layoutFile, engine::Texture* texture);

    void doEventClosed() override;
    void doCloseHide() override {}
    void doShowAnimation(int type) override;
    void doCloseAnimation(int type) override;
    void doShowMaskLayer() override {}
    void doHideMaskLayer() override;

    // Every framework node of the layout whose name begins with "button" clicks into the
    // callback, pressed at opacity 128, touched over itself and its first child.
    void setOnButtonClick(const XFTouchCallback& callback);
    // Sets the text of the layout's label of that name, when there is one.
    void setButtonLabelString(const std::string& labelName, const std::string& text);
    XFLayerJson* getLayerJson() const { return m_layout; }
    XFSprite* getPictureSprite() const { return m_picture; }

protected:
    // Plays the layout's named timeline once from its start, stopping the others; `atEnd` runs
    // at its last frame. False when nothing started.
    bool playOnce(const std::string& name, std::function<void()> atEnd);

    XFLayerJson* m_layout = nullptr;
    XFSprite* m_picture = nullptr;
    XFTouchCallback m_buttonCallback;
};
