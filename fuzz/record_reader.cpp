// Record files are outside input: anyone may leave any bytes in the records directory. The fuzzer's
// bytes become the options record and one Top 10 record. Whatever is read must give names that stay
// inside their fields, and a record saved again must read back exactly.
#include "FuzzScratch.h"

#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RecordStore store(fuzzScratch());
    const int topTen = TopTenTable::recordNumber(2, 1);
    // Scrambled the way the store writes, so the reader sees the fuzzer's bytes as the record.
    std::vector<uint8_t> file(data, data + size);
    for (int number : {OptionsRecord::RecordNumber, topTen}) {
        for (size_t i = 0; i < file.size(); ++i) file[i] = data[i] ^ uint8_t(number + int(i));
        writeFuzzFile(store.pathOf(number), file.data(), file.size());
    }

    OptionsRecord options;
    const bool optionsRead = options.load(store);
    if (optionsRead != (size >= OptionsRecord::Size))
        std::abort();
    if (optionsRead && std::memcmp(options.bytes().data(), data, OptionsRecord::Size) != 0)
        std::abort();
    if (options.lastName().size() >= OptionsRecord::NameCapacity)
        std::abort();
    (void)options.score();

    TopTenTable table;
    const bool tableRead = table.load(store, 2, 1, nullptr);
    if (tableRead != (size >= TopTenTable::Size))
        std::abort();
    for (size_t place = 0; place < TopTenTable::Places; ++place) {
        const std::string_view name = table.name(place);
        if (name.size() >= TopTenTable::NameCapacity || name.find('\0') != std::string_view::npos)
            std::abort();
        (void)table.score(place);
    }
    (void)topTenQualifies(table, 1000);
    topTenInsert(table, "fuzz", 1000, nullptr);

    if (!options.save(store) || !table.save(store, 2, 1))
        std::abort();
    OptionsRecord again;
    TopTenTable tableAgain;
    if (!again.load(store) || again.bytes() != options.bytes())
        std::abort();
    if (!tableAgain.load(store, 2, 1, nullptr) || tableAgain.bytes() != table.bytes())
        std::abort();
    return 0;
}
