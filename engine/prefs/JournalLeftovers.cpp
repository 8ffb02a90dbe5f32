// Reading the journal's and the index's headers, and judging what they say.
#include "engine/prefs/JournalLeftovers.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/core.h>

namespace engine {
namespace {

constexpr uint32_t kFormatVersion = 3007000;
// The journal: a header of 32 bytes (big-endian magic, whose last bit names the checksum
// order, version, page size, checkpoint number, two salts, checksum), then frames of a
// 24-byte header and one page each.
constexpr uintmax_t kJournalHeaderBytes = 32;
constexpr size_t kJournalSaltAt = 16;
constexpr uintmax_t kFrameHeaderBytes = 24;
// The index: two identical copies of a 48-byte header in the machine's byte order.
constexpr size_t kIndexHeaderBytes = 48;
constexpr size_t kIndexInitAt = 12;
constexpr size_t kIndexPageSizeAt = 14;  // 16 bits; 1 stands for 65,536
constexpr size_t kIndexFramesAt = 16;
constexpr size_t kIndexSaltAt = 32;

size_t ReadStart(const std::filesystem::path& file, unsigned char* out, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(bytes));
    return static_cast<size_t>(in.gcount());
}

uint32_t BigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

template <typename T>
T Native(const unsigned char* p) {
    T value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void ReadJournal(const std::filesystem::path& file, JournalLeftovers& left) {
    std::error_code ec;
    left.journalBytes = std::filesystem::file_size(file, ec);
    if (ec) left.journalBytes = 0;
    unsigned char header[kJournalHeaderBytes];
    if (left.journalBytes < sizeof header || ReadStart(file, header, sizeof header) != sizeof header) return;
    const uint32_t magic = BigEndian(header);
    left.journalHeader = (magic == 0x377f0682 || magic == 0x377f0683) && BigEndian(header + 4) == kFormatVersion;
    std::copy_n(header + kJournalSaltAt, left.journalSalt.size(), left.journalSalt.begin());
}

void ReadIndex(const std::filesystem::path& file, JournalLeftovers& left) {
    unsigned char header[2 * kIndexHeaderBytes];
    if (ReadStart(file, header, sizeof header) != sizeof header) return;
    const bool sound = std::memcmp(header, header + kIndexHeaderBytes, kIndexHeaderBytes) == 0 &&
                       Native<uint32_t>(header) == kFormatVersion && header[kIndexInitAt] == 1;
    if (!sound) return;
    const uint16_t pageSize = Native<uint16_t>(header + kIndexPageSizeAt);
    left.pageBytes = pageSize == 1 ? 65536 : pageSize;
    left.indexedFrames = Native<uint32_t>(header + kIndexFramesAt);
    std::copy_n(header + kIndexSaltAt, left.indexSalt.size(), left.indexSalt.begin());
}

}  // namespace

uint32_t JournalLeftovers::FramesLeft() const {
    if (!journalHeader || pageBytes == 0) return 0;
    return static_cast<uint32_t>(
        std::min<uintmax_t>((journalBytes - kJournalHeaderBytes) / (kFrameHeaderBytes + pageBytes), indexedFrames));
}

bool JournalLeftovers::Cut() const {
    if (indexedFrames == 0 || journalBytes == 0) return false;
    // A whole journal of another generation than the index knew: nothing to hold it against.
    if (journalHeader && journalSalt != indexSalt) return false;
    return FramesLeft() < indexedFrames;
}

JournalLeftovers ReadJournalLeftovers(const std::filesystem::path& database) {
    JournalLeftovers left;
    ReadJournal(database.string() + "-wal", left);
    ReadIndex(database.string() + "-shm", left);
    return left;
}

std::string JournalLoss(const JournalLeftovers& left, bool lastRunOpen) {
    if (left.Cut()) {
        return fmt::format("the journal of the last run is cut: {} of its {} committed pages are left",
                           left.FramesLeft(), left.indexedFrames);
    }
    if (left.journalBytes == 0 && (lastRunOpen || left.indexedFrames > 0)) {
        return "the last run did not close the store, and its journal is missing";
    }
    return {};
}

}  // namespace engine
