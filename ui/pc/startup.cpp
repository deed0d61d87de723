#include "startup.h"

#include "application.h"
#include "Dialogs/message_window.h"
#include "libqml/components/login_window.h"
#include "libqml/style.h"
#include "Utils/logging.h"

#include <Orbic/Utils/SystemInfo.h>

#include <QLibrary>
#include <QOpenGLContext>
#include <QtWebEngine/qtwebengineglobal.h>

#include <cstdio>

Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace Startup {

namespace {
const char* const KDefaultLoggingRules = "qt.scenegraph.info.debug=true";
const int KHandOverTimeoutMs = 5000;
} // namespace

void disableDpiAwareness()
{
    QLibrary user32(QStringLiteral("user32.dll"));
    using SetDpiAwareness = long (*)(int);
    if (auto setAwareness = reinterpret_cast<SetDpiAwareness>(user32.resolve("SetProcessDpiAwarenessInternal")))
        setAwareness(0);
}

void ensureLoggingRules()
{
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", KDefaultLoggingRules);
}

QString secondInstanceMessage(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return QStringLiteral("activate!");
    return arguments.mid(1).join(QLatin1Char(' '));
}

void ensureSharedOpenGLContext()
{
    if (qt_gl_global_share_context())
        return;
    // Never deleted: it lives as long as the process.
    auto* context = new QOpenGLContext();
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
}

int run(int argc, char** argv)
{
    disableDpiAwareness();
    ensureLoggingRules();
    // Web views and every QML window share one OpenGL context; Qt wants the attribute before the
    // application object exists, and then makes the shared context itself.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    int exitCode = 0;
    {
        Application application(argc, argv);
        // Whole-process tests cannot click: every box then closes unanswered as soon as it is shown.
        if (qEnvironmentVariableIsSet("PARLANCE_TEST_CLOSE_DIALOGS"))
            Dialogs::MessageWindow::Testing::enable();
        if (application.isRunning()) {
            // The application took Qt's own options out of argc and argv.
            QStringList arguments;
            for (int i = 0; i < argc; ++i)
                arguments.append(QString::fromLocal8Bit(argv[i]));
            // A message the running instance never got (too long, not taken, not acknowledged) is a failed start.
            if (!application.sendMessage(secondInstanceMessage(arguments), KHandOverTimeoutMs)) {
                std::fputs("The running instance did not take the command line over.\n", stderr);
                return 1;
            }
            return 0;
        }

        Orbic::Utils::GPUSettings::initialize();
        ensureSharedOpenGLContext();
        // The theme lives as long as the event loop runs; every scene reads it.
        QML::Style style(nullptr);
        QtWebEngine::initialize();

        if (application.initialize()) {
            // Start-up measurements end the run as soon as the sign-in window has shown its first frame, and say so
            // on standard output: the measuring side times that line, and knows the window was really drawn here.
            if (qEnvironmentVariableIsSet("PARLANCE_QUIT_AFTER_FIRST_FRAME") && application.loginWindow())
                QObject::connect(application.loginWindow(), &QQuickWindow::frameSwapped, &application,
                                 []() {
                                     std::fputs("first-frame\n", stdout);
                                     std::fflush(stdout);
                                     QCoreApplication::quit();
                                 }, Qt::QueuedConnection);
            exitCode = QApplication::exec();
        }
        else
            exitCode = 1;
        // Whole-process tests read what the closed boxes said.
        if (Dialogs::MessageWindow::Testing::isEnabled()) {
            for (const Dialogs::MessageWindow::Testing::Shown& box : Dialogs::MessageWindow::Testing::shownBoxes())
                std::fprintf(stderr, "message box: %s | %s\n", qUtf8Printable(box.title), qUtf8Printable(box.text));
        }
    }
    return exitCode;
}

} // namespace Startup
