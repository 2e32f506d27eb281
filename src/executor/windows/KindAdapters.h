// The per-kind adapters of the kinds of this group (see TAdaptateur in
// Kinds.h): value ranges of the bars, orientations, the sizes of pictures
// and picture buttons, the spin box's line edit, tab pages shown.
#pragma once
#include "executor/windows/Kinds.h"

extern const TAdaptateur kAdaptPicture;
extern const TAdaptateur kAdaptTrackBar;
extern const TAdaptateur kAdaptScrollBar;
extern const TAdaptateur kAdaptProgressBar;
extern const TAdaptateur kAdaptSpin;
extern const TAdaptateur kAdaptButtonPicture;
extern const TAdaptateur kAdaptTab;
