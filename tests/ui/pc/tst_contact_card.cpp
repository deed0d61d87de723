// The contact card over the simulated provider: its fields by configuration and in their order, viewing, editing,
// adding (with the directory's match, several matches, none, or no answer at all), importing from the directory,
// deleting, and what it refuses. Every outcome is checked in the provider's contact store.

#include "application_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "Dialogs/message_window.h"
#include "Models/contact_card_fields_model.h"
#include "Providers/factory.h"
#include "libqml/components/main_window.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "libqml/components/contact_card.h"
#include "libqml/components/field_proxy_model.h"

#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/DirectoryDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::DirectoryDriver;
using Orbic::Testing::Driver;
using Seam = Dialogs::MessageWindow::Testing;
using Answer = Dialogs::MessageWindow::Testing::Answer;
using F = Models::FieldData;
using QML::ContactCard;

namespace {

// The card's fields as the scene lists them.
QList<int> fieldTypes(QAbstractItemModel* model)
{
    // Reads the field type from column 0 of each row in model order; with a proxy as the model
    // this gives the sorted order the scene shows.
    QList<int> types;
    for (int row = 0; row < model->rowCount(); ++row)
        types << model->index(row, 0).data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
    return types;
}

// Title, city and country are fixed, so "Directory Title" and "Oslo" in a contact show that
// directory data reached it.
QJsonObject directoryEntry(const QString& first, const QString& last, const QString& jid, const QString& work)
{
    return QJsonObject{{"displayName", first + ' ' + last}, {"firstName", first}, {"lastName", last}, {"jid", jid},
                       {"work", work}, {"title", "Directory Title"}, {"city", "Oslo"}, {"country", "Norway"}};
}

} // namespace

// Runs in the real application, signed in as the demo user: the card's menu bar reaches the main window and the
// application's actions as in the program.
class TestContactCard : public Harness::TestCase
{
    Q_OBJECT

    QPointer<ContactCard> m_card;
    // The stored contacts of the data file: every other one a test added goes again after it.
    QList<int> m_dataContacts;

    static Application* app() { return ApplicationTest::app(); }
    // Both store() and config() go through the session manager, so they only give the signed-in
    // user's data; the tests use them between sign-in and sign-out.
    Orbic::Contacts::Contacts* store() const { return app()->sessionManager()->contactsManager().Ptr(); }
    Orbic::Configuration::Config* config() const { return app()->sessionManager()->configuration(); }
    Providers::Factory* factory() const { return app()->factory(); }

    // Configuration values back to the data file's.
    static void restoreConfiguration()
    {
        // Puts back every configuration id the tests change, using the values in the Driver's
        // "sessionConfiguration" data: ids 25, 43, 52, 337, 338 and 404, and the whole range 26 to
        // 81 that the field rows switch.
        const QJsonObject data = Driver::data().value(QStringLiteral("sessionConfiguration")).toObject();
        for (int id : {25, 43, 52, 337, 338, 404})
            Driver::setSessionConfigValue(id, data.value(QString::number(id)).toVariant());
        for (int id = 26; id <= 81; ++id)
            Driver::setSessionConfigValue(id, data.value(QString::number(id)).toVariant());
    }

