#pragma once

class Application;
class WebMainLoop;
class WebPlatform;

// Points the functions the page calls (input, the loop, sound, storage, the report) at the one
// running game.
void bindToPage(Application& app, WebPlatform& platform, WebMainLoop& loop);
