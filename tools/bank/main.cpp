// marshfire-bank: looks into a sprite bank and patches it.
//   list BANK                         entries, sprite numbers, types, sizes and alpha links
//   extract BANK OUTDIR [N...]        sprites to OUTDIR/NNN.png (all of them without numbers)
//   sheet BANK OUT.png [FIRST LAST]   a labelled contact sheet of every sprite, or of a range
//   preview BANK title|game|dialog|fonts OUT.png [U V]   a scene as the game lays it out
//   override BANK PNGDIR OUTDIR       a copy of the bank with PNGDIR/NNN.png replacing pictures
// BANK is the directory holding bmst.bin (the data directory's 640x480).
#include "Compose.h"
#include "Scenes.h"
#include "common/BankFile.h"
#include "common/Overrides.h"
#include "common/PanoramaLayout.h"
#include "common/Png.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Returns 2, so that a wrong command line can be told from a failed operation, which exits with 1.
int usage() {
    std::fprintf(stderr, "usage: marshfire-bank list BANK\n"
                         "       marshfire-bank extract BANK OUTDIR [N...]\n"
                         "       marshfire-bank sheet BANK OUT.png [FIRST LAST]\n"
                         "       marshfire-bank preview BANK title|game|dialog|fonts OUT.png [U V]\n"
                         "       marshfire-bank override BANK PNGDIR OUTDIR\n");
    return 2;
}

// Prints the reason itself, so the caller only has to return its exit status.
bool load(const char* dir, bankfile::Bank& bank) {
    std::string error;
    if (bankfile::read(dir, bank, error)) return true;
    std::fprintf(stderr, "marshfire-bank: %s\n", error.c_str());
    return false;
}

bool number(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // The first test refuses an empty string, which strtol would read as 0; the second refuses
    // trailing text such as "12a". An overflowing number comes back as the limit of long and fails
    // the range test. out is written only on success.
    if (!*s || *end || v < 0 || v > 65535) return false;
    out = int(v);
    return true;
}

// A view position for the game preview: a plain finite number of modest size, so that the layout's
// arithmetic stays within int. The world's whole range lies well inside.
bool position(const char* s, double& out) {
    // from_chars reads the same in each locale but also accepts "inf" and "nan", hence the finite
    // test. out may already hold a refused value such as 1e7, so a caller must not use it after
    // false.
    const std::string_view text(s);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out) &&
           std::fabs(out) <= 1e6;
}

