// The one frame timer of every 3D viewer: every 16 ms it advances every
// scene by the time elapsed and renders the viewers whose scenes changed.
#pragma once
class TViewer3D;

void Cadence3D_Inscrit(TViewer3D* v);
void Cadence3D_Retire(TViewer3D* v);
// One frame now (for tests): what the timer does on a tick.
void Cadence3D_Trame();