    // A null contact opens an empty card in add mode; the result is nullptr when the factory gave
    // no card or it was not exposed in time, while m_card keeps whatever the factory returned so
    // cleanup can still delete it.
    ContactCard* open(Orbic::Contacts::IContact* contact, bool edit = false)
    {
        m_card = factory()->showContactCard(contact, edit);
        return m_card && QTest::qWaitForWindowExposed(m_card) ? m_card.data() : nullptr;
    }
    QQuickItem* item(const QString& name) const { return WindowTest::item(m_card, name); }
    // Returns the first "fieldInput" inside the "field_<type>" item; value(0) gives nullptr when
    // the field is not shown, for example an empty field while viewing.
    QQuickItem* input(int type) const
    {
        QQuickItem* field = item(QStringLiteral("field_%1").arg(type));
        return field ? WindowTest::items(field, QStringLiteral("fieldInput")).value(0) : nullptr;
    }
    // Types into a field as a person would: focus, text, and on to the next.
    void enter(int type, const QString& text)
    {
        QQuickItem* field = input(type);
        QVERIFY2(field, qPrintable(QString::number(type)));
        field->forceActiveFocus();
        field->setProperty("text", text);
    }
    void click(const QString& name)
    {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        WindowTest::click(m_card, target);
    }
    // Turns each recorded syncContact call into one string, its argument-1 key list joined with
    // commas; for example, keys [20] give "20", and an empty key list gives an empty string, which
    // the tests read as a lookup by all identifying fields.
    QStringList lookups() const
    {
        QStringList keys;
        for (const auto& call : Driver::calls(QStringLiteral("Orbic::Controllers::Search::SearchController::syncContact"))) {
            QStringList numbers;
            for (const QVariant& key : call.args.value(1).toList())
                numbers << key.toString();
            keys << numbers.join(QLatin1Char(','));
        }
        return keys;
    }

private slots:
    void initTestCase()
    {
        // The application is initialised and signed in once for the whole class; every test reuses
        // the same session and store.
        QVERIFY(app()->initialize());
        // Exit must not end the test process.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
        QVERIFY(ApplicationTest::signIn());
        QVERIFY(app()->getMainWindow());
        // The ids present right after sign-in mark the data file's contacts, so cleanup removes
        // only the contacts a test added.
        for (Orbic::Contacts::IContact* contact : store()->contacts())
            m_dataContacts << contact->getId();
    }

    void cleanupTestCase() { QVERIFY(ApplicationTest::signOut()); }

    void init()
    {
        Harness::TestCase::init();
        // The message-window seam is reset and enabled, so boxes are recorded in shownBoxes() and
        // answered from queued answers instead of waiting for a user.
        Seam::reset();
        Seam::enable();
        Driver::clearCalls();
        // By default the directory knows only Ann Archer, with the same IM address as stored
        // contact 101.
        DirectoryDriver::setEntries(QJsonArray{directoryEntry("Ann", "Archer", "ann.archer@halvor.example", "+1 555 0101")});
    }

    void cleanup()
    {
        // If the card already closed, the QPointer is null and deleting nullptr does nothing.
        delete m_card.data();
        // Boxes left open by a test, for example one nobody answered, are closed before the seam
        // is reset.
        for (Dialogs::MessageWindow* box : Seam::visibleBoxes())
            box->close();
        Seam::reset();
        // Every contact whose id was not recorded at the start is removed, so counts in later
        // tests start from the data file.
        for (Orbic::Contacts::IContact* contact : store()->contacts()) {
            if (!m_dataContacts.contains(contact->getId()))
                store()->removeContact(contact);
        }
        DirectoryDriver::reset();
        restoreConfiguration();
        // Removing the key brings back the default, so a deletion asks for confirmation again
        // after deletingWithoutConfirmation.
        Orbic::Settings(Orbic::Settings::UserSettings).remove(QStringLiteral("settings/confirmations/removeContact"));
        // aDirectoryThatNeverAnswersIsGivenUp shortens the sync timeout to 100 ms, so it is
        // restored to 30000 after every test.
        ContactCard::setSyncTimeout(30000);
        Harness::TestCase::cleanup();
    }

    // ---- the fields ------------------------------------------------------------------------------------------

    void fieldsFollowTheConfiguration_data()
    {
        // Keys are configuration ids written as strings and converted with toInt when applied.
        QTest::addColumn<QVariantMap>("values"); // configuration ids set for the row
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("editable");
        QVariantMap none;
        // Every row starts from "none", with ids 26 to 81 all false, so only the ids a row turns
        // on add fields.
        for (int id = 26; id <= 81; ++id)
            none.insert(QString::number(id), false);
        QTest::newRow("nothing configured") << none << QList<int>{} << QList<int>{};
        QVariantMap names = none;
        names.insert("26", true);
        names.insert("54", true);
        names.insert("28", true);
        names.insert("37", true);
        names.insert("30", true);
        names.insert("58", true);
        QTest::newRow("display name, last name, IM address, work phone")
            << names << QList<int>{F::DisplayNameField, F::LastNameField, F::WorkPhoneField, F::JidField}
            << QList<int>{F::DisplayNameField, F::WorkPhoneField};
        QVariantMap room = none;
        room.insert("43", true);
        room.insert("337", true);
        // The room rows edit the same map in turn, so each row inherits the previous one's values
        // before it changes its own.
        room.insert("338", false);
        room.insert("52", true);
        QTest::newRow("collaboration room and Corvane ID") << room << QList<int>{F::CollabRoomField, F::CvUserIdField}
                                                           << QList<int>{};
        room.insert("338", true);
        // With 338 also on, the room field disappears and only the Corvane ID field stays.
        QTest::newRow("room kind the card cannot show") << room << QList<int>{F::CvUserIdField} << QList<int>{};
        room.insert("337", false);
        room.insert("338", false);
        QTest::newRow("no room service") << room << QList<int>{F::CvUserIdField} << QList<int>{};
    }

