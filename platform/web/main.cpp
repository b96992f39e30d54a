// The game in a web browser: the application on the page's platform. The page has packed the data
// into /data and mounted the browser's database on /records before this runs; main starts the
// loop and returns, and the page calls the loop from then on (WebBindings.cpp).
#include "app/Application.h"
#include "files/SpriteBank.h"
#include "platform/web/WebBindings.h"
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPlatform.h"

#include <memory>

namespace {
// The page keeps these alive for as long as it shows the game.
std::unique_ptr<WebPlatform> g_platform;
std::unique_ptr<Application> g_app;
std::unique_ptr<WebMainLoop> g_loop;

// Web links go to a new tab, never replacing the game; only http and https addresses get there.
bool openInNewTab(std::string_view url) {
    if (!isWebAddress(url)) return false;
    mf_page_open_url(std::string(url).c_str());
    return true;
}
} // namespace

int main() {
    g_platform = std::make_unique<WebPlatform>();
    g_app = std::make_unique<Application>(*g_platform, AppPaths{"/data", "/records"});
    g_app->setUrlOpener(openInNewTab);
    if (!g_app->create("Marshfire", 640, 480)) {
        g_platform->messageBox("Alert", "Cannot initialize the game.");
        return 1;
    }
    if (!g_app->bank() || g_app->bank()->spriteCount() == 0) return 1;
    g_app->show();
    g_app->loop().begin();
    g_loop = std::make_unique<WebMainLoop>(*g_app, *g_platform);
    bindToPage(*g_app, *g_platform, *g_loop);
    g_loop->round();
    return 0;
}
