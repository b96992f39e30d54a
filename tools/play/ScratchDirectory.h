#pragma once

#include <filesystem>
#include <string>

// A directory of the run's own under the system's temporary directory ($TMPDIR, else /tmp),
// removed with what it holds however the run ends: at the end of main, at exit(), and when a
// termination signal (SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE) or an abort (SIGABRT) ends the
// process. A signal ends it as before, once the directory is gone. One at a time.
class ScratchDirectory {
public:
    // The directory is named prefix-XXXXXX. On failure path() is empty and error() says why.
    explicit ScratchDirectory(const std::string& prefix);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    std::filesystem::path m_path;
    std::string m_error;
};
