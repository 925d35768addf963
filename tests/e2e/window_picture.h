#pragma once

#include "support/program_run.h"

// Waits until the program's window shows a picture: no single colour covers
// nine tenths of it, as one does in a window that was only cleared or never
// drawn. False after the timeout.
bool windowShowsAPicture(const ProgramRun& run, double timeoutSeconds = 20.0);

// The share of the picture's pixels that have its most common colour.
double shareOfCommonestColour(const ScreenImage& image);
