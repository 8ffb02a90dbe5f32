// What every window test process needs before SDL starts: no real display or sound card,
// and the system libraries' allocations kept until exit not reported as leaks.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libX11.so\n";
}

namespace {

class HeadlessSdl : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const auto* const kHeadlessSdl = ::testing::AddGlobalTestEnvironment(new HeadlessSdl);

}  // namespace
