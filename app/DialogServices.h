#pragma once

#include <memory>

class Application;
class DialogHost;

// What the dialogs ask of the application, as the running application provides it.
[[nodiscard]] std::unique_ptr<DialogHost> makeDialogServices(Application& app);
