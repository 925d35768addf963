/*
 * Starts the program as a child process with its output going to two temporary files, then drives
 * and observes it from outside. The waits poll: they look at the child and reread those files
 * until the text, frame or exit they want is there or a deadline passes. The child is reaped in
 * one place, ProgramRun::running, which the other methods rely on to know whether the pid still
 * belongs to it. Input goes through xdotool or a plain X message, and pictures come back through
 * ImageMagick. Calls that use windowId need a successful waitForWindow first.
 */
#include "support/program_run.h"

#include <algorithm>
#include <fstream>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>
#include <stb_image.h>

#include "support/sanitizer_report.h"
#include "support/temp_dir.h"

namespace {

// The pid keeps test processes running side by side apart, and the counter keeps the files of one
// process apart: process 4242 gets /tmp/zidevev-run-4242-0-stdout, then
// /tmp/zidevev-run-4242-1-stderr.
std::string uniqueTempPath(const char* stem)
{
    static int counter = 0;
    return "/tmp/zidevev-run-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + stem;
}

} // namespace

std::string commandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[256];
    // A line longer than 255 characters arrives in pieces, which the appending joins again. The
    // command's exit status is dropped, so a failed command looks like one that printed little or
    // nothing.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    pclose(pipe);
    return output;
}

ProgramRun::ProgramRun(const std::string& executable, const std::string& workingDir, bool unsetDisplay, User user)
    : ProgramRun(executable, Arguments{}, workingDir, unsetDisplay, user)
{
}

