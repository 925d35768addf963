#pragma once

#include <string>

#include "input/demo.h"

// What the window says while the demo file found at start-up plays, a
// person's keys and mouse flying nothing until P: the file's name, and when
// it holds no sample, that it plays nothing and why.
// "Playing demo.txt: P gives you the camera".
std::string startupDemoNotice(const Demo& demo);
