#pragma once

#include "support/program_run.h"

// Waits until the program's window shows a picture: no single colour covers
// nine tenths of it, as one does in a window that was only cleared or never
// drawn. False after the timeout, or once the program has ended.
bool windowShowsAPicture(ProgramRun& run, double timeoutSeconds = 20.0);

// The share of the picture's pixels that have its most common colour: exact
// when above one half; below that, some share of at most one half.
double shareOfCommonestColour(const ScreenImage& image);

// The share of cells, in a grid of 16 x 12 over each picture, whose mean
// brightness differs by at most `levels` between the two pictures. Pictures
// of any sizes compare as the same scene stretched over them.
double shareOfMatchingCells(const ScreenImage& a, const ScreenImage& b, double levels = 6.0);
