// The chat's list models over the simulated core: the message model with its sorted view (layout, roles, sender
// names, typing line, history, deletion, transfers), the info lines and the room members.

#include "core_fixture.h"

#include "Models/Chat/chat_info_model.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/room_members_model.h"

#include <harness/test_case.h>

#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Data/FTAdapter.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Models/FTModel.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/ChatDriver.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include "Utils/string_helper.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLocale>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using Models::Chat::MessageModel;
using Orbic::Testing::ChatDriver;
using Orbic::Testing::Driver;

namespace {

// A fixed UTC base, so row times and the date heading do not depend on when the test runs. Offsets
// of seconds set the order between items.
const QDateTime KBase(QDate(2024, 3, 14), QTime(9, 0), Qt::UTC);

// Records the addresses the desktop was asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept in call order; openingFiles compares the whole list, order included.
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this slot by the name "open" given in setUrlHandler, so renaming it
    // breaks the redirect.
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

// The members are rebuilt by makeModel for each test that needs them and torn down in cleanup(),
// model first.
class TestChatModels : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<CoreFixture::Session> m_core;
    // QPointer because the session and the transfer model belong to the core fixture. They turn
    // null once m_core is reset.
    QPointer<Orbic::Controllers::CommunicationSession> m_chat;
    QPointer<Orbic::Models::FTModel> m_transfers;
    std::unique_ptr<MessageModel> m_model;

    // Fetched through the session on each call, never cached.
    Orbic::Models::ChatModel* chatModel() const { return m_chat->getChat()->getChatModel(); }

    // The message model of a chat with Ann, with her transfers; participants Ann and Ben.
    void makeModel(bool withTransfers = true)
    {
        // Resetting m_core destroys any previous core, so each test starts from a fresh simulated
        // session.
        m_core.reset(new CoreFixture::Session);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CoreFixture::Ann;
        setup.flags = 1;
        setup.participants = {CoreFixture::Ann, CoreFixture::Ben};
        m_chat = m_core->create(setup);
        // makeModel(false) passes a null transfer model, leaving a message model that never shows
        // transfer rows.
        m_transfers = withTransfers
            ? m_core->manager->ftController()->getCreateFTModel(m_core->contact(CoreFixture::Ann))
            : nullptr;
        m_model.reset(new MessageModel(chatModel(), m_transfers, m_core->manager->contactsManager(), true, nullptr));
        // Participants are set after construction. Transfer senders are named through them (Ann's
        // id gives "Ann Archer").
        m_model->setParticipants(m_chat->getParticipants());
        m_model->setSmileys(Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>(
            new Orbic::Models::SmileysPtr(nullptr)));
    }

    // Always column 0. An out-of-range row gives an invalid index whose data is an invalid
    // QVariant, which the empty-model checks on rows 1 and -1 rely on.
    QVariant at(int row, int role) const { return m_model->index(row).data(role); }

private slots:
    void init()
    {
        Harness::TestCase::init();
        // Points the user settings at the per-test data directory, so nothing a model writes
        // carries over to the next test.
        Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    }
    void cleanup()
    {
        // The message model goes before the core, because it holds the chat and transfer models
        // the core owns.
        m_model.reset();
        m_core.reset();
        // Runs pending deleteLater calls now, so objects from this test's core are gone before the
        // next test builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Harness::TestCase::cleanup();
    }

    // ---- message model -------------------------------------------------------------------------------------------

    void emptyChatHasOnlyTheHistoryRow()
    {
        makeModel();
        // Even an empty chat has one row: the history selection row, which has no date or display
        // text.
        QCOMPARE(m_model->rowCount(), 1);
        QCOMPARE(at(0, MessageModel::ItemTypeRole).toInt(), int(MessageModel::TypeHistorySelection));
        QCOMPARE(at(0, MessageModel::DateStringRole), QVariant(QString()));
        QVERIFY(!at(0, Qt::DisplayRole).isValid());
        QVERIFY(!at(1, MessageModel::ItemTypeRole).isValid());
        QVERIFY(!at(-1, MessageModel::ItemTypeRole).isValid());
        QCOMPARE(m_model->maxMessageLength(), 4000);
        // -1 until setCurrentHistoryAge is called.
        QCOMPARE(m_model->currentHistoryAge(), -1);
    }

