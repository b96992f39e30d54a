#include "app/DataDirectory.h"
#include "app/ProgramEntry.h"
#include "files/RecordStore.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

int main(int /*argc*/, char** /*argv*/) {
    int code = 1;
    {
        SdlPlatform platform;
        const AppPaths paths{findDataDirectory(MARSHFIRE_BUILD_DATA_DIR), RecordStore::defaultDirectory(),
                             ContestServer::fromEnvironment()};
        code = runProgram(platform, paths);
    }
    SDL_Quit();
    return code;
}
