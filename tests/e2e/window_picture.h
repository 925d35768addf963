#pragma once

#include "support/program_run.h"

// Whether the program's window shows a picture two frames from now (it runs
// with --log-frames): no single colour covers nine tenths of it, as one does
// in a window that was only cleared or never drawn. False when the frames
// never came.
bool windowShowsAPicture(ProgramRun& run);

// The share of the picture's pixels that have its most common colour: exact
// when above one half; below that, some share of at most one half.
double shareOfCommonestColour(const ScreenImage& image);

// The share of cells, in a grid of 16 x 12 over each picture, whose mean
// brightness differs by at most `levels` between the two pictures. Pictures
// of any sizes compare as the same scene stretched over them.
double shareOfMatchingCells(const ScreenImage& a, const ScreenImage& b, double levels = 6.0);

// The rectangle of `image` from (left, top), `width` x `height`, clipped to the image.
ScreenImage partOf(const ScreenImage& image, int left, int top, int width, int height);
// The picture above its bottom sixth, where a notice stands (that a demo
// plays, say) at any window size.
ScreenImage aboveTheNotice(const ScreenImage& image);
