#pragma once

#include <string>

#include "capture/picture.h"

// The files the page hands to the browser, which saves them where the
// person's downloads go.

// The picture's PNG bytes, named zidevev-<date>-<time>.png as the desktop
// names its screenshots (capture/picture.h); one line on the console says
// so, or why not.
void downloadPicture(const PictureSource& source);

// A text (the shader editor's) as a file of `name`; one line on the
// console says so.
void downloadText(const std::string& name, const std::string& text);

// A recording just saved to `demoFile` in the page's files: the page's
// download button offers it from now on.
void offerRecording(const std::string& demoFile);

// Copies the page's own address, with `commandLine` (options separated by
// spaces) as its query, to the clipboard; one line on the console says so,
// or why not.
void copyLinkTo(const std::string& commandLine);
