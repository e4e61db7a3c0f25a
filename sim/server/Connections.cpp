#include "sim/server/Connections.h"

#include <dirent.h>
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
// port is one of the ports: the connections accepted there (a listening socket has no peer).
void forEachConnection(const std::set<int> &ports, const std::function<void(int, int, int)> &visit)
{
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return;
    while (const dirent *entry = ::readdir(fds)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat st = {};
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(fds) || ::fstat(int(fd), &st) != 0 ||
            !S_ISSOCK(st.st_mode))
            continue;
        sockaddr_storage local = {};
        socklen_t length = sizeof local;
        if (::getsockname(int(fd), reinterpret_cast<sockaddr *>(&local), &length) != 0 ||
            !ports.contains(portOf(local)))
            continue;
        sockaddr_storage peer = {};
        length = sizeof peer;
        if (::getpeername(int(fd), reinterpret_cast<sockaddr *>(&peer), &length) == 0)
            visit(int(fd), portOf(local), portOf(peer));
    }
    ::closedir(fds);
}

} // namespace

void Connections::watch(httplib::Server &server)
{
    // The pre-routing handler runs once a request's headers are in, before its body is read; the logger once
    // its reply has been written, whether or not the writing went through.
    server.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &) {
        const std::lock_guard lock(m_mutex);
        m_answering.insert({req.local_port, req.remote_port});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([this](const httplib::Request &req, const httplib::Response &) {
        const std::lock_guard lock(m_mutex);
        const auto it = m_answering.find({req.local_port, req.remote_port});
        if (it != m_answering.end())
            m_answering.erase(it);
    });
}

bool Connections::answering(const Key &key) const
{
    const std::lock_guard lock(m_mutex);
    return m_answering.contains(key);
}

void Connections::endReadingOnIdle(const std::set<int> &ports) const
{
    forEachConnection(ports, [this](int fd, int localPort, int peerPort) {
        // Bytes waiting are a request on its way whose headers the server has not read yet.
        int waiting = 0;
        if (answering({localPort, peerPort}) || ::ioctl(fd, FIONREAD, &waiting) != 0 || waiting > 0)
            return;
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
