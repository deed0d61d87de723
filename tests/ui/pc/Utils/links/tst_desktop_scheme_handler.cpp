// The desktop's registration of the "dorn:" links, checked with the desktop's own launcher (GLib's "gio open"):
// a clicked link reaches the registered program as the one argument "--" + link, whatever its path holds.

#include "Utils/desktop_scheme_handler.h"

#include <harness/test_case.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

// Registers a program as the desktop handler for the "dorn" scheme, then drives gio either to open
// a link or to ask which entry is the default handler. The results are checked through files the
// program writes or through gio's printed answer. registerHandler must run before any gio call,
// and each test skips when gio is not found.
class TestDesktopSchemeHandler : public Harness::TestCase
{
    Q_OBJECT

    static QString readAll(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives an empty string, so the comparison fails instead of the test
        // aborting.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void clickedLinkArrivesAsOneDashedArgument_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain") << "bin" << "dorn:QUJDREVGRw==";
        QTest::newRow("spaces") << "Program Files" << "dorn:QUJD";
        // Quotes, dollar signs, backticks, backslashes and separators in the path would change the
        // path or the argument count if the entry's command line let a shell expand them.
        QTest::newRow("shell characters") << "we \"q\" $HOME `x` 'a' \\b; &|" << "dorn:QUJD";
        // The link holds '?', '&', '%20', ';' and '$', and the test expects all of them to arrive
        // unchanged in one argument.
        QTest::newRow("link with query") << "bin" << "dorn:join?room=7&user=a%20b;x=$HOME";
    }

    void clickedLinkArrivesAsOneDashedArgument()
    {
        QFETCH(QString, folder);
        QFETCH(QString, link);
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("GLib's gio tool is not installed");

        // A stand-in program that writes down the number of its arguments and each of them.
        const QString program = dataDir() + QLatin1Char('/') + folder + QStringLiteral("/program");
        // Each row gets its own nested folder under dataDir(), which mkpath creates.
        QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
        {
            QFile script(program);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script writes to a temporary file and renames it, so the poll below never reads
            // half an output. For example, "--dorn:QUJD" as the only argument gives
            // "1\n--dorn:QUJD\n".
            script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"$0.out\"\n");
            QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        }

        QVERIFY(Utils::DesktopSchemeHandler::registerHandler(QStringLiteral("DORN"), QStringLiteral("dorn"), program));
        QVERIFY(QFile::exists(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/applications/")
                              + Utils::DesktopSchemeHandler::desktopFileName(QStringLiteral("dorn"))));

        QProcess open;
        // Merging the channels lets gio's error text appear in the failure message.
        open.setProcessChannelMode(QProcess::MergedChannels);
        open.start(gio, {QStringLiteral("open"), link});
        QVERIFY(open.waitForFinished(10000));
        QVERIFY2(open.exitCode() == 0, open.readAll().constData());
        // gio can return before the launched program has finished, so the test polls for up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + QStringLiteral(".out")), 10000);
        QCOMPARE(readAll(program + QStringLiteral(".out")), QStringLiteral("1\n--") + link + QLatin1Char('\n'));
    }

    void removalLeavesNoHandler()
    {
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("GLib's gio tool is not installed");
        const QString program = dataDir() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(dataDir()));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The program does nothing, because only its registration matters here.
        script.write("#!/bin/sh\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        const QString entry = Utils::DesktopSchemeHandler::desktopFileName(QStringLiteral("dorn"));
        auto defaultHandler = [&gio]() {
            QProcess query;
            query.start(gio, {QStringLiteral("mime"), QStringLiteral("x-scheme-handler/dorn")});
            // A query that times out yields empty output, which makes the check after registering
            // fail.
            query.waitForFinished(10000);
            return QString::fromUtf8(query.readAllStandardOutput());
        };

        QVERIFY(Utils::DesktopSchemeHandler::registerHandler(QStringLiteral("DORN"), QStringLiteral("dorn"), program));
        QVERIFY(defaultHandler().contains(entry));
        Utils::DesktopSchemeHandler::unregisterHandler(QStringLiteral("dorn"));
        const QString answer = defaultHandler();
        QVERIFY2(!answer.contains(entry), qPrintable(answer));
    }
};

HARNESS_TEST_MAIN(TestDesktopSchemeHandler)
#include "tst_desktop_scheme_handler.moc"
