#pragma once

#include <string>

// Keeps the text of the last error GLFW reports, from now on: GLFW says why a
// window or context could not be made only through its error callback.
void keepGlfwErrors();

// The last error's text, empty when GLFW has reported none.
std::string lastGlfwError();
