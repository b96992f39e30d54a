#include "app/DataDirectory.h"
#include "app/ProgramEntry.h"
#include "files/RecordStore.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

int main(int /*argc*/, char** /*argv*/) {
    int code = 1;
    bool displayLost = false;
    {
        SdlPlatform platform;
        const AppPaths paths{findDataDirectory(MARSHFIRE_BUILD_DATA_DIR), RecordStore::defaultDirectory(),
                             ContestServer::fromEnvironment()};
        code = runProgram(platform, paths);
        displayLost = platform.displayLost();
    }
    // A lost display is not shut down (see ~SdlPlatform): the end of the process does that.
    if (!displayLost)
        SDL_Quit();
    return code;
}
