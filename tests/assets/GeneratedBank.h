#pragma once

#include "common/BankFile.h"

#include <string>

// The bank the build generated, read once for all checks.
inline const bankfile::Bank& generatedBank() {
    static const bankfile::Bank bank = [] {
        bankfile::Bank b;
        std::string error;
        if (!bankfile::read(MARSHFIRE_TEST_BINARY_DIR "/data/640x480", b, error)) b = bankfile::Bank{};
        return b;
    }();
    return bank;
}

inline Picture bankPicture(int n) {
    Picture p;
    std::string error;
    if (!generatedBank().picture(n, p, error)) p = Picture{};
    return p;
}
