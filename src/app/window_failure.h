#pragma once

#include <optional>
#include <string>

// The best context the driver could make when the one the program needs was
// refused.
struct OfferedContext {
    // Versions before OpenGL 3.2 have no profiles.
    enum class Profile { none, core, compatibility };

    int major = 0;
    int minor = 0;
    Profile profile = Profile::none;
    std::string renderer; // GL_RENDERER, e.g. "softpipe"
};

// Why the window could not be made, as two lines each ended by "\n": the
// first starts "Failed to create GLFW window" and carries GLFW's own error
// text, the second names the OpenGL the program needs and what the driver
// offers instead, when a lesser context could be made.
std::string windowFailureMessage(const std::string& glfwError, const std::optional<OfferedContext>& offered);
