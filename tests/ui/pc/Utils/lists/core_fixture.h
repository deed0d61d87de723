#pragma once

// A signed-in session of the simulated core, made directly (no sign-in), with a small known contact list, zero
// delays and helpers to start communications.

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <memory>

namespace CoreFixture {

// Stored contacts of the fixture.
enum ContactId {
    Ann = 11,   // chat and call, a line number for transfers
    Ben = 12,   // chat and call
    Cy = 13,    // chat only
    Dora = 14,  // call only
    Eve = 15,   // a directory search result
    Finn = 16   // chat and call, no line number
};

inline QJsonObject data()
{
    const char* json = R"({
        "delays": { "signinStep": 0, "signoutStep": 0, "subSessionStep": 0, "answer": 0 },
        "featureAccessCodes": { "retrieveCallPark": "*88", "callPull": "*11" },
        "audio": { "present": true, "outputVolume": 40, "outputMute": false },
        "ownContact": { "displayName": "Owen Self", "firstName": "Owen", "lastName": "Self", "jid": "owen@halvor.example" },
        "groups": [ { "id": 1, "name": "Team", "order": 1 } ],
        "contacts": [
            { "id": 11, "displayName": "Ann Archer", "firstName": "Ann", "lastName": "Archer",
              "jid": "ann@halvor.example", "work": "2011", "lineNumber": "3011", "presence": 12, "groups": [1] },
            { "id": 12, "displayName": "Ben Brook", "firstName": "Ben", "lastName": "Brook",
              "jid": "ben@halvor.example", "work": "2012", "presence": 4, "groups": [1] },
            { "id": 13, "displayName": "Cy Cole", "firstName": "Cy", "lastName": "Cole",
              "jid": "cy@halvor.example", "presence": 2 },
            { "id": 14, "displayName": "Dora Dale", "firstName": "Dora", "lastName": "Dale",
              "work": "2014", "presence": 9 },
            { "id": 15, "displayName": "Eve Search", "firstName": "Eve", "lastName": "Search",
              "jid": "eve@directory.example", "work": "2015", "searchResult": true },
            { "id": 16, "displayName": "Finn Ford", "firstName": "Finn", "lastName": "Ford",
              "jid": "finn@halvor.example", "work": "2016", "presence": 12 }
        ]
    })";
    return QJsonDocument::fromJson(json).object();
}

// A session over the fixture's data; deleted with the fixture.
struct Session
{
    Session()
    {
        Orbic::Testing::Driver::reset();
        Orbic::Testing::Driver::setData(data());
        Orbic::Testing::Driver::setZeroDelays(true);
        manager.reset(new Orbic::Sessions::SessionManagerBase);
    }
    ~Session()
    {
        manager.reset();
        Orbic::Testing::Driver::reset();
    }

    Orbic::Contacts::Contacts* store() const { return manager->contactsManager().Ptr(); }
    Orbic::Contacts::IContact* contact(int id) const { return store()->getContact(id); }
    Orbic::Controllers::CommsSessionController* controller() const { return manager->commsSessionController(); }

    Orbic::Controllers::CommunicationSession* create(const Orbic::Testing::SessionSetup& setup) const
    {
        return Orbic::Testing::Driver::createCommunicationSession(manager.get(), setup);
    }
    // A one-to-one chat with a contact.
    Orbic::Controllers::CommunicationSession* chat(int contactId) const
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = contactId;
        setup.flags = 1;
        return create(setup);
    }
    // A one-to-one call (state 3 active unless given) with a contact.
    Orbic::Controllers::CommunicationSession* call(int contactId, int state = 3, int type = 0) const
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = contactId;
        setup.flags = 2;
        setup.callState = state;
        setup.callType = type;
        return create(setup);
    }

    std::unique_ptr<Orbic::Sessions::SessionManagerBase> manager;
};

// The calls the program made on the core under a name, for one object (the first recorded argument).
inline QList<QVariantList> callsOn(const QString& name, const QObject* object)
{
    QList<QVariantList> result;
    for (const Orbic::Testing::Call& call : Orbic::Testing::Driver::calls(name)) {
        if (!call.args.isEmpty() && call.args.first().value<QObject*>() == object)
            result.append(call.args.mid(1));
    }
    return result;
}

} // namespace CoreFixture
