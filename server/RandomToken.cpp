/*
 * Draws random bytes from the kernel and writes each as two hex digits, so the default 16 bytes
 * give 32 characters.
 */
#include "server/RandomToken.h"

#include <cerrno>
#include <sys/random.h>
#include <vector>

std::optional<std::string> randomToken(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    for (size_t got = 0; got < bytes;) {
        const ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
        if (n < 0) {
            // A signal may interrupt the call before it gives anything, which is no failure. It
            // may also give fewer bytes than asked, so the loop goes on from got.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        got += size_t(n);
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string token;
    token.reserve(bytes * 2);
    for (const unsigned char b : raw) {
        token += Hex[b >> 4];
        token += Hex[b & 15];
    }
    return token;
}
