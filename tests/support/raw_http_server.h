#pragma once
// A server on 127.0.0.1 that answers every request with bytes the test writes itself: a status
// line and headers, then a body that may stop short of what the headers promise (a Content-Length
// never reached, a chunked body without its last chunk). It then closes the connection, or holds
// it open and sends nothing more (a stall).
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class RawHttpServer : public QTcpServer {
public:
    // What every request gets, whole.
    QByteArray reply;
    // Close the connection after `reply`; otherwise it stays open and silent.
    bool close = true;
    int requests = 0;

    bool start() { return listen(QHostAddress::LocalHost, 0); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

    // A reply of `status` with `headers` ("Name: value" lines) and the body bytes as sent.
    static QByteArray response(int status, const QList<QByteArray>& headers, const QByteArray& body) {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
        for (const QByteArray& h : headers) out += h + "\r\n";
        return out + "\r\n" + body;
    }
    // A chunked body of `chunks`, with the closing zero chunk only when `whole`.
    static QByteArray chunked(const QList<QByteArray>& chunks, bool whole) {
        QByteArray out;
        for (const QByteArray& c : chunks) out += QByteArray::number(c.size(), 16) + "\r\n" + c + "\r\n";
        return whole ? out + "0\r\n\r\n" : out;
    }

protected:
    void incomingConnection(qintptr handle) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->readAll().contains("\r\n\r\n")) return;
            ++requests;
            socket->write(reply);
            socket->flush();
            if (close) socket->disconnectFromHost();
        });
    }
};
