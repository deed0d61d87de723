#pragma once

#include <QApplication>
#include <QString>

class QtLocalPeer;

// An application that runs once per user and id: a later start with the same id finds the running one
// (isRunning()) and hands it a message (sendMessage()), which the running one emits as messageReceived() on its
// GUI thread.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString& id, int& argc, char** argv);
    ~QtSingleApplication() override;

    // Another instance with the same id runs for the same user.
    bool isRunning() const;
    QString id() const;

public slots:
    // True when the running instance received the whole message; blocks at most timeout milliseconds.
    bool sendMessage(const QString& message, int timeout = 5000);

signals:
    void messageReceived(const QString& message);

private:
    QtLocalPeer* m_peer;
};
