/*
 * Gives the fuzz targets their surroundings: a scratch directory, file helpers, a hidden OpenGL
 * context and a small PNG. The directory, context and PNG are function-local statics, made on
 * first use and shared by the inputs that follow. A directory, context or file write that fails
 * aborts the process, so no input runs on half-made set-up.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_image_write.h>

void fuzzCheckFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: fuzz property failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

namespace {

struct ScratchDir {
    ScratchDir()
    {
        // In memory when it can be: the demo target's saves sync the file.
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/zidevev-fuzz-XXXXXX"
                                                                        : "/tmp/zidevev-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real name only after it
        // succeeds.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~ScratchDir()
    {
        // With the error code, a failed removal is not thrown out of the destructor, which would
        // terminate the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

unsigned long glErrorCount = 0;

void GLAPIENTRY countErrors(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void*)
{
    if (type != GL_DEBUG_TYPE_ERROR)
        return;
    // The first few are shown, so that a run tells what they were.
    if (++glErrorCount <= 5)
        std::fprintf(stderr, "GL error: %s\n", message);
}

struct GlContext {
    GlContext()
    {
        if (!glfwInit()) {
            std::fprintf(stderr, "fuzz: glfwInit failed (no display?)\n");
            std::abort();
        }
        // The hints apply to the next window created, so they have to come before
        // glfwCreateWindow.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(64, 64, "fuzz", nullptr, nullptr);
        if (window == nullptr) {
            std::fprintf(stderr, "fuzz: no OpenGL 4.3 core window\n");
            std::abort();
        }
        glfwMakeContextCurrent(window);
        // Loading looks up functions through the current context, so it must follow
        // glfwMakeContextCurrent.
        if (gladLoadGL(glfwGetProcAddress) == 0) {
            std::fprintf(stderr, "fuzz: GL loading failed\n");
            std::abort();
        }
        glEnable(GL_DEBUG_OUTPUT);
        // Synchronous output runs countErrors inside the GL call that caused it, on the calling
        // thread, so the plain counter needs no lock.
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glDebugMessageCallback(countErrors, nullptr);
    }
    GLFWwindow* window = nullptr;
};

// Matches stb's write callback; context is the std::string to grow, and appending keeps the bytes
// whole however many calls deliver them.
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

} // namespace

const std::string& scratchDir()
{
    // The destructor runs at a normal exit but not after abort, so a failed check leaves the
    // directory and its files behind.
    static const ScratchDir dir;
    return dir.path;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Closing flushes the buffer, so the test below also catches an error that appears only then,
    // such as a full disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

void writeFile(const std::string& path, const std::string& content)
{
    writeFile(path, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void reportGlErrors()
{
    if (glErrorCount != 0)
        std::fprintf(stderr, "fuzz: the driver reported %lu GL errors\n", glErrorCount);
}

void ensureGlContext()
{
    // Never destroyed: the context and the driver stay loaded until the
    // process ends, so what the driver holds is still reachable (not a leak)
    // when the leak check runs at exit, and the driver's own frames keep
    // their names in any report.
    static const GlContext* const context = [] {
        // Registered with the context, so a target that never asks for GL prints no error count.
        std::atexit(reportGlErrors);
        return new GlContext();
    }();
    (void)context;
}

const std::string& smallPng()
{
    static const std::string png = [] {
        unsigned char pixels[4 * 4 * 3];
        // The cast wraps modulo 256: byte 15 is 255, and byte 16 is 272 - 256 = 16.
        for (unsigned i = 0; i < sizeof pixels; ++i)
            pixels[i] = static_cast<unsigned char>(i * 17);
        std::string bytes;
        stbi_write_png_to_func(appendBytes, &bytes, 4, 4, 3, pixels, 4 * 3);
        return bytes;
    }();
    return png;
}
