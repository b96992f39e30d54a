#include "app/ProgramEntry.h"

#include "app/Application.h"

int runProgram(Platform& platform, const AppPaths& paths) {
    Application app(platform, paths);
    if (app.create("Marshfire", "Marshfire", 640, 480)) {
        app.show();
        (void)app.run();
        return 0;
    }
    platform.messageBox("Alert", "Cannot innitialize the application! Please reinstall.");
    return 1;
}