    void fieldsFollowTheConfiguration()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, editable);
        for (auto it = values.begin(); it != values.end(); ++it)
            Driver::setSessionConfigValue(it.key().toInt(), it.value());
        Models::ContactCardFieldsModel model(config(), nullptr);
        // The tester checks the model's consistency while the test runs and reports any breach as
        // a QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(fieldTypes(&model), types);
        QList<int> editableTypes;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            // Each row's name must equal the label for its own type, so names and types cannot
            // drift apart.
            QCOMPARE(index.data(Models::ContactCardFieldsModel::FieldNameRole).toString(),
                     F::label(index.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt()));
            if (index.data(Models::ContactCardFieldsModel::FieldEditableRole).toBool())
                editableTypes << index.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
        }
        QCOMPARE(editableTypes, editable);
        // The QML side reads editability through the role name "fieldEditable" at role 2, and
        // DisplayRole carries no data.
        QCOMPARE(model.roleNames().value(2), QByteArray("fieldEditable"));
        QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    }

    void fieldsComeInTheirOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("names by first name")
            << "en"
            << QList<int>{F::DisplayNameField, F::FirstNameField, F::HiraganaFirstNameField, F::LastNameField,
                          F::HiraganaLastNameField, F::TitleField, F::DepartmentField, F::GroupIdField,
                          F::LocationField, F::WorkPhoneField, F::ExtensionField, F::MobilePhoneField,
                          F::PersonalPhoneField, F::PagerField, F::StreetField, F::CityField, F::RegionField,
                          F::PostalCodeField, F::CountryField, F::EmailField, F::JidField, F::ConferencePhoneField,
                          F::ConferenceIdField, F::ConferencePinField, F::WebUrlField, F::CvUserIdField};
        QTest::newRow("names by their furigana")
            << "ja"
            << QList<int>{F::DisplayNameField, F::LastNameField, F::HiraganaLastNameField, F::FirstNameField,
                          F::HiraganaFirstNameField, F::TitleField, F::DepartmentField, F::GroupIdField,
                          F::LocationField, F::WorkPhoneField, F::ExtensionField, F::MobilePhoneField,
                          F::PersonalPhoneField, F::PagerField, F::StreetField, F::CityField, F::RegionField,
                          F::PostalCodeField, F::CountryField, F::EmailField, F::JidField, F::ConferencePhoneField,
                          F::ConferenceIdField, F::ConferencePinField, F::WebUrlField, F::CvUserIdField};
    }

    void fieldsComeInTheirOrder()
    {
        QFETCH(QString, language);
        QFETCH(QList<int>, order);
        // The language is set and updateFuriganaSelected is called so that IContact picks up the
        // change; with "ja", the last name and its hiragana field come before the first name.
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("settings/language/active"), language);
        Orbic::Contacts::IContact::updateFuriganaSelected();
        Models::ContactCardFieldsModel model(config(), nullptr);
        QML::FieldProxyModel proxy(nullptr);
        proxy.setSourceModel(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setFieldOrder();
        QCOMPARE(fieldTypes(&proxy), order);
        // English is put back so later tests and cards see the default order again.
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("settings/language/active"), QStringLiteral("en"));
        Orbic::Contacts::IContact::updateFuriganaSelected();
        QVERIFY(!log().contains(QStringLiteral("Order not specified")));
    }

    void labelsFollowTheLanguage()
    {
        Models::ContactCardFieldsModel model(config(), nullptr);
        QML::FieldProxyModel proxy(nullptr);
        proxy.setSourceModel(&model);
        proxy.setFieldOrder();
        const QList<int> before = fieldTypes(&proxy);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Installing the translator sends a language change; the model must answer with
        // dataChanged for FieldNameRole alone, and the names take the translator's bracketed form,
        // such as "[Display Name]".
        Harness::MarkingTranslator marking("QObject");
        QCoreApplication::installTranslator(&marking);
        QTRY_VERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(2).value<QVector<int>>(), QVector<int>{Models::ContactCardFieldsModel::FieldNameRole});
        QCOMPARE(model.index(0, 0).data(Models::ContactCardFieldsModel::FieldNameRole).toString(),
                 QStringLiteral("[Display Name]"));
        QCoreApplication::removeTranslator(&marking);
        // Relabelling must not change the order the proxy shows.
        QCOMPARE(fieldTypes(&proxy), before);
    }

    // ---- viewing ---------------------------------------------------------------------------------------------

    void viewingAStoredContact()
    {
        TestSupport::QtWarningCapture warnings;
        // Contact 101 is Ann Archer from the data file; the directory entry set in init matches
        // her.
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        QVERIFY(open(ann));
        QCOMPARE(m_card->contact(), ann);
        QVERIFY(!m_card->addMode());
        QVERIFY(!m_card->editMode());
        QVERIFY(!m_card->readOnlyMode());
        QCOMPARE(m_card->title(), QStringLiteral("Ann Archer"));
        QCOMPARE(m_card->helpContext(), QStringLiteral("editContact"));
        QCOMPARE(m_card->minimumSize(), QSize(345, 450));
        // The viewing menu bar edits and imports.
        QVERIFY(m_card->menuBarHandler()->getMenuItem(Utils::MenuBar::ActionId::EEditProfile));
        QCOMPARE(item(QStringLiteral("cardName"))->property("text").toString(), QStringLiteral("Ann Archer"));
        // Only fields with a value show while viewing.
        QCOMPARE(input(F::TitleField)->property("text").toString(), QStringLiteral("Product Manager"));
        QVERIFY(!item(QStringLiteral("field_%1").arg(F::CityField)));
        QVERIFY(item(QStringLiteral("cardCommunicationButtons")));
        // The contact is looked up in the directory at once, by all its identifying fields.
        QCOMPARE(lookups(), QStringList{QString()});
        QTRY_VERIFY(m_card->importFromDirectoryPossible());
        // The directory match makes importing possible, but syncing is not offered for this
        // contact.
        QVERIFY(!m_card->syncingPossible());
        QTRY_VERIFY(item(QStringLiteral("importButton")));
        QVERIFY(WindowTest::saveScreenshot(m_card, QStringLiteral("card_view")));

        // Opening the same contact raises this card.
        QCOMPARE(factory()->showContactCard(ann, false), m_card.data());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void importingTheDirectoryInformation()
    {
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        QVERIFY(open(ann));
        QTRY_VERIFY(m_card->importFromDirectoryPossible());
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        Seam::queueAnswer(Answer::clickCustomButton(QStringLiteral("Overwrite")));
        QSignalSpy groupings(m_card.data(), &ContactCard::groupingsChanged);
        click(QStringLiteral("importButton"));
        // The values that arrive come from the directory entry set in init.
        QTRY_COMPARE(ann->getProperty(17).toString(), QStringLiteral("Oslo"));
        QCOMPARE(Seam::shownBoxes().last().title, QStringLiteral("Import Information"));
        QCOMPARE(Seam::shownBoxes().last().text,
                 QStringLiteral("Do you want to overwrite this contact's information with the information from the "
                                "directory?"));
        QCOMPARE(ann->getProperty(10).toString(), QStringLiteral("Directory Title"));
        // Importing also makes the card emit groupingsChanged.
        QVERIFY(Harness::waitForSignals(groupings));
    }

    // ---- editing ---------------------------------------------------------------------------------------------

    void editingAndSaving()
    {
        TestSupport::QtWarningCapture warnings;
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        QVERIFY(open(ann, true));
        QVERIFY(m_card->editMode());
        QVERIFY(item(QStringLiteral("saveButton")));
        // Every field shows while editing, empty ones too.
        QVERIFY(input(F::CityField));
        enter(F::TitleField, QStringLiteral("Head of Product"));
        // The line break is stored as one space, so "Trondheim\r\nCentre" becomes "Trondheim
        // Centre".
        enter(F::CityField, QStringLiteral("Trondheim\r\nCentre"));
        QVERIFY(WindowTest::saveScreenshot(m_card, QStringLiteral("card_edit")));
        click(QStringLiteral("saveButton"));
        // Saving leaves edit mode right away.
        QVERIFY(!m_card->editMode());
        QCOMPARE(ann->getProperty(10).toString(), QStringLiteral("Head of Product"));
        QCOMPARE(ann->getProperty(17).toString(), QStringLiteral("Trondheim Centre"));

        // Cancelling puts the contact's values back.
        m_card->setEditMode(true);
        enter(F::TitleField, QStringLiteral("Something else"));
        // cancelEdit fills the fields again from the contact and leaves the store unchanged.
        m_card->cancelEdit();
        QCOMPARE(input(F::TitleField)->property("text").toString(), QStringLiteral("Head of Product"));
        QCOMPARE(ann->getProperty(10).toString(), QStringLiteral("Head of Product"));

        // Data that reaches the contact while editing (a directory import, whose fields reload only later) is not
        // overwritten by the texts the fields still show; what the user changed is saved.
        m_card->setEditMode(true);
        enter(F::CityField, QStringLiteral("Bergen"));
        // This simulates an import landing while the card is in edit mode; saving writes only the
        // field the user changed, so the imported department survives next to "Bergen".
        ann->updateProperties({{QString::number(12), QStringLiteral("Imported Department")}}, QVariantMap(), false);
        m_card->saveDetails();
        QCOMPARE(ann->getProperty(12).toString(), QStringLiteral("Imported Department"));
        QCOMPARE(ann->getProperty(17).toString(), QStringLiteral("Bergen"));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void aPhoneNumberWithLettersIsRefused()
    {
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        QVERIFY(open(ann, true));
        enter(F::WorkPhoneField, QStringLiteral("call me maybe"));
        // The error item appears as soon as the text is invalid, and the save button is disabled.
        QTRY_VERIFY(item(QStringLiteral("fieldError")));
        QCOMPARE(item(QStringLiteral("fieldError"))->property("text").toString(),
                 QStringLiteral("A phone number takes digits, spaces and + * # ( ) , . - only."));
        QVERIFY(!item(QStringLiteral("saveButton"))->property("enabled").toBool());
        // Saved another way (the menu), the letters are still not stored.
        m_card->menuBarHandler()->getMenuItem(Utils::MenuBar::ActionId::ESaveProfile)->trigger();
        QCOMPARE(ann->getProperty(20).toString(), QStringLiteral("+1 555 0101"));
        // setFieldText returns false and stores nothing when letters are present, and accepts
        // digits, spaces and + * # ( ) , . - as in the error text.
        QVERIFY(!m_card->setFieldText(F::MobilePhoneField, QStringLiteral("12ab")));
        QVERIFY(m_card->setFieldText(F::MobilePhoneField, QStringLiteral("+47 (0) 22-33.44 *9#")));
        QCOMPARE(ann->getProperty(21).toString(), QStringLiteral("+47 (0) 22-33.44 *9#"));
    }

    // ---- adding ----------------------------------------------------------------------------------------------

    void addingANewContact()
    {
        TestSupport::QtWarningCapture warnings;
        // With an empty directory no match is offered, so adding goes straight through.
        DirectoryDriver::setEntries(QJsonArray{});
        const int before = store()->contacts().size();
        QVERIFY(open(nullptr));
        QVERIFY(m_card->addMode());
        QCOMPARE(m_card->title(), QStringLiteral("Add Contact"));
        QCOMPARE(m_card->helpContext(), QStringLiteral("addContact"));
        // The adding menu bar has nothing to edit or import.
        QVERIFY(!m_card->menuBarHandler()->getMenuItem(Utils::MenuBar::ActionId::EEditProfile));
        // In add mode the card reports readOnlyMode as true, unlike the viewing card.
        QVERIFY(m_card->readOnlyMode());
        // A new card is not looked up before anything is entered.
        QVERIFY(lookups().isEmpty());
        enter(F::DisplayNameField, QStringLiteral("<i>New</i> Person"));
        enter(F::JidField, QStringLiteral("new.person@halvor.example"));
        enter(F::WorkPhoneField, QStringLiteral("+1 555 7777"));
        QVERIFY(WindowTest::saveScreenshot(m_card, QStringLiteral("card_add")));

        QSignalSpy added(m_card.data(), &ContactCard::contactAdded);
        // A copy of the pointer lets the test watch the card close on its own after the click.
        const QPointer<ContactCard> card = m_card;
        click(QStringLiteral("addButton"));
        // The directory knows nobody: the contact is added without its data and the card closes.
        QTRY_VERIFY(card.isNull());
        QCOMPARE(added.count(), 1);
        QCOMPARE(store()->contacts().size(), before + 1);
        Orbic::Contacts::IContact* stored = store()->getContactByJid(QStringLiteral("new.person@halvor.example"));
        QVERIFY(stored);
        QVERIFY(stored->isInContactList());
        QCOMPARE(stored->getDisplayName(), QStringLiteral("<i>New</i> Person"));
        QCOMPARE(stored->getProperty(20).toString(), QStringLiteral("+1 555 7777"));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // The directory's single match is offered; the answer decides whether its data goes into the new contact.
    void addingWithADirectoryMatch_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("overwrite") << true;
        QTest::newRow("keep what was entered") << false;
    }

    void addingWithADirectoryMatch()
    {
        QFETCH(bool, overwrite);
        DirectoryDriver::setEntries(QJsonArray{directoryEntry("Ida", "Ives", "ida.ives@halvor.example", "+1 555 0190")});
        QVERIFY(open(nullptr));
        enter(F::DisplayNameField, QStringLiteral("Reception"));
        enter(F::JidField, QStringLiteral("ida.ives@halvor.example"));
        // The queued answer either overwrites the entered data with the directory's or keeps it.
        Seam::queueAnswer(overwrite ? Answer::clickCustomButton(QStringLiteral("Overwrite"))
                                    : Answer::clickButton(QDialogButtonBox::No));
        const QPointer<ContactCard> card = m_card;
        click(QStringLiteral("addButton"));
        QTRY_COMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().title, QStringLiteral("Match Found"));
        QCOMPARE(Seam::shownBoxes().first().text,
                 QStringLiteral("A matching contact with the same contact information was found in the directory. Do "
                                "you want to overwrite this contact's information with the information of Ida Ives "
                                "from the directory?"));
        if (overwrite) {
            // After overwriting, the card stays open with the directory's data in its contact, and
            // the contact is not stored until the second add.
            QTRY_COMPARE(m_card->contact()->getProperty(10).toString(), QStringLiteral("Directory Title"));
            QVERIFY(card);
            // Adding again adds at once, with the directory's data.
            click(QStringLiteral("addButton"));
        }
        QTRY_VERIFY(card.isNull());
        Orbic::Contacts::IContact* stored = store()->getContactByJid(QStringLiteral("ida.ives@halvor.example"));
        QVERIFY(stored);
        // The directory's city only reaches the stored contact when the user chose to overwrite.
        QCOMPARE(stored->getProperty(17).toString(), overwrite ? QStringLiteral("Oslo") : QString());
        // The card looked the contact up once, by all its identifying fields.
        QCOMPARE(lookups().first(), QString());
    }

    void automaticImportAsksNothing()
    {
        // Configuration 25 set to "automatic" makes the card take the directory's data without
        // asking.
        Driver::setSessionConfigValue(25, QStringLiteral("automatic"));
        DirectoryDriver::setEntries(QJsonArray{directoryEntry("Ida", "Ives", "ida.ives@halvor.example", "+1 555 0190")});
        QVERIFY(open(nullptr));
        enter(F::JidField, QStringLiteral("ida.ives@halvor.example"));
        QSignalSpy added(m_card.data(), &ContactCard::contactAdded);
        click(QStringLiteral("addButton"));
        QTRY_COMPARE(added.count(), 1);
        QVERIFY(Seam::shownBoxes().isEmpty());
        Orbic::Contacts::IContact* stored = store()->getContactByJid(QStringLiteral("ida.ives@halvor.example"));
        QVERIFY(stored);
        QCOMPARE(stored->getProperty(10).toString(), QStringLiteral("Directory Title"));
        // The card stays, showing the stored contact, no longer adding.
        QVERIFY(m_card);
        QVERIFY(!m_card->addMode());
        QCOMPARE(m_card->contact(), stored);
    }

    void severalMatchesAddWithoutDirectoryData()
    {
        // Both entries share the entered work phone, so the lookup finds two matches; no box is
        // shown and the contact is added without directory data.
        DirectoryDriver::setEntries(QJsonArray{directoryEntry("Hal", "Hart", "hal@halvor.example", "+1 555 0190"),
                                               directoryEntry("Ida", "Ives", "ida@halvor.example", "+1 555 0190")});
        QVERIFY(open(nullptr));
        enter(F::DisplayNameField, QStringLiteral("Front Desk"));
        enter(F::WorkPhoneField, QStringLiteral("+1 555 0190"));
        const QPointer<ContactCard> card = m_card;
        click(QStringLiteral("addButton"));
        QTRY_VERIFY(card.isNull());
        QVERIFY(Seam::shownBoxes().isEmpty());
        bool found = false;
        for (Orbic::Contacts::IContact* contact : store()->contacts()) {
            if (contact->getDisplayName() == QLatin1String("Front Desk")) {
                found = true;
                QVERIFY(contact->getProperty(10).toString().isEmpty());
            }
        }
        QVERIFY(found);
    }

    // A directory that never answers does not keep the contact from being added: the user is told after a while.
    void aDirectoryThatNeverAnswersIsGivenUp()
    {
        DirectoryDriver::setNeverAnswers(true);
        // The card gives up on the lookup after 100 ms instead of the usual 30000.
        ContactCard::setSyncTimeout(100);
        QVERIFY(open(nullptr));
        enter(F::DisplayNameField, QStringLiteral("Waiting Person"));
        enter(F::JidField, QStringLiteral("waiting@halvor.example"));
        const QPointer<ContactCard> card = m_card;
        click(QStringLiteral("addButton"));
        // Right after the click the card is still open, with one lookup waiting for an answer.
        QVERIFY(card);
        QCOMPARE(DirectoryDriver::pendingLookups(), 1);
        // After the timeout the contact is added without directory data, the card closes and the
        // user is told in a box.
        QTRY_VERIFY(card.isNull());
        QVERIFY(store()->getContactByJid(QStringLiteral("waiting@halvor.example")));
        QTRY_COMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().title, QStringLiteral("Directory Not Available"));
        QCOMPARE(Seam::shownBoxes().first().text,
                 QStringLiteral("The directory did not answer in time. The contact is added without directory "
                                "information."));
    }

    void anImAddressInUseIsRefused_data()
    {
        QTest::addColumn<bool>("searchResult");
        QTest::newRow("a new contact: the address is cleared") << false;
        QTest::newRow("a search result keeps its address") << true;
    }

    void anImAddressInUseIsRefused()
    {
        QFETCH(bool, searchResult);
        const int before = store()->contacts().size();
        QVERIFY(open(nullptr));
        // The search-result flag decides whether the refused IM address is cleared from the card
        // (new contact) or kept (search result).
        m_card->contact()->setSearchResult(searchResult);
        enter(F::DisplayNameField, QStringLiteral("Ann Again"));
        enter(F::JidField, QStringLiteral("ann.archer@halvor.example"));
        Seam::queueAnswer(Answer::clickButton(QDialogButtonBox::Ok));
        click(QStringLiteral("addButton"));
        QTRY_COMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().title, QStringLiteral("Error Adding Contact"));
        QCOMPARE(Seam::shownBoxes().first().text,
                 QStringLiteral("A contact in your contact list with the same IM Address has been found (Ann Archer). "
                                "Please enter a different IM Address to add a new contact."));
        QVERIFY(m_card);
        // The refused add stores nothing, and the card stays open for a different address.
        QCOMPARE(store()->contacts().size(), before);
        QTRY_COMPARE(m_card->contact()->getJid().isEmpty(), !searchResult);
        // The refused add started no lookup.
        QVERIFY(lookups().isEmpty());
    }

    // A contact reached by phone only clashes with nobody, though stored contacts without an IM address exist.
    void aContactWithoutImAddressIsAdded()
    {
        DirectoryDriver::setEntries(QJsonArray{});
        // Contact 107 is stored without an IM address, so an empty address must not count as a
        // clash.
        QVERIFY(store()->getContact(107)->getJid().isEmpty());
        const int before = store()->contacts().size();
        QVERIFY(open(nullptr));
        enter(F::DisplayNameField, QStringLiteral("Phone Only"));
        enter(F::WorkPhoneField, QStringLiteral("+1 555 4242"));
        QVERIFY(!m_card->checkIfContactExists());
        const QPointer<ContactCard> card = m_card;
        click(QStringLiteral("addButton"));
        QTRY_VERIFY(card.isNull());
        QVERIFY(Seam::shownBoxes().isEmpty());
        QCOMPARE(store()->contacts().size(), before + 1);
    }

    // Leaving an identifying field while adding looks the contact up by that field alone.
    void leavingAFieldLooksUp_data()
    {
        QTest::addColumn<bool>("xmpp");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("keys");
        // Rows show which fields are lookup keys: with chat on (config 404), the work phone is not
        // a key while the IM address is; the city is never a key.
        QTest::newRow("work phone, no chat") << false << int(F::WorkPhoneField) << QStringList{"20"};
        QTest::newRow("work phone, with chat") << true << int(F::WorkPhoneField) << QStringList{};
        QTest::newRow("IM address, with chat") << true << int(F::JidField) << QStringList{"34"};
        QTest::newRow("e-mail, no chat") << false << int(F::EmailField) << QStringList{"9"};
        QTest::newRow("city: not a key") << false << int(F::CityField) << QStringList{};
    }

    void leavingAFieldLooksUp()
    {
        QFETCH(bool, xmpp);
        QFETCH(int, type);
        QFETCH(QStringList, keys);
        Driver::setSessionConfigValue(404, xmpp);
        QVERIFY(open(nullptr));
        enter(type, type == F::JidField ? QStringLiteral("x@halvor.example") : QStringLiteral("12345"));
        // Moving focus to the display-name field is what "leaving" the field means here.
        input(F::DisplayNameField)->forceActiveFocus();
        QCOMPARE(lookups(), keys);
    }

    // ---- deleting --------------------------------------------------------------------------------------------

    void deletingAsksFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("yes");
        // Names up to 30 characters are quoted whole; a 31-character name is cut to its first 30
        // plus "...".
        QTest::newRow("30 characters, no") << QString(30, QLatin1Char('x')) << QString(30, QLatin1Char('x')) << false;
        QTest::newRow("31 characters, yes")
            << QString(31, QLatin1Char('y')) << QString(30, QLatin1Char('y')) + QStringLiteral("...") << true;
    }

    void deletingAsksFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, asked);
        QFETCH(bool, yes);
        // Id 950 is not among the recorded data ids, so cleanup removes the contact if the test
        // kept it.
        Orbic::Contacts::IContact* contact =
            Driver::addContact(store(), QJsonObject{{"id", 950}, {"displayName", name}, {"jid", "del@halvor.example"}});
        QVERIFY(open(contact));
        Seam::queueAnswer(Answer::clickButton(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No));
        const QPointer<ContactCard> card = m_card;
        click(QStringLiteral("deleteButton"));
        QCOMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().title, QStringLiteral("Confirm Deletion"));
        QCOMPARE(Seam::shownBoxes().first().text,
                 QStringLiteral("Are you sure you want to remove %1 from your contact list?").arg(asked));
        if (yes) {
            QTRY_VERIFY(card.isNull());
            QVERIFY(!store()->getContact(950));
        } else {
            QVERIFY(card);
            QCOMPARE(store()->getContact(950), contact);
        }
    }

    void deletingWithoutConfirmation()
    {
        Orbic::Settings(Orbic::Settings::UserSettings)
            .setValue(QStringLiteral("settings/confirmations/removeContact"), false);
        Orbic::Contacts::IContact* contact =
            Driver::addContact(store(), QJsonObject{{"id", 951}, {"displayName", "Gone"}, {"jid", "gone@halvor.example"}});
        QVERIFY(open(contact));
        const QPointer<ContactCard> card = m_card;
        // deleteContact is called by name through the meta-object; with confirmations off, no box
        // is shown and the contact is removed.
        QVERIFY(QMetaObject::invokeMethod(m_card, "deleteContact"));
        QVERIFY(Seam::shownBoxes().isEmpty());
        QTRY_VERIFY(card.isNull());
        QVERIFY(!store()->getContact(951));
    }

    // The card of a contact that the store drops goes too.
    void aRemovedContactClosesItsCard()
    {
        Orbic::Contacts::IContact* contact =
            Driver::addContact(store(), QJsonObject{{"id", 952}, {"displayName", "Dropped"}, {"jid", "d@halvor.example"}});
        QVERIFY(open(contact));
        const QPointer<ContactCard> card = m_card;
        // Removing the contact from the store closes its open card without any user action.
        QVERIFY(Driver::removeContact(store(), 952));
        QTRY_VERIFY(card.isNull());
    }
};

// The contact-card tests run in the same application harness as the program tests.
int main(int argc, char** argv)
{
    return ApplicationTest::run<TestContactCard>(argc, argv);
}
#include "tst_contact_card.moc"
