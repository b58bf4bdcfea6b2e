// SDL2 found and loaded at run time: its library, and the many it needs, would otherwise be
// mapped before the window could open. Only the calls the sounds make are looked up.
#pragma once

#include <SDL.h>

#include <memory>

namespace zarvik::platform {

struct SdlCalls {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
    decltype(&SDL_RWFromConstMem) rwFromConstMem;
    decltype(&SDL_LoadWAV_RW) loadWavRw;
    decltype(&SDL_FreeWAV) freeWav;
    decltype(&SDL_BuildAudioCVT) buildAudioCvt;
    decltype(&SDL_ConvertAudio) convertAudio;
    decltype(&SDL_ClearQueuedAudio) clearQueuedAudio;
    decltype(&SDL_QueueAudio) queueAudio;
    decltype(&SDL_GetQueuedAudioSize) getQueuedAudioSize;
    decltype(&SDL_GetTicks) getTicks;
    decltype(&SDL_Delay) delay;
};

// The calls of the system's SDL2, loaded for the rest of the run; null when it cannot be
// found or lacks one of them. Safe to call from any thread.
const SdlCalls* loadSdl();

}  // namespace zarvik::platform
