#pragma once
// HTTPS requests live in a module of their own (network/), loaded on the first download. The
// network library brings a TLS stack and about ten more libraries with it; linked into the program
// they would be loaded at every start for a download that most runs never make.
//
// The module exports one function, TzNetworkModule, that hands out the table below. Its objects speak
// Qt Core types only, so nothing outside the module includes a network header.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// What a request came to.
struct HttpsReply {
    enum class Outcome {
        Done,      // the server answered: `status` and `body`
        Aborted,   // cancelled, too slow (the transfer time-out) or too large
        Failed,    // `error` says why (no connection, an untrusted certificate...)
    };
    Outcome outcome = Outcome::Done;
    QString error;
    int status = 0;
    QByteArray body;
};

struct HttpsRequest {
    QUrl url;
    QList<QByteArray> extraCaPem;   // authorities trusted besides the system's, PEM
    int timeoutMs = 30000;          // without any data for this long the request is aborted
    qint64 maxBytes = 0;            // a reply that grows beyond this is aborted
};

// GETs one request at a time. The server's certificate is always verified; a redirect is followed
// only to a place at least as safe. Deleting it drops the request under way without an answer.
class HttpsGetter {
public:
    virtual ~HttpsGetter() = default;
    // `done` runs once, from the event loop (or from Abort()).
    virtual void Get(const HttpsRequest& request, std::function<void(const HttpsReply&)> done) = 0;
    // Ends the request under way at once, as Aborted.
    virtual void Abort() = 0;
};

struct NetworkModule {
    HttpsGetter* (*NewGetter)();
};

// The module's table, loaded on the first call; nullptr when the module cannot be loaded, with the
// reason in `why`.
const NetworkModule* Network(QString* why = nullptr);