ProgramRun::ProgramRun(const std::string& executable, const Arguments& arguments, const std::string& workingDir,
                       bool unsetDisplay, User user)
    : outPath(uniqueTempPath("stdout")), errPath(uniqueTempPath("stderr"))
{
    // Built before the fork: the child only execs.
    std::vector<std::string> words;
    // setpriv replaces itself with the program, so pid is the program's own and signals reach it
    // directly. A caller that is not root has no privileges to drop and runs the program as it is.
    if (user == User::unprivileged && geteuid() == 0)
        words = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    words.push_back(executable);
    words.insert(words.end(), arguments.words.begin(), arguments.words.end());
    // These pointers lead into the strings of words, which must not change from here to the exec.
    // execvp finds the end of the list by the null pointer.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid = fork();
    if (pid == 0) {
        // 127 is what a shell returns for a command it cannot find, so waitForExit reports a
        // missing directory or executable that way. _exit skips the exit handlers and the buffered
        // output the child inherited from the test process.
        if (chdir(workingDir.c_str()) != 0)
            _exit(127);
        // Opened with the caller's rights, before setpriv gives them up; the descriptors stay open
        // across the exec, so an unprivileged program can still write to them.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        if (unsetDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        // A relative executable path with a slash in it is resolved against workingDir, since the
        // chdir has already happened.
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

ProgramRun::~ProgramRun()
{
    if (running()) {
        // SIGKILL ends even a program held by SIGSTOP. The wait after it reaps the child, so that
        // no zombie is left behind.
        kill(pid, SIGKILL);
        waitForExit(5.0);
    }
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
}

bool ProgramRun::running()
{
    // -1000 lies outside the statuses a program can return and means "not reaped yet". After a
    // failed fork pid is -1, which waitpid would take as any child and kill as every process, so
    // neither may be reached with it.
    if (pid <= 0 || exitStatus != -1000)
        return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
        // A death by signal is reported as shells do: SIGKILL, number 9, gives 137.
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

void ProgramRun::sendSignal(int signalNumber)
{
    // A child not yet reaped keeps its pid, so the signal cannot reach another process that was
    // given the same number.
    if (running())
        kill(pid, signalNumber);
}

bool ProgramRun::waitForWindow(double timeoutSeconds)
{
    // The virtual X server may drop a client whose connection overlaps the
    // opening of another, so look for the window only once the program has
    // made it and printed the next line.
    if (!waitForOutput("Start loading shader\n", timeoutSeconds))
        return false;
    // The search gets a full timeout of its own after the wait for the output, so the default of
    // 30 s allows about 60 s in all.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline && running()) {
        std::istringstream ids(commandOutput("timeout 10 xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                             " --name ZidevEV 2>/dev/null"));
        if (ids >> windowId) {
            // Keyboard events go to the focused window; there is no window manager.
            xdotool("windowfocus --sync " + windowId);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int ProgramRun::waitForExit(double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Catches an exit during the last sleep; if the program still runs, exitStatus stays -1000.
    running();
    return exitStatus;
}

bool ProgramRun::waitForOutput(const std::string& text, double timeoutSeconds)
{
    return waitForText(outPath, text, timeoutSeconds);
}

bool ProgramRun::waitForError(const std::string& text, double timeoutSeconds)
{
    return waitForText(errPath, text, timeoutSeconds);
}

// The whole file is searched each time, so text printed before the call counts too and returns
// true at once.
bool ProgramRun::waitForText(const std::string& path, const std::string& text, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (readFile(path).find(text) == std::string::npos) {
        // The program may print the text and exit between the read above and this check, so the
        // file is read once more before giving up.
        if (!running() || std::chrono::steady_clock::now() >= deadline)
            return readFile(path).find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string ProgramRun::standardErrorBesideFrames() const
{
    std::string kept;
    for (const std::string& line : splitLines(standardError()))
        if (!(line.rfind("Frame ", 0) == 0 && line.size() > 6 && line.compare(line.size() - 6, 6, " shown") == 0))
            kept += line + "\n";
    return kept;
}

int ProgramRun::framesShown() const
{
    // The line end belongs to the suffix so that a line still being written is not counted. With
    // "Frame 7 shown" complete and "Frame 8 sh" after it, the result is 7.
    static const std::string prefix = "Frame ";
    static const std::string suffix = " shown\n";
    const std::string error = readFile(errPath);
    size_t end = error.rfind(suffix);
    while (end != std::string::npos) {
        // Goes back to the start of the line holding this suffix; no earlier line end means it is
        // the first line. If the line doesn't begin with the prefix, the search moves on to the
        // suffix before it.
        const size_t start = error.rfind('\n', end);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        if (error.compare(from, prefix.size(), prefix) == 0)
            return std::atoi(error.c_str() + from + prefix.size());
        end = end == 0 ? std::string::npos : error.rfind(suffix, end - 1);
    }
    return 0;
}

bool ProgramRun::waitForFrame(int frame, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (framesShown() < frame) {
        if (!running() || std::chrono::steady_clock::now() >= deadline)
            return framesShown() >= frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool ProgramRun::waitForFrames(int count, double timeoutSeconds)
{
    // With frame 41 the last shown and a count of 2, this waits for frame 43.
    return waitForFrame(framesShown() + count, timeoutSeconds);
}

std::string ProgramRun::standardOutput() const
{
    return readFile(outPath);
}

std::string ProgramRun::standardError() const
{
    return readFile(errPath);
}

int shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    // -1 means that the shell could not be started or was itself ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An X client that waits for an event the server never sends (a focus change
// under a dropped connection) must not hold the test until its time limit.
void xdotool(const std::string& arguments)
{
    // The outcome is dropped, so a caller learns whether the event arrived only from what the
    // program does.
    shell("timeout 10 xdotool " + arguments + " >/dev/null 2>&1");
}

void tapKey(const std::string& key)
{
    xdotool("keydown " + key + " keyup " + key);
}

bool tapKeyUntil(ProgramRun& run, const std::string& key, const std::string& message)
{
    // A message already on standard error from an earlier tap satisfies the wait at once, so it
    // should be one this tap prints for the first time.
    tapKey(key);
    return run.waitForError(message);
}

bool pressKeyUntil(ProgramRun& run, const std::string& key, const std::string& message)
{
    // No release is sent, even when the message never comes: the caller has to send the keyup.
    xdotool("keydown " + key);
    return run.waitForError(message);
}

void closeWindow(const std::string& windowId)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    // stoul throws on an empty id, so the window must have been found before.
    event.xclient.window = Window(std::stoul(windowId));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the program.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
}

int quitWithEscape(ProgramRun& run)
{
    tapKey("Escape");
    return run.waitForExit();
}

int runToTheEnd(ProgramRun& run, double seconds)
{
    // The error file is read only after the wait, because LeakSanitizer writes its report as the
    // program exits.
    const int status = run.waitForExit(seconds);
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    return status;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // A line end at the very end adds no empty line, while empty lines inside the text are kept.
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> mappedLibraries(int pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        const size_t path = line.find('/');
        if (path == std::string::npos || line.find(".so", path) == std::string::npos)
            continue;
        const std::string file = line.substr(path);
        // A library is usually mapped in several segments, each with a line of its own.
        if (std::find(libraries.begin(), libraries.end(), file) == libraries.end())
            libraries.push_back(file);
    }
    return libraries;
}

std::vector<std::string> ffmpegLibrariesAmong(const std::vector<std::string>& libraries)
{
    std::vector<std::string> found;
    for (const std::string& library : libraries) {
        // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
        const std::string name = library.substr(library.rfind('/') + 1);
        if (name.rfind("libav", 0) == 0 || name.rfind("libsw", 0) == 0)
            found.push_back(name);
    }
    return found;
}

void linkProgramData(const std::string& workingDir)
{
    // Throws if workingDir already holds an entry of that name.
    for (const char* data : {"shaders", "models"})
        std::filesystem::create_directory_symlink(std::filesystem::path(ZIDEVEV_SOURCE_DIR) / data,
                                                  std::filesystem::path(workingDir) / data);
}

bool copyTrackedFiles(const std::string& workingDir)
{
    namespace fs = std::filesystem;
    bool any = false;
    // With quotePath off, git prints names with non-ASCII characters as they are instead of quoted
    // and escaped, so they can be used as paths. Only the names come from git; the contents are
    // the working tree's, uncommitted edits included.
    for (const std::string& line :
         splitLines(commandOutput("git -C '" ZIDEVEV_SOURCE_DIR "' -c core.quotePath=false ls-files 2>/dev/null"))) {
        const fs::path name = line;
        const fs::path from = fs::path(ZIDEVEV_SOURCE_DIR) / name;
        std::error_code failed;
        // symlink_status looks at the link itself, so a tracked link whose target is missing is
        // still copied, as a link.
        if (!fs::exists(fs::symlink_status(from, failed)))
            continue; // removed, the removal not yet committed
        fs::create_directories((fs::path(workingDir) / name).parent_path());
        fs::copy(from, fs::path(workingDir) / name, fs::copy_options::copy_symlinks);
        any = true;
    }
    return any;
}

void copyProgramData(const std::string& workingDir)
{
    namespace fs = std::filesystem;
    for (const char* data : {"shaders", "models"})
        fs::copy(fs::path(ZIDEVEV_SOURCE_DIR) / data, fs::path(workingDir) / data, fs::copy_options::recursive);
}

ScreenImage captureScreen(const std::string& savePath)
{
    return captureWindow("root", savePath);
}

ScreenImage captureWindow(const std::string& windowId, const std::string& savePath)
{
    // A picture only read back is taken as PPM, which takes far less time to write than PNG.
    const std::string path = savePath.empty() ? uniqueTempPath("screen.ppm") : savePath;
    if (shell("timeout 20 import -window " + windowId + " " + path + " >/dev/null 2>&1") != 0)
        return {};
    ScreenImage image = loadPicture(path);
    if (savePath.empty())
        std::remove(path.c_str());
    return image;
}

ScreenImage loadPicture(const std::string& path)
{
    ScreenImage image;
    int channels = 0;
    // The 3 asks for RGB whatever the file holds, which is the layout ScreenImage::at counts on.
    // On failure rgb stays empty, and empty() tells the caller.
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (pixels != nullptr) {
        image.rgb.assign(pixels, pixels + size_t(image.width) * size_t(image.height) * 3);
        stbi_image_free(pixels);
    }
    return image;
}

ScreenImage waitForPicture(ProgramRun& run, const std::function<bool(const ScreenImage&)>& shown,
                           double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (run.running() && std::chrono::steady_clock::now() < deadline) {
        // There is no sleep here, as taking the picture paces the loop. The predicate sees only
        // pictures that have pixels.
        ScreenImage image = captureWindow(run.windowId);
        if (!image.empty() && shown(image))
            return image;
    }
    return {};
}

ScreenImage pictureAfterFrames(ProgramRun& run, int count)
{
    if (!run.waitForFrames(count))
        return {};
    return captureWindow(run.windowId);
}
