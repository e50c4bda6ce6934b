// A TCP proxy on a loopback port that stands between a client and a server
// and can delay, hold or cut what passes: the network faults of a
// workstation reaching the central database, made on demand.
//
// Plain C++ and POSIX sockets, no Qt and no test framework, so that a test
// and a bench program can both use it.
//
// What counts as a "packet" is chosen at construction:
// - Unit::Chunk (any protocol): what one read() of a socket returned, in one
//   direction. A side that writes two messages back to back (the connector
//   sends a statement's prepare and execute together, the server answers
//   each) may be read as one chunk or two, so the count of an action can
//   differ by a few from run to run.
// - Unit::MySqlPacket (the plain MySQL protocol, without TLS or
//   compression): one protocol packet (3-byte length, sequence number,
//   body), wherever the reads split them. An action takes the same number
//   every time, so a test can cut it at every point: count with packets(),
//   then cut after k = 0 .. count-1. A cut in the middle of a chunk
//   forwards the packets before it.
//
//   FaultProxy proxy("127.0.0.1", 3392);   // listens on 127.0.0.1:proxy.port()
//   proxy.setDelay(15ms);                   // every chunk 15 ms late, each way
//   proxy.cutAfter(3);                      // 3 chunks pass, the 4th is dropped
//                                           // and both sockets are closed
//   proxy.holdReplies();                    // the server's replies stop here
//   proxy.reset();                          // back to plain forwarding
//
// Faults and counts apply to every connection through the proxy, open or
// new; a connection that was cut or held stays so until its client closes
// it, and new connections are accepted all the while.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FaultProxy {
public:
    enum class Direction { ClientToServer, ServerToClient, Both };
    enum class Unit { Chunk, MySqlPacket };

    // Listens on 127.0.0.1, on a free port, and forwards every accepted
    // connection to host:port (an IPv4 address). Throws std::runtime_error
    // when it cannot listen.
    FaultProxy(const std::string& host, std::uint16_t port, Unit unit = Unit::Chunk);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    std::uint16_t port() const { return listenPort_; }

    // Every chunk is sent on this long after it was read, in both
    // directions, in order.
    void setDelay(std::chrono::milliseconds delay);
    // Counting from now the chunks that go the counted way: k of them pass,
    // and the next one is dropped and its connection cut (both sockets
    // closed). The fault fires once; then the proxy forwards again.
    void cutAfter(int k, Direction counted = Direction::Both);
    // Counting as cutAfter: after k chunks the server's replies stop on
    // every connection, open or new, while the sockets stay open: a silent
    // link. What the server sends meanwhile is kept, in order, and goes on
    // at reset().
    void holdAfter(int k, Direction counted = Direction::Both);
    void holdReplies() { holdAfter(0, Direction::ServerToClient); }
    // Cuts every open connection now.
    void cutAll();
    // New connections go to this port of the same host from now on (an
    // installation's address moved to another server); open ones stay
    // where they are until cut.
    void retarget(std::uint16_t port);
    // Plain forwarding, no delay, no pending fault, counts at zero.
    void reset();

    // Chunks read since the last reset, in one direction or both.
    int packets(Direction d = Direction::Both) const;
    // Faults that have fired (a cut or the start of a hold) since the last
    // reset.
    int faultsFired() const { return fired_.load(); }
    // Connections accepted since the proxy started.
    int connectionsAccepted() const { return accepted_.load(); }

private:
    enum class Fault { None, Cut, Hold };
    struct Link;

    void acceptLoop();
    void pump(const std::shared_ptr<Link>& link);
    // Counts a packet that starts here; true when it is the one that cuts
    // its connection.
    bool cutsHere(Direction d);

    std::string host_;
    std::atomic<std::uint16_t> targetPort_{0};
    Unit unit_ = Unit::Chunk;
    int listenFd_ = -1;
    std::uint16_t listenPort_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::chrono::milliseconds delay_{0};
    Fault fault_ = Fault::None;
    Direction counted_ = Direction::Both;
    int remaining_ = 0;                // chunks to pass before the fault fires
    std::atomic<bool> holding_{false}; // the server's replies are kept back
    std::vector<std::shared_ptr<Link>> links_;
    std::vector<std::thread> threads_;

    std::atomic<int> toServer_{0};
    std::atomic<int> toClient_{0};
    std::atomic<int> fired_{0};
    std::atomic<int> accepted_{0};
};

// Cuts every connection through a proxy when it is still alive after a
// while: a test that waits on a held reply fails instead of freezing when
// the time limit it checks is missing.
class CutAllAfter {
public:
    CutAllAfter(FaultProxy& proxy, std::chrono::seconds after);
    ~CutAllAfter();
    CutAllAfter(const CutAllAfter&) = delete;
    CutAllAfter& operator=(const CutAllAfter&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace testing_support
