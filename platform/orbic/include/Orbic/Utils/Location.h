#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Utils {
namespace Location {

// A user's location as presence carries it: a place and a time zone that contacts see beside the availability.
// The two leading numbers are the provider's own bookkeeping (a user interface leaves them at 0); `reserved` is
// kept for the provider and carries nothing a user interface shows.
struct Info
{
    int sequence = 0;
    int source = 0;
    QString ipAddress;      // the address the location was determined for
    QString timeZone;       // a sign, two hours digits, a colon and two minutes digits, e.g. "+05:30"
    QString manualLocation; // the text the user gave
    QString city;
    QString country;
    QString state;          // state or region
    QString reserved;

    // Nothing to show: no time zone, manual text, city, country or state.
    bool isEmpty() const
    {
        return timeZone.isEmpty() && manualLocation.isEmpty() && city.isEmpty() && country.isEmpty()
            && state.isEmpty();
    }
    // The same place and zone (the address and the provider's fields do not count).
    bool operator==(const Info& other) const
    {
        return timeZone == other.timeZone && manualLocation == other.manualLocation && city == other.city
            && country == other.country && state == other.state;
    }
    bool operator!=(const Info& other) const { return !(*this == other); }
};

// Where the user's location comes from: the location service's answer for the current network address, and the
// location last published on the presence server.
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
