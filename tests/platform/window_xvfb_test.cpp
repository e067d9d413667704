// The real window under a private Xvfb server: key presses and a click sent with xdotool
// reach the program as codes and pixels, and the window shows exactly the framebuffer; the
// printable keys, AltGr keys and dead keys of several keyboard layouts type their own
// characters.
#include <gtest/gtest.h>

// The web build has neither the window backend nor processes to start.
#if defined(__EMSCRIPTEN__)
TEST(WindowUnderXvfb, NeedsTheWindowBackendAndProcessesSoNotInTheWebBuild) {
    GTEST_SKIP() << "the web build has no window backend and starts no processes";
}
#else

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_names.h"

// Last: Xlib's macros (None, Status, Bool) would clash with the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

// A child process with its standard output on a pipe, ended when the object goes.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string pending;

    // Starts argv in this environment with WAYLAND_DISPLAY dropped and the NAME=value
    // entries of extraEnv in place of those names.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               int keepFd = -1) {
        std::vector<std::string> env = extraEnv;
        auto replaced = [&](const char* entry) {
            if (std::strncmp(entry, "WAYLAND_DISPLAY=", 16) == 0) return true;
            for (const std::string& e : extraEnv)
                if (std::strncmp(entry, e.c_str(), e.find('=') + 1) == 0) return true;
            return false;
        };
        for (char** e = environ; *e; ++e)
            if (!replaced(*e)) env.push_back(*e);
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions,
                                         keepFd >= 0 ? open("/dev/null", O_WRONLY) : fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (keepFd < 0) posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> args, envp;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        envp.push_back(nullptr);
        int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
        return rc == 0;
    }

    // The next line of output, or "" when none comes within timeoutMs.
    std::string ReadLine(int timeoutMs = 10000) {
        for (;;) {
            size_t end = pending.find('\n');
            if (end != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return line;
            }
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return "";
            char buffer[256];
            ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0) return "";
            pending.append(buffer, static_cast<size_t>(n));
        }
    }

    // Waits up to timeoutMs for the exit; its status, or -1.
    int Exit(int timeoutMs = 10000) {
        for (int t = 0; t < timeoutMs; t += 50) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(50000);
        }
        return -1;
    }

    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            if (Exit(3000) < 0 && pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
        if (out >= 0) close(out);
    }
};

