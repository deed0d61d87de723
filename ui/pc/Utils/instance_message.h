#pragma once

#include <QString>
#include <QStringList>

namespace Utils {

// The message a second start hands to the running instance: "activate!" when it had no arguments, its arguments
// joined by blanks otherwise.
namespace InstanceMessage {

// Whether the message only asks the running instance to come to the front.
bool isActivation(const QString& message);

// The invitation links ("--dorn:" arguments) of the message, each without its prefix and trimmed, in order. The
// message is cut at every "--": a link ends where the next argument begins.
QStringList invitationLinks(const QString& message);

} // namespace InstanceMessage
} // namespace Utils
