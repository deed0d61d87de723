// singleapp_peer <id> <count> [arguments...]
// First start for the id: prints "ready", then each message received on its own line, and exits after <count>
// messages. A later start: hands over its arguments joined by " " ("activate!" without any), prints "sent" or
// "not sent", and exits 0.

#include <qtsingleapplication.h>

#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

class Printer : public QObject
{
    Q_OBJECT

public:
    Printer(int expected, QTextStream& out)
        : m_expected(expected)
        , m_out(out)
    {
    }

public slots:
    void print(const QString& message)
    {
        m_out << message << '\n';
        m_out.flush();
        if (++m_count >= m_expected)
            QCoreApplication::quit();
    }

private:
    int m_expected;
    int m_count = 0;
    QTextStream& m_out;
};

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: singleapp_peer <id> <count> [arguments...]\n");
        return 2;
    }
    const QString id = QString::fromLocal8Bit(argv[1]);
    const int expected = std::atoi(argv[2]);

    QtSingleApplication app(id, argc, argv);
    QTextStream out(stdout);
    out.setCodec("UTF-8");

    const QStringList arguments = QCoreApplication::arguments().mid(3);
    if (app.isRunning()) {
        const QString message = arguments.isEmpty() ? QStringLiteral("activate!") : arguments.join(QLatin1Char(' '));
        out << (app.sendMessage(message, 5000) ? "sent" : "not sent") << '\n';
        out.flush();
        return 0;
    }

    Printer printer(expected, out);
    // The signature as the program connects to it.
    QObject::connect(&app, SIGNAL(messageReceived(const QString &)), &printer, SLOT(print(const QString &)));
    out << "ready" << '\n';
    out.flush();
    if (expected <= 0)
        return 0;
    // Never outlive a test run that went wrong.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}

#include "singleapp_peer.moc"
