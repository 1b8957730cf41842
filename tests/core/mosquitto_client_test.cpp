// The MQTT client on libmosquitto against a broker of MQTT 3.1.1 only: it
// speaks MQTT 5 first and takes the broker's refusal of it as a cue, not as
// a failure to report.
#include "platform/mosquitto_client.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Answers a CONNECT of MQTT 5 as an old broker does (return code 1,
// "unacceptable protocol version") and accepts one of 3.1.1, keeping it.
class OldBroker {
public:
    OldBroker()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 8) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
            port_ = ntohs(a.sin_port);
            thread_ = std::thread([this] { serve(); });
        }
    }
    ~OldBroker()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        for (int c : kept_)
            ::close(c);
        if (fd_ >= 0)
            ::close(fd_);
    }
    int port() const { return port_; }
    int refusedV5() const { return refusedV5_; }

private:
    void serve()
    {
        while (!stop_) {
            pollfd listener{fd_, POLLIN, 0};
            if (::poll(&listener, 1, 50) <= 0)
                continue;
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            char buffer[1024];
            pollfd client{c, POLLIN, 0};
            ssize_t n = 0;
            if (::poll(&client, 1, 5000) > 0 && (n = ::read(c, buffer, sizeof buffer)) > 8) {
                // The protocol level follows "MQTT" after a one-byte length.
                const bool five = buffer[8] == 5;
                const unsigned char answer[] = {0x20, 0x02, 0x00, static_cast<unsigned char>(five ? 0x01 : 0x00)};
                if (::write(c, answer, sizeof answer) == sizeof answer && five)
                    ++refusedV5_;
                if (!five) {
                    kept_.push_back(c);
                    continue;
                }
            }
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> refusedV5_{0};
    std::vector<int> kept_;
};

TEST(MosquittoClient, ABrokerOfMqtt311OnlyIsSpokenToInItsVersionWithoutAFailure)
{
    OldBroker broker;
    ASSERT_GT(broker.port(), 0);
    MosquittoClient client;
    client.setRetryDelays(50, 200);
    QSignalSpy connected(&client, &MqttClient::connected);
    QSignalSpy failed(&client, &MqttClient::failed);
    MqttConnection c;
    c.host = QStringLiteral("127.0.0.1");
    c.port = broker.port();
    c.clientId = QStringLiteral("alt");
    client.open(c);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() > 0; }, 10000))
        << (failed.isEmpty() ? std::string() : failed.first().first().toString().toStdString());
    EXPECT_EQ(broker.refusedV5(), 1);
    EXPECT_TRUE(failed.isEmpty()) << failed.first().first().toString().toStdString();
    client.close(QString(), QByteArray(), 0);
}

}  // namespace
