// SDL video start-up (with the no-display message), renderer choice and PNG capture.
#include "platform/sdl/Window.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"
#include "platform/sdl/RendererChoiceFile.h"

namespace sdl {

Window::Window(WindowPtr window, RendererPtr renderer, WindowOptions options, bool vsync)
    : window_(std::move(window)), renderer_(std::move(renderer)), options_(std::move(options)), vsync_(vsync) {}

Window::~Window() {
    RememberSize();
    renderer_.reset();
    window_.reset();
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// True for an OpenGL renderer on a software rasterizer (llvmpipe, softpipe), unless the
// player chose a driver with SDL_RENDER_DRIVER.
bool OpenGlRunsInSoftware(SDL_Renderer* renderer) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = glGetString(kGlRenderer);
    if (!name) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string_view::npos || text.find("softpipe") != std::string_view::npos ||
           text.find("Software Rasterizer") != std::string_view::npos;
}

// The player (or a benchmark) asked for SDL's software renderer by name.
bool WantsSoftwareRenderer() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && std::string_view(driver) == "software";
}

long Today() {
    using Days = std::chrono::duration<long, std::ratio<86400>>;
    return std::chrono::duration_cast<Days>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// An earlier start found OpenGL drawing in software here, and the player names no driver.
bool SoftwareRemembered(const WindowOptions& options) {
    if (options.rendererFile.empty() || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    if (!RendererChoiceFile(options.rendererFile).SoftwareKnown(Today())) return false;
    engine::Log::Info("window: using SDL's software renderer, as OpenGL drew in software at an earlier start");
    return true;
}

// A driver the player names is the player's choice, not a finding.
void RememberSoftware(const WindowOptions& options) {
    if (!options.rendererFile.empty() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) RendererChoiceFile(options.rendererFile).RememberSoftware(Today());
}

enum class Probe : int { Hardware = 10, Software = 11, NoRenderer = 12 };

// The accelerated renderer tried in a child process of its own, with a small hidden window, so
// that what the OpenGL libraries load goes with the child. Made before this process starts its
// video (the child must not share its display connection). Empty when the child could not tell
// (it could not be started, or found no display): the test is then made here.
std::optional<Probe> ProbeApart() {
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        int answer = 1;
        SDL_Window* window =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN) : nullptr;
        if (window) {
            SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            answer = static_cast<int>(!renderer                        ? Probe::NoRenderer
                                      : OpenGlRunsInSoftware(renderer) ? Probe::Software
                                                                       : Probe::Hardware);
        }
        _exit(answer);  // nothing of this process's is flushed or destroyed twice
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (!WIFEXITED(status)) return std::nullopt;
    const int code = WEXITSTATUS(status);
    if (code < static_cast<int>(Probe::Hardware) || code > static_cast<int>(Probe::NoRenderer)) return std::nullopt;
    return static_cast<Probe>(code);
}

// A first start (nothing remembered, no driver named) tests OpenGL apart and remembers the
// answer; true when the game is to draw in software from the start.
bool SoftwareFoundApart(const WindowOptions& options) {
    if (options.rendererFile.empty() || SDL_GetHint(SDL_HINT_RENDER_DRIVER) ||
        RendererChoiceFile(options.rendererFile).HardwareKnown(Today()))
        return false;
    const std::optional<Probe> found = ProbeApart();
    if (!found) return false;
    if (*found == Probe::Hardware) {
        RendererChoiceFile(options.rendererFile).RememberHardware(Today());
        return false;
    }
    if (*found == Probe::Software) {
        engine::Log::Info("window: the OpenGL driver draws in software (tested apart); using SDL's software renderer");
    } else {
        engine::Log::Info("window: no accelerated renderer (tested apart); drawing in software");
    }
    RememberSoftware(options);
    return true;
}

// What the OpenGL test allocated is freed with its window, but the C library keeps freed pages
// mapped; handing them back keeps the first start's resident memory near a later start's.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const bool software = WantsSoftwareRenderer() || SoftwareRemembered(options) || SoftwareFoundApart(options);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("no display was found ({}).\nTo play without a window, try `voltmere sim`.", SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drawing off screen, which would leave the player
    // looking at nothing; only an explicit SDL_VIDEODRIVER (tests) may choose that.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display was found (set DISPLAY or WAYLAND_DISPLAY).\nTo play without a window, try `voltmere sim`.";
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = fmt::format("the font library did not start: {}", TTF_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);

    WindowSize size = options.size;
    if (!options.sizeFile.empty()) size = WindowSizeFile(options.sizeFile).Load().value_or(size);
    // Hidden until its renderer is chosen: the choice may make the window anew.
    auto makeWindow = [&] {
        return WindowPtr(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    };
    WindowPtr window = makeWindow();
    if (!window) {
        error = fmt::format("no display was found: the window could not be opened ({}).\nTo play without a window, try `voltmere sim`.",
                            SDL_GetError());
        return nullptr;
    }
    bool vsync = true;
    RendererPtr renderer;
    if (!software) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (renderer && OpenGlRunsInSoftware(renderer.get())) {
            // Mesa's software OpenGL draws our sprites about three times slower than SDL's own
            // software renderer (measured under Xvfb), so prefer the latter there. The window that
            // had OpenGL goes too: destroying it unloads the OpenGL libraries it brought in.
            engine::Log::Info("window: the OpenGL driver draws in software; using SDL's software renderer");
            RememberSoftware(options);
            renderer.reset();
            window = makeWindow();
            GiveBackFreedMemory();
        } else if (!renderer) {
            // Looking for one loaded the OpenGL libraries all the same; later starts need not.
            engine::Log::Info("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
            RememberSoftware(options);
        } else if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !options.rendererFile.empty()) {
            RendererChoiceFile(options.rendererFile).Forget();
        }
    }
    if (!renderer && window) {
        // SDL would otherwise put the software renderer's frame on screen through OpenGL.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        vsync = false;
    }
    if (!renderer) {
        error = fmt::format("the window has no renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), WindowSizeFile::kMin, WindowSizeFile::kMin);
    SDL_ShowWindow(window.get());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0) {
        vsync = vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        engine::Log::Info("window: {}x{} with the {} renderer", size.width, size.height, info.name);
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Window>(new Window(std::move(window), std::move(renderer), options, vsync));
}

void Window::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) SDL_GetWindowSize(window_.get(), &width, &height);
}

float Window::PixelScale() const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    OutputSize(pw, ph);
    return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

bool Window::SavePng(const std::filesystem::path& file, std::string& error) const {
    int w = 0, h = 0;
    OutputSize(w, h);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
        IMG_SavePNG(shot.get(), file.string().c_str()) != 0) {
        error = fmt::format("cannot write the screenshot {}: {}", file.string(), SDL_GetError());
        return false;
    }
    return true;
}

void Window::RememberSize() const {
    if (options_.sizeFile.empty() || !window_) return;
    if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    WindowSize s;
    SDL_GetWindowSize(window_.get(), &s.width, &s.height);
    WindowSizeFile(options_.sizeFile).Save(s);
}

}  // namespace sdl
