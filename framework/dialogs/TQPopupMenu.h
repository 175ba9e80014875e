// TQPopupMenu: a toolbar with a main button that opens a horizontal and a vertical row of buttons
// away from the nearer screen edges (leftwards on the right half of the window, downwards on the
// upper half). Row buttons listed as fixed stay out beside the main button while the menu is
// closed; the others hide under it. The scene base builds its popup menu with it.
//
// Row movements run as actions tagged kRowActionTag. With auto-close on, a touch anywhere closes
// an open menu and is still passed on to whatever lies under the finger.
//
// Relies on TQToolbar, XFButton, engine/actions and engine/director (window size). GL thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "framework/dialogs/TQToolbar.h"

class TQPopupMenu : public TQToolbar {
public:
    static constexpr int kRowActionTag = 9681;
    // Seconds of a row button's move.
    static constexpr float kRowMoveSeconds = 0.2f;
    // How long a removed button stays while an open menu closes, in seconds.
    static constexpr float kRemoveDelaySeconds = 0.5f;

    // Autoreleased, or null when initialisation fails.
    static TQPopupMenu* create(const XFTouchCallback& clickCallback);
    TQPopupMenu();

    // A click on the main button toggles the menu (without notification); then the toolbar's
    // click handling runs for every click, the main button's included.
    void onMenuButtonClick(engine::Node* node, XFTouchEvent* event) override;
    using TQToolbar::init;
    bool init(const XFTouchCallback& clickCallback) override;

    // Adds the main button (addButton) and makes its tag the main button tag; records its size.
    XFButton* setMainButton(const std::string& picture, float x, float y, int tag, float scale,
                            const std::string& separator, const std::string& suffix, int z, int touchPriority);
    // Append the tag to the row and add the button at (0, 0), z 0. The fixed forms also list the
    // tag among the row's fixed buttons. Null when the picture does not load (the tag is then
    // not listed).
    XFButton* addHorizontalButton(const std::string& picture, int tag, float scale, const std::string& separator,
                                  const std::string& suffix, int touchPriority);
    XFButton* addVerticalButton(const std::string& picture, int tag, float scale, const std::string& separator,
                                const std::string& suffix, int touchPriority);
    XFButton* addFixedHorizontalButton(const std::string& picture, int tag, float scale,
                                       const std::string& separator, const std::string& suffix, int touchPriority);
    XFButton* addFixedVerticalButton(const std::string& picture, int tag, float scale, const std::string& separator,
                                     const std::string& suffix, int touchPriority);
    // addFixedVerticalButton of the same values; `ignored` is not used.
    XFButton* setVerticalMoreGameButton(const std::string& picture, int tag, float scale,
                                        const std::string& separator, const std::string& suffix, int ignored,
                                        int touchPriority);

    // Opens a closed menu (nothing without a main button).
    void openMenu(bool notify);
    // Closes an open menu with the row animation, or a menu in any state at once when forced.
    // With notify the toolbar's click handling then runs for the main button with no event.
    void closeMenu(bool notify, bool force);
    void toggleMenu(bool notify);
    bool isOpened() const { return m_opened; }
    // The main button's picture: the "_opened" variant while open, the plain one while closed.
    void refreshMainItem();
    // Removes the button and forgets its tag in every list; an open menu closes first and the
    // button goes 0.5 s later.
    void removeItem(int tag);

    // Replace the row with the list and close it at once.
    void setHorizontalButtonTags(const std::vector<int>& tags);
    void setVerticalButtonTags(const std::vector<int>& tags);
    // Changes the main button tag and closes both rows at once.
    void setMainButtonTag(int tag);
    int getMainButtonTag() const { return m_mainButtonTag; }

    int getHorizontalButtonCount() const { return static_cast<int>(m_horizontalTags.size()); }
    int getVerticalButtonCount() const { return static_cast<int>(m_verticalTags.size()); }
    int getButtonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int space) { m_buttonSpace = space; }
    void setAutoCloseMenu(bool on) { m_autoClose = on; }
    bool isAutoCloseMenu() const { return m_autoClose; }
    // Index of the tag in the list; -1 when absent.
    static int getTagIndex(const std::vector<int>& tags, int tag);

    void onEnter() override;

protected:
    // The distance between neighbouring buttons of each row, signed by the side of the window
    // the main button is on.
    engine::Vec2 getRowSteps() const;
    void closeMenuNow(bool animated);
    // Both rows closed; nothing without a main button.
    void closeRows(bool animated);
    void openRow(const std::vector<int>& tags, const engine::Vec2& offset);
    void closeRow(const std::vector<int>& tags, const std::vector<int>& fixedTags, const engine::Vec2& step,
                  bool animated);
    void notifyMainClick();

    int m_mainButtonTag = kTagPopupMain;
    engine::Size m_mainSize;
    std::vector<int> m_horizontalTags;
    std::vector<int> m_verticalTags;
    std::vector<int> m_fixedHorizontalTags;
    std::vector<int> m_fixedVerticalTags;
    bool m_opened = false;
    int m_buttonSpace = 10;
    bool m_autoClose = false;
};
