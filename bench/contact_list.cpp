// The main window's contact list at scale: the real application signs in against the simulated provider with N made-up
// contacts in G groups (ORBIC_GENERATED_CONTACTS) and prints
//  - the GUI-thread time of one contact's presence change (median and maximum of 21 changes, with what it posts);
//  - the longest single GUI-thread block (one event delivered, rendering included: the basic render loop) from the
//    sign-in call until the list holds every contact, and separately for the sign-in (until the main window shows)
//    and the population of the list, each also as the longest in the GUI thread's own processor time;
//  - the heap and resident memory signed in, against a run of its own with 100 contacts (a child process);
//  - the first frame of the populated contact list (the window's own list scene made afresh) and one keystroke of
//    filtering the stored contacts, each side by side with a bare ListView over a QAbstractListModel holding the same
//    rows, alternately, medians and ratios.
//
// Usage: bench_contact_list [contacts [groups [runs]]]   (default 10000 50 7; needs a display: xvfb-run -a)
#include "application.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/style.h"
#include "Utils/shared_qml_engine.h"
#include "Utils/step_queue.h"

#include <Orbic/Client.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// Times every event delivered from the event loop (the outermost delivery: everything the GUI thread does for it).
class TimedApplication : public Application
{
public:
    using Application::Application;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth++ > 0) {
            const bool result = Application::notify(receiver, event);
            --m_depth;
            return result;
        }
        ++m_eventCounter;
        const char* className = receiver ? receiver->metaObject()->className() : "?";
        const int type = event->type();
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuBefore = threadCpuNs();
        const bool result = Application::notify(receiver, event);
        const qint64 ns = timer.nsecsElapsed();
        const qint64 cpuNs = threadCpuNs() - cpuBefore;
        --m_depth;
        // The thread's own time: on a loaded machine the wall time also holds the time others had the processor.
        if (recording && !windowShown && cpuNs > longestCpuBeforeWindowNs) {
            longestCpuBeforeWindowNs = cpuNs;
            longestCpuBeforeWindowWhat = describe(className, type);
        }
        if (recording && windowShown && cpuNs > longestCpuAfterWindowNs) {
            longestCpuAfterWindowNs = cpuNs;
            longestCpuAfterWindowWhat = describe(className, type);
        }
        if (recording && cpuNs > longestCpuNs) {
            longestCpuNs = cpuNs;
            longestCpuWhat = describe(className, type);
        }
        if (recording && ns > longestNs) {
            longestNs = ns;
            longestWhat = QStringLiteral("%1, event type %2").arg(QString::fromLatin1(className)).arg(type);
        }
        if (recording && !windowShown && ns > longestBeforeWindowNs) {
            longestBeforeWindowNs = ns;
            longestBeforeWindowWhat =
                QStringLiteral("%1, event type %2").arg(QString::fromLatin1(className)).arg(type);
        }
        if (recording && windowShown && ns > longestAfterWindowNs) {
            longestAfterWindowNs = ns;
            longestAfterWindowWhat =
                QStringLiteral("%1, event type %2").arg(QString::fromLatin1(className)).arg(type);
        }
        if (recording && !windowShown && getMainWindow() && getMainWindow()->isExposed())
            windowShown = true;
        return result;
    }

    // The receiver's class and the event's type; a queued call says which step of the session's opening it ran.
    QString describe(const char* className, int type) const
    {
        QString what = QStringLiteral("%1, event type %2").arg(QString::fromLatin1(className)).arg(type);
        if (!m_lastStep.isEmpty() && m_lastStepCounter == m_eventCounter)
            what += QStringLiteral(", opening step \"%1\"").arg(m_lastStep);
        return what;
    }

    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    // Names the step of the session's opening that an event ran (see describe()).
    void stepRan(const QString& name)
    {
        m_lastStep = name;
        m_lastStepCounter = m_eventCounter;
    }

    bool recording = false;
    qint64 longestCpuBeforeWindowNs = 0;
    QString longestCpuBeforeWindowWhat;
    qint64 longestCpuAfterWindowNs = 0;
    QString longestCpuAfterWindowWhat;
    qint64 longestCpuNs = 0;
    QString longestCpuWhat;
    qint64 longestNs = 0;
    QString longestWhat;
    // Until the main window shows: the sign-in itself.
    qint64 longestBeforeWindowNs = 0;
    QString longestBeforeWindowWhat;
    // From the first event after the main window shows: the list filling up.
    bool windowShown = false;
    qint64 longestAfterWindowNs = 0;
    QString longestAfterWindowWhat;

