// Moves committed pages from the preference database's write-ahead journal into the database
// on a thread of its own, with its own connection. SQLite would otherwise do it inside the
// commit that fills the journal, which stalls that frame several times longer than a save.
// Only pages already durable in the journal are copied, so a crash at any moment loses nothing.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::filesystem::path file);
    // Lets a running checkpoint finish, then stops.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for one checkpoint and returns at once; asking again before it ran asks once.
    void Request();

private:
    void Run();

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last, so it starts after the members it uses
};

}  // namespace engine
