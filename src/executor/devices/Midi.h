// The MIDI output of the running program, kept between its statements.
#pragma once
#include <cstdint>

// Silences (all notes off) and closes the output when it is open; the reset
// before a run and the end of the application call it.
void Midi_Ferme_Sortie();

// The duration in milliseconds of a MIDI_PLAY note value 0..11.
int32_t Midi_Duree_Note(int32_t valeur);