private:
    int m_depth = 0;
    quint64 m_eventCounter = 0;
    QString m_lastStep;
    quint64 m_lastStepCounter = 0;
};

struct Memory
{
    qint64 heap = 0;
    qint64 rss = 0;
};

Memory measure()
{
    if (QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine())
        engine->collectGarbage();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    malloc_trim(0);
    Memory memory;
    memory.heap = qint64(mallinfo2().uordblks);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            memory.rss = fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }
    return memory;
}

// Runs the event loop until `done` holds (checked every 10 ms), at most `ms`.
bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Waits for the window's next frame; returns the time since `since` in ms.
double untilNextFrame(QQuickWindow* window, const QElapsedTimer& since)
{
    QEventLoop loop;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return since.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString ms(double value)
{
    return QString::number(value, 'f', value < 10 ? 3 : 1) + QStringLiteral(" ms");
}

QString mb(qint64 bytes)
{
    return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// The bare side: the rows' texts in a list model and nothing else.
class BareModel : public QAbstractListModel
{
public:
    explicit BareModel(QStringList rows, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_rows(std::move(rows))
    {
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows.size(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole && index.isValid() ? QVariant(m_rows.at(index.row())) : QVariant();
    }

private:
    QStringList m_rows;
};

const char* const kBareList = R"(
import QtQuick 2.15
ListView {
    clip: true
    delegate: Item {
        width: ListView.view.width
        height: 40
        Rectangle { x: 10; y: 6; width: 28; height: 28; radius: 14; color: "#7a9cc6" }
        Text { x: 48; anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 12; text: model.display }
        Rectangle { x: 48; anchors.bottom: parent.bottom; width: parent.width - 48; height: 1; color: "#dddddd" }
    }
}
)";

struct Session
{
    Orbic::Contacts::Contacts* store = nullptr;
    QML::MainWindow* window = nullptr;
    QObject* list = nullptr;
};

// Signs in and waits until the store holds `expected` contacts and the list shows them all.
bool signIn(TimedApplication& app, int expected, Session* session)
{
    QObject::connect(app.client(), &Orbic::Client::sessionOpened, &app,
                     [&app, session](Orbic::Sessions::SessionManagerBase& opened) {
                         session->store = opened.contactsManager().Ptr();
                         // The opening's steps, each an event of its own, are named in the longest blocks.
                         if (Utils::StepQueue* steps = app.sessionOpening())
                             QObject::connect(steps, &Utils::StepQueue::stepFinished, &app,
                                              [&app](const QString& name) { app.stepRan(name); });
                     });
    // The sign-in starts from the login window as the user sees it: its own first frame is not part of the sign-in.
    QML::LoginWindow* login = app.loginWindow();
    if (!login || !waitUntil([login]() { return login->isExposed(); }, 30000))
        return false;
    untilNextFrame(login, QElapsedTimer());
    app.recording = true;
    QMetaObject::invokeMethod(app.loginWindow(), "signin", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("demo@halvor.example")),
                              Q_ARG(QString, QStringLiteral("parlance")), Q_ARG(QString, QString()));
    const bool loaded = waitUntil(
        [&]() {
            if (!session->store || session->store->contacts().size() < expected || !app.getMainWindow())
                return false;
            session->window = app.getMainWindow();
            session->list = session->window->rootObject()
                ? session->window->rootObject()->findChild<QObject*>(QStringLiteral("contactList"))
                : nullptr;
            return session->list && session->window->isExposed();
        },
        120000);
    if (!loaded)
        return false;
    // Population ends when the list's count stays put over half a second.
    int last = -1;
    int stable = 0;
    waitUntil(
        [&]() {
            const int count = session->list->property("count").toInt();
            stable = count == last ? stable + 1 : 0;
            last = count;
            return stable >= 50;
        },
        120000);
    app.recording = false;
    return true;
}

// Presence changes of contacts spread over the list, each timed with what it posts; median and maximum.
QPair<double, double> presenceChanges(Orbic::Contacts::Contacts* store)
{
    QList<Orbic::Contacts::IContact*> contacts = store->contacts();
    std::vector<double> times;
    for (int i = 0; i < 21 && !contacts.isEmpty(); ++i) {
        Orbic::Contacts::IContact* contact = contacts.at((i * 487) % contacts.size());
        const int state = contact->getPresence() && contact->getPresence()->internalPresence() == 4 ? 12 : 4;
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        Orbic::Testing::Driver::setPresenceState(contact, state);
        QCoreApplication::sendPostedEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return qMakePair(median(times), times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char** argv)
{
    const bool child = argc > 1 && qstrcmp(argv[1], "--memory-only") == 0;
    const int first = child ? 2 : 1;
    const int count = argc > first ? qMax(1, atoi(argv[first])) : 10000;
    const int groups = argc > first + 1 ? qMax(0, atoi(argv[first + 1])) : 50;
    const int runs = argc > first + 2 ? qMax(1, atoi(argv[first + 2])) : 7;

    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QLatin1String("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QLatin1String("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("ORBIC_GENERATED_CONTACTS", QByteArray::number(count) + ':' + QByteArray::number(groups));
    Orbic::Testing::Driver::setZeroDelays(true);

    std::vector<char*> args{argv[0], const_cast<char*>("--disable-breakpad")};
    int argCount = int(args.size());
    TimedApplication app(argCount, args.data());
    Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("eulaAccepted"), true);
    QML::Style style(nullptr);
    if (!app.initialize())
        return 1;
    QObject::disconnect(app.client(), SIGNAL(quit()), &app, SLOT(cbQuit()));
    QTextStream out(stdout);

    Session session;
    QElapsedTimer signinTimer;
    signinTimer.start();
    if (!signIn(app, count, &session)) {
        out << "sign-in with " << count << " contacts did not complete\n";
        return 1;
    }
    const double populated = signinTimer.nsecsElapsed() / 1e6;
    const QPair<double, double> presence = presenceChanges(session.store);
    const Memory memory = measure();
    if (child) {
        out << "memory " << memory.heap << ' ' << memory.rss << '\n';
        out << "presence " << presence.first << ' ' << presence.second << '\n';
        out << "block " << app.longestNs << ' ' << app.longestWhat << '\n';
        out << "cpu " << app.longestCpuNs << ' ' << app.longestCpuWhat << '\n';
        return 0;
    }

    out << count << " contacts in " << groups << " groups (" << session.list->property("count").toInt()
        << " rows in the contact list)\n";
    out << "sign-in to populated list: " << ms(populated) << "; longest GUI-thread block: "
        << ms(app.longestNs / 1e6) << " (" << app.longestWhat << ")\n";
    out << "  during sign-in (until the main window shows): " << ms(app.longestBeforeWindowNs / 1e6) << " ("
        << app.longestBeforeWindowWhat << "); longest in GUI-thread processor time: "
        << ms(app.longestCpuBeforeWindowNs / 1e6) << " (" << app.longestCpuBeforeWindowWhat << ")\n";
    out << "  during population (from the main window showing until the list holds every contact): "
        << ms(app.longestAfterWindowNs / 1e6) << " (" << app.longestAfterWindowWhat
        << "); longest in GUI-thread processor time: " << ms(app.longestCpuAfterWindowNs / 1e6) << " ("
        << app.longestCpuAfterWindowWhat << ")\n";
    out << "presence change, GUI thread: median " << ms(presence.first) << ", max " << ms(presence.second) << '\n';
    out.flush();

    // The same with 100 contacts, in a process of its own.
    QProcess small;
    small.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory-only"), QStringLiteral("100"), QString::number(groups)});
    small.waitForFinished(300000);
    Memory smallMemory;
    double smallPresence = 0;
    double smallBlock = 0;
    QString smallBlockWhat;
    double smallCpu = 0;
    QString smallCpuWhat;
    for (const QByteArray& line : small.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(0) == "memory" && fields.size() == 3) {
            smallMemory.heap = fields.at(1).toLongLong();
            smallMemory.rss = fields.at(2).toLongLong();
        } else if (fields.value(0) == "presence" && fields.size() == 3) {
            smallPresence = fields.at(1).toDouble();
        } else if (fields.value(0) == "block" && fields.size() > 2) {
            smallBlock = fields.at(1).toDouble() / 1e6;
            smallBlockWhat = QString::fromUtf8(line.mid(line.indexOf(' ', 6) + 1));
        } else if (fields.value(0) == "cpu" && fields.size() > 2) {
            smallCpu = fields.at(1).toDouble() / 1e6;
            smallCpuWhat = QString::fromUtf8(line.mid(line.indexOf(' ', 4) + 1));
        }
    }
    out << "with 100 contacts: presence change median " << ms(smallPresence) << ", longest GUI-thread block "
        << ms(smallBlock) << " (" << smallBlockWhat << "), longest in GUI-thread processor time " << ms(smallCpu)
        << " (" << smallCpuWhat << ")\n";
    out << "signed in: heap " << mb(memory.heap) << ", resident " << mb(memory.rss) << "; with 100 contacts: heap "
        << mb(smallMemory.heap) << ", resident " << mb(smallMemory.rss) << "; ratio (resident) "
        << QString::number(smallMemory.rss ? double(memory.rss) / smallMemory.rss : 0, 'f', 2) << '\n';
    out.flush();

    // Side by side in the main window: the window's own list scene and a bare ListView over the same rows.
    QQuickWindow* window = session.window;
    QQuickItem* root = qobject_cast<QQuickItem*>(session.window->rootObject());
    QQmlContext* context = QQmlEngine::contextForObject(session.window->rootObject());
    if (!root || !context) {
        out << "the main window has no scene\n";
        return 1;
    }
    QAbstractItemModel* listModel = qvariant_cast<QAbstractItemModel*>(session.list->property("model"));
    QStringList rowTexts;
    for (int row = 0; listModel && row < listModel->rowCount(); ++row)
        rowTexts.append(listModel->index(row, 0).data().toString());
    BareModel bareRows(rowTexts);
    QStringList names;
    for (const Orbic::Contacts::IContact* contact : session.store->contacts())
        names.append(contact->getName());
    BareModel bareNames(names);
    QAbstractItemModel* searchModel =
        session.store->getModel(Orbic::Contacts::Contacts::LocalSearchModel, false, &app);
    QSortFilterProxyModel productFilter;
    productFilter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    productFilter.setSourceModel(searchModel);
    QSortFilterProxyModel bareFilter;
    bareFilter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    bareFilter.setSourceModel(&bareNames);

    QQmlEngine* engine = context->engine();
    QQmlComponent productList(engine, QUrl(QStringLiteral("qrc:/windows/MainWindow/ContactList.qml")));
    QQmlComponent bareList(engine);
    bareList.setData(kBareList, QUrl(QStringLiteral("qrc:/bench_contact_list/BareList.qml")));
    if (!productList.isReady() || !bareList.isReady()) {
        out << productList.errorString() << bareList.errorString();
        return 1;
    }
    const qreal width = 300;
    const qreal height = qMax<qreal>(400, window->height());

    auto firstFrame = [&](QQmlComponent& component, QAbstractItemModel* model) {
        QElapsedTimer timer;
        timer.start();
        QObject* object = component.beginCreate(context);
        if (model)
            object->setProperty("model", QVariant::fromValue<QObject*>(model));
        auto* item = qobject_cast<QQuickItem*>(object);
        item->setSize(QSizeF(width, height));
        item->setZ(1000);
        item->setParentItem(root);
        component.completeCreate();
        const double took = untilNextFrame(window, timer);
        delete object;
        untilNextFrame(window, QElapsedTimer());
        return took;
    };
    auto keystroke = [&](QSortFilterProxyModel& filter) {
        filter.setFilterFixedString(QString());
        QObject* object = bareList.beginCreate(context);
        object->setProperty("model", QVariant::fromValue<QObject*>(&filter));
        auto* item = qobject_cast<QQuickItem*>(object);
        item->setSize(QSizeF(width, height));
        item->setZ(1000);
        item->setParentItem(root);
        bareList.completeCreate();
        filter.setFilterFixedString(QStringLiteral("m"));
        untilNextFrame(window, QElapsedTimer());
        QElapsedTimer timer;
        timer.start();
        filter.setFilterFixedString(QStringLiteral("mi"));
        const double took = untilNextFrame(window, timer);
        delete object;
        untilNextFrame(window, QElapsedTimer());
        return took;
    };

    std::vector<double> productFrames, bareFrames, productKeys, bareKeys;
    firstFrame(productList, nullptr); // the scenes compiled once before timing
    firstFrame(bareList, &bareRows);
    for (int run = 0; run < runs; ++run) {
        productFrames.push_back(firstFrame(productList, nullptr));
        bareFrames.push_back(firstFrame(bareList, &bareRows));
        productKeys.push_back(keystroke(productFilter));
        bareKeys.push_back(keystroke(bareFilter));
    }
    const double pf = median(productFrames), bf = median(bareFrames), pk = median(productKeys),
                 bk = median(bareKeys);
    out << "first frame of the populated list (median of " << runs << "): contact list " << ms(pf) << ", bare ListView "
        << ms(bf) << ", ratio " << QString::number(bf > 0 ? pf / bf : 0, 'f', 2) << '\n';
    out << "one filtering keystroke over the stored contacts (median of " << runs << "): contact model " << ms(pk)
        << ", bare model " << ms(bk) << ", ratio " << QString::number(bk > 0 ? pk / bk : 0, 'f', 2) << '\n';
    out.flush();
    return 0;
}
