// XFTrackBar: a page indicator: a row of dot images, one per page, with the selected page's dot
// replaced by another image. A scroll layer that is given a track bar selects its page there
// whenever the page changes. Made by constructing and initialising it (no factory) or by cloning.
// Relies on XFLayer and XFSprite. GL thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"

class XFTrackBar : public XFLayer {
public:
    // The selected image's tag among the bar's children; the dots carry their index.
    static constexpr int kSelectedSpriteTag = -1;

    XFTrackBar() = default;
    // Anchor (0.5, 0.5), used for positioning.
    bool init() override;

    // Stores the dot and selected image files, the scale of both and the gap between dots, then
    // recreateSprites().
    void setSpriteFile(const std::string& dotFile, const std::string& selectedFile, float scale, float spacing);
    // Builds the row for the current count: the selected image (hidden, local z 1) and the dots
    // (local z 0) at (i x (w + spacing), 0), w x h the selected image's scaled size; the content
    // size becomes ((count - 1) x spacing + count x w, h). With a count below 1, no dot file or
    // an image that does not load, the bar is left empty.
    void recreateSprites();
    // Ignored for n <= 0; otherwise rebuilds the row and selects dot 1.
    void setCount(int count);
    int getCount() const { return m_count; }
    // Ignored unless 0 <= index < count: the previously selected dot is shown again, the selected
    // image moves onto dot `index`, which is hidden.
    void setSelectIndex(int index);
    int getSelectedIndex() const { return m_selectedIndex; }

    const std::string& getDotFile() const { return m_dotFile; }
    const std::string& getSelectedFile() const { return m_selectedFile; }
    float getSpriteScale() const { return m_scale; }
    float getSpacing() const { return m_spacing; }

    // A new track bar with the framework properties (callbacks included), the same files,
    // scale, spacing and count, its row rebuilt and the same dot selected. Null when it cannot
    // be made.
    XFBase* clone(bool withCallbacks, bool clonePlainNodes) override;

private:
    int m_selectedIndex = -1;
    int m_count = 0;
    std::string m_dotFile;
    std::string m_selectedFile;
    float m_scale = 1;
    float m_spacing = 0;
    engine::WeakPtr<XFSprite> m_selectedSprite;  // a child of the bar
};
