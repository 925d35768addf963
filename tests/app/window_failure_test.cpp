/*
 * Checks the text a user gets when no window can be made. A table pairs a GLFW error and the
 * context the driver offered, if there was one, with the whole message expected, and a single loop
 * compares them. The message's first line carries the error, its second what is needed and what
 * was found.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/window_failure.h"

namespace {

using Profile = OfferedContext::Profile;

struct FailureCase {
    const char* glfwError;
    // Empty when not even a lesser context could be made, which has a wording of its own.
    std::optional<OfferedContext> offered;
    const char* message;
};

TEST(WindowFailure, SaysWhyAndWhatTheDriverOffers)
{
    // Parts that are missing take their punctuation along: an empty error leaves no colon,
    // Profile::none no word after the version, and an empty renderer no brackets.
    const FailureCase cases[] = {
        {"GLX: Failed to create context: GLXBadFBConfig", OfferedContext{3, 3, Profile::core, "softpipe"},
         "Failed to create GLFW window: GLX: Failed to create context: GLXBadFBConfig\n"
         "ZidevEV needs OpenGL 4.3 core; this driver offers OpenGL 3.3 core (softpipe)\n"},
        {"X11: The DISPLAY environment variable is missing", std::nullopt,
         "Failed to create GLFW window: X11: The DISPLAY environment variable is missing\n"
         "ZidevEV needs OpenGL 4.3 core; no OpenGL context could be made\n"},
        // Older drivers: a compatibility context only, or one from before profiles.
        {"x", OfferedContext{3, 0, Profile::compatibility, "i965"},
         "Failed to create GLFW window: x\n"
         "ZidevEV needs OpenGL 4.3 core; this driver offers OpenGL 3.0 compatibility (i965)\n"},
        {"x", OfferedContext{2, 1, Profile::none, "i915"},
         "Failed to create GLFW window: x\n"
         "ZidevEV needs OpenGL 4.3 core; this driver offers OpenGL 2.1 (i915)\n"},
        // Neither GLFW nor the driver said anything.
        {"", OfferedContext{4, 1, Profile::core, ""},
         "Failed to create GLFW window\nZidevEV needs OpenGL 4.3 core; this driver offers OpenGL 4.1 core\n"},
    };
    for (const FailureCase& failure : cases)
        EXPECT_EQ(windowFailureMessage(failure.glfwError, failure.offered), failure.message);
}

} // namespace
