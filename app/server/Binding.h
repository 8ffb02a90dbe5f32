// Binding the server to its address with a listen queue long enough for many devices at once.
#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace server {

// Binds `http` to host:port (port 0: any free one) and lets the system queue as many new
// connections as it allows; the library's own queue of 5 turns the sixth device that
// connects at the same moment away. The bound port, or -1.
int Bind(httplib::Server& http, const std::string& host, int port);

}  // namespace server
