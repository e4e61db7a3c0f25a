#pragma once

#include <httplib.h>

#include <mutex>
#include <set>
#include <utility>

// The connections the simulator's servers have accepted, what each is doing, and the stop.
//
// cpp-httplib 0.11 names no accepted socket and, between two requests on a kept-alive connection, waits up to its
// keep-alive time (5 s) looking only at the connection, not at a stopped server; a request body still arriving is
// read to its end and then handled, however long that takes. So a stop ends reading on every connection that is not
// answering a request, and those then close at once. Those answering one write their whole reply: the library checks
// before each write that the peer is still there by peeking at the input, and takes input ended by us for a peer gone.
//
// Whether a request is run is settled once, under one lock with the stop: a handler runs only when it begins before
// the stop, and its connection is then marked answering before the stop looks at any connection. Once stopping, a
// request whose handler begins is answered 503 without being run. Reading may thus be ended under a request that the
// library has read but not yet begun to answer, or whose body is still arriving; the library then answers nothing
// (its peek sees the input ended, or the body comes short, which it takes for a bad request without running the
// handler), and that request is never run either. Nor is one on a connection still waiting for a free worker: once
// the server is stopped, the library closes such a connection without reading it.
class Connections
{
public:
    // The body of the 503 that answers a request once the simulator is stopping.
    static constexpr char kStoppingText[] = "vako-sim is stopping";

    // Notes when a request's headers are in (its body follows) and when its reply has been written.
    void watch(httplib::Server &server);
    // The handler as the servers run it: the connection counts as answering from the moment it begins until its reply
    // is written. Once the simulator is stopping, the request is answered 503 "vako-sim is stopping" without running
    // it.
    httplib::Server::Handler guarded(httplib::Server::Handler handler);

    // From now on no request begins to be answered.
    void stop();
    // Ends reading on every connection accepted on one of the ports that is not answering a request: idle, with a
    // request body still arriving (that request will not be run), or with a request read but not yet begun. One
    // whose request line or headers are waiting to be read is left to the library: answered 503 if its worker is
    // waiting for it, closed unanswered otherwise, and not run either way. The decision and the end of reading are
    // one step under the lock that a handler takes as it begins.
    void endReading(const std::set<int> &ports) const;
    // Ends reading and writing on every connection accepted on one of the ports, answering or not: for what is left
    // once the replies in progress have had their time. Answers how many there were.
    static int endAll(const std::set<int> &ports);

private:
    // A connection by its local and its peer's port: all peers are on this machine, and two peers on the same
    // port at once would at worst keep a connection open until the stop's end.
    using Key = std::pair<int, int>;
    static Key keyOf(const httplib::Request &req) { return {req.local_port, req.remote_port}; }

    mutable std::mutex m_mutex;
    bool m_stopping = false;
    std::multiset<Key> m_receiving; // headers in, body being read, handler not begun
    std::multiset<Key> m_answering; // handler begun (or a 503 given instead), reply not yet written
};
