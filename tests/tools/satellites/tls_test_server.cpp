/*
 * Serves HTTPS on the loopback address at a port the system picks. Each accepted socket gets the
 * certificate and key held at that moment, so UseSignedCertificate affects only later connections.
 * Bytes are buffered per socket until a blank line ends the header. The first line's target is
 * then appended to requests and, unless silent, one HTTP/1.1 reply built from the handler's Answer
 * (200 and an empty body without a handler) is written before disconnecting.
 */
#include "tls_test_server.h"

#include "sat_fixtures.h"

#include <QFile>
#include <QSslSocket>

namespace {

// Only 200 and 404 get their own phrase; any other status is sent with the word Status.
QByteArray Reason(int status) { return status == 200 ? "OK" : status == 404 ? "Not Found" : "Status"; }

}   // namespace

TlsTestServer::TlsTestServer() : certificate_(Certificate()), key_(SatTestData("server.key"), QSsl::Rsa, QSsl::Pem) {
    listen(QHostAddress::LocalHost, 0);
}

QSslCertificate TlsTestServer::Certificate() { return QSslCertificate(SatTestData("server.crt"), QSsl::Pem); }

QSslCertificate TlsTestServer::TestAuthority() { return QSslCertificate(SatTestData("tls/ca.crt"), QSsl::Pem); }

void TlsTestServer::UseSignedCertificate(const char* name) {
    certificate_ = QSslCertificate(
        SatTestData(QStringLiteral("tls/%1.crt").arg(QLatin1String(name)).toLatin1().constData()), QSsl::Pem);
    key_ = QSslKey(SatTestData("tls/server.key"), QSsl::Ec, QSsl::Pem);
}

void TlsTestServer::incomingConnection(qintptr handle) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::sslErrors, socket, [] {});
    connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
        QByteArray& buf = pending_[socket];
        buf += socket->readAll();
        // Waits for the end of the header; only the first line is parsed, and anything after the
        // blank line is dropped with the buffer.
        if (!buf.contains("\r\n\r\n")) return;
        const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
        buf.clear();
        const QUrl url(QString::fromLatin1(first.value(1)), QUrl::StrictMode);
        requests << url;
        // Silent records the request but leaves the connection open without a reply.
        if (silent) return;
        const Answer a = handler ? handler(url) : Answer{};
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + " " + Reason(a.status) +
                           "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                           QByteArray::number(a.body.size()) + "\r\n\r\n" + a.body;
        socket->write(reply);
        socket->disconnectFromHost();
    });
    connect(socket, &QObject::destroyed, this, [this, socket] { pending_.remove(socket); });
    socket->startServerEncryption();
}
