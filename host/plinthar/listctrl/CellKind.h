// How a list cell is presented and what a click on it does.
#pragma once

namespace plinthar::listctrl {

// Cell kind codes, shared by list styles and control styles.
enum CellKind : int {
    kCellKindDefault = 0, // a control style leaves the style file's kind
    kCellKindCheck = 3,   // a tick box showing "1" or "0"; a click toggles it when editable
    kCellKindAction = 6,  // a link; a click raises the cell action
    kCellKindPlain = 8,   // plain text; editable ones can be typed into
};

} // namespace plinthar::listctrl