    void rowsAndRoles()
    {
        makeModel();
        // An empty sender on a delivered message stands for the chat partner, shown as Ann Archer
        // with direction 1.
        ChatDriver::deliverMessage(m_chat, QStringLiteral("Hi <you> :-)"), QString(), KBase);
        // appendMessage with an empty sender is the user's own message, shown as Owen Self with
        // direction 0.
        chatModel()->appendMessage(QString(), QStringLiteral("mine"), false, KBase.addSecs(1));
        ChatDriver::deliverMessage(m_chat, QStringLiteral("from afar"), QStringLiteral("x<y@far.example"),
                                   KBase.addSecs(2));
        // A sender given as a contact id string resolves to that contact's name.
        ChatDriver::deliverMessage(m_chat, QStringLiteral("by id"), QString::number(CoreFixture::Cy), KBase.addSecs(3));
        // Affiliation 5 with reason Left gives the "left chat" line, as in infoLines.
        m_model->chatInfoModel()->participantRemoved(QStringLiteral("Ben"),
                                                     Orbic::Data::CommsSessionParticipant::ChatAffiliation(5),
                                                     Orbic::Data::CommsSessionParticipant::Left);
        ChatDriver::addTransfer(m_transfers, QStringLiteral("t1"), QStringLiteral("notes.txt"),
                                QString::number(CoreFixture::Ann), Orbic::Data::FTAdapter::IncomingDirection,
                                Orbic::Data::FTAdapter::SAskingUser, QString(), KBase.addSecs(4));
        ChatDriver::addTransfer(m_transfers, QStringLiteral("t2"), QStringLiteral("mine.txt"), QString(),
                                Orbic::Data::FTAdapter::OutgoingDirection, Orbic::Data::FTAdapter::SPrepare,
                                QString(), KBase.addSecs(5));

        // 4 messages, 1 info line, 2 transfers and the history row make 8. The source model keeps
        // them grouped in that order, with the history row last (types 0, 1, 2, 3).
        QCOMPARE(m_model->rowCount(), 4 + 1 + 2 + 1);
        const QList<int> types = {0, 0, 0, 0, 1, 2, 2, 3};
        for (int row = 0; row < types.size(); ++row)
            QCOMPARE(at(row, MessageModel::ItemTypeRole).toInt(), types.at(row));
        // The text as HTML, the sender in bold: by chat address, the user, an unknown address, a contact id.
        QCOMPARE(at(0, Qt::DisplayRole).toString().left(16), QStringLiteral("Hi &lt;you&gt; <"));
        QCOMPARE(at(0, MessageModel::SenderRole).toString(), QStringLiteral("<b>Ann Archer</b>"));
        QCOMPARE(at(1, MessageModel::SenderRole).toString(), QStringLiteral("<b>Owen Self</b>"));
        // An address with no contact behind it is shown as given, HTML-escaped.
        QCOMPARE(at(2, MessageModel::SenderRole).toString(), QStringLiteral("<b>x&lt;y@far.example</b>"));
        QCOMPARE(at(3, MessageModel::SenderRole).toString(), QStringLiteral("<b>Cy Cole</b>"));
        QCOMPARE(at(1, MessageModel::DirectionRole).toInt(), 0);
        QCOMPARE(at(0, MessageModel::DirectionRole).toInt(), 1);
        // The info line: its own text and times; no sender or direction.
        QVERIFY(at(4, Qt::DisplayRole).toString().startsWith(QLatin1String("<b>Ben</b> left chat. ")));
        QVERIFY(!at(4, MessageModel::SenderRole).isValid());
        QVERIFY(!at(4, MessageModel::DirectionRole).isValid());
        QCOMPARE(at(4, MessageModel::UtcTimeRole).toDateTime().timeSpec(), Qt::UTC);
        // Transfers: the sender by participant (Ann's id), the user's own by direction 1.
        QCOMPARE(at(5, MessageModel::SenderRole).toString(), QStringLiteral("<b>Ann Archer</b>"));
        QCOMPARE(at(6, MessageModel::SenderRole).toString(), QStringLiteral("<b>Owen Self</b>"));
        QCOMPARE(at(5, Qt::DisplayRole).toString(), QStringLiteral("notes.txt"));
        // The date heading of every row but the history row.
        QCOMPARE(at(0, MessageModel::DateStringRole).toString(),
                 QLocale::system().toString(KBase.toLocalTime().date(), QLocale::ShortFormat));
        // Checked by name only, so role numbers and order may change, but these names must stay.
        const QHash<int, QByteArray> names = m_model->roleNames();
        for (const QByteArray& name : {QByteArray("display"), QByteArray("sender"), QByteArray("timestamp"),
                                       QByteArray("direction"), QByteArray("showSender"), QByteArray("transfer"),
                                       QByteArray("showReadMoreLink"), QByteArray("itemType"), QByteArray("dateString")})
            QVERIFY2(names.values().contains(name), name.constData());
    }

