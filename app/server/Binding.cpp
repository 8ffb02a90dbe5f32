#include "app/server/Binding.h"

#include <httplib.h>
#include <sys/socket.h>

namespace server {

namespace {

// Reaches the listening socket, which the library keeps to itself (protected).
struct ListeningSocket : httplib::Server {
    static void Widen(httplib::Server& http) { ::listen(http.*(&ListeningSocket::svr_sock_), SOMAXCONN); }
};

}  // namespace

int Bind(httplib::Server& http, const std::string& host, int port) {
    const int bound = port == 0 ? http.bind_to_any_port(host) : (http.bind_to_port(host, port) ? port : -1);
    if (bound >= 0) ListeningSocket::Widen(http);  // listening again only changes the queue's length
    return bound;
}

}  // namespace server
