// Waiting on the main thread while window messages run.
#pragma once
#include <cstdint>

// Waits more than ms milliseconds (steady clock), handling window messages
// as they come, without spinning; returns early when the main window closes.
void Attends_Duree(int32_t ms);
