// The frame's watch on the real driver and the real clock, with a limit of
// a second and a half: a pass that never comes back ends the process with
// its line and status 3; time between watched passes, and a stop of the
// process while one is watched, count for nothing.
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/gl_context.h"
#include "watchdog/frame_watch.h"

namespace {

constexpr double watchedLimit = 1.5;

// A triangle over the whole target, from the vertex's number alone.
const char* const coverVertex = R"(#version 430 core
void main()
{
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const quickFragment = R"(#version 430 core
layout(location = 0) out vec4 color;
void main()
{
    color = vec4(0.5);
}
)";

// llvmpipe ends any shader's loops after 65535 rounds in all; a texture
// read in each round makes those last minutes over a large target.
const char* const endlessFragment = R"(#version 430 core
uniform sampler2D image;
layout(location = 0) out vec4 color;
void main()
{
    vec3 sum = vec3(gl_FragCoord.xy, 0.0);
    for (;;) {
        sum += 0.001 * texture(image, sum.xy).rgb;
        if (sum.r < -1.0)
            break;
    }
    color = vec4(sum, 1.0);
}
)";

GLuint stage(GLenum kind, const char* source)
{
    const GLuint made = glCreateShader(kind);
    glShaderSource(made, 1, &source, nullptr);
    glCompileShader(made);
    return made;
}

GLuint program(const char* fragment)
{
    const GLuint made = glCreateProgram();
    glAttachShader(made, stage(GL_VERTEX_SHADER, coverVertex));
    glAttachShader(made, stage(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(made);
    GLint linked = GL_FALSE;
    glGetProgramiv(made, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    return made;
}

void drawWith(GLuint drawing)
{
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glUseProgram(drawing);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void sleepFor(double seconds)
{
    const timespec span{time_t(seconds), long((seconds - double(time_t(seconds))) * 1e9)};
    nanosleep(&span, nullptr);
}

// SIGSTOP to this process, and SIGCONT from a child `seconds` later.
void stopThisProcessFor(double seconds)
{
    const pid_t self = getpid();
    const pid_t waker = fork();
    if (waker == 0) {
        sleepFor(seconds);
        kill(self, SIGCONT);
        _exit(0);
    }
    ASSERT_GT(waker, 0);
    raise(SIGSTOP);
    waitpid(waker, nullptr, 0);
}

// Draws the endless program over a window of 1024 x 1024, watched.
void drawEndlessly()
{
    GlContext gl(1024, 1024);
    if (!gl.ok())
        return;
    const GLuint endless = program(endlessFragment);
    FrameWatch watch(watchedLimit);
    watch.watch("endless.vert + endless.frag");
    drawWith(endless);
    watch.waitForGl();
}

TEST(FrameWatchDeathTest, APassThatNeverComesBackEndsTheProcessWithItsLineAndStatus3)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child makes its own context
    EXPECT_EXIT(drawEndlessly(), testing::ExitedWithCode(hungFrameExitStatus),
                "^A frame drawn with endless\\.vert \\+ endless\\.frag has not come back from the GL in 1\\.5 s: "
                "the program ends, and nothing was saved\n$");
}

TEST(FrameWatchTest, TimeBetweenWatchedPassesAndAStopOfTheProcessCountForNothing)
{
    GlContext gl;
    ASSERT_TRUE(gl.ok());
    const GLuint quick = program(quickFragment);
    FrameWatch watch(watchedLimit);

    watch.watch("first");
    drawWith(quick);
    watch.waitForGl();
    // Longer than the limit with nothing watched, then another pass.
    sleepFor(watchedLimit + 1.0);
    watch.watch("second");
    drawWith(quick);
    watch.waitForGl();

    // Stopped for longer than the limit while a pass is watched.
    watch.watch("third");
    stopThisProcessFor(watchedLimit + 1.5);
    drawWith(quick);
    watch.waitForGl();
    EXPECT_TRUE(gl.errors().empty());
}

} // namespace
