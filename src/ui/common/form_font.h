#pragma once
// Applies the chosen face (FontName) to a window: the window itself and its labels, buttons, frames,
// text boxes, check and option boxes, combo and list boxes, tab controls, status bars, tree views and
// grids. Menus, toolbars and scroll bars keep their fonts. Only the face changes; sizes and styles
// stay as laid out. An empty FontName leaves the window as it is.
class QWidget;

void Set_Form_Font(QWidget* form);
