// What the appearance commands do to a form's window that tests check
// without a window manager.
#pragma once

class QWidget;

// The border styles of a form: none (no title bar either), the normal
// sizeable border, the small border of a tool window.
enum class TStyleBordure { Aucune, Normale, Outil };

// Sets the window flags of the style; a visible form is shown again where
// it was.
void Pose_Bordure(QWidget* forme, TStyleBordure style);
