// The call buttons under the dial pad over a real actions provider of the signed-in demo session: which of the
// offered actions become buttons, in which order, which one is the default, and how they follow the provider when
// the offered actions change.

#include <harness/test_case.h>

#include "orbic_test_support.h"

#include "Models/dialpad_buttons_model.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

using Models::DialpadButtonsModel;
using Orbic::Testing::Driver;

class TestDialpadButtonsModel : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    std::unique_ptr<Orbic::Actions::Provider> m_provider;
    std::unique_ptr<DialpadButtonsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // The buttons in order, each with "*" when it is the default.
    QStringList buttons() const
    {
        QStringList shown;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            const auto* action = qobject_cast<Orbic::Actions::Action*>(
                index.data(DialpadButtonsModel::ActionRole).value<QObject*>());
            QString text = action ? QString::number(int(action->getId())) : QStringLiteral("?");
            if (index.data(DialpadButtonsModel::IsDefaultActionRole).toBool())
                text += QLatin1Char('*');
            shown.append(text);
        }
        return shown;
    }

private slots:
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        Orbic::Sessions::SessionManagerBase* session = m_fixture->signedIn();
        QVERIFY(session);
        // A contact with a number, online: every way of calling is offered for it.
        Orbic::Contacts::IContact* ann = session->contactsManager()->getContact(101);
        QVERIFY(ann);
        m_provider = std::make_unique<Orbic::Actions::Provider>(session, nullptr);
        m_provider->setActionSource(ann);
        m_model = std::make_unique<DialpadButtonsModel>(nullptr);
        m_model->setSourceModel(m_provider.get());
        m_model->sort(0, Qt::AscendingOrder);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
        m_provider.reset();
        m_fixture.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    void orderAndDefault_data()
    {
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("all three") << QList<int>{3, 4, 5, 6, 11, 15} << QStringList{"6", "4*", "5"};
        QTest::newRow("call and call from phone") << QList<int>{3, 4, 5} << QStringList{"4*", "5"};
        QTest::newRow("call and video call") << QList<int>{4, 6} << QStringList{"4*", "6"};
        QTest::newRow("video call and call from phone") << QList<int>{5, 6} << QStringList{"5", "6"};
        QTest::newRow("call from phone only") << QList<int>{3, 5} << QStringList{"5*"};
        QTest::newRow("no way to call") << QList<int>{3, 11} << QStringList{};
    }
    void orderAndDefault()
    {
        QFETCH(QList<int>, offered);
        QFETCH(QStringList, buttons);
        Driver::setOfferedActions(offered);
        QCOMPARE(this->buttons(), buttons);
        QCOMPARE(m_model->roleNames().value(DialpadButtonsModel::IsDefaultActionRole), QByteArray("isDefaultAction"));
    }

    void followsTheProvider()
    {
        Driver::setOfferedActions({3, 4, 5, 6});
        QCOMPARE(buttons(), (QStringList{"6", "4*", "5"}));
        QSignalSpy marks(m_model.get(), &QAbstractItemModel::dataChanged);
        // Video goes: Call first, still the default.
        Driver::setOfferedActions({3, 4, 5});
        QCOMPARE(buttons(), (QStringList{"4*", "5"}));
        // Call goes: the one button left is the default, and the view is told.
        Driver::setOfferedActions({3, 5, 6});
        QCOMPARE(buttons(), (QStringList{"5", "6"}));
        Driver::setOfferedActions({5});
        QCOMPARE(buttons(), (QStringList{"5*"}));
        bool markAnnounced = false;
        for (const QList<QVariant>& change : marks)
            markAnnounced = markAnnounced || change.at(2).value<QVector<int>>().contains(DialpadButtonsModel::IsDefaultActionRole);
        QVERIFY(markAnnounced);
        // Back to all three.
        Driver::setOfferedActions({3, 4, 5, 6});
        QCOMPARE(buttons(), (QStringList{"6", "4*", "5"}));
    }
};

HARNESS_TEST_MAIN(TestDialpadButtonsModel)
#include "tst_dialpad_buttons_model.moc"
