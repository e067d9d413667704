/* bare_window.c - the least an SDL2 program does to show Pallorin's title picture in a
 * window: SDL's video, a window of the picture's size times the scale, the picture drawn
 * into the window's surface and shown, then written as a PNG as the program's `shot FILE`
 * writes it (raw_png.h), the file's appearance telling that the picture is on the screen.
 * It asks SDL for the window's own surface without a GPU renderer behind it, as the program
 * does (a GL driver under Xvfb costs a tenth of a second), so that the two differ only by
 * the program's own work. bench/window.sh times both from the process start to the file.
 * Usage: bare_window RAW WIDTH HEIGHT SCALE OUT.png */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

#include "raw_png.h"

/* Each picture pixel as a scale x scale block of the 32-bit window surface: each picture row
 * is widened once, and copied to the scale rows it covers. */
static void DrawScaled(SDL_Surface* target, const struct RawPicture* picture, int scale) {
    Uint32 colours[16];
    for (int c = 0; c < 16; ++c)
        colours[c] = SDL_MapRGB(target->format, picture->palette[3 * c],
                                picture->palette[3 * c + 1], picture->palette[3 * c + 2]);
    for (int y = 0; y < picture->height; ++y) {
        Uint8* first = (Uint8*)target->pixels + (size_t)(y * scale) * (size_t)target->pitch;
        Uint32* out = (Uint32*)first;
        const unsigned char* in = picture->pixels + (size_t)y * (size_t)picture->width;
        for (int x = 0; x < picture->width; ++x)
            for (int k = 0; k < scale; ++k) *out++ = colours[in[x] & 15];
        for (int k = 1; k < scale; ++k)
            memcpy(first + (size_t)k * (size_t)target->pitch, first, (size_t)target->w * 4);
    }
}

int main(int argc, char** argv) {
    struct RawPicture picture;
    if (argc != 6) return 2;
    int scale = atoi(argv[4]);
    if (scale < 1 || !ReadRawPicture(argv[1], atoi(argv[2]), atoi(argv[3]), &picture)) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         picture.width * scale, picture.height * scale, 0);
    SDL_Surface* target = window ? SDL_GetWindowSurface(window) : NULL;
    if (!target || target->format->BytesPerPixel != 4 || target->w != picture.width * scale ||
        target->h != picture.height * scale)
        return 1;
    DrawScaled(target, &picture, scale);
    SDL_PumpEvents();
    if (SDL_UpdateWindowSurface(window) != 0 || !WriteRawPng(argv[5], &picture)) return 1;
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
