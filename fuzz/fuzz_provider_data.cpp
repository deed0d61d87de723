// The simulated provider's data file (what ORBIC_DATA_FILE names, or a test driver loads): read whole, then a
// session is made from it as at sign-in (configuration, contacts and groups, sub-sessions, parts), and the contact
// list is left to load a few of its steps.
//  - The file is taken exactly when it is a JSON object; a refused file leaves the data in effect as it was.
//  - No id or order read from the file overflows, however near the top of int (the sanitizers judge).
//  - Every stored contact has an id above 0; ids stay apart.
//  - Loading is bounded: the contacts list takes at most one step of contacts at once (the file's and the generated
//    ones each), whatever count the file asks for, and more only step by step through the event loop.
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QScopedPointer>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

using Orbic::Testing::Driver;

// One step of loading stores at most this many contacts (the stand-in's step).
const int KStep = 250;

void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "%s %s\n", what, qUtf8Printable(detail));
    std::abort();
}

const QString& dataPath()
{
    static int argc = 1;
    static char name[] = "fuzz_provider_data";
    static char* argv[] = {name, nullptr};
    static const bool environment = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The environment's own data file or generated list would stand in for the input's.
        qunsetenv("ORBIC_DATA_FILE");
        qunsetenv("ORBIC_GENERATED_CONTACTS");
        return true;
    }();
    Q_UNUSED(environment)
    static QGuiApplication application(argc, argv);
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("data.json"));
    static const bool paths = [] {
        Driver::setWritableDataPath(dir.filePath(QStringLiteral("writable")));
        return true;
    }();
    Q_UNUSED(paths)
    return path;
}

void checkContacts(const Orbic::Contacts::Contacts* store, int atMost, const char* when)
{
    const QList<Orbic::Contacts::IContact*> contacts = store->contacts();
    if (contacts.size() > atMost)
        fail(when, QStringLiteral("%1 contacts, at most %2 expected").arg(contacts.size()).arg(atMost));
    QSet<int> ids;
    for (const Orbic::Contacts::IContact* contact : contacts) {
        const int id = contact->getId();
        if (id <= 0)
            fail("a stored contact has no id of its own:", QString::number(id));
        if (ids.contains(id))
            fail("two stored contacts share an id:", QString::number(id));
        ids.insert(id);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = dataPath();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fail("cannot write", path);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const bool readable = error.error == QJsonParseError::NoError && document.isObject();

    const QJsonObject marker{{QStringLiteral("defaultDomain"), QStringLiteral("before.example")}};
    Driver::setData(marker);
    if (Driver::loadDataFile(path) != readable)
        fail(readable ? "a JSON object was refused" : "a file that is no JSON object was taken");
    if (!readable) {
        if (Driver::data() != marker)
            fail("a refused file changed the data in effect");
        return 0;
    }
    if (Driver::data() != document.object())
        fail("the data in effect is not the file's");

    const QJsonObject object = document.object();
    const int fileContacts = object.value(QStringLiteral("contacts")).toArray().size();
    {
        QScopedPointer<Orbic::Sessions::SessionManagerBase> session(new Orbic::Sessions::SessionManagerBase);
        Orbic::Contacts::Contacts* store = session->contactsManager().Ptr();
        if (!store)
            fail("a session without a contact store");
        // The file's first step only; the generated people wait for the event loop.
        checkContacts(store, qMin(fileContacts, KStep), "loading took more than one step at once:");
        int bound = qMin(fileContacts, KStep);
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            // A round runs a step of the file's list and a step of the generated list at most.
            bound += 2 * KStep;
            checkContacts(store, bound, "loading took more than one step per round:");
        }
        // A driver asking for an absurd number is served one step at once too.
        const int before = store->contacts().size();
        const int added = Driver::loadGeneratedContacts(store, std::numeric_limits<int>::max(), 100000);
        if (added < 0 || added > KStep)
            fail("a huge generated list came at once:", QString::number(added));
        checkContacts(store, before + KStep, "a huge generated list came at once:");
    }
    // What the session left queued (steps of its lists) goes with it.
    QCoreApplication::processEvents();
    return 0;
}
