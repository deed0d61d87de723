/*
 * Sorts the card's fields by where their type stands in one of two fixed lists, chosen by whether
 * names go by furigana. The two lists differ only in putting the last name and its reading before
 * the first name. setFieldOrder picks the list and resorts, and lessThan reads each row's type
 * through the field-type role.
 */
#include "field_proxy_model.h"

#include "Models/contact_card_fields_model.h"
#include "Utils/logging.h"

#include <Orbic/Models/Helper.h>

namespace QML {

namespace {

using F = Models::FieldData;

const QList<int>& normalOrder()
{
    static const QList<int> order = {
        F::DisplayNameField, F::FirstNameField, F::HiraganaFirstNameField, F::LastNameField,
        F::HiraganaLastNameField, F::TitleField, F::DepartmentField, F::GroupIdField, F::LocationField,
        F::WorkPhoneField, F::ExtensionField, F::MobilePhoneField, F::PersonalPhoneField, F::PagerField,
        F::StreetField, F::CityField, F::RegionField, F::PostalCodeField, F::CountryField, F::EmailField,
        F::JidField, F::YahooIdField, F::ConferencePhoneField, F::ConferenceIdField, F::ConferencePinField,
        F::WebUrlField, F::CollabRoomField, F::CvUserIdField};
    return order;
}

const QList<int>& furiganaOrder()
{
    static const QList<int> order = {
        F::DisplayNameField, F::LastNameField, F::HiraganaLastNameField, F::FirstNameField,
        F::HiraganaFirstNameField, F::TitleField, F::DepartmentField, F::GroupIdField, F::LocationField,
        F::WorkPhoneField, F::ExtensionField, F::MobilePhoneField, F::PersonalPhoneField, F::PagerField,
        F::StreetField, F::CityField, F::RegionField, F::PostalCodeField, F::CountryField, F::EmailField,
        F::JidField, F::YahooIdField, F::ConferencePhoneField, F::ConferenceIdField, F::ConferencePinField,
        F::WebUrlField, F::CollabRoomField, F::CvUserIdField};
    return order;
}

} // namespace

FieldProxyModel::FieldProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

FieldProxyModel::~FieldProxyModel() = default;

void FieldProxyModel::setFieldOrder()
{
    m_fieldOrder.clear();
    const bool furigana = Orbic::Models::Helper::furiganaSelected(QStringLiteral("en"));
    m_fieldOrder = furigana ? furiganaOrder() : normalOrder();
    // The old ordering is dropped before sorting again, so a changed list takes effect on rows
    // that were already sorted.
    invalidate();
    sort(0, Qt::AscendingOrder);
}

bool FieldProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftType = left.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
    const int rightType = right.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
    // The first listed type met decides. For last name against first name, the normal list reaches
    // first name, the right type, and returns false, while the furigana list reaches last name
    // first and returns true. Checking right before left makes equal types return false.
    for (int type : m_fieldOrder) {
        if (type == rightType)
            return false;
        if (type == leftType)
            return true;
    }
    // An unlisted type loses to every listed one, so such rows sort after them; only two unlisted
    // types reach this point.
    APP_LOG(4) << "Order not specified for field types! left: " << leftType << ", right: " << rightType;
    return false;
}

} // namespace QML
