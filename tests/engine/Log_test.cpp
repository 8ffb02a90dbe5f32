// The engine log: formatting, capture, and giving the sink back.
#include "engine/log/Log.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, FormatsAndKeepsTheLevel) {
    LogCapture log;
    Log::Info("not enough money! {} < {:.1f}", 3, 4.34);
    Log::Warn("{}", "careful");
    Log::Error("broken");
    // Stops here on a wrong count, because the lines below index the first three entries.
    ASSERT_EQ(log.Lines().size(), 3u) << log.Joined();
    EXPECT_EQ(log.Lines()[0].message, "not enough money! 3 < 4.3");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Warn);
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Error);
    EXPECT_EQ(log.Joined(), "[info] not enough money! 3 < 4.3\n[warn] careful\n[error] broken\n");
}

TEST(Log, CapturesNestAndGiveTheSinkBack) {
    LogCapture outer;
    {
        // While this capture lives it alone receives messages. Its end must put back outer, not a
        // default sink, or the "outer" message below would go uncounted.
        LogCapture inner;
        Log::Info("inner");
        EXPECT_EQ(inner.Count("inner"), 1);
    }
    Log::Info("outer");
    EXPECT_EQ(outer.Count("inner"), 0) << outer.Joined();
    EXPECT_EQ(outer.Count("outer"), 1) << outer.Joined();
}

TEST(Log, AFileSinkWritesOneLinePerMessage) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    Log::Sink previous = Log::SetSink(Log::ToFile(file));
    Log::Warn("to a file {}", 1);
    // The old sink goes back before the file is closed, so no later message is written to a closed
    // stream.
    Log::SetSink(std::move(previous));
    // C needs a repositioning call between writing and reading one stream; this one also returns
    // to the first line.
    std::rewind(file);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "[warn] to a file 1\n");
    std::fclose(file);
}

}  // namespace
