// Opens the SDL2 library by the names systems give it and looks up each call by its name.
#include "platform/qt/sdl_library.h"

#include <QLibrary>
#include <QString>

namespace zarvik::platform {

namespace {

template <typename Call>
bool find(QLibrary& library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(library.resolve(name));
    return call != nullptr;
}

std::unique_ptr<SdlCalls> load(QLibrary& library) {
    // Linux names it by its soname, other systems by the plain name.
    library.setFileNameAndVersion(QStringLiteral("SDL2-2.0"), 0);
    if (!library.load()) {
        library.setFileName(QStringLiteral("SDL2"));
        if (!library.load()) return nullptr;
    }
    auto calls = std::make_unique<SdlCalls>();
    const bool all = find(library, "SDL_SetHint", calls->setHint) &&
                     find(library, "SDL_InitSubSystem", calls->initSubSystem) &&
                     find(library, "SDL_QuitSubSystem", calls->quitSubSystem) &&
                     find(library, "SDL_OpenAudioDevice", calls->openAudioDevice) &&
                     find(library, "SDL_CloseAudioDevice", calls->closeAudioDevice) &&
                     find(library, "SDL_PauseAudioDevice", calls->pauseAudioDevice) &&
                     find(library, "SDL_RWFromConstMem", calls->rwFromConstMem) &&
                     find(library, "SDL_LoadWAV_RW", calls->loadWavRw) && find(library, "SDL_FreeWAV", calls->freeWav) &&
                     find(library, "SDL_BuildAudioCVT", calls->buildAudioCvt) &&
                     find(library, "SDL_ConvertAudio", calls->convertAudio) &&
                     find(library, "SDL_ClearQueuedAudio", calls->clearQueuedAudio) &&
                     find(library, "SDL_QueueAudio", calls->queueAudio) &&
                     find(library, "SDL_GetQueuedAudioSize", calls->getQueuedAudioSize) &&
                     find(library, "SDL_GetTicks", calls->getTicks) && find(library, "SDL_Delay", calls->delay);
    // The library stays loaded for the rest of the run, even when incomplete.
    return all ? std::move(calls) : nullptr;
}

}  // namespace

const SdlCalls* loadSdl() {
    // Never unloaded: a QLibrary leaves its library loaded when it goes.
    static QLibrary library;
    static const std::unique_ptr<SdlCalls> calls = load(library);
    return calls.get();
}

}  // namespace zarvik::platform
