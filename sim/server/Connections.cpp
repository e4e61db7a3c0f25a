#include "sim/server/Connections.h"

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

namespace
{

int portOf(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return -1;
}

// Calls visit(fd, local port, peer port) for every connected socket of this process whose local
// port is one of the ports: the connections accepted there (a listening socket has no peer). The
// server's workers close their connections at any moment, and a number closed may be taken by the next
// socket opened, so each is looked at and handed to visit through a descriptor of our own: the socket it
// names stays the one that was looked at, and open, until visit returns.
void forEachConnection(const std::set<int> &ports, const std::function<void(int, int, int)> &visit)
{
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return;
    while (const dirent *entry = ::readdir(fds)) {
        char *end = nullptr;
        const long listed = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || listed == ::dirfd(fds))
            continue;
        // Fails when the number is no longer open, which is then nothing to visit.
        const int fd = ::fcntl(int(listed), F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            continue;
        struct stat st = {};
        sockaddr_storage local = {};
        socklen_t length = sizeof local;
        sockaddr_storage peer = {};
        socklen_t peerLength = sizeof peer;
        if (::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) == 0 && ports.contains(portOf(local)) &&
            ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLength) == 0)
            visit(fd, portOf(local), portOf(peer));
        ::close(fd);
    }
    ::closedir(fds);
}

} // namespace

void Connections::watch(httplib::Server &server)
{
    // The pre-routing handler runs once a request's headers are in, before its body is read; the logger once its
    // reply has been written, whether or not the writing went through, also for a request never handed to a handler
    // (a body that came short, say).
    server.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &) {
        const std::lock_guard lock(m_mutex);
        m_receiving.insert(keyOf(req));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([this](const httplib::Request &req, const httplib::Response &) {
        const std::lock_guard lock(m_mutex);
        for (std::multiset<Key> *marks : {&m_receiving, &m_answering}) {
            const auto it = marks->find(keyOf(req));
            if (it != marks->end())
                marks->erase(it);
        }
    });
}

httplib::Server::Handler Connections::guarded(httplib::Server::Handler handler)
{
    return [this, handler = std::move(handler)](const httplib::Request &req, httplib::Response &res) {
        bool stopping = false;
        {
            const std::lock_guard lock(m_mutex);
            const auto it = m_receiving.find(keyOf(req));
            if (it != m_receiving.end())
                m_receiving.erase(it);
            // Answering too when refused, so that the 503 goes out unless reading has already been ended here.
            m_answering.insert(keyOf(req));
            stopping = m_stopping;
        }
        if (stopping) {
            // Going down, a server answers what it has not begun as unavailable; the request is not run, so a client
            // that sends it again later does not do its work twice.
            res.status = 503;
            res.set_content(kStoppingText, "text/plain; charset=utf-8");
            return;
        }
        handler(req, res);
    };
}

void Connections::stop()
{
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
}

void Connections::endReading(const std::set<int> &ports) const
{
    forEachConnection(ports, [this](int fd, int localPort, int peerPort) {
        const Key key{localPort, peerPort};
        // Decided and done under the lock that a handler takes as it begins: one that began has its connection marked
        // answering and keeps it whole, and none begins between the decision and the end of reading, where it would
        // take the 503 path and its reply would be refused by the library's liveness peek.
        const std::lock_guard lock(m_mutex);
        if (m_answering.contains(key))
            return;
        // A body still arriving is cut rather than read to its end: its request will not be run, and a large one
        // would hold the stop for seconds.
        if (!m_receiving.contains(key)) {
            // Bytes waiting are a request whose headers the server has not read yet: left to the library, which
            // answers it 503 if the connection's worker is waiting for it, or else closes it unanswered; it is not
            // run either way.
            int waiting = 0;
            if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting > 0)
                return;
        }
        ::shutdown(fd, SHUT_RD);
    });
}

int Connections::endAll(const std::set<int> &ports)
{
    // Writing too: a reply to a client that has stopped reading would otherwise wait out the write time-out.
    int count = 0;
    forEachConnection(ports, [&count](int fd, int, int) {
        if (::shutdown(fd, SHUT_RDWR) == 0)
            ++count;
    });
    return count;
}
