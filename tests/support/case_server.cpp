// The main of the test executables whose cases run in one process.
//
// Run as any GoogleTest executable, it runs its cases as usual. Given
// --in-case-server (CTest gives it to each case, beside its --gtest_filter),
// it asks a case server of this executable to run the case and ends with
// the case's result. A server is this executable too, started by the first
// case that finds none; it runs one case at a time, writing to the asking
// process's standard output and error, in its working directory (with the
// environment of the case that started it). Cases that
// CTest runs at the same time each have a server of their own, so an
// executable has as many as CTest ran of its cases at once. Each case still
// makes and ends its own GL context, as in a process of its own: what the
// cases share is the process, with the driver and the libraries loaded once.
//
// A server ends when --stop-case-server asks it to (the CTest fixture's
// cleanup, after the executable's cases), when the process that started its
// first case (CTest) has ended, after a case that failed (so that what that
// case left behind cannot fail the next), and when a case's asking process
// goes before the case ends (CTest ended it for its time: a case that hangs
// must not hold up the next).
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define CASE_SERVER_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CASE_SERVER_CHECKS_LEAKS 1
#endif
#endif
#ifdef CASE_SERVER_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The cases of one executable that run at the same time each have a server
// of their own: a case claims the first free slot, by binding the slot's
// name (the claim ends once the case's process and the server are both done
// with it), and asks that slot's server.
constexpr int slotCount = 64;

