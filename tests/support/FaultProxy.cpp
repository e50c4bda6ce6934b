/*
 * Relays TCP connections from a loopback port to a target server and can delay, hold or cut the
 * traffic at a chosen chunk or protocol packet. One thread accepts clients and starts a pump
 * thread for each link, which carries both directions. The control methods set the delay and one
 * pending fault under mutex_; the pumps report each unit they read to cutsHere, which decides when
 * the fault fires. Waiting loops wake at short intervals to look at the stop and cut flags, which
 * is how the destructor gets its threads to end.
 */
#include "FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <stdexcept>

namespace testing_support {

using Clock = std::chrono::steady_clock;

namespace {

// How often a waiting loop looks at the stop and cut flags.
constexpr std::chrono::milliseconds kTick{10};

// Bytes waiting in a queue until their due time. Queues are written from the front only, so the
// stream keeps its order even if the delay is lowered while chunks wait.
struct Chunk {
    Clock::time_point due;
    std::vector<char> bytes;
};

// Where MySQL protocol packets start in a stream read in chunks.
class PacketSplitter {
public:
    // Offsets in the chunk at which a packet starts.
    std::vector<size_t> starts(const char* data, size_t n)
    {
        // The position within a packet is kept between calls, so each direction needs its own
        // splitter. With a 5-byte body a packet takes 9 bytes: a 12-byte chunk gives starts 0 and
        // 9, and the last 3 bytes wait as a partial header.
        std::vector<size_t> out;
        size_t pos = 0;
        while (pos < n) {
            if (bodyLeft_ > 0) {
                const size_t take = std::min(bodyLeft_, n - pos);
                pos += take;
                bodyLeft_ -= take;
                continue;
            }
            // The start is reported at the first header byte, so a header split over two chunks is
            // not counted twice.
            if (headerHave_ == 0)
                out.push_back(pos);
            while (pos < n && headerHave_ < 4)
                header_[headerHave_++] = static_cast<unsigned char>(data[pos++]);
            if (headerHave_ == 4) {
                // The body length is the first three bytes, lowest first: 0x10 0x01 0x00 is 272.
                // The fourth is the sequence number and is not needed. With an empty body the next
                // byte starts a new packet.
                bodyLeft_ = header_[0] | (header_[1] << 8) | (static_cast<size_t>(header_[2]) << 16);
                headerHave_ = 0;
            }
        }
        return out;
    }

private:
    unsigned char header_[4] = {0, 0, 0, 0};
    int headerHave_ = 0;
    size_t bodyLeft_ = 0;
};

bool sendAll(int fd, const std::vector<char>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that could end the test process.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Returns a connected socket that the caller must close, or -1. The host must be a numeric IPv4
// address, since inet_pton does not resolve names.
int connectTo(const std::string& host, std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1
        || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    // Without this the system may keep small packets back to join them, which would add to the
    // delay set.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool counts(FaultProxy::Direction counted, FaultProxy::Direction d)
{
    return counted == FaultProxy::Direction::Both || counted == d;
}

}  // namespace

// Shared by its pump thread and links_. The pump closes both sockets and sets them to -1 under
// mutex_, which tells acceptLoop that the link can be forgotten.
struct FaultProxy::Link {
    int client = -1;
    int server = -1;
    std::atomic<bool> kill{false};
};

FaultProxy::FaultProxy(const std::string& host, std::uint16_t port, Unit unit)
    : host_(host), targetPort_(port), unit_(unit)
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0)
        throw std::runtime_error("FaultProxy: no socket");
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then reads back which it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(listenFd_, 64) != 0
        || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("FaultProxy: cannot listen on a loopback port");
    }
    listenPort_ = ntohs(addr.sin_port);
    // Started last, because the thread uses the listening socket and a throw above must not leave
    // a thread running.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

FaultProxy::~FaultProxy()
{
    stop_ = true;
    // Once the accepting thread has ended, no new pump can be added to threads_.
    acceptThread_.join();
    std::vector<std::thread> threads;
    {
        // The threads are taken out under the lock but joined without it: a pump locks mutex_ on
        // its way out, so joining with it held would deadlock.
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    for (std::thread& t : threads)
        t.join();
    ::close(listenFd_);
}

void FaultProxy::setDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    // Applies to chunks read from now on; those already queued keep their due time.
    delay_ = delay;
}

void FaultProxy::cutAfter(int k, Direction counted)
{
    // Lets k units pass and fires on the next: with k = 2 the third is dropped. It replaces a
    // fault still pending.
    std::lock_guard lock(mutex_);
    fault_ = Fault::Cut;
    counted_ = counted;
    remaining_ = k;
}

void FaultProxy::holdAfter(int k, Direction counted)
{
    std::lock_guard lock(mutex_);
    if (k == 0 && counted == Direction::ServerToClient) {
        // Nothing to wait for: the next reply is already held.
        fault_ = Fault::None;
        holding_ = true;
        ++fired_;
        return;
    }
    // The hold starts when unit k + 1 arrives. Counting ClientToServer with k = 0, the next
    // request still reaches the server and its reply is held.
    fault_ = Fault::Hold;
    counted_ = counted;
    remaining_ = k;
}

void FaultProxy::retarget(std::uint16_t port)
{
    // Links already open stay with their server; the port is used for the next connection
    // accepted.
    targetPort_ = port;
}

void FaultProxy::cutAll()
{
    // Only marks the links. Each pump closes its own sockets when it next checks the flag, so they
    // may still be open when this returns.
    std::lock_guard lock(mutex_);
    for (const auto& l : links_)
        l->kill = true;
}

void FaultProxy::reset()
{
    std::lock_guard lock(mutex_);
    delay_ = std::chrono::milliseconds(0);
    fault_ = Fault::None;
    remaining_ = 0;
    // Replies held in the queues go out on the pumps' next rounds. Open links stay open.
    holding_ = false;
    toServer_ = 0;
    toClient_ = 0;
    fired_ = 0;
}

int FaultProxy::packets(Direction d) const
{
    switch (d) {
    case Direction::ClientToServer:
        return toServer_.load();
    case Direction::ServerToClient:
        return toClient_.load();
    case Direction::Both:
        break;
    }
    return toServer_.load() + toClient_.load();
}

// Counts one unit and returns true only if it must be cut. With remaining_ at 1, the first
// matching unit lowers it to 0 and passes, and the second fires.
bool FaultProxy::cutsHere(Direction d)
{
    std::lock_guard lock(mutex_);
    ++(d == Direction::ClientToServer ? toServer_ : toClient_);
    if (fault_ == Fault::None || !counts(counted_, d))
        return false;
    if (remaining_ > 0) {
        --remaining_;
        return false;
    }
    const Fault f = fault_;
    // Cleared before it acts, so a fault fires once across all links, not once on each.
    fault_ = Fault::None;
    ++fired_;
    // The unit that fires a hold is still queued; pump then stops writing to the client while
    // holding_ is set.
    if (f == Fault::Hold) {
        holding_ = true;
        return false;
    }
    return true;
}

void FaultProxy::acceptLoop()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The timeout lets the loop see stop_ even when no client comes.
        if (::poll(&p, 1, static_cast<int>(kTick.count())) <= 0)
            continue;
        const int client = ::accept(listenFd_, nullptr, nullptr);
        if (client < 0)
            continue;
        ++accepted_;
        // Each client gets its own server connection. If the server cannot be reached, the client
        // sees its connection accepted and then closed.
        const int server = connectTo(host_, targetPort_);
        if (server < 0) {
            ::close(client);
            continue;
        }
        const int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto link = std::make_shared<Link>();
        link->client = client;
        link->server = server;
        std::lock_guard lock(mutex_);
        // Forget the links that are over.
        links_.erase(std::remove_if(links_.begin(), links_.end(),
                                    [](const std::shared_ptr<Link>& l) { return l->client < 0; }),
                     links_.end());
        links_.push_back(link);
        // Threads that have finished stay in threads_ until the destructor joins them.
        threads_.emplace_back([this, link] { pump(link); });
    }
}