    void ownMessageShowsMyNameEvenWithAParticipantEntry()
    {
        makeModel();
        // A rename for an empty address is ignored. Ann's rename applies to her incoming message
        // and is escaped, yet the own message sent from her address still shows the user's name.
        m_model->participantNameChanged(QString(), QStringLiteral("ignored"));
        m_model->participantNameChanged(QStringLiteral("ann@halvor.example"), QStringLiteral("Annie <3"));
        chatModel()->appendMessage(QStringLiteral("ann@halvor.example"), QStringLiteral("mine"), false, KBase);
        ChatDriver::deliverMessage(m_chat, QStringLiteral("hers"), QString(), KBase.addSecs(1));
        QCOMPARE(at(0, MessageModel::SenderRole).toString(), QStringLiteral("<b>Owen Self</b>"));
        QCOMPARE(at(1, MessageModel::SenderRole).toString(), QStringLiteral("<b>Annie &lt;3</b>"));
    }

    // Both models stay consistent through inserts of every kind, a history change, a deletion and the loss of the
    // transfers; the sorted view keeps the history row first and the rest in time order.
    void modelsStayConsistent()
    {
        makeModel();
        // Parented to the message model, so it dies with it in cleanup().
        auto* sorted = new Models::Chat::SortedMessageModel(m_model.get());
        sorted->setSourceModel(m_model.get());
        sorted->sort(0, Qt::AscendingOrder);
        // Both testers check every signal sequence the models emit from here on and fail the test
        // on any breach.
        QAbstractItemModelTester messageTester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester sortedTester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);

        // Stored messages are not rows yet. They only appear once the history age reaches back to
        // them, which is why the count below is 2 + 1 + 1 + 1.
        ChatDriver::addStoredMessage(chatModel(), QStringLiteral("last week"), true, QDateTime::currentDateTimeUtc().addDays(-5));
        ChatDriver::addStoredMessage(chatModel(), QStringLiteral("long ago"), true, QDateTime::currentDateTimeUtc().addYears(-2));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        ChatDriver::deliverMessage(m_chat, QStringLiteral("second"), QString(), now.addSecs(2));
        ChatDriver::deliverMessage(m_chat, QStringLiteral("first"), QString(), now.addSecs(1));
        // Adds one info line stamped with the current time. In sorted order it falls after the
        // transfer (now - 10 s) and before "first" (now + 1 s).
        m_model->chatInfoModel()->onShowAddUsersInfo();
        ChatDriver::addTransfer(m_transfers, QStringLiteral("t"), QStringLiteral("f.txt"), QString(), 0,
                                Orbic::Data::FTAdapter::SBegin, QString(), now.addSecs(-10));
        QCOMPARE(m_model->rowCount(), 2 + 1 + 1 + 1);
        // Whatever its position in the source, the history row sorts first.
        QCOMPARE(sorted->index(0, 0).data(MessageModel::ItemTypeRole).toInt(), int(MessageModel::TypeHistorySelection));
        QCOMPARE(sorted->index(1, 0).data(Qt::DisplayRole).toString(), QStringLiteral("f.txt"));
        QCOMPARE(sorted->index(2, 0).data(MessageModel::ItemTypeRole).toInt(), int(MessageModel::TypeInfoMessage));
        QCOMPARE(sorted->index(3, 0).data(Qt::DisplayRole).toString(), QStringLiteral("first"));
        QCOMPARE(sorted->index(4, 0).data(Qt::DisplayRole).toString(), QStringLiteral("second"));

        // History: the window writes 0, the user picks the last week, then all of it.
        m_model->setCurrentHistoryAge(0);
        m_model->setCurrentHistoryAge(2);
        QCOMPARE(m_model->rowCount(), 3 + 1 + 1 + 1);
        QCOMPARE(sorted->index(1, 0).data(Qt::DisplayRole).toString(), QStringLiteral("last week"));
        // Age 4 brings in both stored messages. The older one sorts straight after the history
        // row.
        m_model->setCurrentHistoryAge(4);
        QCOMPARE(m_model->rowCount(), 4 + 1 + 1 + 1);
        QCOMPARE(sorted->index(1, 0).data(Qt::DisplayRole).toString(), QStringLiteral("long ago"));

