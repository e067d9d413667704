// sdl_api.cpp - finds the window backend's SDL2 functions in libSDL2 at run time.
#include "platform/sdl_api.h"

#include <dlfcn.h>

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
SdlApi Sdl;

namespace {

bool sdlLoaded = false;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Points slot at the library's function name; false, naming it, when the library lacks it.
template <typename Function>
bool Bind(void* library, Function& slot, const char* name, std::string& reason) {
    slot = reinterpret_cast<Function>(dlsym(library, name));
    if (!slot && reason.empty()) reason = std::string("cannot load ") + SdlLibraryName + ": no " + name;
    return slot != nullptr;
}

// Every function of the record; the first one missing gives the reason.
bool BindAll(void* lib, std::string& reason) {
    bool ok = Bind(lib, Sdl.SetHint, "SDL_SetHint", reason);
    ok &= Bind(lib, Sdl.GetError, "SDL_GetError", reason);
    ok &= Bind(lib, Sdl.InitSubSystem, "SDL_InitSubSystem", reason);
    ok &= Bind(lib, Sdl.QuitSubSystem, "SDL_QuitSubSystem", reason);
    ok &= Bind(lib, Sdl.Quit, "SDL_Quit", reason);
    ok &= Bind(lib, Sdl.GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver", reason);
    ok &= Bind(lib, Sdl.GetDisplayUsableBounds, "SDL_GetDisplayUsableBounds", reason);
    ok &= Bind(lib, Sdl.CreateWindow, "SDL_CreateWindow", reason);
    ok &= Bind(lib, Sdl.DestroyWindow, "SDL_DestroyWindow", reason);
    ok &= Bind(lib, Sdl.GetWindowSize, "SDL_GetWindowSize", reason);
    ok &= Bind(lib, Sdl.GetWindowWMInfo, "SDL_GetWindowWMInfo", reason);
    ok &= Bind(lib, Sdl.SetWindowFullscreen, "SDL_SetWindowFullscreen", reason);
    ok &= Bind(lib, Sdl.CreateRenderer, "SDL_CreateRenderer", reason);
    ok &= Bind(lib, Sdl.DestroyRenderer, "SDL_DestroyRenderer", reason);
    ok &= Bind(lib, Sdl.GetRendererOutputSize, "SDL_GetRendererOutputSize", reason);
    ok &= Bind(lib, Sdl.SetRenderDrawColor, "SDL_SetRenderDrawColor", reason);
    ok &= Bind(lib, Sdl.RenderClear, "SDL_RenderClear", reason);
    ok &= Bind(lib, Sdl.RenderCopy, "SDL_RenderCopy", reason);
    ok &= Bind(lib, Sdl.RenderPresent, "SDL_RenderPresent", reason);
    ok &= Bind(lib, Sdl.CreateTexture, "SDL_CreateTexture", reason);
    ok &= Bind(lib, Sdl.DestroyTexture, "SDL_DestroyTexture", reason);
    ok &= Bind(lib, Sdl.LockTexture, "SDL_LockTexture", reason);
    ok &= Bind(lib, Sdl.UnlockTexture, "SDL_UnlockTexture", reason);
    ok &= Bind(lib, Sdl.PumpEvents, "SDL_PumpEvents", reason);
    ok &= Bind(lib, Sdl.PeepEvents, "SDL_PeepEvents", reason);
    ok &= Bind(lib, Sdl.WaitEventTimeout, "SDL_WaitEventTimeout", reason);
    ok &= Bind(lib, Sdl.ShowCursor, "SDL_ShowCursor", reason);
    ok &= Bind(lib, Sdl.StartTextInput, "SDL_StartTextInput", reason);
    ok &= Bind(lib, Sdl.OpenAudioDevice, "SDL_OpenAudioDevice", reason);
    ok &= Bind(lib, Sdl.PauseAudioDevice, "SDL_PauseAudioDevice", reason);
    ok &= Bind(lib, Sdl.CloseAudioDevice, "SDL_CloseAudioDevice", reason);
    return ok;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Never closed: an unloaded SDL would take the window system's libraries, and the memory
// they hold, with it. A failed load leaves the record empty and is tried again next time.
bool LoadSdl(std::string& reason) {
    if (sdlLoaded) return true;
    void* library = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        reason = std::string("cannot load ") + SdlLibraryName + ": " + (why ? why : "unknown error");
        return false;
    }
    std::string missing;
    if (!BindAll(library, missing)) {
        Sdl = SdlApi{};
        reason = missing;
        return false;
    }
    sdlLoaded = true;
    return true;
}

bool SdlLoaded() { return sdlLoaded; }
