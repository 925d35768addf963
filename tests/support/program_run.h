#pragma once

#include <functional>
#include <string>
#include <vector>

// The real executable, started as a person would start it, with its standard
// output and error kept in files for the test to read.
class ProgramRun {
public:
    // Who the program runs as. Root may write anywhere, so a test of files
    // that cannot be written runs a root caller's program as "nobody".
    enum class User { caller, unprivileged };

    // Starts `executable` in `workingDir`. `unsetDisplay` removes DISPLAY from
    // its environment, as on a machine without a screen.
    ProgramRun(const std::string& executable, const std::string& workingDir, bool unsetDisplay = false,
               User user = User::caller);
    // The words after the executable's name on its command line. A type of
    // its own: a braced list of words must never pass for a working directory.
    struct Arguments {
        std::vector<std::string> words;
    };
    // The same, with command-line arguments.
    ProgramRun(const std::string& executable, const Arguments& arguments, const std::string& workingDir,
               bool unsetDisplay = false, User user = User::caller);
    ~ProgramRun(); // kills the program if it still runs

    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Waits until the program's window is mapped; false after the timeout.
    bool waitForWindow(double timeoutSeconds = 30.0);
    // Waits for the exit; returns the exit status, or -1000 on timeout.
    int waitForExit(double timeoutSeconds = 30.0);
    bool running();
    // Sends a signal to the program, e.g. SIGSTOP and SIGCONT for a long pause.
    void sendSignal(int signalNumber);

    // Wait until standard output, or standard error, holds `text`; false
    // after the timeout or once the program has gone without printing it.
    bool waitForOutput(const std::string& text, double timeoutSeconds = 60.0);
    bool waitForError(const std::string& text, double timeoutSeconds = 60.0);

    std::string standardOutput() const;
    std::string standardError() const;
    // Standard error without the lines of --log-frames.
    std::string standardErrorBesideFrames() const;

    // For a program started with --log-frames, which prints "Frame N shown"
    // on standard error as it shows each frame: the last N printed, 0 before
    // the first.
    int framesShown() const;
    // Waits until frame `frame` has been shown; false after the timeout or
    // once the program has gone.
    bool waitForFrame(int frame, double timeoutSeconds = 60.0);
    // Waits until `count` frames more than now have been shown. The frame
    // being drawn now may have gathered its events before this call; the one
    // after it gathered them after. So two frames see what was sent before
    // the call, and a third the panel Dear ImGui sizes in its first frame.
    bool waitForFrames(int count = 2, double timeoutSeconds = 60.0);

    int processId() const { return pid; }

    // The X window id of the program's window (empty before waitForWindow).
    std::string windowId;

private:
    bool waitForText(const std::string& path, const std::string& text, double timeoutSeconds);

    int pid = -1;
    int exitStatus = -1000;
    std::string outPath;
    std::string errPath;
};

// The files of the shared libraries a running process has mapped, by their
// paths (from /proc/<pid>/maps), each once.
std::vector<std::string> mappedLibraries(int pid);
// The FFmpeg libraries (libav*, libsw*) among `libraries`, by their file names.
std::vector<std::string> ffmpegLibrariesAmong(const std::vector<std::string>& libraries);

// Links the repository's shaders/ and models/ into a working directory of a
// test's own, so that the program runs there and its demo.txt stays there.
void linkProgramData(const std::string& workingDir);

// Copies the repository's shaders/ and models/ into a working directory, for
// tests that change or remove files inside them.
void copyProgramData(const std::string& workingDir);

// Copies the files git tracks in the repository, as a fresh clone has them,
// into a working directory: nothing a build or a test left there. False
// when git lists none (no git, or a copy of the sources without it).
bool copyTrackedFiles(const std::string& workingDir);

// Runs a shell command line, returning its exit status.
int shell(const std::string& command);
// Runs a shell command line, returning its standard output as text.
std::string commandOutput(const std::string& command);
// Sends key events through XTest: "key Escape", "keydown w", "mousemove_relative -- 40 0"...
void xdotool(const std::string& arguments);
// Presses and releases a key in one go, as a quick tap does: the press and
// the release may well fall between two of the program's frames.
void tapKey(const std::string& key);
// Taps a key and waits until the program's standard error holds `message`
// (false when it never came).
bool tapKeyUntil(ProgramRun& run, const std::string& key, const std::string& message);
// Presses a key and leaves it down until the program's standard error holds
// `message` (false when it never came).
bool pressKeyUntil(ProgramRun& run, const std::string& key, const std::string& message);
// Asks the window to close as a window manager's close button does (the
// WM_DELETE_WINDOW message), there being no window manager on the virtual
// display.
void closeWindow(const std::string& windowId);
// Taps Esc and waits for the program to go; returns the exit status as
// waitForExit does.
int quitWithEscape(ProgramRun& run);
// Waits up to `seconds` for a program that ends by itself (a screenshot, a
// video, a refused command line) to go; returns the exit status as
// waitForExit does. A sanitizer's report on its standard error fails the test.
int runToTheEnd(ProgramRun& run, double seconds);
// Splits text into lines (without their line ends).
std::vector<std::string> splitLines(const std::string& text);

// An RGB picture of the whole virtual screen.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // top row first
    bool empty() const { return rgb.empty(); }
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};
ScreenImage captureScreen(const std::string& savePath = "");
// A picture of one window's contents (its size follows the window).
ScreenImage captureWindow(const std::string& windowId, const std::string& savePath = "");
// A picture file (PNG, PPM...) as RGB; empty when it cannot be read.
ScreenImage loadPicture(const std::string& path);
// Takes pictures of the window until one shows what is wanted, for what
// moves with time rather than with an event (a demo's flight); empty when
// none did in time.
ScreenImage waitForPicture(ProgramRun& run, const std::function<bool(const ScreenImage&)>& shown,
                           double timeoutSeconds = 60.0);
// The window's picture once `count` frames more than now have been shown
// (see ProgramRun::waitForFrames; the program runs with --log-frames); empty
// when they never were.
ScreenImage pictureAfterFrames(ProgramRun& run, int count = 2);
