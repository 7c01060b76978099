// Style bits, alignment values and event types of the widget toolkit.
#pragma once

namespace rcp::swt {

struct SWT {
    static constexpr int NONE = 0;

    // Orientation (FillLayout type, splitter). A horizontal splitter stacks its panes.
    static constexpr int HORIZONTAL = 1;
    static constexpr int VERTICAL = 2;

    // Control styles.
    static constexpr int BORDER = 1 << 2;
    static constexpr int PUSH = 1 << 3;
    static constexpr int CHECK = 1 << 4;
    static constexpr int RADIO = 1 << 5;
    static constexpr int DEFAULT_BUTTON = 1 << 6; // the dialog's default push button
    static constexpr int READ_ONLY = 1 << 7;
    static constexpr int H_SCROLL = 1 << 8; // text fields: scroll automatically while typing
    static constexpr int MULTI = 1 << 9;
    static constexpr int SINGLE = 1 << 10;
    static constexpr int LEFT = 1 << 11;
    static constexpr int RIGHT = 1 << 12;
    static constexpr int CENTER = 1 << 13;
    static constexpr int TOP = 1 << 14;
    static constexpr int BOTTOM = 1 << 15;
    static constexpr int FLAT = 1 << 16;

    // Window styles.
    static constexpr int TITLE = 1 << 17;
    static constexpr int CLOSE = 1 << 18;
    static constexpr int MIN = 1 << 19;
    static constexpr int MAX = 1 << 20;
    static constexpr int RESIZE = 1 << 21;
    static constexpr int DIALOG_TRIM = TITLE | CLOSE | BORDER;
    static constexpr int SHELL_TRIM = TITLE | CLOSE | MIN | MAX | RESIZE;
    static constexpr int MODELESS = 0;
    // open() blocks until the window is closed; the interaction driver operates it meanwhile.
    static constexpr int PRIMARY_MODAL = 1 << 22;
    static constexpr int APPLICATION_MODAL = 1 << 23;

    // Event types.
    static constexpr int Selection = 13;
    static constexpr int DefaultSelection = 14;
    static constexpr int Modify = 24;
    static constexpr int AtlListCtrlMouseDoubleClick = 1001;
    static constexpr int AtlListCtrlCellAction = 1002;
    static constexpr int AtlListCtrlSelChanged = 1003;
    static constexpr int AtlListCtrlMouseClick = 1004;
};

} // namespace rcp::swt