// An abstract Unix socket's address, named after this executable's file
// (device, inode and time), so that each build of each test executable has
// servers of its own and a rebuilt one never meets the servers of the old.
sockaddr_un socketAddress(const char* role, int slot, socklen_t& length)
{
    struct stat file {};
    stat("/proc/self/exe", &file);
    const std::string name = std::string("zidevev-case-") + role + "-" + std::to_string(file.st_dev) + "-" +
                             std::to_string(file.st_ino) + "-" + std::to_string(file.st_mtim.tv_sec) + "." +
                             std::to_string(file.st_mtim.tv_nsec) + "-" + std::to_string(slot);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// A socket bound to the role's name for `slot`, or -1 when another process has it.
int bindName(const char* role, int slot)
{
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = socketAddress(role, slot, length);
    if (socket >= 0 && bind(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return socket;
    if (socket >= 0)
        close(socket);
    return -1;
}

int connectToServer(int slot)
{
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = socketAddress("server", slot, length);
    if (socket >= 0 && connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return socket;
    if (socket >= 0)
        close(socket);
    return -1;
}

// A request: "run", the working directory and the filter, with the asking
// process's standard output and error and its claim on the slot (which the
// server holds until the case has ended, so that no other case claims the
// slot while the server still runs this one); or "stop".
struct Request {
    std::string text;
    int output = -1;
    int error = -1;
    int claim = -1;
};

constexpr size_t requestFiles = 3;

bool sendRequest(int socket, const Request& request)
{
    iovec part{const_cast<char*>(request.text.data()), request.text.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(requestFiles * sizeof(int))] = {};
    if (request.claim >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(requestFiles * sizeof(int));
        const int files[requestFiles] = {request.output, request.error, request.claim};
        std::memcpy(CMSG_DATA(header), files, sizeof files);
    }
    return sendmsg(socket, &message, MSG_NOSIGNAL) == ssize_t(request.text.size());
}

bool receiveRequest(int connection, Request& request)
{
    char text[PATH_MAX + 4096];
    iovec part{text, sizeof text};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(requestFiles * sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = recvmsg(connection, &message, MSG_CMSG_CLOEXEC);
    if (size <= 0)
        return false;
    request.text.assign(text, size_t(size));
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (header != nullptr && header->cmsg_type == SCM_RIGHTS &&
        header->cmsg_len == CMSG_LEN(requestFiles * sizeof(int))) {
        int files[requestFiles];
        std::memcpy(files, CMSG_DATA(header), sizeof files);
        request.output = files[0];
        request.error = files[1];
        request.claim = files[2];
    }
    return true;
}

void closeFiles(const Request& request)
{
    for (int file : {request.output, request.error, request.claim})
        if (file >= 0)
            close(file);
}

void flushOutput()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

// Runs the cases `filter` names on the asking process's outputs, in its
// working directory; whether they passed (with no leak, in a checked build).
bool runCases(const std::string& directory, const std::string& filter, int output, int error)
{
    flushOutput();
    const int ownOutput = dup(STDOUT_FILENO);
    const int ownError = dup(STDERR_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    bool passed = chdir(directory.c_str()) == 0;
    if (!passed)
        std::fprintf(stderr, "The case server cannot work in %s: %s\n", directory.c_str(), std::strerror(errno));
    if (passed) {
        GTEST_FLAG_SET(filter, filter);
        GTEST_FLAG_SET(also_run_disabled_tests, true);
        passed = RUN_ALL_TESTS() == 0;
#ifdef CASE_SERVER_CHECKS_LEAKS
        if (__lsan_do_recoverable_leak_check() != 0)
            passed = false;
#endif
    }
    flushOutput();
    dup2(ownOutput, STDOUT_FILENO);
    dup2(ownError, STDERR_FILENO);
    close(ownOutput);
    close(ownError);
    return passed;
}

// Ends the server once the asking process on `connection` has gone, until
// `done` is readable. The listener is closed first, so that the next case
// never asks a server on its way out.
void endWhenTheAskerGoes(int connection, int done, int listener)
{
    pollfd watched[2] = {{connection, POLLRDHUP, 0}, {done, POLLIN, 0}};
    while (poll(watched, 2, -1) < 0 && errno == EINTR) {
    }
    if (watched[1].revents == 0) {
        close(listener);
        _exit(1);
    }
}

[[noreturn]] void serve(int listener, int starter)
{
    for (;;) {
        pollfd watched[2] = {{listener, POLLIN, 0}, {starter, POLLIN, 0}};
        if (poll(watched, starter >= 0 ? 2 : 1, -1) < 0)
            continue;
        if (starter >= 0 && watched[1].revents != 0)
            _exit(0);
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Request request;
        const bool received = receiveRequest(connection, request);
        if (received && request.text == "stop") {
            close(listener);
            _exit(0);
        }
        const size_t lineEnd = request.text.find('\n', 4);
        if (!received || request.text.rfind("run\n", 0) != 0 || lineEnd == std::string::npos ||
            request.claim < 0) {
            closeFiles(request);
            close(connection);
            continue;
        }
        int done[2];
        if (pipe2(done, O_CLOEXEC) != 0)
            _exit(1);
        std::thread watch(endWhenTheAskerGoes, connection, done[0], listener);
        const bool passed = runCases(request.text.substr(4, lineEnd - 4), request.text.substr(lineEnd + 1),
                                     request.output, request.error);
        (void)!write(done[1], "", 1);
        watch.join();
        close(done[0]);
        close(done[1]);
        if (!passed)
            close(listener);
        closeFiles(request);
        const char status = passed ? 0 : 1;
        send(connection, &status, 1, MSG_NOSIGNAL);
        if (!passed)
            _exit(0);
        close(connection);
    }
}

// GLFW loads the GL library when it starts and unloads it when it ends, as
// each case starts and ends it: after some two hundred such loads in one
// process, GLX offers no framebuffer configuration any more, and every later
// case fails to make its window. Held loaded for the server's life, the GL
// library and Mesa's GLX behind it are loaded once.
void keepTheGlLibrariesLoaded()
{
    for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

// Starts the server of `slot` in a process of its own, which serves until
// the parent of this process (CTest) has ended; returns once it listens, or
// once it found another server listening under its name.
void startServer(int slot, int claim)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return;
    const pid_t parent = getppid();
    flushOutput();
    if (fork() == 0) {
        close(claim);
        close(ready[0]);
        setsid();
        const int nothing = open("/dev/null", O_RDWR);
        for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(nothing, stream);
        close(nothing);
        const int listener = bindName("server", slot);
        if (listener < 0 || listen(listener, 1) != 0)
            _exit(0);
        const int starter = int(syscall(SYS_pidfd_open, parent, 0));
        keepTheGlLibrariesLoaded();
        close(ready[1]);
        serve(listener, starter);
    }
    close(ready[1]);
    char byte;
    (void)!read(ready[0], &byte, 1);
    close(ready[0]);
}

int runInServer(const std::string& filter)
{
    char directory[PATH_MAX];
    if (getcwd(directory, sizeof directory) == nullptr) {
        std::fprintf(stderr, "No working directory to run %s in: %s\n", filter.c_str(), std::strerror(errno));
        return 1;
    }
    int slot = 0;
    int claim = -1;
    while (slot < slotCount && (claim = bindName("claim", slot)) < 0)
        ++slot;
    int socket = claim < 0 ? -1 : connectToServer(slot);
    if (claim >= 0 && socket < 0) {
        startServer(slot, claim);
        socket = connectToServer(slot);
    }
    const Request request{"run\n" + std::string(directory) + "\n" + filter, STDOUT_FILENO, STDERR_FILENO, claim};
    if (socket < 0 || !sendRequest(socket, request)) {
        std::fprintf(stderr, "No case server of this executable could be reached to run %s\n", filter.c_str());
        return 1;
    }
    char status = 1;
    if (recv(socket, &status, 1, 0) != 1) {
        std::fprintf(stderr, "The case server ended while it ran %s: a crash, or a report above\n", filter.c_str());
        return 1;
    }
    return status;
}

// Ends every server of this executable.
int stopServers()
{
    for (int slot = 0; slot < slotCount; ++slot) {
        const int socket = connectToServer(slot);
        if (socket < 0)
            continue;
        sendRequest(socket, Request{"stop"});
        char byte;
        while (recv(socket, &byte, 1, 0) > 0) {
        }
        close(socket);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--in-case-server") == 0)
            return runInServer(GTEST_FLAG_GET(filter));
        if (std::strcmp(argv[i], "--stop-case-server") == 0)
            return stopServers();
    }
    return RUN_ALL_TESTS();
}
