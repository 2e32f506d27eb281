// The spreadsheet application of the EXCEL_ commands.
#pragma once

// Lets the application go without calling it (the reset): a visible
// instance keeps running for the user, a headless one ends.
void Excel_Libere();
