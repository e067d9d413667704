// sdl_api.h - internal to the window backend: the SDL2 functions it calls, looked up in
// libSDL2 when the window or the speaker is first needed, so that a headless run never
// loads SDL and the many libraries it brings in.
#pragma once

#include <SDL.h>
// The prototype of SDL_GetWindowWMInfo only: the full header would bring in Xlib's, whose
// names (KeyCode) clash with the console's.
#define SDL_PROTOTYPES_ONLY
#include <SDL_syswm.h>

#include <string>

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
inline constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// One entry per SDL function the backend calls, each of that function's own type.
struct SdlApi {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_Quit) Quit;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
    decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
    decltype(&SDL_CreateWindow) CreateWindow;
    decltype(&SDL_DestroyWindow) DestroyWindow;
    decltype(&SDL_GetWindowSize) GetWindowSize;
    decltype(&SDL_GetWindowWMInfo) GetWindowWMInfo;
    decltype(&SDL_SetWindowTitle) SetWindowTitle;
    decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen;
    decltype(&SDL_GetWindowSurface) GetWindowSurface;
    decltype(&SDL_UpdateWindowSurface) UpdateWindowSurface;
    decltype(&SDL_UpdateWindowSurfaceRects) UpdateWindowSurfaceRects;
    decltype(&SDL_FillRect) FillRect;
    decltype(&SDL_MapRGB) MapRGB;
    decltype(&SDL_PumpEvents) PumpEvents;
    decltype(&SDL_PeepEvents) PeepEvents;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout;
    decltype(&SDL_ShowCursor) ShowCursor;
    decltype(&SDL_StartTextInput) StartTextInput;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
// Filled by LoadSdl; all null until it succeeds.
extern SdlApi Sdl;

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Loads libSDL2 and fills Sdl, once; false with the reason when the library or one of its
// functions cannot be had. The library stays loaded until the process ends.
bool LoadSdl(std::string& reason);
// True once LoadSdl has succeeded.
bool SdlLoaded();
