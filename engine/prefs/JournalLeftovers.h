// What the last run's write-ahead journal left beside the preference database. Read from the
// headers of "-wal" and of its index "-shm" before SQLite opens them (its first connection
// resets the index); the layouts are SQLite's documented file formats (the WAL header, the
// wal-index header). The index of a run that did not close the store still counts the
// journal's committed frames, which SQLite writes whole before it counts them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct JournalLeftovers {
    using Salt = std::array<unsigned char, 8>;

    uintmax_t journalBytes = 0;  // "-wal"'s length; 0 when there is none
    bool journalHeader = false;  // it begins with a sound header
    Salt journalSalt{};
    // The frames the index counted as committed, 0 without an index (a closed store leaves
    // none) or with one that is not sound; the page size it names.
    uint32_t indexedFrames = 0;
    uint32_t pageBytes = 0;
    Salt indexSalt{};

    // The journal is shorter than the frames its index counted: cut after they were committed.
    // SQLite would read what is left of it over pages the file already holds newer, so such a
    // journal is set aside and the file read alone.
    bool Cut() const;
    uint32_t FramesLeft() const;
};

JournalLeftovers ReadJournalLeftovers(const std::filesystem::path& database);

// Why saves of the last run are missing, or empty when nothing is known missing.
// `lastRunOpen`: the last run did not close the store (a closed store folds its journal in and
// removes it; one left open keeps it beside the file).
std::string JournalLoss(const JournalLeftovers& left, bool lastRunOpen);

}  // namespace engine
