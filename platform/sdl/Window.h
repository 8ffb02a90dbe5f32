// The desktop window and its renderer: portrait by default, resizable, its size remembered in
// the data folder, and screen capture of what was drawn.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/WindowSizeFile.h"

namespace sdl {

struct WindowOptions {
    std::filesystem::path sizeFile;  // where the size is remembered; empty = not remembered
    std::filesystem::path rendererFile;  // where a software-drawing OpenGL is remembered; empty = not
    std::string title = "Voltmere";
    WindowSize size{};               // used when nothing is remembered
};

class Window {
public:
    // Null with a message when there is no display or no renderer.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    bool vsync() const { return vsync_; }

    // The drawing surface in pixels, and pixels per window coordinate (HiDPI).
    void OutputSize(int& width, int& height) const;
    float PixelScale() const;

    // Writes what has been drawn since the last present as a PNG.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    // Stores the current size for the next start.
    void RememberSize() const;

private:
    Window(WindowPtr window, RendererPtr renderer, WindowOptions options, bool vsync);

    WindowPtr window_;
    RendererPtr renderer_;
    WindowOptions options_;
    bool vsync_;
};

}  // namespace sdl
