// sdl_api.cpp - finds the window backend's SDL2 functions in libSDL2 at run time.
#include "backends/sdl_api.h"

#include "platform.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
SdlApi Sdl;

namespace {

// Set nowhere in this file directly: LoadSdl hands it to LoadLibrary, and SdlLoaded reads it.
bool sdlLoaded = false;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Points slot at the library's function name.
template <typename Function>
bool Bind(void* library, Function& slot, const char* name, std::string& reason) {
    // Function is deduced from the slot, so each pointer keeps the exact type that SdlApi gives it
    // and calls through Sdl are checked like direct ones.
    return BindLibraryFunction(library, SdlLibraryName, slot, name, reason);
}

// Every function of the record; the first one missing gives the reason.
bool BindAll(void* lib, std::string& reason) {
    // The compiler can't check the string against the slot: a name that doesn't match its field
    // would be called through the wrong type. A function added to SdlApi needs its own line here,
    // or its pointer stays null.
    bool ok = Bind(lib, Sdl.SetHint, "SDL_SetHint", reason);
    // &= does not short-circuit, so the later names are still looked up after a miss. If
    // SDL_GetError alone were missing, ok would turn false here and stay false, while the slots
    // below were still filled.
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
    ok &= Bind(lib, Sdl.SetWindowTitle, "SDL_SetWindowTitle", reason);
    ok &= Bind(lib, Sdl.SetWindowFullscreen, "SDL_SetWindowFullscreen", reason);
    ok &= Bind(lib, Sdl.GetWindowSurface, "SDL_GetWindowSurface", reason);
    ok &= Bind(lib, Sdl.UpdateWindowSurface, "SDL_UpdateWindowSurface", reason);
    ok &= Bind(lib, Sdl.UpdateWindowSurfaceRects, "SDL_UpdateWindowSurfaceRects", reason);
    ok &= Bind(lib, Sdl.FillRect, "SDL_FillRect", reason);
    ok &= Bind(lib, Sdl.MapRGB, "SDL_MapRGB", reason);
    ok &= Bind(lib, Sdl.PumpEvents, "SDL_PumpEvents", reason);
    ok &= Bind(lib, Sdl.PeepEvents, "SDL_PeepEvents", reason);
    ok &= Bind(lib, Sdl.WaitEventTimeout, "SDL_WaitEventTimeout", reason);
    ok &= Bind(lib, Sdl.ShowCursor, "SDL_ShowCursor", reason);
    ok &= Bind(lib, Sdl.StartTextInput, "SDL_StartTextInput", reason);
    // The speaker's functions share the record with the window's, so a library lacking one of
    // these fails the load for both.
    ok &= Bind(lib, Sdl.OpenAudioDevice, "SDL_OpenAudioDevice", reason);
    ok &= Bind(lib, Sdl.PauseAudioDevice, "SDL_PauseAudioDevice", reason);
    ok &= Bind(lib, Sdl.CloseAudioDevice, "SDL_CloseAudioDevice", reason);
    return ok;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// A failed load leaves the record empty.
bool LoadSdl(std::string& reason) {
    if (LoadLibrary(SdlLibraryName, sdlLoaded, BindAll, reason)) return true;
    // BindAll may have filled some slots before failing; value-initialising the record sets every
    // pointer back to null.
    Sdl = SdlApi{};
    return false;
}

// Only reads the flag, so asking never starts a load.
bool SdlLoaded() { return sdlLoaded; }
