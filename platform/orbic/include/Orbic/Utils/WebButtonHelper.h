#pragma once

#include <Orbic/Utils/SharedPointer.h>

#include <QString>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}

namespace Utils {

// Configured web addresses may carry placeholders that are filled in for the signed-in user:
//   "{contact:<field>}"  a field of the user's own contact ("displayName", "firstName", "lastName", "jid", "work",
//                         "mobile", "home", "extension", "id");
//   "{cvtoken}"          a one-time login token of the services interface;
//   "{language}"         the user interface language.
// Values are percent-encoded when they are put in.
class WebButtonHelper
{
public:
    WebButtonHelper() = delete;

    // Whether the address holds any placeholder.
    static bool isUrlResolutionRequired(const QString& url);
    // Whether the address holds a placeholder of the user's own contact.
    static bool containsContactToken(const QString& url);
    // Whether the address holds the login-token placeholder.
    static bool containsCVToken(const QString& url);
    // Fills in the placeholders of `url` in place: contact fields from the store's own contact (empty without a
    // store), the language and the token as given. Unknown placeholders are left as they are.
    static void resolveUrl(const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                           const Orbic::Configuration::Config* config, QString& url, const QString& language,
                           const QString& token);
};

} // namespace Utils
} // namespace Orbic
