#pragma once

// What the suites of the communications windows share: the demo user's session signed in through the simulated
// client, with the notification manager, the communications-window manager (initialised) and the factory as the
// application makes them, the contact pictures, the message-box seam, and helpers to raise the simulated
// provider's calls and chats.

#include "session_objects_fixture.h"
#include "Dialogs/message_window.h"
#include "Utils/communications_window_manager.h"
#include "Providers/avatar_image_provider.h"
#include "Utils/image_provider_helper.h"
#include "Utils/notification_manager.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Testing/CommsDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace CommsTest {

// Contacts of the demo data.
enum DemoContact { Ann = 101, Ben = 102, Cara = 103, Dev = 104, Eli = 105, Fay = 106 };

struct Fixture
{
    // `followSessions` false leaves the communications-window manager uninitialised: nothing reacts to the
    // provider's sessions but what the suite itself makes.
    bool setUp(bool followSessions = true)
    {
        Orbic::Testing::Driver::reset();
        Orbic::Testing::Driver::setZeroDelays(true);
        Dialogs::MessageWindow::Testing::enable();
        Dialogs::MessageWindow::Testing::reset();
        if (!objects.signIn())
            return false;
        objects.build();
        pictures = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        pictures->addSessionImageProviders(objects.factory->createAvatarImageProvider(), nullptr);
        objects.notifications->setProvidersFactory(objects.factory.get());
        smileys = Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>(new Orbic::Models::SmileysPtr(nullptr));
        return !followSessions || manager()->Initialize(objects.session, objects.factory.get(), smileys);
    }

    void tearDown()
    {
        // Open boxes and pop-ups go before the session they talk about.
        const QList<Dialogs::MessageWindow*> boxes = Dialogs::MessageWindow::Testing::visibleBoxes();
        for (Dialogs::MessageWindow* box : boxes)
            box->close();
        objects.reset();
        pictures.reset();
        settle();
        Dialogs::MessageWindow::Testing::reset();
        Dialogs::MessageWindow::Testing::enable(false);
        Orbic::Testing::Driver::reset();
    }

    Utils::CommunicationsWindowManager* manager() const { return objects.windowManager.get(); }
    NotificationManager* notifications() const { return objects.notifications.get(); }
    Orbic::Sessions::SessionManagerBase* session() const { return objects.session; }
    Orbic::Contacts::Contacts* store() const { return objects.session->contactsManager().Ptr(); }

    // Everything the simulated provider and the windows scheduled has happened (deferred deletions included).
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    Orbic::Controllers::CommunicationSession* incomingCall(int contactId, int callType = 0)
    {
        Orbic::Testing::IncomingCall setup;
        setup.contactId = contactId;
        setup.callType = callType;
        return Orbic::Testing::CommsDriver::incomingCall(objects.session, setup);
    }

    Orbic::Controllers::CommunicationSession* incomingCall(const Orbic::Testing::IncomingCall& setup)
    {
        return Orbic::Testing::CommsDriver::incomingCall(objects.session, setup);
    }

    Orbic::Controllers::CommunicationSession* session(const Orbic::Testing::SessionSetup& setup)
    {
        return Orbic::Testing::Driver::createCommunicationSession(objects.session, setup);
    }

    SessionTest::SessionObjects objects;
    std::unique_ptr<Utils::ImageProviderHelper> pictures;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys;
};

// The record of what the program did to calls ("accept", "acceptAudioOnly", ...), by call id.
inline int callRecords(const QString& operation, int callId)
{
    int count = 0;
    for (const Orbic::Testing::Call& call :
         Orbic::Testing::Driver::calls(QStringLiteral("Orbic::MediaEngine::CallBasePtr::") + operation)) {
        if (!call.args.isEmpty() && call.args.first().toInt() == callId)
            ++count;
    }
    return count;
}

} // namespace CommsTest
