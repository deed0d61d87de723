/*
 * Test hooks that steer a token retriever and the own contact's profile. The retriever setters
 * write straight into its fields: whether it is available, the token and error every answer
 * carries, and whether requests are left waiting. Pending requests can be counted and answered on
 * demand. setOwnProfile copies JSON fields onto the own contact.
 */
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Vexa/TokenRetriever.h>

#include "contactsupport.h"

#include <Lattix/Core/Logging.h>

namespace Orbic {
namespace Testing {

bool Driver::setTokenRetrieverAvailable(Vexa::TokenRetriever* retriever, bool available)
{
    if (!retriever)
        return false;
    retriever->m_available = available;
    return true;
}

bool Driver::setLoginTokenAnswer(Vexa::TokenRetriever* retriever, const QString& token, int error)
{
    if (!retriever)
        return false;
    retriever->m_token = token;
    retriever->m_error = error;
    return true;
}

bool Driver::setLoginTokenNeverAnswers(Vexa::TokenRetriever* retriever, bool never)
{
    if (!retriever)
        return false;
    retriever->m_neverAnswers = never;
    return true;
}

int Driver::pendingLoginTokenRequests(Vexa::TokenRetriever* retriever)
{
    return retriever ? retriever->m_pending.size() : 0;
}

int Driver::answerLoginTokenRequests(Vexa::TokenRetriever* retriever)
{
    return retriever ? retriever->answerPending() : 0;
}

bool Driver::setOwnProfile(Contacts::Contacts* store, const QJsonObject& fields)
{
    Contacts::IContact* own = store ? store->getOwnContact() : nullptr;
    if (!own)
        return false;
    // Fields are applied in key order. The first unknown name stops with false and no
    // ownProfileChanged, but fields already applied stay written. Values that are not strings are
    // written as empty text.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const int key = Detail::contactFieldKey(it.key());
        if (key < 0) {
            LATTIX_LOG(3, "AppLogger") << "Driver: no contact field " << it.key();
            return false;
        }
        own->setField(key, it.value().toString());
    }
    emit store->ownProfileChanged();
    return true;
}

} // namespace Testing
} // namespace Orbic
