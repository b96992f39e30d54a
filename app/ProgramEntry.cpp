#include "app/ProgramEntry.h"

#include "app/Application.h"
#include "files/SpriteBank.h"
#include "platform/Platform.h"

int runProgram(Platform& platform, const AppPaths& paths, const RunOptions& run) {
    Application app(platform, paths, run);
    if (app.create("Marshfire", 640, 480)) {
        // Without the picture bank there is nothing to show or click; the loader has already told
        // the player which file is missing, so the window never opens.
        if (!app.bank() || app.bank()->spriteCount() == 0) return 1;
        app.show();
        // 0 after a close; the platform makes it 1 when the window ended with its display.
        return app.run();
    }
    platform.messageBox("Alert", "Cannot innitialize the application! Please reinstall.");
    return 1;
}
