#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Utils {
namespace Location {

// A postal location of the user.
struct Info
{
    QString country;
    QString region;
    QString city;
    QString street;
    QString postalCode;
    QString description;
    bool valid = false;

    bool operator==(const Info& other) const
    {
        return valid == other.valid && country == other.country && region == other.region && city == other.city
            && street == other.street && postalCode == other.postalCode && description == other.description;
    }
    bool operator!=(const Info& other) const { return !(*this == other); }
};

// Where the user's location comes from: the location service's answer or a published location.
class Source : public QObject
{
    Q_OBJECT

public:
    explicit Source(QObject* parent = nullptr);
    ~Source() override;

signals:
    void soapActionLocationReceived(const Orbic::Utils::Location::Info & info);
    void pubsubLocationReceived(const Orbic::Utils::Location::Info & info);
};

} // namespace Location
} // namespace Utils
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Utils::Location::Info)
