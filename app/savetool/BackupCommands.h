// `voltmere save backups | restore | export | import`: the backup folder and the portable
// text of the whole store.
#pragma once

#include "app/cli/Commands.h"

namespace app {

struct BackupCommand {
    const char* name;
    const char* usage;
    int (*run)(const Args& args);  // the words after the command's name
};

// Null when `name` is none of them.
const BackupCommand* FindBackupCommand(const std::string& name);

}  // namespace app
