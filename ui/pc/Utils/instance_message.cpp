#include "Utils/instance_message.h"

#include <QList>

namespace Utils {
namespace InstanceMessage {

namespace {
const QString KInvitationPrefix = QStringLiteral("--dorn:");
const QString KActivationMessage = QStringLiteral("activate!");
} // namespace

bool isActivation(const QString& message)
{
    return message.toLower().startsWith(KActivationMessage);
}

QStringList invitationLinks(const QString& message)
{
    // Cut at every "--"; each search starts one character after the previous hit, so hits may overlap.
    QList<int> starts;
    for (int at = message.indexOf(QLatin1String("--")); at >= 0; at = message.indexOf(QLatin1String("--"), at + 1))
        starts.append(at);
    QStringList links;
    for (int i = 0; i < starts.size(); ++i) {
        const int end = (i + 1 < starts.size()) ? starts.at(i + 1) : message.size();
        const QString piece = message.mid(starts.at(i), end - starts.at(i));
        if (piece.toLower().startsWith(KInvitationPrefix))
            links.append(piece.mid(KInvitationPrefix.size()).trimmed());
    }
    return links;
}

} // namespace InstanceMessage
} // namespace Utils
