#pragma once

#include <httplib.h>

#include <mutex>
#include <set>
#include <utility>

// The connections the simulator's servers have accepted, and which of them are answering a request.
// cpp-httplib 0.11 names no accepted socket and, between two requests on a kept-alive connection, waits up to
// its keep-alive time (5 s) looking only at the connection, not at a stopped server. So a stop ends reading on
// the idle connections, which then close at once, and leaves those answering a request to write their whole
// reply: the library checks before each write that the peer is still there by peeking at the input, and takes
// input ended by us for a peer gone.
class Connections
{
public:
    // Marks a connection as answering from the moment its request's headers are read until its reply is written.
    void watch(httplib::Server &server);

    // Ends reading on every connection accepted on one of the ports that is not answering a request and has no
    // request arriving.
    void endReadingOnIdle(const std::set<int> &ports) const;
    // Ends reading and writing on every connection accepted on one of the ports, answering or not: for what is
    // left once the replies in progress have had their time. Answers how many there were.
    static int endAll(const std::set<int> &ports);

private:
    // A connection by its local and its peer's port: all peers are on this machine, and two peers on the same
    // port at once would at worst keep an idle connection open until the stop's end.
    using Key = std::pair<int, int>;
    bool answering(const Key &key) const;

    mutable std::mutex m_mutex;
    std::multiset<Key> m_answering;
};