// The probe's environment on the display, without sound.
std::vector<std::string> ProbeEnvironment(const std::string& display) {
    return {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
}

bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command on the display; its standard output.
std::string RunOn(const std::string& display, const std::string& command) {
    std::string text;
    FILE* pipe = popen(("DISPLAY=" + display + " " + command).c_str(), "r");
    if (!pipe) return text;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
    return text;
}

// Starts Xvfb on a display number it picks itself; the display name, or "". The server keeps
// its settings (a keyboard layout) when its last client leaves instead of starting afresh.
std::string StartXvfb(Child& server) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    std::string path = RunOn(":0", "command -v Xvfb");
    path.erase(path.find_last_not_of("\n") + 1);
    bool started = server.Start({path, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp", "-noreset"},
                                {}, fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (started && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

struct Rgb {
    std::vector<uint8_t> pixels;  // r, g, b per pixel
    int width = 0;
    int height = 0;
};

Rgb ReadPng(const std::string& path) {
    Rgb image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGB;
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return Rgb{};
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return image;
}

// The window's pixels as the X server holds them.
Rgb CaptureWindow(const std::string& display, unsigned long window) {
    Rgb image;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return image;
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, window, &attributes);
    XImage* shot =
        XGetImage(x, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (shot) {
        image.width = attributes.width;
        image.height = attributes.height;
        for (int py = 0; py < image.height; ++py)
            for (int px = 0; px < image.width; ++px) {
                unsigned long p = XGetPixel(shot, px, py);
                image.pixels.push_back(static_cast<uint8_t>((p & shot->red_mask) >> 16));
                image.pixels.push_back(static_cast<uint8_t>((p & shot->green_mask) >> 8));
                image.pixels.push_back(static_cast<uint8_t>(p & shot->blue_mask));
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(x);
    return image;
}

// Asks the window to close as a window manager does, with WM_DELETE_WINDOW.
void CloseWindow(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &close);
    XCloseDisplay(x);
}

TEST(WindowUnderXvfb, KeysAndAClickArriveAndTheWindowShowsTheFramebuffer) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    Child server;
    std::string display = StartXvfb(server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    std::string png = PrivateTempPath("window_probe.png");
    Child probe;
    ASSERT_TRUE(probe.Start({PALLORIN_WINDOW_PROBE, png}, ProbeEnvironment(display)));
    ASSERT_EQ(probe.ReadLine(), "ready");
    std::string found = RunOn(display, "timeout 20 xdotool search --sync --name '^Pallorin'");
    unsigned long window = std::strtoul(found.c_str(), nullptr, 10);
    ASSERT_NE(window, 0u) << "no window titled Pallorin";
    std::string id = std::to_string(window);
    RunOn(display, "xdotool windowfocus --sync " + id +
                       " key --delay 40 a shift+z Return "
                       "BackSpace Tab shift+Tab F1 F10 Left Up Home Delete KP_Home alt+x ctrl+c "
                       "KP_Enter Escape");
    const std::vector<int> expected = {'a', 'Z', 13, 8,  9, 0,  15, 0,  59, 0,  68, 0,  75,
                                       0,   72,  0,  71, 0, 83, 0,  71, 0,  45, 3,  13, 27};
    std::vector<int> codes;
    while (codes.size() < expected.size()) {
        std::string line = probe.ReadLine();
        if (line.rfind("key ", 0) != 0) break;
        codes.push_back(std::atoi(line.c_str() + 4));
    }
    EXPECT_EQ(codes, expected);

    RunOn(display, "xdotool mousemove --window " + id + " 100 50 click 1");
    EXPECT_EQ(probe.ReadLine(), "click 100 50");
    ASSERT_EQ(probe.ReadLine(), "done");

    Rgb frame = ReadPng(png);
    Rgb shown = CaptureWindow(display, window);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    ASSERT_EQ(shown.width, frame.width);
    ASSERT_EQ(shown.height, frame.height);
    std::set<uint32_t> colours;  // the pattern uses all sixteen, so the picture is not blank
    for (size_t i = 0; i < frame.pixels.size(); i += 3)
        colours.insert(frame.pixels[i] << 16 | frame.pixels[i + 1] << 8 | frame.pixels[i + 2]);
    EXPECT_EQ(colours.size(), 16u);
    int differing = 0, first = -1;
    for (size_t i = 0; i < frame.pixels.size(); i += 3)
        if (std::memcmp(&frame.pixels[i], &shown.pixels[i], 3) != 0 && differing++ == 0)
            first = static_cast<int>(i / 3);
    EXPECT_EQ(differing, 0) << "first at x " << first % 640 << " y " << first / 640;

    // A window larger than the picture shows it centred on black, drawn whole again.
    RunOn(display, "xdotool windowsize --sync " + id + " 700 500");
    Rgb boxed;
    for (int attempt = 0; attempt < 50; ++attempt) {
        boxed = CaptureWindow(display, window);
        if (boxed.width == 700 && boxed.height == 500 && boxed.pixels[(10 * 700 + 30) * 3] != 0)
            break;
        usleep(100000);
    }
    ASSERT_EQ(boxed.width, 700);
    ASSERT_EQ(boxed.height, 500);
    int wrong = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x) {
            const bool inPicture = x >= 30 && x < 670 && y >= 10 && y < 490;
            const uint8_t* got = &boxed.pixels[(y * 700 + x) * 3];
            const uint8_t black[3] = {0, 0, 0};
            const uint8_t* want = inPicture ? &frame.pixels[((y - 10) * 640 + x - 30) * 3] : black;
            wrong += std::memcmp(got, want, 3) != 0;
        }
    EXPECT_EQ(wrong, 0);

    CloseWindow(display, window);  // the probe waits for a key: closing ends it with status 0
    EXPECT_EQ(probe.Exit(), 0);
    EXPECT_EQ(probe.ReadLine(1000), "");
    std::remove(png.c_str());
}

// The dead keys whose press and then Space make a printable character, and that character.
struct DeadKey {
    KeySym key;
    char text;
};
const DeadKey deadKeys[] = {{XK_dead_circumflex, '^'},
                            {XK_dead_grave, '`'},
                            {XK_dead_acute, '\''},
                            {XK_dead_tilde, '~'},
                            {XK_dead_diaeresis, '"'}};

// A press as xdotool names it (a key code, with Shift and AltGr for the levels) and the code
// the window is to read for it, or for it and then Space for a dead key.
struct Press {
    std::string keys;
    int code;
    bool altGr = false;  // the press holds the level-3 shift
};

// What a keyboard layout types: one key for each printable ASCII character on the four
// levels of its keys (the third and fourth with the level-3 shift, AltGr, where the layout
// has one), then its dead keys of the list above on those levels, each with Space.
std::vector<Press> LayoutPresses(const std::string& display) {
    std::vector<Press> typed, dead;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return typed;
    int first = 0, last = 0;
    XDisplayKeycodes(x, &first, &last);
    const KeyCode levelThree = XKeysymToKeycode(x, XK_ISO_Level3_Shift);
    const std::string levelShifts[] = {"", "shift+", std::to_string(levelThree) + "+",
                                       "shift+" + std::to_string(levelThree) + "+"};
    std::set<int> seen;
    for (int k = first; k <= last; ++k)
        for (int level = 0; level < (levelThree ? 4 : 2); ++level) {
            const KeySym sym = XkbKeycodeToKeysym(x, static_cast<KeyCode>(k), 0, level);
            const std::string keys = levelShifts[level] + std::to_string(k);
            if (sym >= 0x20 && sym <= 0x7e && seen.insert(static_cast<int>(sym)).second)
                typed.push_back({keys, static_cast<int>(sym), level >= 2});
            for (const DeadKey& d : deadKeys)
                if (d.key == sym && seen.insert(static_cast<int>(sym)).second)
                    dead.push_back({keys + " space", d.text, level >= 2});
        }
    XCloseDisplay(x);
    typed.insert(typed.end(), dead.begin(), dead.end());
    return typed;
}

// The characters of the presses that hold the level-3 shift.
std::string LevelThreeCharacters(const std::vector<Press>& presses) {
    std::string characters;
    for (const Press& p : presses)
        if (p.altGr) characters += static_cast<char>(p.code);
    return characters;
}

// A readable line of codes for a failure message.
std::string CodesText(const std::vector<int>& codes) {
    std::string text;
    for (int c : codes)
        text += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c))
                                   : "<" + std::to_string(c) + ">";
    return text;
}

// The probe's window under its own Xvfb with a keyboard layout set before the window opens.
struct TypingWindow {
    Child server, probe;
    std::string display, window;

    // Fails or skips the test when a part does not start.
    void Open(const std::string& layout, const std::vector<std::string>& extraEnv) {
        for (const char* tool : {"Xvfb", "xdotool", "setxkbmap"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        display = StartXvfb(server);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        ASSERT_EQ(RunOn(display, "setxkbmap -layout " + layout + " && echo set"), "set\n");
        std::vector<std::string> env = ProbeEnvironment(display);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        ASSERT_TRUE(probe.Start({PALLORIN_WINDOW_PROBE, PrivateTempPath("typed.png")}, env));
        ASSERT_EQ(probe.ReadLine(), "ready");
        std::string found = RunOn(display, "timeout 20 xdotool search --sync --name '^Pallorin'");
        window = std::to_string(std::strtoul(found.c_str(), nullptr, 10));
        ASSERT_NE(window, "0") << "no window titled Pallorin";
    }

    // Presses the keys, then Esc; the codes read, and in expected those due.
    void Type(const std::vector<Press>& presses, std::vector<int>& codes,
              std::vector<int>& expected) {
        std::string keys;
        for (const Press& p : presses) {
            keys += " " + p.keys;
            expected.push_back(p.code);
        }
        expected.push_back(KeyEscapeCode);
        RunOn(display,
              "xdotool windowfocus --sync " + window + " key --delay 20" + keys + " Escape");
        while (codes.size() < expected.size()) {
            std::string line = probe.ReadLine();
            if (line.rfind("key ", 0) != 0) break;
            codes.push_back(std::atoi(line.c_str() + 4));
        }
    }

    static constexpr int KeyEscapeCode = 27;
};

// A layout and the characters that it types only with AltGr among those that it must.
struct Layout {
    const char* name;
    const char* levelThree;
};

class TypedCharacters : public testing::TestWithParam<Layout> {};

TEST_P(TypedCharacters, ArriveAsTheirOwnCodesWithAltGrAndDeadKeysComposed) {
    TypingWindow typing;
    typing.Open(GetParam().name, {});
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<Press> presses = LayoutPresses(typing.display);
    ASSERT_GE(presses.size(), 63u) << "the layout lacks letters or digits";
    const std::string levelThree = LevelThreeCharacters(presses);
    for (const char* c = GetParam().levelThree; *c; ++c)
        EXPECT_NE(levelThree.find(*c), std::string::npos) << *c << " is not typed with AltGr";
    std::vector<int> codes, expected;
    typing.Type(presses, codes, expected);
    EXPECT_EQ(CodesText(codes), CodesText(expected));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypedCharacters,
                         testing::Values(Layout{"us", ""}, Layout{"de", "@[]{}\\|~"},
                                         Layout{"fr", "@[]{}\\|~#`^"}, Layout{"es", "@[]{}\\|~#"}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return ReadableName(info.param.name);
                         });

// A compose table of the user's own is theirs, named by XCOMPOSEFILE or in ~/.XCompose: here
// it makes a dead circumflex and Space an X.
TEST(TypedCharactersWithTheUsersTable, ComposeAsTheUsersTableSays) {
    const std::string table = "<dead_circumflex> <space> : \"X\"\n";
    const std::string named = WritePrivateFile("XCompose", table);
    const std::string home = named.substr(0, named.rfind('/'));
    WritePrivateFile(".XCompose", table);
    for (const std::string& env : {"XCOMPOSEFILE=" + named, "HOME=" + home}) {
        TypingWindow typing;
        typing.Open("de", {env});
        if (IsSkipped() || HasFatalFailure()) return;
        std::vector<int> codes, expected;
        typing.Type({{"dead_circumflex space", 'X'}}, codes, expected);
        EXPECT_EQ(CodesText(codes), CodesText(expected)) << env;
    }
}

TEST(WindowUnderXvfb, WithoutADisplayGraphicsFailWithTheReason) {
    Child probe;
    ASSERT_TRUE(probe.Start({PALLORIN_WINDOW_PROBE, "/dev/null"}, ProbeEnvironment(":9999")));
    std::string line = probe.ReadLine();
    EXPECT_EQ(line.rfind("Graphics Error: ", 0), 0u) << line;
    EXPECT_GT(line.size(), std::strlen("Graphics Error: "));
    EXPECT_EQ(probe.Exit(), 1);
}

}  // namespace

#endif
