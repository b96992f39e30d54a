// Record files are outside input: anyone may leave any bytes in the records directory. The fuzzer's
// bytes become the options record, one Top 10 record and both saved games (records 0 and 10000).
// Whatever is read must give names that stay inside their fields, a record saved again must read
// back exactly, and a saved game must load into a game that plays, shows sane numbers and saves.
#include "FuzzScratch.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"
#include "game/FixedRandom.h"
#include "game/GameScreen.h"
#include "game/GameServices.h"
#include "game/SavedGame.h"
#include "game/SoundSink.h"
#include "render/PtrList.h"
#include "render/RectList.h"
#include "render/Surface.h"
#include "tests/game/TestBank.h"
#include "tests/support/QuietGameServices.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void writeScrambled(const RecordStore& store, int number, const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    for (size_t i = 0; i < file.size(); ++i) file[i] = data[i] ^ uint8_t(number + int(i));
    writeFuzzFile(store.pathOf(number), file.data(), file.size());
}

void checkSavedGame(const RecordStore& store, int number, size_t size) {
    QuietGameServices services(store, 77);
    services.options().setGameType(GameType(size % GameTypeCount));
    PtrList<DisplayObject> objects(4000);
    RectList dirty(4000);
    GameScreen screen(services);
    screen.init(nullptr, const_cast<SpriteBank*>(&testbank::gameBank()), &objects, &dirty);
    screen.setMode(PlayIdle);

    const bool loaded = screen.loadGame(number);
    if (loaded != (size >= SavedGame::Size)) std::abort();
    if (!loaded) return;
    // The game plays on from what was saved: a click starts it, shots are counted.
    screen.onMouseDown(329, 307);
    for (int t = 0; t < 12; ++t) {
        services.clock += 45;
        screen.tick();
        if (t % 4 == 0) screen.fire();
    }
    const int accuracy = screen.accuracy();
    if (accuracy < 0 || accuracy > 100) std::abort();
    if (screen.hits() < 0 || screen.misses() < 0 || screen.ammunition() < 0 || screen.elapsedMs() < 0)
        std::abort();
    (void)screen.saveGame(number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RecordStore store(fuzzScratch());
    // Damaged records are kept beside new ones: start each input from an empty directory.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fuzzScratch(), ec))
        std::filesystem::remove_all(entry.path(), ec);

    const int topTen = TopTenTable::recordNumber(GameType::Blitz, 1);
    for (int number : {OptionsRecord::RecordNumber, topTen, 0, 10000})
        writeScrambled(store, number, data, size);

    OptionsRecord options;
    const bool optionsRead = options.load(store);
    if (optionsRead != (size >= OptionsRecord::Size)) std::abort();
    if (optionsRead && std::memcmp(options.bytes().data(), data, OptionsRecord::Size) != 0) std::abort();
    if (options.lastName().size() >= OptionsRecord::NameCapacity) std::abort();
    (void)options.score();

    TopTenTable table;
    const bool tableRead = table.load(store, GameType::Blitz, 1);
    if (tableRead != (size >= TopTenTable::Size)) std::abort();
    for (size_t place = 0; place < TopTenTable::Places; ++place) {
        const std::string_view name = table.name(place);
        if (name.size() >= TopTenTable::NameCapacity || name.find('\0') != std::string_view::npos)
            std::abort();
        (void)table.score(place);
    }
    (void)topTenQualifies(table, 1000);
    topTenInsert(table, "fuzz", 1000);

    if (!options.save(store) || !table.save(store, GameType::Blitz, 1)) std::abort();
    OptionsRecord again;
    TopTenTable tableAgain;
    if (!again.load(store) || again.bytes() != options.bytes()) std::abort();
    if (!tableAgain.load(store, GameType::Blitz, 1) || tableAgain.bytes() != table.bytes()) std::abort();

    for (int number : {0, 10000}) checkSavedGame(store, number, size);
    return 0;
}