        // Deleting the history is one reset; the transfers and the info lines go too.
        resets.clear();
        // Messages, transfers and info lines all go in a single reset, leaving only the history
        // row in both models.
        m_model->deleteHistory();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(m_model->rowCount(), 1);
        QCOMPARE(sorted->rowCount(), 1);

        ChatDriver::deliverMessage(m_chat, QStringLiteral("again"), QString(), now.addSecs(5));
        ChatDriver::addTransfer(m_transfers, QStringLiteral("u"), QStringLiteral("g.txt"), QString(), 0,
                                Orbic::Data::FTAdapter::SBegin, QString(), now.addSecs(6));
        // Rows arrive again after the deletion: one message, one transfer and the history row.
        QCOMPARE(sorted->rowCount(), 3);
        // The session became a group: the transfers leave the list in a reset.
        resets.clear();
        // One reset removes the transfer row, leaving the message and the history row. Transfers
        // added afterwards, as below, are no longer listed.
        m_model->disconnectFtModel();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(m_model->rowCount(), 2);
        QCOMPARE(sorted->rowCount(), 2);
        ChatDriver::addTransfer(m_transfers, QStringLiteral("v"), QStringLiteral("h.txt"), QString(), 0,
                                Orbic::Data::FTAdapter::SBegin);
        QCOMPARE(m_model->rowCount(), 2);
    }

    void sortingByTimeToTheMillisecond()
    {
        makeModel(false);
        auto* sorted = new Models::Chat::SortedMessageModel(m_model.get());
        sorted->setSourceModel(m_model.get());
        sorted->sort(0, Qt::AscendingOrder);
        // Delivered in reverse time order and only 1 ms apart, so the proxy must compare full
        // timestamps, not dates or seconds.
        ChatDriver::deliverMessage(m_chat, QStringLiteral("later"), QString(), KBase.addMSecs(1));
        ChatDriver::deliverMessage(m_chat, QStringLiteral("earlier"), QString(), KBase);
        ChatDriver::deliverMessage(m_chat, QStringLiteral("long before"), QString(), KBase.addYears(-3));
        // Type 3 is the history row, first in sorted order.
        QCOMPARE(sorted->index(0, 0).data(MessageModel::ItemTypeRole).toInt(), 3);
        QCOMPARE(sorted->index(1, 0).data().toString(), QStringLiteral("long before"));
        QCOMPARE(sorted->index(2, 0).data().toString(), QStringLiteral("earlier"));
        QCOMPARE(sorted->index(3, 0).data().toString(), QStringLiteral("later"));
    }

    void historyAgeAsksTheCoreOncePerChange()
    {
        makeModel();
        QSignalSpy changes(m_model.get(), &MessageModel::currentHistoryAgeChanged);
        // Clears the recorded core calls so only those caused by the three setters below are
        // counted.
        Driver::clearCalls();
        m_model->setCurrentHistoryAge(1);
        m_model->setCurrentHistoryAge(1);
        m_model->setCurrentHistoryAge(3);
        // Setting the same age twice queries the core and emits a change only once. Ages 1 and 3
        // give two queries of each kind and two signals, the last carrying 3.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::ChatModel::getMessagesFrom")).size(), 2);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::FTModel::getTransfersFrom")).size(), 2);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.last().first().toInt(), 3);
    }

    void typingLine_data()
    {
        QTest::addColumn<QStringList>("typers");
        QTest::addColumn<QString>("line");
        // Even an empty list emits the change once, giving an empty line.
        QTest::newRow("nobody") << QStringList() << "";
        QTest::newRow("a participant in capitals") << QStringList{"11"} << "Ann Archer is typing...";
        // Typers are given by contact id or by address. The address appears lowercased, and two
        // names are joined with ", " and use "are typing...".
        QTest::newRow("two") << QStringList{"11", "BEN@HALVOR.EXAMPLE"} << "Ann Archer, ben@halvor.example are typing...";
    }
    void typingLine()
    {
        QFETCH(QStringList, typers);
        QFETCH(QString, line);
        makeModel();
        QSignalSpy changed(m_model.get(), &MessageModel::typingNotificationChanged);
        m_model->typersChanged(typers);
        QCOMPARE(m_model->typingNotification(), line);
        QCOMPARE(changed.count(), 1);
    }

    void incomingMessagesAndReading()
    {
        makeModel();
        QSignalSpy incoming(m_model.get(), &MessageModel::incomingMessage);
        QSignalSpy unread(m_model.get(), &MessageModel::unreadMessageCountChanged);
        // The user's own message never raises incomingMessage.
        chatModel()->appendMessage(QString(), QStringLiteral("mine"), false, KBase);
        QCOMPARE(incoming.count(), 0);
        ChatDriver::deliverMessage(m_chat, QStringLiteral("hers"), QString(), KBase.addSecs(1));
        ChatDriver::deliverMessage(m_chat, QStringLiteral("hers again"), QString(), KBase.addSecs(2));
        QCOMPARE(incoming.count(), 2);
        QCOMPARE(m_model->unreadMessageCount(), 2);
        QCOMPARE(m_model->lastMessageReceived(), KBase.addSecs(2));
        // Marking the first incoming message's time as visible leaves one unread. A message at or
        // before the visible date counts as read.
        m_model->lastVisibleDateChanged(KBase.addSecs(1).toLocalTime());
        QCOMPARE(m_model->unreadMessageCount(), 1);
        // At least two increments and one decrement, so the exact number of emissions is not
        // pinned.
        QVERIFY(unread.count() >= 3);
        // Only the transfer in direction 0 raises incomingMessage; the one in direction 1 does
        // not, so the count goes from 2 to 3.
        ChatDriver::addTransfer(m_transfers, QStringLiteral("in"), QStringLiteral("a"), QString(), 0, 12);
        ChatDriver::addTransfer(m_transfers, QStringLiteral("out"), QStringLiteral("b"), QString(), 1, 3);
        QCOMPARE(incoming.count(), 3);
    }

    // ---- transfers -----------------------------------------------------------------------------------------------

    void transferLines_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("line");
        // The file name contains markup characters, so the lines must show it escaped.
        QTest::newRow("type not allowed") << 6 << true << 2
                                          << "<b>Ann Archer</b> tried to send a type of file that you are not allowed to receive.";
        QTest::newRow("file in use") << 3 << true << 3
                                     << "You tried to send a file <b>a&lt;b&gt;.txt</b> that is being used by someone else.";
        // An empty line means no info line is expected at all.
        QTest::newRow("other rejection") << 12 << true << 1 << "";
        QTest::newRow("corrupted") << 14 << false << 0 << "Received file <b>a&lt;b&gt;.txt</b> appears to be corrupted.";
        QTest::newRow("interrupted") << 4 << false << 1 << "";
        QTest::newRow("failed transfer is not followed") << 7 << true << 2 << "";
    }
    void transferLines()
    {
        QFETCH(int, state);
        QFETCH(bool, rejected);
        QFETCH(int, reason);
        QFETCH(QString, line);
        makeModel();
        // The state is a raw int; rejected picks which adapter signal carries the reason, cast to
        // the matching enum.
        Orbic::Data::FTAdapter* ft = ChatDriver::addTransfer(m_transfers, QStringLiteral("t"),
                                                             QStringLiteral("a<b>.txt"),
                                                             QString::number(CoreFixture::Ann), 0, state);
        // Emitted directly on the adapter, the same signals the core raises.
        if (rejected)
            emit ft->transferRejected(Orbic::Data::FTAdapter::RejectReason(reason));
        else
            emit ft->transferPartial(Orbic::Data::FTAdapter::PartialReason(reason));
        Models::Chat::ChatInfoModel* info = m_model->chatInfoModel();
        QCOMPARE(info->rowCount(), line.isEmpty() ? 0 : 1);
        if (!line.isEmpty())
            QCOMPARE(info->index(0).data().toString(), line);
    }

    void refusedFileTypeOffersReadMore()
    {
        makeModel();
        // With no messages or transfers the rows are this info line and the history row, so the
        // line sits at rowCount() - 2.
        m_model->onFtRejectedByExtension();
        const int row = m_model->rowCount() - 2;
        QCOMPARE(at(row, MessageModel::ItemTypeRole).toInt(), int(MessageModel::TypeInfoMessage));
        QCOMPARE(at(row, Qt::DisplayRole).toString(), QStringLiteral("Type of selected file(s) is not allowed to be sent."));
        QCOMPARE(at(row, MessageModel::ShowReadMoreRole).toBool(), true);
    }

    void incomingFileOffer()
    {
        makeModel();
        // An empty list has no offer.
        QVERIFY(!m_model->lastItemIsIncomingFileOffer());
        ChatDriver::addTransfer(m_transfers, QStringLiteral("t"), QStringLiteral("x"), QString(), 0, 12, QString(), KBase);
        // An incoming offer with nothing after it counts as last.
        QVERIFY(m_model->lastItemIsIncomingFileOffer()); // no messages at all
        ChatDriver::deliverMessage(m_chat, QStringLiteral("after"), QString(), KBase.addSecs(1));
        // A later message ends that.
        QVERIFY(!m_model->lastItemIsIncomingFileOffer());
        ChatDriver::addTransfer(m_transfers, QStringLiteral("u"), QStringLiteral("y"), QString(), 0, 12, QString(),
                                KBase.addSecs(2));
        QVERIFY(m_model->lastItemIsIncomingFileOffer());
        // Changing the state to 6 keeps the row last but stops it counting as an offer.
        ChatDriver::setTransferState(m_transfers->getFt(QStringLiteral("u")), 6);
        QVERIFY(!m_model->lastItemIsIncomingFileOffer());
    }

    void openingFiles()
    {
        makeModel();
        UrlCatcher catcher;
        // Sends every "file" URL to the catcher, so nothing is opened on the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // "here" points at the file just created; "gone" points at a path never written.
        ChatDriver::addTransfer(m_transfers, QStringLiteral("here"), QStringLiteral("report.pdf"), QString(), 0, 2, path);
        ChatDriver::addTransfer(m_transfers, QStringLiteral("gone"), QStringLiteral("old.pdf"), QString(), 0, 2,
                                folder.filePath(QStringLiteral("old.pdf")));
        m_model->openFileClicked(QStringLiteral("here"));
        m_model->showFileInFolderClicked(QStringLiteral("here"));
        m_model->openFileClicked(QStringLiteral("gone"));
        m_model->showFileInFolderClicked(QStringLiteral("gone"));
        m_model->openFileClicked(QStringLiteral("unknown"));
        m_model->showFileInFolderClicked(QStringLiteral("unknown"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Only the existing file yields URLs: the file itself, then its folder. The missing file
        // and the unknown id add nothing.
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(path), QUrl::fromLocalFile(folder.path())}));
    }

    // ---- info lines ----------------------------------------------------------------------------------------------

    void infoLines_data()
    {
        // call selects the ChatInfoModel slot; args are strings converted per slot. In each
        // expected line, {t} becomes the row's own time.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines");
        // A first argument of "1" marks the initial list, shown as one "In chat:" line with
        // escaped names.
        QTest::newRow("first list") << "added" << QStringList{"1", "Ann", "B<en>"} << QStringList{"In chat: Ann, B&lt;en&gt;"};
        // A later join with two names produces a line only for the first.
        QTest::newRow("later join shows the first") << "added" << QStringList{"0", "Ann", "Ben"}
                                                    << QStringList{"<b>Ann</b> joined chat. {t}"};
        // The affiliation and leave reason pick the text: 2 means declined; 4 means left the room
        // with reason 0 or dismissed with 1; 5 means left chat.
        QTest::newRow("declined") << "removed" << QStringList{"Ann", "2", "0"}
                                  << QStringList{"<b>Ann</b> requested to join your room, and was declined. {t}"};
        QTest::newRow("left the room") << "removed" << QStringList{"Ann", "4", "0"} << QStringList{"<b>Ann</b> left the room. {t}"};
        QTest::newRow("dismissed") << "removed" << QStringList{"Ann", "4", "1"} << QStringList{"<b>Ann</b> was dismissed. {t}"};
        // The "%2" must come out literally, so the name is not used as a QString::arg placeholder.
        QTest::newRow("left chat") << "removed" << QStringList{"A%2nn", "5", "0"} << QStringList{"<b>A%2nn</b> left chat. {t}"};
        QTest::newRow("guest pending") << "pending" << QStringList{"G<uest>"}
                                       << QStringList{"<b>G&lt;uest&gt;</b> is requesting to join your room. {t}"};
        QTest::newRow("guest accepted") << "accepted" << QStringList{"Guest"} << QStringList{"<b>Guest</b> joined your room. {t}"};
        // An address with a resource resolves to the contact's name; an unknown one is shown in
        // full.
        QTest::newRow("joined share by address") << "joinedShare" << QStringList{"ann@halvor.example/desk"}
                                                 << QStringList{"<b>Ann Archer</b> joined Desktop Share. {t}"};
        // A name of one word repeated in a different case collapses to one word. Two different
        // words, or a double blank, are kept as given.
        QTest::newRow("left share, doubled name") << "leftShare" << QStringList{"Bob bob"}
                                                  << QStringList{"<b>Bob</b> left Desktop Share. {t}"};
        QTest::newRow("two different words") << "leftShare" << QStringList{"Bob Bee"}
                                             << QStringList{"<b>Bob Bee</b> left Desktop Share. {t}"};
        QTest::newRow("two blanks") << "leftShare" << QStringList{"Bob  Bob"}
                                    << QStringList{"<b>Bob  Bob</b> left Desktop Share. {t}"};
        QTest::newRow("unknown address") << "joinedShare" << QStringList{"zed@nowhere.example/x"}
                                         << QStringList{"<b>zed@nowhere.example/x</b> joined Desktop Share. {t}"};
        // An empty old sharer gives only a start line, and an empty new sharer only a stop line. A
        // change gives both; the same sharer gives nothing.
        QTest::newRow("sharer starts") << "sharer" << QStringList{"", "Ann"} << QStringList{"<b>Ann</b> started share. {t}"};
        QTest::newRow("sharer stops") << "sharer" << QStringList{"Ann", ""} << QStringList{"<b>Ann</b> stopped share. {t}"};
        QTest::newRow("sharer changes") << "sharer" << QStringList{"Ann", "ben@halvor.example"}
                                        << QStringList{"<b>Ann</b> stopped share. {t}", "<b>Ben Brook</b> started share. {t}"};
        QTest::newRow("same sharer") << "sharer" << QStringList{"Ann", "Ann"} << QStringList();
        // Seconds become whole minutes rounded down: 119 gives 1 and 59 gives 0.
        QTest::newRow("closing in 119 s") << "closing" << QStringList{"119"}
                                          << QStringList{"Your share will close in 1 minute(s) due to inactivity unless "
                                                         "you continue using the share before that."};
        QTest::newRow("closing in 59 s") << "closing" << QStringList{"59"}
                                         << QStringList{"Your share will close in 0 minute(s) due to inactivity unless "
                                                        "you continue using the share before that."};
        QTest::newRow("closed") << "closed" << QStringList() << QStringList{"Your share was closed."};
    }
    void infoLines()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        CoreFixture::Session core;
        Models::Chat::ChatInfoModel info(core.manager->contactsManager(), nullptr);
        QAbstractItemModelTester tester(&info, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Taken before the call; the check below allows one second of slack.
        const QDateTime before = QDateTime::currentDateTime();
        if (call == QLatin1String("added"))
            info.participantAdded(args.mid(1), args.first() == QLatin1String("1"));
        else if (call == QLatin1String("removed"))
            info.participantRemoved(args.at(0), Orbic::Data::CommsSessionParticipant::ChatAffiliation(args.at(1).toInt()),
                                    Orbic::Data::CommsSessionParticipant::ParticipantLeaveReason(args.at(2).toInt()));
        else if (call == QLatin1String("pending"))
            info.guestParticipantPending(args.first());
        else if (call == QLatin1String("accepted"))
            info.guestParticipantAccepted(args.first());
        else if (call == QLatin1String("joinedShare"))
            info.participantJoinedShare(args.first());
        else if (call == QLatin1String("leftShare"))
            info.participantLeftShare(args.first());
        else if (call == QLatin1String("sharer"))
            info.onCurrentSharerChanged(args.at(0), args.at(1));
        else if (call == QLatin1String("closing"))
            info.onRoomIsClosing(args.first().toUInt());
        else if (call == QLatin1String("closed"))
            info.onRoomClosed();
        QCOMPARE(info.rowCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row) {
            const QDateTime local = info.index(row).data(Models::Chat::ChatInfoModel::LocalTimeRole).toDateTime();
            QString expected = lines.at(row);
            // Formatted with the same helper and the row's own local time, so the expected text
            // matches to the second.
            expected.replace(QLatin1String("{t}"), Utils::StringHelper::timeToString(local.time()));
            QCOMPARE(info.index(row).data().toString(), expected);
            QVERIFY(local >= before.addSecs(-1));
            // The UTC role must be exactly the local time converted.
            QCOMPARE(info.index(row).data(Models::Chat::ChatInfoModel::UtcTimeRole).toDateTime(), local.toUTC());
            QCOMPARE(info.index(row).data(Models::Chat::ChatInfoModel::ShowReadMoreLinkRole).toBool(), false);
        }
        QSignalSpy reset(&info, &QAbstractItemModel::modelReset);
        // Each clear() is a reset, even on an already empty model.
        info.clear();
        info.clear();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(info.rowCount(), 0);
    }

    // A share's notices reach the info lines once, whatever the number of connections asked for.
    void shareNotices()
    {
        makeModel();
        Orbic::Webcollab::WebcollabBase share;
        // Connecting the same share twice must not double anything: three signals give three
        // lines.
        m_model->connectWebcollab(&share, true, true);
        m_model->connectWebcollab(&share, true, true);
        emit share.notifyUserJoined(QStringLiteral("ben@halvor.example"));
        emit share.roomClosed();
        emit share.currentSharerChanged(QString(), QStringLiteral("Ann"));
        QCOMPARE(m_model->chatInfoModel()->rowCount(), 3);
        Orbic::Webcollab::WebcollabBase viewed;
        // With the first flag false, only one of the two notices below adds a line.
        m_model->connectWebcollab(&viewed, false, true);
        emit viewed.notifyUserJoined(QStringLiteral("ben@halvor.example"));
        emit viewed.currentSharerChanged(QStringLiteral("Ann"), QString());
        QCOMPARE(m_model->chatInfoModel()->rowCount(), 4);
    }

    // ---- room members --------------------------------------------------------------------------------------------

    void roomMembers()
    {
        CoreFixture::Session core;
        Models::Chat::RoomMembersModel members(core.manager->contactsManager(), nullptr);
        QAbstractItemModelTester tester(&members, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // An empty model has no checked ids, and removing returns 0.
        QCOMPARE(members.rowCount(), 0);
        QCOMPARE(members.checkedMemberIds(), QStringList());
        QCOMPARE(members.removeCheckedMembers(), 0);
        // The root is no member: only rows are checkable (the item-model contract views rely on).
        QCOMPARE(int(members.flags(QModelIndex())), 0);
        QCOMPARE(members.rowCount(members.index(0)), 0);

        QSignalSpy inserted(&members, &QAbstractItemModel::rowsInserted);
        // One unknown address and one duplicate. Each address becomes its own row with its own
        // rowsInserted signal, and the duplicate is kept.
        members.addMembers({QStringLiteral("ann@halvor.example"), QStringLiteral("stranger@far.example"),
                            QStringLiteral("ben@halvor.example"), QStringLiteral("ann@halvor.example")});
        QCOMPARE(inserted.count(), 4);
        QCOMPARE(int(members.flags(members.index(2))), 49);
        QCOMPARE(members.rowCount(members.index(0)), 0);
        QCOMPARE(members.index(0).data().toString(), QStringLiteral("Ann Archer"));
        QCOMPARE(members.index(1).data().toString(), QStringLiteral("stranger@far.example"));
        QCOMPARE(members.index(3).data().toString(), QStringLiteral("Ann Archer"));
        QCOMPARE(members.index(0).data(Qt::CheckStateRole).toInt(), 0);
        QVERIFY(!members.index(0).data(Qt::ToolTipRole).isValid());
        QVERIFY(!members.index(9).data().isValid());

        // Only CheckStateRole on a valid row is accepted. Display text cannot be set, and rows -1
        // and 4 are out of range.
        QVERIFY(!members.setData(members.index(0), QStringLiteral("renamed"), Qt::DisplayRole));
        QVERIFY(!members.setData(members.index(-1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!members.setData(members.index(4), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(members.index(0).data().toString(), QStringLiteral("Ann Archer"));
        QSignalSpy changed(&members, &QAbstractItemModel::dataChanged);
        QVERIFY(members.setData(members.index(0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(members.setData(members.index(1), Qt::Checked, Qt::CheckStateRole));
        // One dataChanged per accepted check.
        QCOMPARE(changed.count(), 2);
        // Ids come back in row order as given, not as display names.
        QCOMPARE(members.checkedMemberIds(),
                 (QStringList{QStringLiteral("ann@halvor.example"), QStringLiteral("stranger@far.example")}));
        QSignalSpy removed(&members, &QAbstractItemModel::rowsRemoved);
        // Returns how many rows went, with one rowsRemoved each. Ben moves up to row 0, and the
        // unchecked duplicate Ann stays.
        QCOMPARE(members.removeCheckedMembers(), 2);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(members.index(0).data().toString(), QStringLiteral("Ben Brook"));
    }
};

HARNESS_TEST_MAIN(TestChatModels)
#include "tst_chat_models.moc"
