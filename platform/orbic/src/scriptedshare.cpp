/*
 * Simulates the far side of a call sharing its screen. startScriptedShare reads a delay, a
 * duration and an engine choice from a JSON object and arms a timer on the session. When the timer
 * fires, it opens a viewed share through the testing drivers and sends it a newly drawn desktop
 * picture once a second. remoteDesktop paints the same window each time, but its figures shift
 * with a tick counter and its caption shows the owner and the current time, so each frame differs.
 * One finish lambda stops the frames, closes any old-engine share content and ends the viewed
 * share; it runs when the duration is over or when a frame tick finds the call gone.
 */
#include "scriptedshare.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Testing/WebcollabDriver.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabOld.h>

#include <Lattix/Core/Logging.h>

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace Orbic {
namespace Detail {

namespace {

// A desktop of the caller's: a window with a table of figures and the time, so that each picture differs.
QImage remoteDesktop(const QString& owner, int tick)
{
    // The gradient, the window and the caption strip at the bottom are all placed against this
    // 1280 by 800 size, so changing it means moving them too.
    QImage image(1280, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(38, 84, 124));
    sky.setColorAt(1, QColor(18, 42, 66));
    painter.fillRect(image.rect(), sky);

    const QRect window(140, 90, 1000, 600);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the window's own rounded rectangle shifted by (6, 8) in translucent black and
    // drawn first, so the white window covers all of it except a lower-right edge.
    painter.drawRoundedRect(window.translated(6, 8), 8, 8);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRoundedRect(window, 8, 8);
    painter.setBrush(QColor(226, 230, 236));
    // A square rectangle from 8 px down plus a rounded one over the top 40 px gives a title bar
    // with rounded top corners and square bottom corners.
    painter.drawRect(QRect(window.left(), window.top() + 8, window.width(), 32));
    painter.drawRoundedRect(QRect(window.left(), window.top(), window.width(), 40), 8, 8);
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(QRect(window.left() + 16, window.top(), window.width() - 32, 40), Qt::AlignVCenter,
                     QStringLiteral("Budget 2027 - Spreadsheet"));

    font.setPixelSize(16);
    painter.setFont(font);
    const QStringList rows{QStringLiteral("Travel"), QStringLiteral("Hardware"), QStringLiteral("Licences"),
                           QStringLiteral("Training"), QStringLiteral("Events")};
    for (int i = 0; i < rows.size(); ++i) {
        const int y = window.top() + 70 + i * 44;
        painter.setPen(QColor(210, 214, 220));
        painter.drawLine(window.left() + 20, y + 36, window.right() - 20, y + 36);
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(window.left() + 30, y + 26, rows.at(i));
        // Each value lies between 1200 and 10100 in steps of 100. For example, row 1 at tick 2
        // gives (37 + 26) % 90 = 63, so 1200 + 6300 = 7500, and its bar is 7500 / 20 = 375 px
        // wide. The widest bar is 505 px, which starts at x = 560 and so ends inside the window's
        // right edge at 1140.
        const int value = 1200 + ((i * 37 + tick * 13) % 90) * 100;
        painter.drawText(window.left() + 300, y + 26, QString::number(value));
        // The hue steps 60 degrees per row from 200 and wraps at 360, so each of the five rows
        // gets its own colour.
        painter.setBrush(QColor::fromHsv((i * 60 + 200) % 360, 150, 210));
        painter.setPen(Qt::NoPen);
        painter.drawRect(window.left() + 420, y + 8, value / 20, 22);
    }
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The 1260-wide rectangle leaves a 20 px margin at the image's right edge for the owner name
    // and the time.
    painter.drawText(QRect(0, 730, 1260, 50), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1  %2").arg(owner, QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss"))));
    return image;
}

} // namespace

void startScriptedShare(Controllers::CommunicationSession* session, const QJsonObject& share)
{
    // With no session nothing is armed; otherwise this call only schedules the share, and every
    // check happens when the timer fires.
    if (!session)
        return;
    // toInt falls back to its argument when the key is missing or not a number. A negative delay
    // is raised to 0, and a zero or negative duration is raised to one second.
    const int after = qMax(0, share.value(QStringLiteral("afterSeconds")).toInt(10));
    const int seconds = qMax(1, share.value(QStringLiteral("seconds")).toInt(60));
    const bool oldEngine = share.value(QStringLiteral("engine")).toString() == QLatin1String("old");
    // The frame lambdas below are tied to the frame timer, not to the session, so they need this
    // pointer to see a session that has been destroyed.
    QPointer<Controllers::CommunicationSession> guard(session);
    QTimer::singleShot(after * 1000, session, [guard, seconds, oldEngine]() {
        // There is no share if the call has ended, or if the session already has a
        // web-collaboration object whose state is anything other than None.
        if (!guard || !guard->callActive()
            || (guard->getWebCollab() && guard->getWebCollab()->getState() != Webcollab::WebcollabBase::None))
            return;
        // If the contact is not an IContact, the owner is empty and the caption shows only the
        // time.
        const auto* contact = qobject_cast<const Contacts::IContact*>(guard->getContact());
        const QString owner = contact ? contact->getDisplayName() : QString();
        LATTIX_LOG(2, "AppLogger") << "The caller shares a screen for " << seconds << " s";
        QString content;
        // Only the old engine opens share content first and makes it the current view. A non-empty
        // content later selects the old driver for frames and makes finish close that content.
        if (oldEngine) {
            content = Testing::WebcollabOldDriver::openShare(owner, false, false);
            Testing::WebcollabOldDriver::setCurrentView(content);
        }
        Webcollab::WebcollabBase* webcollab = Testing::WebcollabDriver::viewShare(guard, oldEngine);
        // The frame timer is a child of the web-collaboration object, so it is deleted with that
        // object.
        auto* pictures = new QTimer(webcollab);
        pictures->setInterval(1000);
        // The duration timer at the end also uses the frame timer as its context. Once finish has
        // called deleteLater on the frame timer, a pending duration call is dropped with it.
        const auto finish = [guard, pictures, content]() {
            pictures->stop();
            pictures->deleteLater();
            if (!content.isEmpty())
                Testing::WebcollabOldDriver::closeShare(content);
            Testing::WebcollabDriver::endViewedShare(guard);
        };
        // Each copy of tick belongs to the frame lambda, which is mutable, so the first frame is
        // drawn with 0 and each later frame with the next number.
        int tick = 0;
        QObject::connect(pictures, &QTimer::timeout, pictures, [guard, webcollab, owner, content, finish, tick]() mutable {
            // The end of a call is noticed only at the next tick, up to a second later.
            if (!guard || !guard->callActive()) {
                finish();
                return;
            }
            const QImage picture = remoteDesktop(owner, tick++);
            if (content.isEmpty())
                Testing::WebcollabDriver::sendFrame(webcollab, picture);
            else
                Testing::WebcollabOldDriver::sendFrame(content, picture);
        });
        // The duration counts from the start of the share, not from the answer. The first frame
        // comes one interval after start, not at once.
        QTimer::singleShot(seconds * 1000, pictures, finish);
        pictures->start();
    });
}

} // namespace Detail
} // namespace Orbic
