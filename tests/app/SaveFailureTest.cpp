#include "app/Application.h"
#include "files/OptionsRecord.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <string>

namespace {

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Plays a game and closes the window: the options are written when the game starts and at the
// close, and the game itself at the close, so several writes go to the records.
std::string standardErrorOfAGame(const std::filesystem::path& records) {
    HeadlessPlatform platform;
    Application app(platform, {"no-data-here", records});
    testing::internal::CaptureStderr();
    EXPECT_TRUE(app.create("Marshfire", 640, 480));
    app.options().setAutosave(1);
    app.loop().begin();
    app.command(Command::NewGame);
    (void)app.options().save(app.profile().records());
    platform.push(Event::of(Event::Type::Close));
    while (app.loop().step()) {
    }
    (void)app.loop().end();
    return testing::internal::GetCapturedStderr();
}

TEST(SaveFailure, RecordsThatCannotBeWrittenAreToldOnceOnStandardError) {
    TempDirectory dir;
    dir.writeFile("not-a-directory", std::vector<uint8_t>{1});
    const std::string errors = standardErrorOfAGame(dir.path() / "not-a-directory" / "marshfire");
    EXPECT_EQ(count(errors, "marshfire: cannot save "), 1u) << errors;
    EXPECT_NE(errors.find("not-a-directory/marshfire/"), std::string::npos) << "where: " << errors;
    EXPECT_NE(errors.find("Not a directory"), std::string::npos) << "why: " << errors;

    const std::string fine = standardErrorOfAGame(dir.path() / "records");
    EXPECT_EQ(count(fine, "cannot save"), 0u) << fine;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "records" / "000050.bin"));
}

} // namespace
