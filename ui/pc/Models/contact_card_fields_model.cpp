/*
 * Describes every contact-card field in one table and builds the list of fields the card shows
 * from the configuration. FieldData's static helpers find a type in the table for its label, group
 * and property key. The model's constructor walks the table in order and keeps each field whose
 * visible configuration id is set, marking it editable when the id 28 higher is set. The two
 * fields with visible id 0 are added last under their own conditions. Labels are stored translated
 * and translated again on a language-change event.
 */
#include "contact_card_fields_model.h"

#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Properties.h>

#include <QCoreApplication>
#include <QEvent>

namespace Models {

namespace {

struct FieldDescription
{
    int type;
    // A source string marked with QT_TRANSLATE_NOOP in the "QObject" context, so QObject::tr
    // translates it only when it is used.
    const char* label;
    int group;
    // E.g. Work Phone is shown by id 30 and may be edited when id 58 is set.
    int visibleId; // the configuration id that shows the field; the editable id is 28 more (0: special)
    int key;       // the contact property the field shows
};

using Key = Orbic::Contacts::Properties::Key;

// One entry per field type, in type order.
const FieldDescription KFields[] = {
    {FieldData::DisplayNameField, QT_TRANSLATE_NOOP("QObject", "Display Name"), 0, 26, Key::DisplayName},
    {FieldData::FirstNameField, QT_TRANSLATE_NOOP("QObject", "First Name"), 0, 27, Key::FirstName},
    {FieldData::LastNameField, QT_TRANSLATE_NOOP("QObject", "Last Name"), 0, 28, Key::LastName},
    {FieldData::WorkPhoneField, QT_TRANSLATE_NOOP("QObject", "Work Phone"), 2, 30, Key::WorkPhone},
    {FieldData::ExtensionField, QT_TRANSLATE_NOOP("QObject", "Work Extension"), 2, 32, Key::Extension},
    {FieldData::MobilePhoneField, QT_TRANSLATE_NOOP("QObject", "Mobile Phone"), 2, 29, Key::Mobile},
    {FieldData::PersonalPhoneField, QT_TRANSLATE_NOOP("QObject", "Personal Phone"), 2, 31, Key::HomePhone},
    {FieldData::StreetField, QT_TRANSLATE_NOOP("QObject", "Street Address"), 3, 33, Key::Street},
    {FieldData::CityField, QT_TRANSLATE_NOOP("QObject", "City"), 3, 34, Key::City},
    {FieldData::PostalCodeField, QT_TRANSLATE_NOOP("QObject", "Postal Code"), 3, 35, Key::PostalCode},
    {FieldData::CountryField, QT_TRANSLATE_NOOP("QObject", "Country"), 3, 36, Key::Country},
    {FieldData::EmailField, QT_TRANSLATE_NOOP("QObject", "Email Address"), 4, 38, Key::Email},
    {FieldData::JidField, QT_TRANSLATE_NOOP("QObject", "IM Address"), 4, 37, Key::ChatAddress},
    {FieldData::ConferencePhoneField, QT_TRANSLATE_NOOP("QObject", "Dial-in Number"), 5, 39, Key::ConferenceNumber},
    {FieldData::ConferenceIdField, QT_TRANSLATE_NOOP("QObject", "Conference ID"), 5, 40, Key::ConferenceId},
    {FieldData::ConferencePinField, QT_TRANSLATE_NOOP("QObject", "Security PIN"), 5, 41, Key::SecurityPin},
    {FieldData::WebUrlField, QT_TRANSLATE_NOOP("QObject", "Web Address"), 6, 42, Key::Web},
    {FieldData::CollabRoomField, QT_TRANSLATE_NOOP("QObject", "Collaboration Room"), 6, 0, Key::RoomId},
    {FieldData::TitleField, QT_TRANSLATE_NOOP("QObject", "Title"), 1, 44, Key::Title},
    {FieldData::DepartmentField, QT_TRANSLATE_NOOP("QObject", "Department"), 1, 45, Key::Department},
    {FieldData::HiraganaFirstNameField, QT_TRANSLATE_NOOP("QObject", "First Name (Furigana)"), 0, 46,
     Key::PhoneticFirstName},
    {FieldData::HiraganaLastNameField, QT_TRANSLATE_NOOP("QObject", "Last Name (Furigana)"), 0, 47,
     Key::PhoneticLastName},
    {FieldData::RegionField, QT_TRANSLATE_NOOP("QObject", "State"), 3, 48, Key::State},
    {FieldData::LocationField, QT_TRANSLATE_NOOP("QObject", "Location"), 1, 49, Key::Location},
    {FieldData::YahooIdField, QT_TRANSLATE_NOOP("QObject", "Yahoo ID"), 4, 50, Key::YahooId},
    {FieldData::PagerField, QT_TRANSLATE_NOOP("QObject", "Pager"), 2, 51, Key::Pager},
    {FieldData::CvUserIdField, QT_TRANSLATE_NOOP("QObject", "Corvane ID"), 6, 0, Key::PlatformUserId},
    {FieldData::GroupIdField, QT_TRANSLATE_NOOP("QObject", "Group"), 1, 53, Key::GroupId},
};

const FieldDescription* describe(int type)
{
    // The search compares types rather than indexing the table, so an unknown type yields nullptr
    // instead of a read past the end.
    for (const FieldDescription& field : KFields) {
        if (field.type == type)
            return &field;
    }
    return nullptr;
}

bool flag(const Orbic::Configuration::Config* configuration, int id)
{
    // A null configuration reads as false for every id, so a model built without one has no rows.
    return configuration && configuration->value(id).toBool();
}

} // namespace

FieldData::FieldData(QObject* parent)
    : QObject(parent)
{
}

QString FieldData::label(int fieldType)
{
    const FieldDescription* field = describe(fieldType);
    // The translation is made at each call, in the current language.
    return field ? QObject::tr(field->label) : QString();
}

int FieldData::group(int fieldType)
{
    const FieldDescription* field = describe(fieldType);
    // -1 stands for an unknown type.
    return field ? field->group : -1;
}

int FieldData::propertyKey(int fieldType)
{
    const FieldDescription* field = describe(fieldType);
    // 0 stands for an unknown type.
    return field ? field->key : 0;
}

ContactCardFieldsModel::ContactCardFieldsModel(const Orbic::Configuration::Config* configuration, QObject* parent)
    : QAbstractListModel(parent)
{
    for (const FieldDescription& field : KFields) {
        // A visible id of 0 marks the two fields handled below; the others appear only when their
        // configuration flag is set.
        if (field.visibleId == 0 || !flag(configuration, field.visibleId))
            continue;
        // E.g. Email Address has visible id 38, so the row is editable when id 66 is set.
        m_rows.append({QObject::tr(field.label), flag(configuration, field.visibleId + 28), field.type, field.group});
    }
    // The collaboration room needs its service and the room kind the card can show.
    if (flag(configuration, 43) && flag(configuration, 337) && !flag(configuration, 338)) {
        const int type = FieldData::CollabRoomField;
        // This row is never editable and comes after all table rows, whatever its group.
        m_rows.append({FieldData::label(type), false, type, FieldData::group(type)});
    }
    if (flag(configuration, 52)) {
        const int type = FieldData::CvUserIdField;
        // This row is never editable either, and is appended last.
        m_rows.append({FieldData::label(type), false, type, FieldData::group(type)});
    }
    // The labels follow the language: a plain object hears of changes only when registered.
    Utils::QObjectLanguageChange::registerObject(this);
}

ContactCardFieldsModel::~ContactCardFieldsModel() = default;

int ContactCardFieldsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ContactCardFieldsModel::data(const QModelIndex& index, int role) const
{
    // A row outside the list yields an empty value rather than an out-of-range read.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const FieldRow& row = m_rows.at(index.row());
    switch (role) {
    case FieldEditableRole:
        return row.editable;
    case FieldGroupRole:
        return row.group;
    case FieldTypeRole:
        return row.type;
    case FieldNameRole:
        return row.name;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContactCardFieldsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(FieldEditableRole, "fieldEditable");
    names.insert(FieldGroupRole, "fieldGroup");
    names.insert(FieldTypeRole, "fieldType");
    names.insert(FieldNameRole, "fieldName");
    return names;
}

bool ContactCardFieldsModel::event(QEvent* event)
{
    // With no rows, index(m_rows.size() - 1) would be index(-1), so nothing is emitted.
    if (event->type() == QEvent::LanguageChange && !m_rows.isEmpty()) {
        for (FieldRow& row : m_rows)
            row.name = FieldData::label(row.type);
        // One signal over all rows with only the name role tells views to redraw the labels.
        emit dataChanged(index(0), index(m_rows.size() - 1), {FieldNameRole});
    }
    // The event still goes to the base class so normal handling continues.
    return QAbstractListModel::event(event);
}

} // namespace Models
