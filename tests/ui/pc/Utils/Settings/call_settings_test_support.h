#pragma once

// What the suites of the server-side call-settings pages share: the demo user signed in on the simulated provider
// (answers after 0 ms), one page built for the session as the settings model builds it, the items of that page,
// and the requests the page sent, as the simulated core recorded them.

#include "orbic_test_support.h"

#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"

#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Services/VoicemailSettingsHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/CallServicesDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace CallSettingsTest {

using Utils::Settings::SettingsItem;
using Utils::Settings::SettingsPage;
using Utils::Settings::SettingsSection;

class PageTestCase : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

protected:
    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;
    std::unique_ptr<SettingsPage> m_page;

    void useStores()
    {
        for (auto type : {Orbic::Settings::UserSettings, Orbic::Settings::ApplicationSettings,
                          Orbic::Settings::ProxySettings})
            Orbic::Settings::setPath(type, dataDir());
    }

    // The data file's call services, changed by `change` before the user signs in.
    static void changeServices(const std::function<void(QJsonObject&)>& change)
    {
        QJsonObject data = Orbic::Testing::Driver::data();
        QJsonObject services = data.value(QStringLiteral("callServices")).toObject();
        change(services);
        data.insert(QStringLiteral("callServices"), services);
        Orbic::Testing::Driver::setData(data);
    }

    // Removes call-settings services by type from the data file.
    static void removeServices(const QList<int>& types)
    {
        changeServices([types](QJsonObject& services) {
            QJsonObject byType = services.value(QStringLiteral("services")).toObject();
            for (int type : types)
                byType.remove(QString::number(type));
            services.insert(QStringLiteral("services"), byType);
        });
    }

    // Every service of the session has answered its requests.
    bool servicesSettled() const
    {
        if (!m_session)
            return false;
        const Orbic::Services::CallSettingsHandler* handler = m_session->callSettingsHandler();
        if (handler) {
            if (!handler->isReady())
                return false;
            for (int type = 1; type <= 12; ++type) {
                const auto* object = handler->getCallSettingsObject(Orbic::Services::CallSettingsObject::Type(type));
                if (object && !object->getDone())
                    return false;
            }
        }
        const auto* ring = m_session->simultaneousRingController();
        const auto* anywhere = m_session->anywhereController();
        const auto* voicemail = m_session->voicemailSettingsHandler();
        const auto* agent = m_session->callCenterAgentHandler();
        return (!ring || ring->getDone()) && (!anywhere || anywhere->getDone()) && (!voicemail || voicemail->getDone())
            && (!agent || agent->getDone());
    }

    // Waits until every service has answered and every item of the page has stopped waiting, and stays so after
    // the events then posted (queued reports, deferred deletions) have run.
    bool settle()
    {
        QElapsedTimer timer;
        timer.start();
        int quietRounds = 0;
        while (timer.elapsed() < 5000) {
            QTest::qWait(1);
            quietRounds = servicesSettled() && !anyWaiting() ? quietRounds + 1 : 0;
            if (quietRounds == 2)
                return true;
        }
        return false;
    }

    bool signIn()
    {
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        if (!m_session)
            return false;
        useStores();
        return QTest::qWaitFor([this]() { return servicesSettled(); });
    }

    // Builds the page for the session (as the settings model does) and waits for what it asked.
    SettingsPage* page(Utils::Settings::SettingsPageType::Value type)
    {
        m_page.reset(new SettingsPage(type, nullptr, nullptr));
        m_page->configure(m_session);
        settle();
        return m_page.get();
    }

    Utils::Settings::PageContentProvider* provider() const { return m_page->getContentProvider(); }

    // The page is shown: it refreshes its server-side values.
    void activate(bool active = true) { provider()->pageActiveChanged(active); }

    static void collect(const QList<SettingsItem*>& items, QList<SettingsItem*>& all)
    {
        for (SettingsItem* item : items) {
            all << item;
            collect(item->getChildItems(), all);
        }
    }

    QList<SettingsItem*> allItems() const
    {
        QList<SettingsItem*> all;
        if (!m_page)
            return all;
        for (const SettingsSection* section : m_page->getSections())
            collect(section->getItems(), all);
        return all;
    }

    bool anyWaiting() const
    {
        for (const SettingsItem* item : allItems()) {
            if (item->isWaiting())
                return true;
        }
        return false;
    }

    QList<int> waitingIds() const
    {
        QList<int> ids;
        for (const SettingsItem* item : allItems()) {
            if (item->isWaiting())
                ids << item->getTextId();
        }
        return ids;
    }

    // The first item with the text id (depth first), or the nth of them.
    SettingsItem* item(int textId, int nth = 0) const
    {
        for (SettingsItem* candidate : allItems()) {
            if (candidate->getTextId() == textId && nth-- == 0)
                return candidate;
        }
        return nullptr;
    }

    QList<int> topIds() const
    {
        QList<int> ids;
        for (const SettingsSection* section : m_page->getSections()) {
            for (const SettingsItem* top : section->getItems())
                ids << top->getTextId();
        }
        return ids;
    }

    static QList<int> childIds(const SettingsItem* parent)
    {
        QList<int> ids;
        for (const SettingsItem* child : parent->getChildItems())
            ids << child->getTextId();
        return ids;
    }

    // The requests recorded under a name of the core, e.g. "Services::CallSettingsObject::setActive".
    static QList<QVariantList> calls(const QString& name)
    {
        QList<QVariantList> found;
        for (const Orbic::Testing::Call& call : Orbic::Testing::Driver::calls(QStringLiteral("Orbic::") + name))
            found << call.args;
        return found;
    }
    static int count(const QString& name) { return calls(name).size(); }
    static void forget() { Orbic::Testing::Driver::clearCalls(); }

    Orbic::Services::CallSettingsObject* object(int type) const
    {
        return m_session->callSettingsHandler()->getCallSettingsObject(Orbic::Services::CallSettingsObject::Type(type));
    }

    QVariant serverValue(const QString& service, const QString& field) const
    {
        return Orbic::Testing::CallServicesDriver::serverValue(m_session, service, field);
    }

protected slots:
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        useStores();
    }

    void cleanup()
    {
        m_page.reset();
        m_fixture.reset();
        m_session = nullptr;
        OrbicTest::OrbicTestCase::cleanup();
    }
};

} // namespace CallSettingsTest
