#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Configuration {
class Config;
}
} // namespace Orbic

namespace Models {

// The kinds of field a contact card shows (QML: FieldData.DisplayNameField ...).
class FieldData : public QObject
{
    Q_OBJECT

public:
    enum FieldType {
        DisplayNameField = 0,
        FirstNameField = 1,
        LastNameField = 2,
        WorkPhoneField = 3,
        ExtensionField = 4,
        MobilePhoneField = 5,
        PersonalPhoneField = 6,
        StreetField = 7,
        CityField = 8,
        PostalCodeField = 9,
        CountryField = 10,
        EmailField = 11,
        JidField = 12,
        ConferencePhoneField = 13,
        ConferenceIdField = 14,
        ConferencePinField = 15,
        WebUrlField = 16,
        CollabRoomField = 17,
        TitleField = 18,
        DepartmentField = 19,
        HiraganaFirstNameField = 20,
        HiraganaLastNameField = 21,
        RegionField = 22,
        LocationField = 23,
        YahooIdField = 24,
        PagerField = 25,
        CvUserIdField = 26,
        GroupIdField = 27
    };
    Q_ENUM(FieldType)

    explicit FieldData(QObject* parent = nullptr);

    // The field's label (translated now); empty for an unknown type.
    static QString label(int fieldType);
    // The group of related fields the type belongs to.
    static int group(int fieldType);
    // The contact property the field shows (Orbic::Contacts::Properties::Key); 0 for none.
    static int propertyKey(int fieldType);
};

// The fields a contact card shows, decided once by the core configuration: each row a field type with its label,
// group and whether it may be edited. Only the labels change afterwards, with the language.
class ContactCardFieldsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        FieldEditableRole = 2,
        FieldGroupRole = 310,
        FieldTypeRole = 347,
        FieldNameRole = 348
    };

    ContactCardFieldsModel(const Orbic::Configuration::Config* configuration, QObject* parent);
    ~ContactCardFieldsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool event(QEvent* event) override;

private:
    struct FieldRow
    {
        QString name;
        bool editable;
        int type;
        int group;
    };

    QList<FieldRow> m_rows;
};

} // namespace Models
