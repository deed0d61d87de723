// The reference for the start-up benchmark: a bare QQuickView that says so and quits after its first frame.
#include <QApplication>
#include <QQuickView>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl(QStringLiteral("qrc:/bare_scene.qml")));
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, []() {
        std::fputs("first-frame\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    }, Qt::QueuedConnection);
    view.show();
    return app.exec();
}
