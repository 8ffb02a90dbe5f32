// Opening addresses and sharing: what is accepted, the exact arguments handed to xdg-open,
// and the files a share leaves in the data folder.
#include "platform/os/Desktop.h"

#include <gtest/gtest.h>

#include "os/TestSupport.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// Hands OpenAddress and Share a launcher that stores each argument list and reports success, so
// the exact command can be compared without a desktop program starting. The launcher holds a
// pointer to its Recorder, which therefore has to outlive it. The Share tests also look at the
// files left in a scratch data folder, and the failing cases check that no command was recorded.
struct Recorder {
    std::vector<std::vector<std::string>> calls;
    os::Launcher Launcher() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return os::Status::Done();
        };
    }
};

TEST(OpenAddress, AcceptsOnlyWebAndMailAddresses) {
    // The scheme matches in either case, but something must follow it, and a space or line break
    // anywhere is refused. Shell characters such as $( are accepted, since the address is never
    // meant to pass through a shell.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/voltmere?a=1&b=$(reboot)", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:team@example.org?subject=Hi", true},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const auto& [url, accepted] : cases) EXPECT_EQ(os::IsOpenableAddress(url), accepted) << url;
}

TEST(OpenAddress, HandsTheAddressToXdgOpenAsOneArgument) {
    Recorder recorder;
    // A shell would cut this at the semicolon and the bar. The comparison below wants exactly two
    // arguments, so splitting or added quoting would fail it.
    const std::string url = "https://example.org/?q=a;b|c`d`";
    EXPECT_TRUE(os::OpenAddress(url, recorder.Launcher()).ok);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(OpenAddress, RefusesOtherAddressesWithoutStartingAnything) {
    Recorder recorder;
    const os::Status status = os::OpenAddress("file:///etc/passwd", recorder.Launcher());
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("file:///etc/passwd"), std::string::npos) << status.message;
    EXPECT_TRUE(recorder.calls.empty());
}

struct Share : ::testing::Test {
    TempFolder temp;
    // Built from temp, so it must stay declared after it.
    std::filesystem::path data = temp / "data";
    Share() { std::filesystem::create_directories(data); }
};

TEST_F(Share, CopiesThePictureWritesTheTextBesideItAndShowsTheFolder) {
    WriteFile(temp / "shot.png", "PNG bytes");
    Recorder recorder;
    EXPECT_TRUE(os::Share(temp / "shot.png", "My islands make 1.2M a second!", data, recorder.Launcher()).ok);
    EXPECT_EQ(ReadFile(data / "shot.png"), "PNG bytes");
    // The suffix is added to the whole picture name, giving shot.png.txt and not shot.txt.
    EXPECT_EQ(ReadFile(data / "shot.png.txt"), "My islands make 1.2M a second!");
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], (std::vector<std::string>{"xdg-open", data.string()}));
}

TEST_F(Share, APictureAlreadyInTheDataFolderStaysWhereItIs) {
    // Source and destination are the same path here, so Share must succeed and leave the bytes
    // intact.
    WriteFile(data / "en.png", "PNG bytes");
    Recorder recorder;
    EXPECT_TRUE(os::Share(data / "en.png", "text", data, recorder.Launcher()).ok);
    EXPECT_EQ(ReadFile(data / "en.png"), "PNG bytes");
    EXPECT_EQ(ReadFile(data / "en.png.txt"), "text");
}

TEST_F(Share, AMissingPictureIsAnErrorAndNothingIsShown) {
    Recorder recorder;
    const os::Status status = os::Share(temp / "none.png", "text", data, recorder.Launcher());
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("none.png"), std::string::npos) << status.message;
    EXPECT_TRUE(recorder.calls.empty());
    // The text must not be left behind without its picture.
    EXPECT_FALSE(std::filesystem::exists(data / "none.png.txt"));
}

}  // namespace