// Three digits at least, so that names sort by number: 7 gives "007", while 1234 stays "1234".
std::string padded(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

int list(const bankfile::Bank& bank) {
    std::printf("data files %d, entries %d (read %zu), sprites %zu\n", bank.declaredFiles,
                bank.declaredEntries, bank.entries.size(), bank.spriteEntries.size());
    // Walks spriteEntries alongside the entries: its element n is the index of the entry holding
    // sprite n. With {0, 2}, entry 1 shows "-" and entry 2 shows sprite 1. This relies on the
    // indices ascending; one out of order would leave the later sprites unnumbered.
    size_t next = 0;
    for (size_t e = 0; e < bank.entries.size(); ++e) {
        const auto& en = bank.entries[e];
        std::string number = "-";
        if (next < bank.spriteEntries.size() && size_t(bank.spriteEntries[next]) == e)
            number = std::to_string(next++);
        std::string param;
        // The parameter depends on the type: another entry's index for types 2 and 12, a colour
        // key in hex for 0 and 1. Other types leave the column empty.
        if (en.type == 2 || en.type == 12)
            param = "alpha entry " + std::to_string(en.parameter);
        else if (en.type <= 1)
            param = "key " + [&] {
                char b[16];
                std::snprintf(b, sizeof b, "%06X", unsigned(en.parameter));
                return std::string(b);
            }();
        std::printf("entry %5zu  file %d  sprite %5s  type %2d  %4dx%-4d  %s\n", e, en.file, number.c_str(),
                    en.type, en.width, en.height, param.c_str());
    }
    return 0;
}

// numbers is taken by value because an empty list is filled here with all the sprites.
int extract(const bankfile::Bank& bank, const std::filesystem::path& out, std::vector<int> numbers) {
    if (numbers.empty())
        for (int n = 0; n < int(bank.spriteEntries.size()); ++n) numbers.push_back(n);
    std::error_code ec;
    // The result is not tested: if the directory cannot be made, the pictures that fail to be
    // written are reported below one by one.
    std::filesystem::create_directories(out, ec);
    int failures = 0;
    for (int n : numbers) {
        Picture p;
        // Doubles as the outcome for this sprite: still empty at the end means it was written. A
        // failure is counted and the loop goes on, so one bad sprite does not hold back the rest.
        std::string error;
        const auto file = out / (padded(n) + ".png");
        if (bank.picture(n, p, error)) {
            if (p.width == 0 || p.height == 0)
                error = std::to_string(p.width) + "x" + std::to_string(p.height) + ", no pixels to write";
            else if (!writePng(file, toRgba(p)))
                error = "cannot write " + file.string();
        }
        if (!error.empty()) {
            std::fprintf(stderr, "marshfire-bank: sprite %d: %s\n", n, error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

// Returns the process exit status, so a command can end with its result.
int save(const Composition& c, const char* path) {
    if (writePng(path, c.image())) return 0;
    std::fprintf(stderr, "marshfire-bank: cannot write %s\n", path);
    return 1;
}

int overrideBank(const bankfile::Bank& bank, const char* pngDir, const char* outDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(pngDir, ec)) {
        std::fprintf(stderr, "marshfire-bank: %s is not a directory of pictures\n", pngDir);
        return 1;
    }
    // The new bank is written from this complete list, its index being the sprite number. One
    // sprite that cannot be read therefore stops the command before anything is written, rather
    // than shifting the numbers after it.
    std::vector<Picture> pictures;
    for (int n = 0; n < int(bank.spriteEntries.size()); ++n) {
        Picture p;
        std::string error;
        if (!bank.picture(n, p, error)) {
            std::fprintf(stderr, "marshfire-bank: %s (only types 0, 1 and 2 can be rewritten)\n",
                         error.c_str());
            return 1;
        }
        pictures.push_back(std::move(p));
    }
    std::string log;
    const auto done = applyOverrides(pngDir, pictures, log);
    // Printed before the write, so the notes on the overrides appear even if writing fails.
    std::fputs(log.c_str(), stderr);
    std::string error;
    if (!bankfile::write(outDir, pictures, error)) {
        std::fprintf(stderr, "marshfire-bank: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu pictures replaced\n", done.size());
    return 0;
}

int run(int argc, char** argv) {
    // argc counts the program, the command and BANK, so 3 is the least that a command can have.
    if (argc < 3) return usage();
    const std::string cmd = argv[1];
    bankfile::Bank bank;
    // The bank is read before the command is looked at: an unknown command with an unreadable bank
    // ends with 1, not with the usage text.
    if (!load(argv[2], bank)) return 1;
    if (cmd == "list" && argc == 3) return list(bank);
    if (cmd == "extract" && argc >= 4) {
        std::vector<int> numbers;
        // All numbers are checked before the first picture is written. With none given the list
        // stays empty, which extract takes as all sprites.
        for (int i = 4; i < argc; ++i) {
            int n;
            if (!number(argv[i], n)) return usage();
            numbers.push_back(n);
        }
        return extract(bank, argv[3], numbers);
    }
    // FIRST and LAST come together or not at all; argc 5 falls through to the usage text.
    if (cmd == "sheet" && (argc == 4 || argc == 6)) {
        int first = 0, last = 1 << 30;
        if (argc == 6 && (!number(argv[4], first) || !number(argv[5], last))) return usage();
        return save(scenes::contactSheet(bank, 1000, first, last), argv[3]);
    }
    if (cmd == "preview" && (argc == 5 || argc == 7)) {
        const std::string which = argv[3];
        // U and V are accepted and checked for each scene, but only the game scene uses them.
        double u = panorama::kResetU, v = panorama::kResetV;
        if (argc == 7 && (!position(argv[5], u) || !position(argv[6], v))) {
            std::fprintf(stderr, "marshfire-bank: U and V are numbers such as -320 and -36.1\n");
            return usage();
        }
        if (which == "title") return save(scenes::title(bank), argv[4]);
        if (which == "game") return save(scenes::game(bank, u, v), argv[4]);
        if (which == "dialog") return save(scenes::dialog(bank), argv[4]);
        if (which == "fonts") return save(scenes::fonts(bank), argv[4]);
        return usage();
    }
    if (cmd == "override" && argc == 5) return overrideBank(bank, argv[3], argv[4]);
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    // A bank too large for memory, or a picture too large to compose, ends with a message.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marshfire-bank: %s\n", e.what());
        return 1;
    }
}