// One connection: reads whatever either side sends, queues it with the time
// it is due, and writes it on when due (replies not while held). A cut
// drops the chunk that fires it and closes both sockets once what came
// before it has gone out.
void FaultProxy::pump(const std::shared_ptr<Link>& link)
{
    std::deque<Chunk> toServer, toClient;
    // One splitter per direction, since each stream has its own packet boundaries.
    PacketSplitter split[2];
    bool cutting = false;
    std::vector<char> buf(64 * 1024);
    bool alive = true;
    while (alive && !stop_ && !link->kill) {
        const auto now = Clock::now();
        // Write what is due.
        while (alive && !toServer.empty() && toServer.front().due <= now) {
            alive = sendAll(link->server, toServer.front().bytes);
            toServer.pop_front();
        }
        while (alive && !holding_ && !toClient.empty() && toClient.front().due <= now) {
            alive = sendAll(link->client, toClient.front().bytes);
            toClient.pop_front();
        }
        if (!alive)
            break;
        // After a cut, held replies are not waited for, as the hold might never be lifted.
        if (cutting && toServer.empty() && (toClient.empty() || holding_))
            break;

        // Wait for input or for the next chunk to fall due.
        auto wait = kTick;
        for (const auto* q : {&toServer, &toClient}) {
            // Held replies are left out because once overdue they would make the wait 0 and the
            // loop would spin.
            if (q->empty() || (q == &toClient && holding_))
                continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(q->front().due - now);
            // Takes the shorter of the tick and the time left: 3 ms left waits 3, 250 ms left
            // waits 10, and an overdue chunk waits 0.
            wait = std::clamp(left, std::chrono::milliseconds(0), wait);
        }
        // Once cutting, no input is asked for, so nothing that arrives after the cut is read.
        pollfd p[2] = {{link->client, static_cast<short>(cutting ? 0 : POLLIN), 0},
                       {link->server, static_cast<short>(cutting ? 0 : POLLIN), 0}};
        if (::poll(p, 2, static_cast<int>(wait.count())) <= 0)
            continue;
        for (int i = 0; i < 2 && alive && !cutting; ++i) {
            // A hangup or error also goes to recv, so data still unread is taken before the close
            // shows up as n <= 0.
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(p[i].fd, buf.data(), buf.size(), 0);
            if (n <= 0) {
                // One side closed: the connection is over for both.
                alive = false;
                break;
            }
            const Direction d = i == 0 ? Direction::ClientToServer : Direction::ServerToClient;
            // By chunk, each read is one unit. By packet, a read that only continues an earlier
            // packet has no starts, so it counts as nothing and passes whole.
            const std::vector<size_t> starts = unit_ == Unit::Chunk
                ? std::vector<size_t>{0}
                : split[i].starts(buf.data(), static_cast<size_t>(n));
            size_t end = static_cast<size_t>(n);
            for (size_t s : starts) {
                if (cutsHere(d)) {
                    cutting = true;
                    // Bytes before the start belong to earlier packets and still go out. With
                    // starts 0 and 9, a cut on the second sends 9 bytes and a cut on the first
                    // sends none.
                    end = s;
                    break;
                }
            }
            std::chrono::milliseconds delay;
            {
                std::lock_guard lock(mutex_);
                delay = delay_;
            }
            if (end > 0)
                (i == 0 ? toServer : toClient)
                    .push_back(Chunk{Clock::now() + delay, std::vector<char>(buf.begin(), buf.begin() + static_cast<long>(end))});
        }
    }
    std::lock_guard lock(mutex_);
    ::close(link->client);
    ::close(link->server);
    link->client = link->server = -1;
}

CutAllAfter::CutAllAfter(FaultProxy& proxy, std::chrono::seconds after)
    : thread_([this, &proxy, after] {
          // Waits until the destructor sets done_ or the time runs out, and cuts the links only in
          // the second case. The proxy must outlive this object.
          std::unique_lock lock(mutex_);
          if (!wake_.wait_for(lock, after, [this] { return done_; }))
              proxy.cutAll();
      })
{
}

CutAllAfter::~CutAllAfter()
{
    {
        // Set under the lock so the change cannot fall between the thread's check of done_ and its
        // wait, where the wake-up would be missed.
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

}  // namespace testing_support
