#pragma once

// The objects of a session signed in through the simulated client, made as the application makes them when a
// session opens: the notification manager, the communications-window manager and the providers factory over them.

#include "orbic_test_support.h"

#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"

#include <Orbic/Controllers/FtController.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <memory>

namespace SessionTest {

// Filled in two steps so that a suite can act on the open session before its objects exist (configuration the
// objects read when they are made, waits for sub-sessions); reset() takes everything down again.
struct SessionObjects
{
    // Signs the demo user in; true once the session is open.
    bool signIn()
    {
        fixture = std::make_unique<OrbicTest::Fixture>();
        session = fixture->signedIn();
        return session != nullptr;
    }

    // The notification manager, the communications-window manager and the factory, over the open session (with
    // its file transfers).
    Providers::Factory* build()
    {
        notifications = std::make_unique<NotificationManager>();
        windowManager = std::make_unique<Utils::CommunicationsWindowManager>(notifications.get(),
                                                                             session->contactsManager(), nullptr);
        factory = std::make_unique<Providers::Factory>(session, session->contactsManager(), windowManager.get(),
                                                       session->ftController());
        return factory.get();
    }

    // Each object goes before the ones it was made over; the client (and with it the session) goes last.
    void reset()
    {
        factory.reset();
        windowManager.reset();
        notifications.reset();
        fixture.reset();
        session = nullptr;
    }

    std::unique_ptr<OrbicTest::Fixture> fixture;
    Orbic::Sessions::SessionManagerBase* session = nullptr;
    std::unique_ptr<NotificationManager> notifications;
    std::unique_ptr<Utils::CommunicationsWindowManager> windowManager;
    std::unique_ptr<Providers::Factory> factory;
};

} // namespace SessionTest
