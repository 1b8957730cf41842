#pragma once

#ifdef _WIN32
// Windows has no such limit per process: the tests that need one are left
// out there (packaging/windows/tests.cmake).
using rlim_t = unsigned long long;
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t) {}
    ~FileSizeLimit() {}  // (held for its scope, as on Linux)
};
#else
#include <csignal>
#include <sys/resource.h>

// Writes past `bytes` fail with EFBIG until the object goes, as on a full
// disk; this holds for root too. SIGXFSZ is ignored meanwhile, so the limit is
// a write error, not the end of the test program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};
#endif
