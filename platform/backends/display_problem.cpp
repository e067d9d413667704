// display_problem.cpp - why no window system could be reached: the connection that the X
// library or Wayland's would make, made again to learn the system's reason.
#include "backends/display_problem.h"

#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

constexpr int XTcpPortBase = 6000;  // display N of another host listens on port 6000 + N

// "" when a connection to the address can be made, else the system's reason.
std::string ConnectProblem(int family, int type, const sockaddr* address, socklen_t length) {
    const int fd = socket(family, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    const bool connected = connect(fd, address, length) == 0;
    const int error = errno;
    close(fd);
    return connected ? "" : std::strerror(error);
}

// A local socket at path; an abstract one when path starts with a NUL byte.
std::string LocalSocketProblem(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return std::strerror(ENAMETOOLONG);
    std::memcpy(address.sun_path, path.data(), path.size());
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    return ConnectProblem(AF_UNIX, SOCK_STREAM, reinterpret_cast<sockaddr*>(&address), length);
}

// The X server of "[host]:N[.S]": the local sockets of display N as the X library tries them
// (the abstract one, then the file), or port 6000 + N of another host.
std::string XServerProblem(const std::string& display) {
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return "not a display name";
    const std::string host = display.substr(display.find('/') + 1, colon - display.find('/') - 1);
    const int number = std::atoi(display.c_str() + colon + 1);
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return LocalSocketProblem(std::string(1, '\0') + path).empty() ? ""
                                                                       : LocalSocketProblem(path);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup =
        getaddrinfo(host.c_str(), std::to_string(XTcpPortBase + number).c_str(), &hints, &found);
    if (lookup != 0) return gai_strerror(lookup);
    std::string problem = "no address";
    for (addrinfo* a = found; a && !problem.empty(); a = a->ai_next)
        problem = ConnectProblem(a->ai_family, a->ai_socktype, a->ai_addr, a->ai_addrlen);
    freeaddrinfo(found);
    return problem;
}

// The Wayland compositor's socket: the name itself when it is a path, else in
// XDG_RUNTIME_DIR.
std::string WaylandProblem(const std::string& name) {
    if (name[0] == '/') return LocalSocketProblem(name);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return "XDG_RUNTIME_DIR is not set";
    return LocalSocketProblem(std::string(runtime) + "/" + name);
}

// A connection to a window system takes several descriptors at once (the X library's socket
// and its authority file, SDL's own); fewer free than this explain a display that answers.
constexpr int DescriptorsWanted = 16;

// How many more files the program could open now, counted up to DescriptorsWanted.
int FreeDescriptors() {
    int taken[DescriptorsWanted];
    int count = 0;
    while (count < DescriptorsWanted && (taken[count] = dup(STDERR_FILENO)) >= 0) ++count;
    for (int i = 0; i < count; ++i) close(taken[i]);
    return count;
}

// Why a display that answers a connection still gave no window: too few descriptors free,
// else it did not let the program in.
std::string AnsweringDisplayProblem() {
    rlimit limit{};
    if (FreeDescriptors() < DescriptorsWanted && getrlimit(RLIMIT_NOFILE, &limit) == 0)
        return "too few file descriptors (at most " + std::to_string(limit.rlim_cur) + ")";
    return "it refused the connection";
}

// The display and why it failed.
std::string Named(const std::string& kind, const std::string& name, const std::string& problem) {
    return "cannot open the " + kind + " " + name + ": " +
           (problem.empty() ? AnsweringDisplayProblem() : problem);
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// DISPLAY first, as SDL tries the X server before Wayland.
std::string DisplayProblem() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x && *x) return Named("display", x, XServerProblem(x));
    if (wayland && *wayland) return Named("Wayland display", wayland, WaylandProblem(wayland));
    return "no display found to open a window on (DISPLAY and WAYLAND_DISPLAY unset)";
}
