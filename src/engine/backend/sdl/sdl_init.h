#pragma once
// Shared start-up of the SDL libraries, done once however many front-end parts ask for it.
#include <SDL.h>

namespace engine::backend::sdl {

// Sets the hints every part relies on (touch and mouse kept apart, compositor left alone).
// Safe to call many times.
void SetCommonHints();

// SDL_InitSubSystem with the common hints set first; false (with SDL_GetError) on failure.
bool InitSubsystem(Uint32 flags);

// TTF_Init once; false when the font library cannot start (text is then drawn as nothing).
bool EnsureTtf();

// IMG_Init for PNG once; saving works without it, loading in tests needs it.
void EnsureImage();

}  // namespace engine::backend::sdl
